/*
 * Tests the options file: encoding a GameOptions to bytes, parsing them back, and reading and
 * saving the file on disk. The encoding tests compare against a fixed 55-byte vector that the
 * defaults must produce, then check round trips, level flags, names and every way the content can
 * be cut short. The file tests run in a fresh temporary folder each. They check that reading
 * reports through a callback and falls back to the defaults, and that saving keeps the old file
 * intact when a write fails, refuses anything but a regular file, and clears up temporaries left
 * by killed saves.
 */
#include "table/OptionsFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using ulvo::GameOptions;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The file that "Save For Next Times" writes with the defaults on screen.
const Bytes kDefaultsFile = {
    0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, // fields 1-6
    0x03, 0x00, 'Y',  'o',  'u',                                            // seat 0
    0x05, 0x00, 'R',  'i',  'g',  'h',  't',                                // seat 1
    0x05, 0x00, 'F',  'r',  'o',  'n',  't',                                // seat 2
    0x04, 0x00, 'L',  'e',  'f',  't',                                      // seat 3
    0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};

// Level arrays passed as the levels in force; a zero entry means no level is in force, so a seat
// whose flags are all cleared falls back to its default level.
constexpr std::array<std::int32_t, 4> kNoLevels{0, 0, 0, 0};

Bytes FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes, with no newline translation, so it can be compared with
    // encoder output byte for byte.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class OptionsFileTest : public ::testing::Test
{
protected:
    // QTemporaryDir removes its folder when the fixture is destroyed, so each test starts with an
    // empty folder.
    std::string PathOf(const char *name) const { return dir_.filePath(name).toStdString(); }
    QTemporaryDir dir_;
};

} // namespace

TEST(OptionsEncoding, DefaultsGiveTheCheckVectorByteForByte)
{
    // A default-constructed GameOptions must encode to exactly the bytes of the check vector.
    EXPECT_EQ(ulvo::EncodeOptions(GameOptions{}), kDefaultsFile);
    EXPECT_EQ(kDefaultsFile.size(), 55u);
}

TEST(OptionsEncoding, CheckVectorReadsBackWithTickedBoxesAsOne)
{
    const auto read = ulvo::ParseOptions(kDefaultsFile, kNoLevels);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CrazyMode, 0);
    EXPECT_EQ(read->ShowTwos, 1);
    EXPECT_EQ(read->NoExcuseGarbel, 1);
    EXPECT_EQ(read->PartnersMode, 1);
    EXPECT_EQ(read->SoundOn, -1);
    EXPECT_EQ(read->MusicOn, 0);
    EXPECT_EQ(read->PlayersNames, (std::array<std::string, 4>{"You", "Right", "Front", "Left"}));
    EXPECT_EQ(read->PlayersLevels[1], 1);
    EXPECT_EQ(read->PlayersLevels[2], 3);
    EXPECT_EQ(read->PlayersLevels[3], 2);
}

TEST(OptionsEncoding, EveryFieldReadsBack)
{
    GameOptions written;
    written.CrazyMode = -1;
    written.ShowTwos = 0;
    written.NoExcuseGarbel = 0;
    written.PartnersMode = 2;
    written.SoundOn = 0;
    written.MusicOn = -1;
    written.PlayersNames = {"Me", "", "Zoë", "Ann-Marie"};
    written.PlayersLevels = {0, 3, 2, 1};

    // A full round trip through EncodeOptions and ParseOptions, with every field changed away from
    // its default.
    const auto read = ulvo::ParseOptions(ulvo::EncodeOptions(written), kNoLevels);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CrazyMode, -1);
    EXPECT_EQ(read->ShowTwos, 0);
    EXPECT_EQ(read->NoExcuseGarbel, 0);
    EXPECT_EQ(read->PartnersMode, 2);
    EXPECT_EQ(read->SoundOn, 0);
    // MusicOn is written as -1 but reads back as 1, while CrazyMode keeps -1.
    EXPECT_EQ(read->MusicOn, 1);
    EXPECT_EQ(read->PlayersNames, written.PlayersNames);
    EXPECT_EQ(read->PlayersLevels, written.PlayersLevels);
}

