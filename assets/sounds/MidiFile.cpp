/*
 * Builds Standard MIDI File bytes in memory and writes them to disk. MidiTrack collects events,
 * each with an absolute tick, a tie-break order and its raw bytes. Chunk sorts them by time, turns
 * the ticks into variable-length delta times and wraps the result in an MTrk chunk ending with
 * end-of-track. WriteMidiFile puts an MThd header before the chunks of all the tracks and writes
 * the whole buffer at once, so events can be added in any order before that call.
 */
#include "assets/sounds/MidiFile.h"

#include <algorithm>
#include <fstream>

namespace ulvo::sounds {
namespace {

// Writes the low `bytes` bytes of value, most significant first, as the MIDI headers need.
void PutBE(std::vector<std::uint8_t> &out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

// MIDI variable-length quantity: seven bits per byte, high groups first, with the top bit set on
// every byte but the last. For example 200 gives 0x81 0x48. Zero still writes one 0x00, and five
// groups cover any 32-bit value.
void PutVariableLength(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value);
    while (count-- > 0)
        out.push_back(static_cast<std::uint8_t>(groups[count] | (count ? 0x80 : 0)));
}

} // namespace

void MidiTrack::Tempo(int beatsPerMinute)
{
    std::vector<std::uint8_t> bytes{0xFF, 0x51, 0x03};
    // The tempo event holds microseconds per quarter note in three bytes, e.g. 100 bpm gives
    // 600000 = 0x09 0x27 0xC0.
    PutBE(bytes, 60'000'000u / beatsPerMinute, 3);
    // Order 0 at tick 0 sorts it before any note starting at the song's first tick.
    events_.push_back({0, 0, bytes});
}

void MidiTrack::Program(int channel, int program)
{
    events_.push_back(
        {0, 0, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)}});
}

void MidiTrack::Note(int tick, int length, int channel, int note, int velocity)
{
    const auto key = static_cast<std::uint8_t>(note);
    events_.push_back(
        {tick, 2, {static_cast<std::uint8_t>(0x90 | channel), key, static_cast<std::uint8_t>(velocity)}});
    // The off uses order 1 and the on order 2, so a note ending where the next begins is released
    // before the same key is struck again.
    events_.push_back({tick + length, 1, {static_cast<std::uint8_t>(0x80 | channel), key, 0}});
}

std::vector<std::uint8_t> MidiTrack::Chunk() const
{
    std::vector<Event> sorted = events_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event &a, const Event &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    int now = 0;
    for (const Event &event : sorted) {
        // Deltas come from the sorted absolute ticks and are never negative.
        PutVariableLength(body, static_cast<std::uint32_t>(event.tick - now));
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        now = event.tick;
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00}); // end of track
    std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
    PutBE(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

bool WriteMidiFile(const std::string &path, const std::vector<MidiTrack> &tracks, int ticksPerQuarter)
{
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    PutBE(file, 6, 4);
    PutBE(file, 1, 2); // format 1: tracks played together
    PutBE(file, static_cast<std::uint32_t>(tracks.size()), 2);
    PutBE(file, static_cast<std::uint32_t>(ticksPerQuarter), 2);
    for (const MidiTrack &track : tracks) {
        const auto chunk = track.Chunk();
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(file.data()), static_cast<std::streamsize>(file.size()));
    // A file that fails to open leaves the stream failed, so this returns false as well.
    return static_cast<bool>(out);
}

} // namespace ulvo::sounds
