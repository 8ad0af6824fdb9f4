#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ulvo {

inline constexpr char kOptionsFileName[] = "Options.drx";

// The game options as the options file and the options dialog carry them. Values are kept as
// read: a box that was ticked reads back as 1, a selected option button as -1. Names are UTF-8.
struct GameOptions
{
    std::int16_t CrazyMode = 0;
    std::int16_t ShowTwos = -1;
    std::int16_t NoExcuseGarbel = -1;
    std::int32_t PartnersMode = 1;
    std::int16_t SoundOn = -1;
    std::int16_t MusicOn = 0;
    std::array<std::string, 4> PlayersNames{"You", "Right", "Front", "Left"};
    // Item 0 (the person) has no level; items 1..3 are 1 "Weak", 2 "Medium", 3 "Smart".
    std::array<std::int32_t, 4> PlayersLevels{0, 1, 3, 2};
};

// Decodes the file's fields. A seat with no level flag set keeps its level from `levelsInForce`,
// or its default level when that is not 1..3. Nothing when the content is empty, ends before its
// last field or holds a negative name length: the caller then applies all the defaults.
std::optional<GameOptions> ParseOptions(std::span<const std::uint8_t> bytes,
                                        const std::array<std::int32_t, 4> &levelsInForce);

// The file content for `options`, 38 bytes plus the names. Names go to the one-byte code page
// (see AnsiCodePage.h) and are cut at the longest length a field can hold.
std::vector<std::uint8_t> EncodeOptions(const GameOptions &options);

// Reads the options file, creating it empty when it does not exist. Nothing when it can be
// neither opened nor created, or when anything but a regular file stands in its place (a
// symbolic link is not followed, a pipe not waited on). Reads no further than the longest
// content the reader can use.
std::optional<std::vector<std::uint8_t>> ReadOptionsFileBytes(const std::string &path);

// Writes `bytes` from the first byte of the file, creating it when missing. A longer old file
// keeps its bytes behind the new end (the reader never reaches them). The whole new content goes
// to a temporary file in the same folder, is flushed to the disk and then renamed over the old
// file, so a save that fails at any point leaves the old file as it was. Anything but a regular
// file in the file's place is refused and left alone. The temporaries of earlier saves that no
// running program is writing any more (saves that were killed) are removed first. Returns the
// reason of a failure, or an empty string.
std::string WriteOptionsFileBytes(const std::string &path, std::span<const std::uint8_t> bytes);

// The whole reader: the options in the file at `path`, or, when the file is missing, empty or
// broken, all the defaults after `tellNoOptionFile` has been called. A missing file is left
// behind empty, so the message comes again at every start until the options are saved.
GameOptions ReadOptionsFile(const std::string &path, const std::array<std::int32_t, 4> &levelsInForce,
                            const std::function<void()> &tellNoOptionFile);

} // namespace ulvo
