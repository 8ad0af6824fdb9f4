// The component registry and the loader: the way from a programmatic identifier to a control,
// and the clear errors when a piece of that way is missing.

#include "controls/include/Project1.h"
#include "platform/ComponentLoader.h"
#include "platform/ComponentRegistry.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class Registration : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString registryFile = dir.filePath("components.ini");
    ulvo::ComponentRegistry registry{registryFile};
    QWidget parent;

    ulvo::ComponentClass Entry(const QString &library) const
    {
        ulvo::ComponentClass entry;
        entry.progId = Project1::ProgID_UserControl1;
        entry.clsid = QString::fromStdString(Project1::ToString(Project1::CLSID_UserControl1));
        entry.libraryPath = library;
        entry.threadingModel = "Apartment";
        entry.control = true;
        return entry;
    }

    QString CreateError(const char *progId)
    {
        QString error;
        ulvo::ControlHandle handle = ulvo::CreateControl(progId, &parent, &error, registryFile);
        EXPECT_FALSE(handle);
        EXPECT_EQ(handle.Widget(), nullptr);
        return error;
    }
};

TEST_F(Registration, GuidsAreWrittenInTheRegistryForm)
{
    EXPECT_EQ(Project1::ToString(Project1::CLSID_UserControl1), "{8879FE94-CEEE-11D2-A934-C7298219B30F}");
    EXPECT_EQ(Project1::ToString(Project1::IID__UserControl2), "{0D01702D-4CA8-418E-90F4-D757D600E842}");
}

TEST_F(Registration, EntriesRoundTripAndAreRemoved)
{
    QString error;
    ASSERT_TRUE(registry.WriteClass(Entry("/opt/lib/libPavlune.so"), &error)) << error.toStdString();
    auto found = registry.FindClass(Project1::ProgID_UserControl1, &error);
    ASSERT_TRUE(found) << error.toStdString();
    EXPECT_EQ(found->libraryPath, "/opt/lib/libPavlune.so");
    EXPECT_EQ(found->threadingModel, "Apartment");
    EXPECT_TRUE(found->control);

    ASSERT_TRUE(registry.RemoveClass(found->progId, found->clsid, &error));
    EXPECT_FALSE(registry.FindClass(Project1::ProgID_UserControl1, &error));
    EXPECT_TRUE(error.contains("is not registered")) << error.toStdString();
}

TEST_F(Registration, MissingRegistryNamesTheFileAndHowToRegister)
{
    const QString error = CreateError(Project1::ProgID_UserControl2);
    EXPECT_TRUE(error.contains(registryFile)) << error.toStdString();
    EXPECT_TRUE(error.contains("\"Project1.UserControl2\"")) << error.toStdString();
    EXPECT_TRUE(error.contains("pavlune-register")) << error.toStdString();
}

TEST_F(Registration, ErrorsNameTheMissingPiece)
{
    struct Case
    {
        const char *what;
        std::function<void()> prepare;
        const char *expected;
    };
    const Case cases[] = {
        {"class without library",
         [&] {
             QSettings(registryFile, QSettings::IniFormat)
                 .setValue("Project1.UserControl1/CLSID", Entry("").clsid);
         },
         "names no library (InprocServer"},
        {"library file missing", [&] { registry.WriteClass(Entry(dir.filePath("gone.so")), nullptr); },
         "cannot be loaded"},
        {"not a library",
         [&] {
             QFile file(dir.filePath("text.so"));
             file.open(QIODevice::WriteOnly);
             file.write("not an ELF file");
             registry.WriteClass(Entry(file.fileName()), nullptr);
         },
         "cannot be loaded"},
        {"wrong class",
         [&] {
             auto entry = Entry("/opt/lib/libPavlune.so");
             entry.clsid = QString::fromStdString(Project1::ToString(Project1::CLSID_UserControl2));
             registry.WriteClass(entry, nullptr);
         },
         "not the class"},
    };
    for (const auto &c : cases) {
        QFile::remove(registryFile);
        c.prepare();
        const QString error = CreateError(Project1::ProgID_UserControl1);
        EXPECT_TRUE(error.contains(c.expected)) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains("pavlune-register")) << c.what;
    }
}

TEST_F(Registration, UnknownIdentifierIsRefused)
{
    const QString error = CreateError("Project1.UserControl3");
    EXPECT_TRUE(error.contains("not a control of the library Project1")) << error.toStdString();
}

} // namespace