TEST(OptionsEncoding, LevelFlagsLastSetWinsAndUnsetSeatKeepsItsLevel)
{
    // The flag block is located from the end of the content, because the names before it vary in
    // length.
    Bytes file = kDefaultsFile;
    // Level 1 flag of seat 2 set beside its level 3 flag; all of seat 3's flags cleared.
    const std::size_t flags = file.size() - 18;
    file[flags + 2] = file[flags + 3] = 0xFF;
    file[flags + 10] = file[flags + 11] = 0x00;

    const auto fresh = ulvo::ParseOptions(file, kNoLevels);
    ASSERT_TRUE(fresh);
    // Both flags of seat 2 are set, and the later one decides the level.
    EXPECT_EQ(fresh->PlayersLevels[2], 3);
    EXPECT_EQ(fresh->PlayersLevels[3], 2) << "no level in force: the seat's default";

    // The same bytes, read with seat 3 already at level 3: cleared flags leave the current level
    // in place instead of the default.
    const auto reread = ulvo::ParseOptions(file, {0, 2, 2, 3});
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->PlayersLevels[3], 3) << "the level in force is kept";
}

TEST(OptionsEncoding, NamesOutsideTheCodePageBecomeQuestionMarksOfOneByteEach)
{
    GameOptions written;
    written.PlayersNames = {"علي", "Ωmega", "€uro", "Søren"};
    const Bytes bytes = ulvo::EncodeOptions(written);
    // Each name costs its two-byte length plus one byte per character, and 38 bytes are everything
    // else. The Arabic name gives 3 bytes and "Ωmega" gives 5, while € and ø survive the round
    // trip.
    EXPECT_EQ(bytes.size(), 38u + 3 + 5 + 4 + 5);
    const auto read = ulvo::ParseOptions(bytes, kNoLevels);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->PlayersNames, (std::array<std::string, 4>{"???", "?mega", "€uro", "Søren"}));
}

TEST(OptionsEncoding, OverlongNameIsCutToWhatTheLengthFieldHolds)
{
    GameOptions written;
    written.PlayersNames[1] = std::string(40000, 'x');
    const auto read = ulvo::ParseOptions(ulvo::EncodeOptions(written), kNoLevels);
    ASSERT_TRUE(read);
    // 32767 is the largest value of the signed 16-bit length field. Seat 2 still reading "Front"
    // shows that the parser stays aligned after the cut name.
    EXPECT_EQ(read->PlayersNames[1].size(), 32767u);
    EXPECT_EQ(read->PlayersNames[2], "Front");
}

TEST(OptionsEncoding, BrokenContentGivesNothing)
{
    struct Case
    {
        const char *what;
        Bytes bytes;
    };
    // The cases are the empty vector and every prefix of 1 to 54 bytes of the check vector.
    std::vector<Case> cases = {{"empty", {}}};
    // Cut at every byte short of the full content: inside and between all nineteen fields.
    for (std::size_t size = 1; size < kDefaultsFile.size(); ++size)
        cases.push_back({"cut", Bytes(kDefaultsFile.begin(), kDefaultsFile.begin() + size)});
    Bytes negative = kDefaultsFile;
    negative[12] = negative[13] = 0xFF;
    cases.push_back({"first name length -1", negative});
    Bytes hugeNegative = kDefaultsFile;
    hugeNegative[13] = 0x80;
    cases.push_back({"name length -32768", hugeNegative});
    Bytes huge = kDefaultsFile;
    huge[24] = 0xFF;
    huge[25] = 0x7F;
    cases.push_back({"third name length 32767 past the end", huge});

    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.bytes.size()) + " bytes");
        // Even with levels in force, broken content must give no result at all rather than partial
        // values.
        EXPECT_FALSE(ulvo::ParseOptions(c.bytes, {0, 2, 2, 2}));
    }
}

