// The component registry and the loader: the way from a programmatic identifier to a control,
// and the clear errors when a piece of that way is missing.

#include "controls/include/Project1.h"
#include "platform/ComponentLoader.h"
#include "platform/ComponentRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Each test gets a fresh temporary folder with a registry path in it, a ComponentRegistry on that
// path and a parent widget for the controls it creates. The registry file itself does not exist
// until something writes it. Members are built in declaration order: registryFile reads dir and
// registry reads registryFile, so this order must be kept.
class Registration : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString registryFile = dir.filePath("components.ini");
    ulvo::ComponentRegistry registry{registryFile};
    QWidget parent;

    // A UserControl1 registration that points at `library`, with the class identifier in the
    // braced form the registry keeps. Cases change only the library path or the clsid.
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

    // Creating by name must fail with an empty handle and no widget; the loader's message is
    // returned for the caller to check. The fixture's registry file is passed in, so the lookup
    // never reads the user's own registry.
    QString CreateError(const char *progId)
    {
        QString error;
        ulvo::ControlHandle handle = ulvo::CreateControl(progId, &parent, &error, registryFile);
        EXPECT_FALSE(handle);
        EXPECT_EQ(handle.Widget(), nullptr);
        return error;
    }
};

// ToString prints Data1 as 8 hex digits, Data2 and Data3 as 4, then Data4's first two bytes and
// its last six, all uppercase.
TEST_F(Registration, GuidsAreWrittenInTheRegistryForm)
{
    EXPECT_EQ(Project1::ToString(Project1::CLSID_UserControl1), "{8879FE94-CEEE-11D2-A934-C7298219B30F}");
    EXPECT_EQ(Project1::ToString(Project1::IID__UserControl2), "{0D01702D-4CA8-418E-90F4-D757D600E842}");
}

// After RemoveClass, FindClass fails again and its error says the identifier "is not registered".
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

// No registry has been written in this test, so the message must name the file, the quoted
// identifier and the register tool.
TEST_F(Registration, MissingRegistryNamesTheFileAndHowToRegister)
{
    const QString error = CreateError(Project1::ProgID_UserControl2);
    EXPECT_TRUE(error.contains(registryFile)) << error.toStdString();
    EXPECT_TRUE(error.contains("\"Project1.UserControl2\"")) << error.toStdString();
    EXPECT_TRUE(error.contains("pavlune-register")) << error.toStdString();
}

// Each case breaks one link on the way from identifier to control and names a piece of text the
// loader's error must hold.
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
             // Writes only the CLSID key of the section, so the entry exists but names no library.
             QSettings(registryFile, QSettings::IniFormat)
                 .setValue("Project1.UserControl1/CLSID", Entry("").clsid);
         },
         "names no library (InprocServer"},
        {"library file missing", [&] { registry.WriteClass(Entry(dir.filePath("gone.so")), nullptr); },
         "cannot be loaded"},
        {"not a library",
         [&] {
             // The file exists and has a library's name, but its content is text that the dynamic
             // loader refuses.
             QFile file(dir.filePath("text.so"));
             file.open(QIODevice::WriteOnly);
             file.write("not an ELF file");
             registry.WriteClass(Entry(file.fileName()), nullptr);
         },
         "cannot be loaded"},
        {"relative library path", [&] { registry.WriteClass(Entry("libPavlune.so"), nullptr); },
         "libPavlune.so registered for \"Project1.UserControl1\" is not an absolute path"},
        {"folder in the library's place", [&] { registry.WriteClass(Entry(dir.path()), nullptr); },
         "is not a regular file"},
        {"library of another program", [&] { registry.WriteClass(Entry(JUNK_COMPONENT), nullptr); },
         "is not a component library of this program: it has no UlvoComponentVersion"},
        {"stale build", [&] { registry.WriteClass(Entry(STALE_COMPONENT), nullptr); },
         "but this program needs version"},
        {"pipe in the registry's place",
         [&] { ASSERT_EQ(::mkfifo(registryFile.toLocal8Bit().constData(), 0644), 0); },
         "is not a regular file"},
        {"wrong class",
         [&] {
             auto entry = Entry("/opt/lib/libPavlune.so");
             entry.clsid = QString::fromStdString(Project1::ToString(Project1::CLSID_UserControl2));
             registry.WriteClass(entry, nullptr);
         },
         "not the class"},
    };
    // The registry is removed before each case, so each starts with no file and then holds only
    // what its own prepare wrote. This also removes the FIFO left by the pipe case before the next
    // case writes there. Each error must also point the user to the register tool.
    for (const auto &c : cases) {
        QFile::remove(registryFile);
        c.prepare();
        const QString error = CreateError(Project1::ProgID_UserControl1);
        EXPECT_TRUE(error.contains(c.expected)) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains("pavlune-register")) << c.what;
    }
}

