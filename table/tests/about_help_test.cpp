/*
 * Tests the about box and the help file opener. Each about box test points ULVO_COMPONENT_REGISTRY
 * at a file in a fresh temporary folder, so it starts with no registry values. It also injects a
 * starter that records the paths it is given and returns startWorks, so pressing System Info
 * launches nothing. Message boxes are answered by a zero-delay timer that fires inside the box's
 * own event loop. The help tests pass an opener that records URLs, and they also check the built
 * help file's text for game topics.
 */
#include "table/AboutBox.h"
#include "table/HelpFile.h"

#include "platform/RegistryValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ulvo;

namespace {

const QString kInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QString kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

class AboutBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { qputenv("ULVO_COMPONENT_REGISTRY", dir.filePath("components.ini").toUtf8()); }
    void TearDown() override
    {
        // about is a QPointer, so it is null once the box has been destroyed, and deleting it then
        // does nothing.
        delete about;
        qunsetenv("ULVO_COMPONENT_REGISTRY");
    }

    // Presses "System Info"; returns the text of the message box it showed, if any.
    QString PressSystemInfo()
    {
        QString shown;
        // Owned here, so a timer that found no message box dies with this call.
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->windowTitle() + " | " + box->text();
                box->accept();
            }
        });
        // The click runs synchronously, so the timeout can only fire inside the event loop of a
        // message box the click opens. With no box, shown stays empty.
        answer.start(0);
        about->cmdSysInfo->click();
        return shown;
    }

    QTemporaryDir dir;
    QStringList started;
    bool startWorks = true;
    // Tests set startWorks to false to make the start fail.
    QPointer<frmAbout> about = new frmAbout([this](const QString &path) {
        started << path;
        return startWorks;
    });
};

} // namespace

TEST_F(AboutBoxTest, ShowsTitleAndVersionAndClosesWithEnterOrEsc)
{
    EXPECT_EQ(about->windowTitle(), "About Ulvo 2000");
    EXPECT_EQ(about->lblTitle->text(), "Ulvo 2000, Ver 1.0");
    EXPECT_EQ(about->lblVersion->text(), "Version: 1.0.8");
    EXPECT_EQ(about->cmdSysInfo->text(), "&System Info");
    EXPECT_FALSE(about->isModal());
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        delete about;
        about = new frmAbout([](const QString &) { return true; });
        about->show();
        QTest::keyClick(about, key);
        QApplication::processEvents();
        // The QPointer turns null only once the closed box has really been destroyed, which
        // processEvents gives time for.
        EXPECT_TRUE(about.isNull()) << "closed and gone after key " << key;
    }
}

TEST_F(AboutBoxTest, NoRegistryEntryGivesTheUnavailableMessage)
{
    EXPECT_EQ(PressSystemInfo(), "Ulvo 2000 | System Information Is Unavailable At This Time");
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(about.isNull()) << "the about box stays open";
}

TEST_F(AboutBoxTest, ProgramPathFromTheFirstKeyIsStarted)
{
    ASSERT_TRUE(SetKeyValue(HKEY_LOCAL_MACHINE, kInfoKey, "PATH", "/opt/sysinfo/show"));
    // An empty text means no message box appeared, because the path from the first key was
    // started.
    EXPECT_EQ(PressSystemInfo(), "");
    EXPECT_EQ(started, QStringList{"/opt/sysinfo/show"});

    startWorks = false;
    // The same path with a starter that fails falls back to the unavailable message.
    EXPECT_EQ(PressSystemInfo(), "Ulvo 2000 | System Information Is Unavailable At This Time")
        << "a program that cannot be started";
}

TEST_F(AboutBoxTest, SecondKeyNamesAFolderThatMustHoldTheProgram)
{
    // The location key names only a folder; while MSINFO32.EXE is not in it, nothing is started.
    ASSERT_TRUE(SetKeyValue(HKEY_LOCAL_MACHINE, kLocationKey, "MSINFO", dir.path()));
    EXPECT_EQ(PressSystemInfo(), "Ulvo 2000 | System Information Is Unavailable At This Time");
    EXPECT_TRUE(started.isEmpty());

    // An empty file with that name is enough for its path to be started.
    QFile program(dir.filePath("MSINFO32.EXE"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    EXPECT_EQ(PressSystemInfo(), "");
    EXPECT_EQ(started, QStringList{dir.filePath("MSINFO32.EXE")});
}

TEST(HelpFile, OpensTheFileOrSaysWhyNot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ULVO2000.html");
    QList<QUrl> opened;
    auto opener = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    // A missing file gives a message, and the opener is not called.
    EXPECT_TRUE(OpenHelpFile(path, opener).contains("is missing")) << "no file yet";
    EXPECT_TRUE(opened.isEmpty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(OpenHelpFile(path, opener), "");
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});

    const QString noOpener = OpenHelpFile(path, [](const QUrl &) { return false; });
    // An opener that fails gives a message that also names the file's path.
    EXPECT_TRUE(noOpener.contains("no program to show web pages was found")) << noOpener.toStdString();
    EXPECT_TRUE(noOpener.contains(path));
}

TEST(HelpFile, TheBuiltHelpCoversTheGame)
{
    // The help file is looked up in ../bin relative to the test executable's folder.
    QFile help(QCoreApplication::applicationDirPath() + "/../bin/" + kHelpFileName);
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(help.readAll());
    for (const char *topic : {"Dinar(Diamonds)", "Girls(Queens)", "Old Hart(King of Hearts)", "Latch(Hands)",
                              "Boys(Jacks)", "Crazy", "Game Options", "Suggest Card", "See previous round",
                              "gold dot", "both teams hold Twos"})
        EXPECT_TRUE(text.contains(topic)) << topic;
    EXPECT_FALSE(text.contains("arrow")) << "the turn marker is a gold dot";
}