TEST(OptionsEncoding, GarbageOfTheRightShapeIsTakenAsRead)
{
    Bytes garbage = kDefaultsFile;
    // Byte i becomes 0x35 + 17i. For example, bytes 0 and 1 are 0x35 and 0x46, which read
    // little-endian as CrazyMode 0x4635, and bytes 10 and 11 are 0xDF and 0xF0, which give
    // MusicOn.
    for (std::size_t i = 0; i < 12; ++i)
        garbage[i] = static_cast<std::uint8_t>(0x35 + i * 17);
    const auto read = ulvo::ParseOptions(garbage, kNoLevels);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CrazyMode, 0x4635);
    EXPECT_EQ(read->PartnersMode, 2);
    EXPECT_EQ(read->MusicOn, static_cast<std::int16_t>(0xF0DF));
}

TEST_F(OptionsFileTest, MissingFileIsCreatedEmptyAndGivesTheDefaultsWithTheMessage)
{
    const std::string path = PathOf("Options.drx");
    int messages = 0;
    // ReadOptionsFile takes the path, the levels in force and a callback it calls once for each
    // message.
    const GameOptions read = ulvo::ReadOptionsFile(path, {0, 2, 2, 2}, [&] { ++messages; });
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(ulvo::EncodeOptions(read), kDefaultsFile);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    // The first read creates the missing file with no content.
    EXPECT_TRUE(FileBytes(path).empty());

    ulvo::ReadOptionsFile(path, {}, [&] { ++messages; });
    EXPECT_EQ(messages, 2) << "the empty file brings the message at every start";
}

TEST_F(OptionsFileTest, BrokenFilesLeaveAllTheDefaults)
{
    const std::string path = PathOf("Options.drx");
    GameOptions saved;
    saved.CrazyMode = -1;
    saved.PlayersLevels = {0, 3, 3, 3};
    Bytes cut = ulvo::EncodeOptions(saved);
    // One byte short, so the parse must fail.
    cut.resize(cut.size() - 1);
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, cut).empty());

    int messages = 0;
    const GameOptions read = ulvo::ReadOptionsFile(path, {0, 3, 3, 3}, [&] { ++messages; });
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(ulvo::EncodeOptions(read), kDefaultsFile) << "also over the values already read";

    int unreadable = 0;
    // A folder in the file's place and a path through missing folders both count as unreadable.
    ulvo::ReadOptionsFile(dir_.path().toStdString(), {}, [&] { ++unreadable; });
    ulvo::ReadOptionsFile(PathOf("no/such/folder/Options.drx"), {}, [&] { ++unreadable; });
    EXPECT_EQ(unreadable, 2);
}

TEST_F(OptionsFileTest, SaveDoesNotShortenTheFile)
{
    const std::string path = PathOf("Options.drx");
    // WriteOptionsFileBytes returns an empty string on success and the reason otherwise.
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, kDefaultsFile).empty());
    GameOptions shorter;
    shorter.PlayersNames[2] = "Fr";
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, ulvo::EncodeOptions(shorter)).empty());

    const Bytes content = FileBytes(path);
    ASSERT_EQ(content.size(), 55u);
    const Bytes fresh = ulvo::EncodeOptions(shorter);
    ASSERT_EQ(fresh.size(), 52u);
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), content.begin()));
    // The three trailing bytes of the older, longer content stay on disk after the save.
    EXPECT_TRUE(std::equal(content.begin() + 52, content.end(), kDefaultsFile.begin() + 52));

    int messages = 0;
    const GameOptions read = ulvo::ReadOptionsFile(path, {}, [&] { ++messages; });
    // The leftover trailing bytes cause no message, and the shorter name is read back.
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(read.PlayersNames[2], "Fr");
    EXPECT_EQ(read.PlayersLevels, (std::array<std::int32_t, 4>{0, 1, 3, 2}));
}

