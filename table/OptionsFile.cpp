#include "table/OptionsFile.h"

#include "table/AnsiCodePage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace ulvo {
namespace {

constexpr std::size_t kMaxNameBytes = std::numeric_limits<std::int16_t>::max();
constexpr std::size_t kMaxFileBytes = 38 + 4 * kMaxNameBytes;

// Reads the fields in order and notices when the content ends before a field does.
class FieldReader
{
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<std::int16_t> Int16()
    {
        if (bytes_.size() - pos_ < 2)
            return std::nullopt;
        const auto value = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return static_cast<std::int16_t>(value);
    }

    std::optional<std::string> Name()
    {
        const auto length = Int16();
        if (!length || *length < 0 || bytes_.size() - pos_ < static_cast<std::size_t>(*length))
            return std::nullopt;
        std::string ansi(reinterpret_cast<const char *>(bytes_.data() + pos_), *length);
        pos_ += *length;
        return Utf8FromAnsi(ansi);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

void PutInt16(std::vector<std::uint8_t> &out, int value)
{
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

int Flag(bool set, int trueValue)
{
    return set ? trueValue : 0;
}

bool IsLevel(std::int32_t level)
{
    return level >= 1 && level <= 3;
}

// A file descriptor that closes itself.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    ~FileDescriptor() { Close(); }

    explicit operator bool() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // Closes now; false (with errno) when the close reports an error, as a late write error.
    bool Close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Opens `path` only when a regular file stands there (or, with O_CREAT, nothing): a symbolic
// link is not followed, and a pipe or device neither blocks the open nor is used. On failure
// `failure` says why and `missing` whether nothing was there.
FileDescriptor OpenRegularFile(const std::string &path, int flags, std::string &failure, bool &missing)
{
    FileDescriptor fd(::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    missing = !fd && errno == ENOENT;
    if (!fd) {
        failure = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return fd;
    }
    struct stat status = {};
    if (::fstat(fd.Get(), &status) != 0) {
        failure = std::strerror(errno);
        return FileDescriptor();
    }
    if (!S_ISREG(status.st_mode)) {
        failure = "it is not a regular file";
        return FileDescriptor();
    }
    return fd;
}

// Reads from `offset` until `into` is full or the file ends: the number of bytes read, or
// nothing (with errno) on an error.
std::optional<std::size_t> ReadAt(int fd, off_t offset, std::span<std::uint8_t> into)
{
    std::size_t filled = 0;
    while (filled < into.size()) {
        const ssize_t got =
            ::pread(fd, into.data() + filled, into.size() - filled, offset + static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// Copies what `from` holds behind `offset` to the end of `to`.
bool CopyTail(int from, std::size_t offset, int to)
{
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (auto at = static_cast<off_t>(offset);;) {
        const auto got = ReadAt(from, at, buffer);
        if (!got)
            return false;
        if (*got == 0)
            return true;
        if (!WriteAll(to, std::span(buffer).first(*got)))
            return false;
        at += static_cast<off_t>(*got);
    }
}

// The temporaries of a save of `path` are named `path`.saving.<process>.<attempt>.
std::string TemporaryPrefix(const std::string &path)
{
    return path + ".saving.";
}

bool IsTemporaryName(const std::string &name, const std::string &prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string rest = name.substr(prefix.size());
    const auto dot = rest.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dot != std::string::npos && digits(std::string_view(rest).substr(0, dot)) &&
           digits(std::string_view(rest).substr(dot + 1));
}

// A save holds an exclusive lock on its temporary until the temporary is renamed or removed.
// The system drops the lock when the process ends, however it ends, so a temporary that can be
// locked is one that no running program is writing: a pid in its name may since belong to another
// program, and the lock says what that name cannot.
void RemoveIfAbandoned(const std::string &name)
{
    const FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened = {};
    struct stat there = {};
    if (!fd || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return;
    if (::lstat(name.c_str(), &there) == 0 && there.st_dev == opened.st_dev && there.st_ino == opened.st_ino)
        ::unlink(name.c_str());
}

// Removes the temporaries that saves of `path` left behind when they were killed.
void RemoveAbandonedTemporaries(const std::string &path)
{
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string prefix = TemporaryPrefix(file.filename().string());
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsTemporaryName(entry.path().filename().string(), prefix))
            RemoveIfAbandoned(entry.path().string());
    }
}

// A new file beside `path` (same folder, so that a rename can replace `path`), named in `name`
// and locked (see RemoveIfAbandoned) for as long as `lock` stays open.
FileDescriptor CreateTemporaryBeside(const std::string &path, std::string &name, FileDescriptor &lock)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryPrefix(path) + std::to_string(::getpid()) + "." + std::to_string(attempt);
        FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (!fd && errno != EEXIST)
            return fd;
        if (!fd)
            continue;
        // Another save may have taken the new file for abandoned before it was locked: then it
        // is gone from the folder and the next name is tried.
        struct stat status = {};
        const bool locked = ::flock(fd.Get(), LOCK_EX) == 0 && ::fstat(fd.Get(), &status) == 0;
        if (locked && status.st_nlink == 0)
            continue;
        if (locked)
            lock = FileDescriptor(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0));
        if (lock)
            return fd;
        const int failure = errno;
        ::unlink(name.c_str());
        errno = failure;
        return FileDescriptor();
    }
    return FileDescriptor();
}

// The whole new file into `out`: the new bytes, then the old file's bytes behind them, with the
// old file's permissions (and owner, where allowed), flushed to the disk.
bool WriteFileImage(int out, std::span<const std::uint8_t> bytes, const FileDescriptor &old)
{
    if (old) {
        struct stat status = {};
        if (::fstat(old.Get(), &status) != 0)
            return false;
        // The owner can be kept only where the system allows it; that is not worth a failure.
        [[maybe_unused]] const int owned = ::fchown(out, status.st_uid, status.st_gid);
        if (::fchmod(out, status.st_mode & 07777) != 0)
            return false;
    }
    return WriteAll(out, bytes) && (!old || CopyTail(old.Get(), bytes.size(), out)) && ::fsync(out) == 0;
}

// Makes the rename itself durable. The file is already in place, so a failure here changes
// nothing the person could act on and is not reported.
void SyncFolderOf(const std::string &path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const FileDescriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        ::fsync(fd.Get());
}

} // namespace

std::optional<GameOptions> ParseOptions(std::span<const std::uint8_t> bytes,
                                        const std::array<std::int32_t, 4> &levelsInForce)
{
    if (bytes.empty())
        return std::nullopt;
    FieldReader reader(bytes);
    GameOptions options;
    std::int16_t *flags[] = {&options.CrazyMode, &options.ShowTwos, &options.NoExcuseGarbel};
    for (std::int16_t *flag : flags) {
        const auto value = reader.Int16();
        if (!value)
            return std::nullopt;
        *flag = *value;
    }
    const auto noPartners = reader.Int16();
    const auto sound = reader.Int16();
    const auto music = reader.Int16();
    if (!noPartners || !sound || !music)
        return std::nullopt;
    options.PartnersMode = *noPartners ? 2 : 1;
    options.SoundOn = *sound;
    options.MusicOn = *music;
    for (std::string &name : options.PlayersNames) {
        auto read = reader.Name();
        if (!read)
            return std::nullopt;
        name = std::move(*read);
    }
    const GameOptions defaults;
    for (int seat = 1; seat <= 3; ++seat) {
        options.PlayersLevels[seat] =
            IsLevel(levelsInForce[seat]) ? levelsInForce[seat] : defaults.PlayersLevels[seat];
    }
    for (int level = 1; level <= 3; ++level) {
        for (int seat = 1; seat <= 3; ++seat) {
            const auto flag = reader.Int16();
            if (!flag)
                return std::nullopt;
            if (*flag)
                options.PlayersLevels[seat] = level;
        }
    }
    return options;
}

std::vector<std::uint8_t> EncodeOptions(const GameOptions &options)
{
    std::vector<std::uint8_t> out;
    PutInt16(out, Flag(options.CrazyMode, -1));
    PutInt16(out, Flag(options.ShowTwos, 1));
    PutInt16(out, Flag(options.NoExcuseGarbel, 1));
    PutInt16(out, Flag(options.PartnersMode != 1, -1));
    PutInt16(out, Flag(options.SoundOn, -1));
    PutInt16(out, Flag(options.MusicOn, 1));
    for (const std::string &name : options.PlayersNames) {
        std::string ansi = AnsiFromUtf8(name);
        if (ansi.size() > kMaxNameBytes)
            ansi.resize(kMaxNameBytes);
        PutInt16(out, static_cast<int>(ansi.size()));
        out.insert(out.end(), ansi.begin(), ansi.end());
    }
    for (int level = 1; level <= 3; ++level) {
        for (int seat = 1; seat <= 3; ++seat)
            PutInt16(out, Flag(options.PlayersLevels[seat] == level, -1));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> ReadOptionsFileBytes(const std::string &path)
{
    std::string failure;
    bool missing = false;
    const FileDescriptor fd = OpenRegularFile(path, O_RDONLY | O_CREAT, failure, missing);
    if (!fd)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(kMaxFileBytes);
    const auto filled = ReadAt(fd.Get(), 0, bytes);
    if (!filled)
        return std::nullopt;
    bytes.resize(*filled);
    return bytes;
}

std::string WriteOptionsFileBytes(const std::string &path, std::span<const std::uint8_t> bytes)
{
    std::string failure;
    bool missing = false;
    // Opened for writing although only read, so that a file we may not write stays refused.
    const FileDescriptor old = OpenRegularFile(path, O_RDWR, failure, missing);
    if (!old && !missing)
        return failure;
    RemoveAbandonedTemporaries(path);
    std::string temporary;
    // Holds the temporary's lock through the close and the rename.
    FileDescriptor lock;
    FileDescriptor out = CreateTemporaryBeside(path, temporary, lock);
    if (!out)
        return std::strerror(errno);
    if (!WriteFileImage(out.Get(), bytes, old) || !out.Close() ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = std::strerror(errno);
        ::unlink(temporary.c_str());
        return failure;
    }
    SyncFolderOf(path);
    return {};
}

GameOptions ReadOptionsFile(const std::string &path, const std::array<std::int32_t, 4> &levelsInForce,
                            const std::function<void()> &tellNoOptionFile)
{
    const auto bytes = ReadOptionsFileBytes(path);
    if (bytes) {
        if (auto options = ParseOptions(*bytes, levelsInForce))
            return *options;
    }
    tellNoOptionFile();
    return GameOptions{};
}

} // namespace ulvo
