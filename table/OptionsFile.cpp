#include "table/OptionsFile.h"

#include "platform/FileDescriptor.h"
#include "platform/FileReplacement.h"
#include "table/AnsiCodePage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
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

// Copies what `from` holds behind `offset` to the end of `to`.
bool CopyTail(int from, std::size_t offset, const FileReplacement &to)
{
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (auto at = static_cast<off_t>(offset);;) {
        const auto got = ReadAt(from, at, buffer);
        if (!got)
            return false;
        if (*got == 0)
            return true;
        if (!to.Write(std::span(buffer).first(*got)))
            return false;
        at += static_cast<off_t>(*got);
    }
}

// The whole new file into `out`: the new bytes, then the old file's bytes behind them, with the
// old file's permissions (and owner, where allowed).
bool WriteFileImage(const FileReplacement &out, std::span<const std::uint8_t> bytes,
                    const FileDescriptor &old)
{
    if (old) {
        struct stat status = {};
        if (::fstat(old.Get(), &status) != 0)
            return false;
        // The owner can be kept only where the system allows it; that is not worth a failure.
        [[maybe_unused]] const int owned = ::fchown(out.Fd(), status.st_uid, status.st_gid);
        if (::fchmod(out.Fd(), status.st_mode & 07777) != 0)
            return false;
    }
    return out.Write(bytes) && (!old || CopyTail(old.Get(), bytes.size(), out));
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
    FileReplacement out(path, 0644);
    if (!out)
        return std::strerror(errno);
    if (!WriteFileImage(out, bytes, old))
        return std::strerror(errno);
    return out.Commit();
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