TEST_F(OptionsFileTest, FailedWriteGivesItsReason)
{
    EXPECT_FALSE(ulvo::WriteOptionsFileBytes(dir_.path().toStdString(), kDefaultsFile).empty())
        << "a folder in the file's place";
    EXPECT_FALSE(ulvo::WriteOptionsFileBytes(PathOf("gone/Options.drx"), kDefaultsFile).empty());
}

// Lets this process's writes make no file longer than `bytes`, as a disk that fills up would.
class FileSizeLimit
{
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the test
    // process. The previous handler and limit are kept so the destructor can restore both.
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    void (*handler_)(int);
    rlimit previous_{};
};

TEST_F(OptionsFileTest, SaveThatFailsHalfWayLeavesTheOldFileByteForByte)
{
    const std::string path = PathOf("Options.drx");
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, kDefaultsFile).empty());
    GameOptions longer;
    longer.CrazyMode = -1;
    longer.PlayersNames[0] = "Somebody with a long name";
    ASSERT_GT(ulvo::EncodeOptions(longer).size(), kDefaultsFile.size());

    std::string failure;
    {
        // The limit equals the old file's size, so the longer content cannot be written out in
        // full.
        const FileSizeLimit limit(kDefaultsFile.size());
        failure = ulvo::WriteOptionsFileBytes(path, ulvo::EncodeOptions(longer));
    }
    // The reason given is the system's text for EFBIG.
    EXPECT_EQ(failure, std::strerror(EFBIG));
    EXPECT_EQ(FileBytes(path), kDefaultsFile);
    // Hidden and System are included so that a temporary with an unusual name would still be
    // listed.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Options.drx")})
        << "no temporary file is left behind";

    // Once the limit is lifted at the end of the block above, the same save must succeed.
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, ulvo::EncodeOptions(longer)).empty());
    EXPECT_EQ(FileBytes(path), ulvo::EncodeOptions(longer)) << "the next save goes through";
}

TEST_F(OptionsFileTest, SaveKeepsTheFilesPermissions)
{
    const std::string path = PathOf("Options.drx");
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, kDefaultsFile).empty());
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, kDefaultsFile).empty());
    struct stat status = {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask 07777 also covers the setuid, setgid and sticky bits, so all permission bits must
    // match.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Links, pipes and devices in the options file's place: the reader takes them for a missing file
// (the message and the defaults), the save refuses them, and nothing is read, written or created
// through them.
TEST_F(OptionsFileTest, OnlyARegularFileIsReadOrWritten)
{
    GameOptions saved;
    saved.CrazyMode = -1;
    const std::string target = PathOf("target.drx");
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(target, ulvo::EncodeOptions(saved)).empty());
    const std::string elsewhere = PathOf("elsewhere.drx");

    struct Case
    {
        const char *what;
        std::string path;
        std::function<int(const char *)> make; // puts the thing at the path; none: it is there
        mode_t type;
    };
    const Case cases[] = {
        {"link to a saved options file", PathOf("link.drx"),
         [&](const char *path) { return ::symlink(target.c_str(), path); }, S_IFLNK},
        {"dangling link", PathOf("dangling.drx"),
         [&](const char *path) { return ::symlink(elsewhere.c_str(), path); }, S_IFLNK},
        {"named pipe", PathOf("pipe.drx"), [](const char *path) { return ::mkfifo(path, 0644); }, S_IFIFO},
        {"device", "/dev/null", nullptr, S_IFCHR},
    };
    GameOptions other;
    other.PlayersNames[3] = "Other";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string &path = c.path;
        if (c.make)
            ASSERT_EQ(c.make(path.c_str()), 0);
        // A pipe that blocked the open would end the test here rather than at its time-out.
        ::alarm(20);
        int messages = 0;
        const GameOptions read = ulvo::ReadOptionsFile(path, {}, [&] { ++messages; });
        EXPECT_EQ(messages, 1);
        EXPECT_EQ(ulvo::EncodeOptions(read), kDefaultsFile);
        // The save must refuse each of these paths with a reason.
        EXPECT_FALSE(ulvo::WriteOptionsFileBytes(path, ulvo::EncodeOptions(other)).empty());
        ::alarm(0);

        struct stat status = {};
        // lstat, not stat, so a link is checked as the link itself and not as its target.
        ASSERT_EQ(::lstat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, c.type) << "left in place";
        // The file behind the link keeps its saved content.
        EXPECT_EQ(FileBytes(target), ulvo::EncodeOptions(saved));
        // The dangling link's target must not come into existence through a read or a save.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(elsewhere)));
    }
}

