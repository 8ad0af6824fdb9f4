#include "assets/sounds/Music.h"

#include <array>
#include <utility>

namespace ulvo::sounds {
namespace {

constexpr int kEighth = kTicksPerQuarter / 2;
constexpr int kBar = 8 * kEighth;

// The mode on D: D Eb F# G A Bb C, continued into the next octaves.
int ModeNote(int degree)
{
    constexpr std::array<int, 7> steps{0, 1, 4, 5, 7, 8, 10};
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return 62 + 12 * octave + steps[degree - 7 * octave];
}

using Phrase = std::vector<std::pair<int, int>>; // (degree, eighths), two bars each

const std::array<Phrase, 4> kPhrases = {
    Phrase{{4, 1},
           {5, 1},
           {4, 1},
           {3, 1},
           {2, 1},
           {3, 1},
           {1, 1},
           {0, 1},
           {0, 1},
           {1, 1},
           {2, 1},
           {3, 1},
           {4, 4}},
    Phrase{{7, 2}, {6, 1}, {5, 1}, {4, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 2}, {1, 2}},
    Phrase{{4, 1}, {4, 1}, {5, 2}, {4, 1}, {3, 1}, {2, 2}, {3, 1}, {2, 1}, {1, 1}, {2, 1}, {0, 4}},
    Phrase{{0, 1}, {2, 1}, {4, 1}, {7, 1}, {6, 2}, {5, 2}, {4, 1}, {5, 1}, {4, 1}, {3, 1}, {4, 4}},
};
constexpr std::array<int, 8> kForm{0, 1, 0, 2, 3, 1, 3, 2};
constexpr int kRounds = 2;

// Chord roots of the bars in turn (D, G minor, C minor, D) as mode degrees, with their thirds.
constexpr std::array<std::pair<int, int>, 4> kChords{{{0, 2}, {3, 5}, {6, 1}, {0, 2}}};

enum Channel { kMelody = 0, kStrings = 1, kBass = 2, kDrums = 9 };

// The second round plays the melody an octave higher.
void AddMelody(MidiTrack &track, int round, int offset)
{
    int tick = offset;
    for (const int phrase : kForm) {
        for (const auto &[degree, eighths] : kPhrases[phrase]) {
            track.Note(tick, eighths * kEighth - 20, kMelody, ModeNote(degree + 7 * round), 90);
            tick += eighths * kEighth;
        }
    }
}

void AddHarmony(MidiTrack &strings, MidiTrack &bass, int bars, int offset)
{
    for (int bar = 0; bar < bars; ++bar) {
        const auto [root, third] = kChords[bar % kChords.size()];
        const int start = offset + bar * kBar;
        for (const int degree : {root, third, root + 4})
            strings.Note(start, kBar - 10, kStrings, ModeNote(degree) - 12, 55);
        for (const int beat : {0, 2})
            bass.Note(start + beat * 2 * kEighth, 2 * kEighth - 30, kBass, ModeNote(root) - 24, 85);
        bass.Note(start + 7 * kEighth, kEighth - 20, kBass, ModeNote(root) - 12, 70);
    }
}

// The maqsum rhythm: low "doum" and high "tek" strokes on a conga.
void AddDrums(MidiTrack &drums, int bars, int offset)
{
    constexpr int doum = 64;
    constexpr int tek = 62;
    constexpr std::array<std::pair<int, int>, 5> strokes{
        {{0, doum}, {1, tek}, {3, tek}, {4, doum}, {6, tek}}};
    for (int bar = 0; bar < bars; ++bar) {
        for (const auto &[eighth, drum] : strokes)
            drums.Note(offset + bar * kBar + eighth * kEighth, kEighth / 2, kDrums, drum,
                       drum == doum ? 100 : 75);
    }
}

} // namespace

std::vector<MidiTrack> MakeMusic()
{
    MidiTrack conductor;
    conductor.Tempo(100);
    MidiTrack melody, strings, bass, drums;
    melody.Program(kMelody, 73); // flute
    strings.Program(kStrings, 48);
    bass.Program(kBass, 32);
    const int roundBars = static_cast<int>(kForm.size()) * 2;
    for (int round = 0; round < kRounds; ++round) {
        const int offset = round * roundBars * kBar;
        AddMelody(melody, round, offset);
        AddHarmony(strings, bass, roundBars, offset);
        AddDrums(drums, roundBars, offset);
    }
    return {conductor, melody, strings, bass, drums};
}

} // namespace ulvo::sounds
