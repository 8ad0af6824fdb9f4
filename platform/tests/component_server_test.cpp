// The entry points every component library shares: what registration writes and removes, which
// factory a class identifier and interface get, and when the library may be unloaded.

#include "platform/ComponentRegistry.h"
#include "platform/ComponentServer.h"
#include "platform/RegistryValues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Project1::GUID;

// The identifiers differ only in their first field. LibId also serves as a class the server does
// not have, in the "unknown class" case.
constexpr GUID LibId = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID ControlId = {0x11111112, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID PlainId = {0x11111113, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID ThingInterface = {0x11111114, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};

// thing is the one object CreateThing hands out, and its address is what a created instance is
// compared with. locks is the lock count both factories share. alive is the other input of the
// unload predicate.
int thing = 0;
int locks = 0;
int alive = 0;

void *CreateThing(QWidget *, const GUID &riid)
{
    // Any interface but ThingInterface gives null, which is why CreateInstance for
    // IID_IClassFactory ends in E_NOINTERFACE below.
    return riid == ThingInterface ? &thing : nullptr;
}

const ulvo::ComponentServer &Server()
{
    // Function-local statics, so the factories, the server and the lock count persist across
    // tests. A test that locks must unlock again, and one that sets alive must clear it, or
    // CanUnloadNow stays S_FALSE for later tests.
    static ulvo::ComponentFactory control(CreateThing, locks);
    static ulvo::ComponentFactory plain(CreateThing, locks);
    // Only Things.Control has a bitmap resource number, registered as "<library>,30001"; the plain
    // class gets no bitmap and is not a control. The last member lets the library unload only when
    // alive and locks are both zero.
    static const ulvo::ComponentServer server{
        LibId,
        "Things",
        "Some Things",
        "2.5",
        "0x0409",
        {{"Things.Control", ControlId, &control, 30001}, {"Things.Plain", PlainId, &plain}},
        [] { return alive != 0 || locks != 0; }};
    return server;
}

QString Text(const GUID &id)
{
    // The registry keeps identifiers as text, so expected values use the same ToString form.
    return QString::fromStdString(Project1::ToString(id));
}

class ComponentServerTest : public ::testing::Test
{
protected:
    // The server functions take no path and find the registry through this variable, so they write
    // the same file that registry reads. TearDown removes the variable so no later test writes
    // into this test's deleted directory.
    void SetUp() override { qputenv("ULVO_COMPONENT_REGISTRY", file.toUtf8()); }
    void TearDown() override { qunsetenv("ULVO_COMPONENT_REGISTRY"); }

    // dir must be declared first, because file and registry are initialised from its path in
    // declaration order.
    QTemporaryDir dir;
    QString file = dir.filePath("components.ini");
    ulvo::ComponentRegistry registry{file};

    QByteArray Content() const
    {
        QFile in(file);
        // A failed read yields a marker text that differs from any expected content.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(unreadable)");
    }
    void SetContent(const QByteArray &content) const
    {
        QFile out(file);
        // An ASSERT in a void helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(content), content.size());
    }
};

TEST_F(ComponentServerTest, RegistrationWritesEveryClassAndItsLibraryAndRemovesThemAll)
{
    ASSERT_EQ(ulvo::RegisterServer(Server()), Project1::S_OK);
    // Every class and the type library record this path, so it must be known before the checks.
    const QString library = ulvo::ThisLibraryPath();
    ASSERT_FALSE(library.isEmpty());

    QString error;
    const auto control = registry.FindClass("Things.Control", &error);
    ASSERT_TRUE(control) << error.toStdString();
    EXPECT_EQ(control->clsid, Text(ControlId));
    EXPECT_EQ(control->libraryPath, library);
    EXPECT_EQ(control->threadingModel, "Apartment");
    EXPECT_TRUE(control->control);
    EXPECT_EQ(control->toolboxBitmap, library + ",30001");
    EXPECT_EQ(control->typeLib, Text(LibId));
    EXPECT_EQ(control->version, "2.5");
    const auto plain = registry.FindClassById(Text(PlainId), &error);
    ASSERT_TRUE(plain) << error.toStdString();
    EXPECT_FALSE(plain->control);
    EXPECT_TRUE(plain->toolboxBitmap.isEmpty());
    const auto typeLibrary = registry.FindTypeLibrary(Text(LibId));
    ASSERT_TRUE(typeLibrary);
    EXPECT_EQ(typeLibrary->name, "Things");
    EXPECT_EQ(typeLibrary->description, "Some Things");
    EXPECT_EQ(typeLibrary->locale, "0x0409");
    EXPECT_EQ(typeLibrary->path, library);

    ASSERT_EQ(ulvo::UnregisterServer(Server()), Project1::S_OK);
    EXPECT_FALSE(registry.FindClass("Things.Control", &error));
    EXPECT_FALSE(registry.FindClass("Things.Plain", &error));
    EXPECT_FALSE(registry.FindTypeLibrary(Text(LibId)));
}

TEST_F(ComponentServerTest, ARegistryThatCannotBeWrittenFailsTheRegistration)
{
    // The registry's folder would have to be where a file is.
    QFile blocker(dir.filePath("file"));
    // A plain file named "file" means the folder "file/" can never be made, so writing the
    // registry fails. RegisterServer then reports SELFREG_E_TYPELIB. The override of the variable
    // lasts until TearDown.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    qputenv("ULVO_COMPONENT_REGISTRY", dir.filePath("file/components.ini").toUtf8());
    EXPECT_EQ(ulvo::RegisterServer(Server()), Project1::SELFREG_E_TYPELIB);
}

// Every change rewrites the whole registry, so a line that the rewrite would lose (a person's note,
// which the settings reader rejects) makes registration, removal and a value refuse, leaving the
// file byte for byte. Without that line each of them goes through and keeps the other entries.
TEST_F(ComponentServerTest, AChangeThatWouldLoseALineLeavesTheRegistryByteForByte)
{
    // Written first, so both the clean and the noted file hold an entry no case touches. The
    // second loop checks that it survives.
    ulvo::ComponentClass other;
    other.progId = "Other.Thing";
    other.clsid = "{22222222-2222-3333-0102-030405060708}";
    other.libraryPath = "/opt/other/libOther.so";
    other.threadingModel = "Apartment";
    QString error;
    ASSERT_TRUE(registry.WriteClass(other, &error)) << error.toStdString();
    const QByteArray clean = Content();
    const QByteArray noted = clean + "just a note\n";
    const int noteLine = clean.count('\n') + 1;

    struct Case
    {
        const char *what;
        std::function<bool()> change;
    };
    const Case cases[] = {
        {"registration", [] { return ulvo::RegisterServer(Server()) == Project1::S_OK; }},
        {"removal", [] { return ulvo::UnregisterServer(Server()) == Project1::S_OK; }},
        {"value",
         [] { return ulvo::SetKeyValue(ulvo::HKEY_LOCAL_MACHINE, "SOFTWARE\\Things", "Path", "/x"); }},
    };
    for (const Case &c : cases) {
        // Every case starts from the same noted bytes, so one case's outcome cannot affect the
        // next.
        SetContent(noted);
        EXPECT_FALSE(c.change()) << c.what;
        EXPECT_EQ(Content().toStdString(), noted.toStdString()) << c.what;
    }
    // CheckRewritable reports the refusal the changes hit: the line number, the file path, the
    // rejected text, and that the file was left as it was.
    EXPECT_FALSE(registry.CheckRewritable(&error));
    EXPECT_TRUE(error.contains(
        QString("line %1 of the component registry %2 (\"just a note\")").arg(noteLine).arg(file)))
        << error.toStdString();
    EXPECT_TRUE(error.contains("left as it was")) << error.toStdString();

    for (const Case &c : cases) {
        // Each case starts from the clean file again. After its change, every line of the clean
        // file must still be present, so a rewrite may add lines but must drop none.
        SetContent(clean);
        EXPECT_TRUE(c.change()) << c.what;
        EXPECT_TRUE(registry.FindClass("Other.Thing", &error)) << c.what << ": " << error.toStdString();
        for (const QByteArray &line : clean.split('\n')) {
            EXPECT_TRUE(Content().split('\n').contains(line)) << c.what << ": " << line.toStdString();
        }
    }
}

TEST_F(ComponentServerTest, AClassObjectIsTheFactoryOfThatClassOnly)
{
    // A local copy so the table can hold its address like the other identifiers.
    const GUID factoryId = Project1::IID_IClassFactory;
    struct Case
    {
        const char *name;
        const GUID *clsid;
        const GUID *riid;
        Project1::HRESULT result;
        bool factory;
    } cases[] = {
        {"control", &ControlId, &factoryId, Project1::S_OK, true},
        {"plain", &PlainId, &factoryId, Project1::S_OK, true},
        {"unknown class", &LibId, &factoryId, Project1::CLASS_E_CLASSNOTAVAILABLE, false},
        {"not a factory", &ControlId, &ThingInterface, Project1::E_NOINTERFACE, false},
        {"no class", nullptr, &factoryId, Project1::E_POINTER, false},
        {"no interface", &ControlId, nullptr, Project1::E_POINTER, false},
    };
    void *control = nullptr;
    // The first class object for the control is kept. Later calls for the same class must return
    // this same pointer, since the factories are statics.
    ASSERT_EQ(ulvo::GetClassObject(Server(), &ControlId, &factoryId, &control), Project1::S_OK);
    for (const Case &c : cases) {
        // The out pointer starts non-null, so the check after the call shows that a failing call
        // sets it to null. For E_POINTER cases the out value is not checked.
        void *object = &thing;
        EXPECT_EQ(ulvo::GetClassObject(Server(), c.clsid, c.riid, &object), c.result) << c.name;
        if (c.result == Project1::E_POINTER) {
            continue;
        }
        EXPECT_EQ(object != nullptr, c.factory) << c.name;
        if (c.factory) {
            // Among the factories, only the control's equals the kept pointer; the plain class
            // gets its own.
            EXPECT_EQ(object == control, c.clsid == &ControlId) << c.name;
        }
    }
    EXPECT_EQ(ulvo::GetClassObject(Server(), &ControlId, &factoryId, nullptr), Project1::E_POINTER);
}

TEST_F(ComponentServerTest, TheFactoryCreatesItsInterfaceAndItsLocksKeepTheLibraryLoaded)
{
    void *object = nullptr;
    ASSERT_EQ(ulvo::GetClassObject(Server(), &PlainId, &Project1::IID_IClassFactory, &object),
              Project1::S_OK);
    // Asked for IID_IClassFactory, the class object is usable as an IClassFactory.
    auto *factory = static_cast<Project1::IClassFactory *>(object);
    void *created = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, ThingInterface, &created), Project1::S_OK);
    EXPECT_EQ(created, &thing);
    EXPECT_EQ(factory->CreateInstance(nullptr, Project1::IID_IClassFactory, &created),
              Project1::E_NOINTERFACE);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, ThingInterface, nullptr), Project1::E_POINTER);

    EXPECT_EQ(ulvo::CanUnloadNow(Server()), Project1::S_OK);
    factory->LockServer(true);
    factory->LockServer(true);
    factory->LockServer(false);
    // Two locks and one unlock leave a count of one, so unloading is refused. The second unlock
    // brings it back to zero.
    EXPECT_EQ(ulvo::CanUnloadNow(Server()), Project1::S_FALSE);
    factory->LockServer(false);
    EXPECT_EQ(ulvo::CanUnloadNow(Server()), Project1::S_OK);
    // A live object alone refuses unloading. It is reset because the server and its predicate
    // outlive this test.
    alive = 1;
    EXPECT_EQ(ulvo::CanUnloadNow(Server()), Project1::S_FALSE);
    alive = 0;
}

} // namespace
