#include "table/OptionsFile.h"

#include "table/AnsiCodePage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(kMaxFileBytes);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

std::string WriteOptionsFileBytes(const std::string &path, std::span<const std::uint8_t> bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return reason;
        }
        written += static_cast<std::size_t>(put);
    }
    if (::close(fd) != 0)
        return std::strerror(errno);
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