// The identifier has the library's prefix but names none of its two classes.
TEST_F(Registration, UnknownIdentifierIsRefused)
{
    const QString error = CreateError("Project1.UserControl3");
    EXPECT_TRUE(error.contains("not a control of the library Project1")) << error.toStdString();
}

// exitCode stays -1 when the tool did not end or ended by a signal. output and errors are its
// standard output and standard error.
struct ToolRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

// The register tool, started with `arguments` and with `environment` ("NAME=value") added to this
// program's. With `noFileSpace` it runs where no file can grow, as on a full disk.
std::unique_ptr<QProcess> StartRegisterTool(const QStringList &arguments, bool noFileSpace = false,
                                            const QStringList &environment = {})
{
    auto tool = std::make_unique<QProcess>();
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Each "NAME=value" is split at its first '='. "ASAN_OPTIONS=verify_asan_link_order=0" gives
    // the name ASAN_OPTIONS and the value "verify_asan_link_order=0".
    for (const QString &variable : environment) {
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    }
    tool->setProcessEnvironment(variables);
    // The shell ignores SIGXFSZ and sets the file-size limit to zero, then execs the tool with $0
    // as its path and $@ as its arguments. Any write that grows a file then fails with an error
    // instead of killing the tool. exec keeps the process that QProcess watches, so the exit code
    // is the tool's own.
    if (noFileSpace) {
        tool->start("/bin/sh",
                    QStringList{"-c", "trap '' XFSZ; ulimit -f 0; exec \"$0\" \"$@\"", PAVLUNE_REGISTER} +
                        arguments);
    } else {
        tool->start(PAVLUNE_REGISTER, arguments);
    }
    return tool;
}

ToolRun Finish(QProcess &tool)
{
    ToolRun run;
    // Twenty seconds at most; a hung tool is killed and reaped, and the run reports "(did not
    // end)" with exit code -1.
    if (!tool.waitForFinished(20000)) {
        tool.kill();
        tool.waitForFinished();
        run.errors = "(did not end)";
        return run;
    }
    // A run that ends by a signal counts as -1, so it can never pass as the expected exit code 1.
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(tool.readAllStandardError());
    return run;
}

ToolRun RunRegisterTool(const QStringList &arguments, bool noFileSpace = false,
                        const QStringList &environment = {})
{
    return Finish(*StartRegisterTool(arguments, noFileSpace, environment));
}