// A program in the middle of a save, in a process of its own: it holds its temporary open and
// locked as a save does, until it is killed.
class SavingProcess
{
public:
    explicit SavingProcess(const std::string &optionsPath)
    {
        // The pipe lets the parent wait until the child holds its temporary open and locked,
        // before the test saves.
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        // The buffer sits on the stack and is filled in the child, so the child needs no heap.
        char name[4096];
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only system calls from here: this child of a threaded process must not allocate.
            std::snprintf(name, sizeof name, "%s.saving.%d.0", optionsPath.c_str(),
                          static_cast<int>(::getpid()));
            const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
            // If any step fails, the child exits without writing, and the parent's read then sees
            // end of file.
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "x", 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        // This is false when pipe or fork failed or the child gave up; the && skips the read when
        // fork failed.
        started_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // Built in the parent from pid_, which equals the child's getpid, so it names the same
        // file the child opened.
        temporary_ = optionsPath + ".saving." + std::to_string(pid_) + ".0";
    }
    ~SavingProcess() { Kill(); }

    bool Started() const { return started_; }
    const std::string &Temporary() const { return temporary_; }
    void Kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            // Resetting pid_ makes Kill safe to call again, as the destructor does after an
            // explicit Kill.
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
    std::string temporary_;
};

// A save that was killed leaves its temporary behind. The next save removes each temporary that no
// running program writes any more, whatever process number its name holds (here that of this very
// process, as when a number is used again), and leaves alone the temporary of a save still running
// and a file that only looks like one. The options file is written as ever.
TEST_F(OptionsFileTest, TheNextSaveRemovesTheTemporariesOfKilledSavesOnly)
{
    const std::string path = PathOf("Options.drx");
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, kDefaultsFile).empty());
    // A temporary named with this live process's number and suffix 7, which is neither open nor
    // locked.
    const std::string numberUsedAgain = path + ".saving." + std::to_string(::getpid()) + ".7";
    const std::string lookAlike = path + ".saving.notes";
    for (const std::string &name : {numberUsedAgain, lookAlike})
        std::ofstream(name) << "half a save";
    // The running save holds its temporary locked until Kill.
    SavingProcess running(path);
    ASSERT_TRUE(running.Started());
    const auto exists = [](const std::string &name) {
        return QFileInfo::exists(QString::fromStdString(name));
    };

    GameOptions saved;
    saved.MusicOn = 1;
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, ulvo::EncodeOptions(saved)).empty());
    EXPECT_FALSE(exists(numberUsedAgain));
    EXPECT_TRUE(exists(running.Temporary())) << "the running save keeps its temporary";
    EXPECT_TRUE(exists(lookAlike));

    running.Kill();
    // Killing the child does not remove its temporary.
    ASSERT_TRUE(exists(running.Temporary())) << "a killed save leaves its temporary";
    ASSERT_TRUE(ulvo::WriteOptionsFileBytes(path, ulvo::EncodeOptions(saved)).empty());
    EXPECT_FALSE(exists(running.Temporary()));
    // Only the options file and the look-alike are left in the folder.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).join(' ').toStdString(),
              "Options.drx Options.drx.saving.notes");
    EXPECT_EQ(FileBytes(path), ulvo::EncodeOptions(saved));
}
