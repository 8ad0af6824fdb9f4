#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ulvo::sounds {

// One track of a Standard MIDI File; events may be added in any order of time.
class MidiTrack
{
public:
    void Tempo(int beatsPerMinute);
    void Program(int channel, int program);
    void Note(int tick, int length, int channel, int note, int velocity);

    std::vector<std::uint8_t> Chunk() const;

private:
    struct Event
    {
        int tick;
        int order; // note-offs before note-ons at the same tick
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Event> events_;
};

// Writes a format 1 file with `ticksPerQuarter` ticks per beat.
bool WriteMidiFile(const std::string &path, const std::vector<MidiTrack> &tracks, int ticksPerQuarter);

} // namespace ulvo::sounds