// The register tool says why it fails, leaves what is not a registry file alone and registers
// into a fresh file.
TEST_F(Registration, RegisterToolSaysWhyItFails)
{
    // A FIFO, a plain file to stand where a folder is needed, and a path that does not exist.
    const QString pipe = dir.filePath("pipe.ini");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString missing = dir.filePath("missing.ini");
    struct Case
    {
        const char *what;
        QStringList arguments;
        QString expected;
    };
    // "folder that cannot be made" puts the registry under a regular file, so the folder can't be
    // created. "unregister from nothing" runs -u against a missing registry.
    const Case cases[] = {
        {"pipe", {"--registry", pipe, PAVLUNE_LIBRARY}, pipe + " is not a regular file"},
        {"folder", {"--registry", dir.path(), PAVLUNE_LIBRARY}, dir.path() + " is not a regular file"},
        {"folder that cannot be made",
         {"--registry", plain.fileName() + "/components.ini", PAVLUNE_LIBRARY},
         "cannot create the folder " + plain.fileName()},
        {"unregister from nothing",
         {"-u", "--registry", missing, PAVLUNE_LIBRARY},
         missing + " does not exist"},
    };
    // Every failure exits with 1, and its message starts with the tool's name.
    for (const Case &c : cases) {
        const ToolRun run = RunRegisterTool(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.errors.startsWith("pavlune-register: "))
            << c.what << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.expected)) << c.what << ": " << run.errors.toStdString();
    }
    struct stat status = {};
    // lstat looks at the entry itself, so the check shows that the FIFO was neither followed nor
    // replaced by a regular file.
    ASSERT_EQ(::lstat(pipe.toLocal8Bit().constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe is left in place";
    EXPECT_FALSE(QFileInfo::exists(missing)) << "unregistering creates no registry";

    // After all those refusals, a plain registration into the fixture's file, which is not yet
    // written, must succeed. The fixture's registry object then reads it back.
    const ToolRun registered = RunRegisterTool({"--registry", registryFile, PAVLUNE_LIBRARY});
    EXPECT_EQ(registered.exitCode, 0) << registered.errors.toStdString();
    EXPECT_TRUE(registered.output.startsWith("Registered ")) << registered.output.toStdString();
    EXPECT_TRUE(registry.FindClass(Project1::ProgID_UserControl2, nullptr));
}

// A file that can't be read yields "(unreadable)" rather than empty bytes, so it can never match
// an expected empty content.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The ASSERTs return from this helper only; the calling test goes on after a failed write.
void SetBytes(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

// The register tool writes the whole new registry and says so, or leaves the file byte for byte
// and says why: beside a line the rewrite would lose, and where no file can be written (also when
// there is nothing to remove).
TEST_F(Registration, RegisterToolWritesTheWholeRegistryOrLeavesItAsItWas)
{
    // A section the tool does not own, which every rewrite must keep byte for byte.
    const QByteArray other = "[Other.Thing]\nCLSID={22222222-2222-3333-0102-030405060708}\n";
    SetBytes(registryFile, other);
    const QStringList registering{"--registry", registryFile, PAVLUNE_LIBRARY};
    const QStringList removing = QStringList{"-u"} + registering;
    const ToolRun registered = RunRegisterTool(registering);
    ASSERT_EQ(registered.exitCode, 0) << registered.errors.toStdString();
    EXPECT_EQ(registered.output, QString("Registered %1 in %2\n").arg(PAVLUNE_LIBRARY, registryFile));
    const QByteArray withLibrary = Bytes(registryFile);
    EXPECT_TRUE(withLibrary.contains(other)) << withLibrary.toStdString();
    const QByteArray noted = withLibrary + "just a note\n";
    const QString noteSays = QString("line %1 of the component registry %2 (\"just a note\")")
                                 .arg(withLibrary.count('\n') + 1)
                                 .arg(registryFile);

    struct Case
    {
        const char *what;
        QByteArray content;
        QStringList arguments;
        bool noFileSpace;
        QString says;
    };
    // Registration and removal both refuse to rewrite beside a line they can't parse. The last
    // case holds no entry of the library, yet without file space the removal still must fail and
    // say so.
    const Case cases[] = {
        {"registration beside a note", noted, registering, false, noteSays},
        {"removal beside a note", noted, removing, false, noteSays},
        {"removal without file space", withLibrary, removing, true, "component registry " + registryFile},
        {"removal of nothing without file space", other, removing, true,
         "component registry " + registryFile},
    };
    // Each case starts from its own content and must end with the exact same bytes, exit code 1,
    // the reason and "left as it was".
    for (const Case &c : cases) {
        SetBytes(registryFile, c.content);
        const ToolRun run = RunRegisterTool(c.arguments, c.noFileSpace);
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.output.toStdString();
        EXPECT_TRUE(run.errors.contains(c.says)) << c.what << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("left as it was")) << c.what << ": " << run.errors.toStdString();
        EXPECT_EQ(Bytes(registryFile).toStdString(), c.content.toStdString()) << c.what;
    }

    // With space and no note, removal leaves exactly the foreign section: what registration added
    // is taken out with nothing else changed.
    SetBytes(registryFile, withLibrary);
    const ToolRun removed = RunRegisterTool(removing);
    EXPECT_EQ(removed.exitCode, 0) << removed.errors.toStdString();
    EXPECT_EQ(removed.output, QString("Unregistered %1 from %2\n").arg(PAVLUNE_LIBRARY, registryFile));
    EXPECT_EQ(Bytes(registryFile).toStdString(), other.toStdString());
}

// Looks up one of the library's entry points by name, typed with the pointer types the published
// header declares.
template <typename Fn> Fn EntryPoint(void *library, const char *name)
{
    return reinterpret_cast<Fn>(dlsym(library, name));
}

TEST_F(Registration, RegisterCreateByNameUnregister)
{
    // DllRegisterServer writes to the file named by this variable, so it must be set before the
    // call for the entries to land in the test's registry.
    qputenv("ULVO_COMPONENT_REGISTRY", registryFile.toLocal8Bit());
    // RTLD_LOCAL keeps the library's symbols out of the global scope; the test reaches them only
    // through dlsym.
    void *library = dlopen(PAVLUNE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto canUnload = EntryPoint<Project1::DllCanUnloadNowFn>(library, "DllCanUnloadNow");
    ASSERT_EQ(EntryPoint<Project1::DllRegisterServerFn>(library, "DllRegisterServer")(), Project1::S_OK);
    // Registration writes the type library's entry too, found under its LIBID in braced form.
    EXPECT_TRUE(
        registry.FindTypeLibrary(QString::fromStdString(Project1::ToString(Project1::LIBID_Project1))));

    QString error;
    {
        // The handles live in this block, so they are all gone before DllCanUnloadNow is asked
        // again below.
        ulvo::ControlHandle card =
            ulvo::CreateControl(Project1::ProgID_UserControl1, &parent, &error, registryFile);
        ASSERT_TRUE(card) << error.toStdString();
        EXPECT_EQ(card.Widget()->parentWidget(), &parent);
        EXPECT_EQ(card.Stack(), nullptr);
        // A newly created card shows its back until a card is set.
        EXPECT_EQ(card.Card()->GetCard(), Project1::mycnstBack);
        card.Card()->SetCard(Project1::mycnstOldHart);
        EXPECT_EQ(card.Card()->GetCard(), Project1::mycnstOldHart);
        int dblclicks = 0;
        ASSERT_TRUE(card.Connect(Project1::DispId1::Dblclick, [&] { ++dblclicks; }));
        // The double-click goes to the child widget under (10, 10), at its own point (5, 5). The
        // count shows the connected sink ran once.
        QTest::mouseDClick(card.Widget()->childAt(10, 10), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(dblclicks, 1);

        ulvo::ControlHandle hand =
            ulvo::CreateControl(Project1::ProgID_UserControl2, &parent, &error, registryFile);
        ASSERT_TRUE(hand) << error.toStdString();
        // UserControl2's event interface has no events, so Connect refuses every dispatch
        // identifier.
        EXPECT_FALSE(hand.Connect(Project1::DispId1::Dblclick, [] {})) << "a hidden hand raises no events";
        // The width is given first; the vertical orientation and a count of one then make the
        // control set its own height. For a width of 70 that height is 96.
        hand.Widget()->resize(70, 10);
        hand.Stack()->SetOrientationType(Project1::mycnstver);
        hand.Stack()->SetCardsNumber(1);
        EXPECT_EQ(hand.Widget()->size(), QSize(70, 96));
        EXPECT_EQ(canUnload(), Project1::S_FALSE);

        // A parent that goes first takes its control along; the handle then holds nothing.
        auto owner = std::make_unique<QWidget>();
        ulvo::ControlHandle orphan =
            ulvo::CreateControl(Project1::ProgID_UserControl1, owner.get(), &error, registryFile);
        ASSERT_TRUE(orphan);
        owner.reset();
        EXPECT_FALSE(orphan);
    }
    // Once every control is destroyed, the library can answer that it may be unloaded.
    EXPECT_EQ(canUnload(), Project1::S_OK) << "the handles destroyed their controls";

    ASSERT_EQ(EntryPoint<Project1::DllUnregisterServerFn>(library, "DllUnregisterServer")(), Project1::S_OK);
    // After DllUnregisterServer the same lookup fails as "not registered" and still points to the
    // register tool.
    const QString gone = CreateError(Project1::ProgID_UserControl1);
    EXPECT_TRUE(gone.contains("\"Project1.UserControl1\" is not registered")) << gone.toStdString();
    EXPECT_TRUE(gone.contains("pavlune-register")) << gone.toStdString();
    qunsetenv("ULVO_COMPONENT_REGISTRY");
}

// Sections of 80 other components, as the settings writer writes them: about 4.9 KB that the tool
// does not own.
QByteArray OtherComponents()
{
    // The QSettings object is closed at the end of the inner block, so its file is written before
    // it is read. Numbers are padded to two digits: i = 7 gives Other.Thing07 with a clsid whose
    // last group is 030405060707.
    const QTemporaryDir scratch;
    const QString file = scratch.filePath("others.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        for (int i = 0; i < 80; ++i) {
            const QString number = QString("%1").arg(i, 2, 10, QChar('0'));
            settings.setValue("Other.Thing" + number + "/CLSID",
                              "{22222222-2222-3333-0102-0304050607" + number + "}");
        }
    }
    return Bytes(file);
}

// `content` with the card library registered beside it by the tool, in the registry `file`.
QByteArray WithCardLibrary(const QString &file, const QByteArray &content)
{
    // The registry is written with `content`, the real tool adds the card library, and the
    // resulting bytes are returned to serve as the starting point for removals.
    SetBytes(file, content);
    const ToolRun run = RunRegisterTool({"--registry", file, PAVLUNE_LIBRARY});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    return Bytes(file);
}

QStringList FilesIn(const QString &folder)
{
    // Hidden and system entries are listed too, so a dot-named temporary or another leftover
    // beside the registry would show up.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A write that fails at any of its steps, as on a full disk or a failing disk or file server: the
// register tool fails with the reason, and the registry stays byte for byte with no temporary left
// beside it.
TEST_F(Registration, RegisterToolFailingAtAnyStepOfTheWriteLeavesTheRegistryAsItWas)
{
    const QByteArray others = OtherComponents();
    const QByteArray withLibrary = WithCardLibrary(registryFile, others);
    const QStringList registering{"--registry", registryFile, PAVLUNE_LIBRARY};

    struct Step
    {
        const char *call;
        int error;
    };
    // Each intercepted call reports a different error, so the message text shows which failure
    // came through.
    const Step steps[] = {{"write", ENOSPC}, {"fsync", EIO}, {"close", EDQUOT}, {"rename", ENOSPC}};
    for (const bool removing : {false, true}) {
        for (const Step &step : steps) {
            const std::string what = std::string(removing ? "removal, " : "registration, ") + step.call;
            // Registration starts from the foreign sections alone; removal starts from them with
            // the library registered.
            const QByteArray content = removing ? withLibrary : others;
            SetBytes(registryFile, content);
            // The sanitizer build's runtime would refuse a library loaded ahead of it.
            const ToolRun run = RunRegisterTool(
                removing ? QStringList{"-u"} + registering : registering, false,
                {"LD_PRELOAD=" FAILING_FILE_CALLS, "ASAN_OPTIONS=verify_asan_link_order=0",
                 QString("FAIL_FILE_CALL=") + step.call, QString("FAIL_FILE_ERRNO=%1").arg(step.error),
                 "FAIL_FILE_PREFIX=" + dir.path() + "/"});
            EXPECT_EQ(run.exitCode, 1) << what << ": " << run.output.toStdString();
            EXPECT_TRUE(run.errors.contains(std::strerror(step.error)))
                << what << ": " << run.errors.toStdString();
            EXPECT_TRUE(run.errors.contains("left as it was")) << what << ": " << run.errors.toStdString();
            EXPECT_TRUE(Bytes(registryFile) == content) << what;
            // Only the registry remains after a failure at any step: no temporary is left behind.
            EXPECT_EQ(FilesIn(dir.path()), QStringList{"components.ini"}) << what;
        }
    }
}

// A tmpfs of `kib` KiB on `folder`, mounted in the mount namespace of a child process of its own
// (as root, or else as the root of a user namespace), so that it goes away with that child however
// the test ends. This process reaches it through that child's root: Path().
class SmallFileSystem
{
public:
    // All strings are built before the fork, because the child may only make system calls. The
    // maps "0 <uid> 1" and "0 <gid> 1" make root in a new user namespace the caller's own user and
    // group, one id each.
    SmallFileSystem(const QString &folder, int kib)
    {
        const QByteArray where = folder.toLocal8Bit();
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        const QByteArray uidMap = "0 " + QByteArray::number(::getuid()) + " 1";
        const QByteArray gidMap = "0 " + QByteArray::number(::getgid()) + " 1";
        int report[2];
        // The child sends back one int through this pipe: 0 when mounted, else the error.
        if (::pipe(report) != 0) {
            failure_ = std::strerror(errno);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only system calls from here: this child of a threaded process must not allocate.
            const int error =
                Mount(where.constData(), options.constData(), uidMap.constData(), gidMap.constData());
            if (::write(report[1], &error, sizeof error) != sizeof error) {
                ::_exit(1);
            }
            // The child stays alive until it is killed, and with it its mount namespace and the
            // tmpfs.
            for (;;) {
                ::pause();
            }
        }
        ::close(report[1]);
        int error = ECHILD;
        if (pid_ < 0 || ::read(report[0], &error, sizeof error) != sizeof error || error != 0) {
            failure_ = std::strerror(error);
        }
        ::close(report[0]);
        // /proc/<pid>/root enters the child's root as its mount namespace sees it, so this process
        // and the tool it starts reach the tmpfs through this path.
        path_ = QString("/proc/%1/root%2").arg(pid_).arg(folder);
    }
    ~SmallFileSystem()
    {
        // Killing and reaping the child takes its namespace and the tmpfs away.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Empty when mounted, else why it is not.
    const QString &Failure() const { return failure_; }
    const QString &Path() const { return path_; }

private:
    static bool Put(const char *file, const char *text)
    {
        // True only when the whole text went into the file in one write.
        const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
        const bool put =
            fd >= 0 && ::write(fd, text, std::strlen(text)) == static_cast<ssize_t>(std::strlen(text));
        if (fd >= 0) {
            ::close(fd);
        }
        return put;
    }

    // 0, or the error that kept the tmpfs from being mounted.
    static int Mount(const char *folder, const char *options, const char *uidMap, const char *gidMap)
    {
        // Root can unshare the mount namespace alone. Otherwise a user namespace is made as well.
        // setgroups must be denied before gid_map is written, or the kernel refuses that write.
        if (::unshare(CLONE_NEWNS) != 0 &&
            (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !Put("/proc/self/setgroups", "deny") ||
             !Put("/proc/self/uid_map", uidMap) || !Put("/proc/self/gid_map", gidMap))) {
            return errno;
        }
        // Marking every mount private keeps the tmpfs from propagating back into the parent's
        // namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder, "tmpfs", 0, options) != 0) {
            return errno;
        }
        return 0;
    }

    pid_t pid_ = -1;
    QString failure_;
    QString path_;
};

// Fills the file system of `file` up, then frees `room` bytes again; false when it cannot.
bool FillUp(const QString &file, qint64 room)
{
    QFile fill(file);
    // Unbuffered, so every block is written at once and the loop ends at the first write the full
    // file system refuses.
    if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    const QByteArray block(4096, '\0');
    while (fill.write(block) > 0) {
    }
    // Shrinking the fill by `room` frees that many bytes. It fails when the fill is smaller than
    // `room`.
    return fill.size() >= room && fill.resize(fill.size() - room);
}

// On a real full disk, and on one with room for only a part of the new registry, the register tool
// fails with the reason, and the registry stays byte for byte with no temporary left beside it.
TEST_F(Registration, RegisterToolOnAFullDiskLeavesTheRegistryAsItWas)
{
    const QByteArray others = OtherComponents();
    const QByteArray withLibrary = WithCardLibrary(registryFile, others);

    ASSERT_TRUE(QDir(dir.path()).mkdir("small"));
    // 16 KiB of tmpfs. Hosts that allow no mount namespace skip this test instead of failing it.
    const SmallFileSystem disk(dir.filePath("small"), 16);
    if (!disk.Failure().isEmpty()) {
        GTEST_SKIP() << "no small file system can be mounted here: " << disk.Failure().toStdString();
    }
    const QString registry = disk.Path() + "/components.ini";
    const QStringList registering{"--registry", registry, PAVLUNE_LIBRARY};
    // tmpfs hands out space in pages, so freeing exactly one page leaves exactly that much free.
    // The new registry is larger than a page, so the tool can write only part of it.
    constexpr qint64 kPage = 4096;
    struct Case
    {
        const char *what;
        QByteArray content;
        QStringList arguments;
        qint64 room;
    };
    const Case cases[] = {
        {"registration, disk full", others, registering, 0},
        {"registration, room for a part", others, registering, kPage},
        {"removal, disk full", withLibrary, QStringList{"-u"} + registering, 0},
        {"removal, room for a part", withLibrary, QStringList{"-u"} + registering, kPage},
    };
    for (const Case &c : cases) {
        // The old fill goes first, so there is room to write the registry's content again before
        // filling up.
        QFile::remove(disk.Path() + "/fill");
        SetBytes(registry, c.content);
        ASSERT_TRUE(FillUp(disk.Path() + "/fill", c.room)) << c.what;
        struct statvfs space = {};
        ASSERT_EQ(::statvfs(registry.toLocal8Bit().constData(), &space), 0);
        // The free space the tool will see must be exactly the room the case intends: none, or one
        // page.
        ASSERT_EQ(static_cast<qint64>(space.f_bavail * space.f_frsize), c.room) << c.what;

        const ToolRun run = RunRegisterTool(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.output.toStdString();
        EXPECT_TRUE(run.errors.contains(std::strerror(ENOSPC))) << c.what << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("left as it was")) << c.what << ": " << run.errors.toStdString();
        EXPECT_TRUE(Bytes(registry) == c.content) << c.what;
        // The registry and the fill are the only files: the failed write left no temporary on the
        // small disk.
        EXPECT_EQ(FilesIn(disk.Path()), (QStringList{"components.ini", "fill"})) << c.what;
    }
}

// Many registrations at once into one registry, then as many removals, each of a component of its
// own: none of them loses another's entries.
TEST_F(Registration, RegistrationsAtOnceKeepEachOthersEntries)
{
    constexpr int kWriters = 12;
    // Every tool serves its own class from the same library file, told apart by
    // NUMBERED_COMPONENT.
    constexpr int kRounds = 3;
    const QByteArray others = OtherComponents();
    int lost = 0;
    int leftOver = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Each round starts from the foreign sections alone.
        SetBytes(registryFile, others);
        for (const bool removing : {false, true}) {
            std::vector<std::unique_ptr<QProcess>> tools;
            // All tools start before any is waited for, so their reads and rewrites of the
            // registry overlap.
            for (int n = 0; n < kWriters; ++n) {
                const QStringList registering{"--registry", registryFile, NUMBERED_COMPONENT};
                tools.push_back(StartRegisterTool(removing ? QStringList{"-u"} + registering : registering,
                                                  false, {QString("NUMBERED_COMPONENT=%1").arg(n)}));
            }
            for (const auto &tool : tools) {
                const ToolRun run = Finish(*tool);
                // Every writer must succeed; no tool may give up because another is writing at the
                // same moment.
                ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
            }
            const QByteArray content = Bytes(registryFile);
            for (int n = 0; n < kWriters; ++n) {
                // Misses are counted over all rounds rather than stopping at the first, so the
                // expectations at the end report the totals.
                const bool there = content.contains(QString("[Numbered.Component%1]\n").arg(n).toUtf8());
                lost += !removing && !there;
                leftOver += removing && there;
            }
            EXPECT_TRUE(content.contains(others)) << "round " << round;
        }
        // After every registration and every removal, the file must match its starting bytes
        // exactly.
        EXPECT_TRUE(Bytes(registryFile) == others) << "round " << round << ": the registry is as it was";
    }
    EXPECT_EQ(lost, 0) << "registrations lost in " << kRounds << " rounds of " << kWriters;
    EXPECT_EQ(leftOver, 0) << "removals lost in " << kRounds << " rounds of " << kWriters;
}

} // namespace
