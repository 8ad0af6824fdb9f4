/*
 * Builds the program's sound effects as pairs of a file name and a synthesised Sound. Each effect
 * is a short recipe of Note and Noise calls at given start times; Motif, Chimes and the other
 * helpers repeat a call at fixed offsets. MakeEffects creates one random generator with a fixed
 * seed and hands it, in a fixed order, to every helper that needs randomness, so a given build
 * makes the same sounds on every run.
 */
#include "assets/sounds/Effects.h"

#include <cmath>
#include <initializer_list>

namespace ulvo::sounds {
namespace {

// A run of notes, each `step` seconds after the previous one.
Sound Motif(std::initializer_list<int> notes, double step, double length, Wave wave, double volume = 0.5)
{
    Sound sound;
    double start = 0;
    for (const int note : notes) {
        // Notes start step seconds apart and last length seconds, so they overlap when length
        // exceeds step: "eat" starts a 0.2 s note every 0.12 s.
        sound.Note(start, length, NoteFrequency(note), volume, wave);
        start += step;
    }
    return sound;
}

Sound CardOnTable(std::mt19937 &random)
{
    Sound sound;
    sound.Noise(0, 0.06, 0.7, 0.6, random);
    sound.Note(0, 0.08, 140, 0.5, Wave::Sine, 0.6);
    return sound;
}

Sound Refused()
{
    Sound sound;
    sound.Note(0, 0.12, 155, 0.45, Wave::Square);
    sound.Note(0.16, 0.16, 146, 0.45, Wave::Square);
    return sound;
}

Sound Swish(std::mt19937 &random, double length)
{
    Sound sound;
    // Six bursts length / 8 apart, each length / 3 long, with both level arguments rising per
    // burst; at 0.35 s the last starts at 0.219 s and ends at 0.335 s.
    for (int i = 0; i < 6; ++i)
        sound.Noise(i * length / 8, length / 3, 0.25 + 0.05 * i, 0.08 + 0.04 * i, random);
    return sound;
}

Sound Knocks()
{
    Sound sound;
    sound.Note(0, 0.07, 210, 0.7, Wave::Sine, 0.7);
    sound.Note(0.14, 0.07, 200, 0.7, Wave::Sine, 0.7);
    return sound;
}

Sound Coins(std::mt19937 &random)
{
    Sound sound;
    std::uniform_real_distribution<double> pitch(1900, 3200);
    // Seven bell notes 0.055 s apart, with frequencies drawn straight from 1900..3200 instead of
    // going through NoteFrequency.
    for (int i = 0; i < 7; ++i)
        sound.Note(i * 0.055, 0.18, pitch(random), 0.3, Wave::Bell);
    return sound;
}

Sound Chimes(int count)
{
    Sound sound;
    // count bell notes 0.16 s apart on one pitch, one note per set number.
    for (int i = 0; i < count; ++i)
        sound.Note(i * 0.16, 0.3, NoteFrequency(81), 0.45, Wave::Bell);
    return sound;
}

Sound Giddy()
{
    Sound sound;
    sound.Note(0, 0.25, NoteFrequency(72), 0.4, Wave::Triangle, 1.5);
    sound.Note(0.2, 0.25, NoteFrequency(79), 0.4, Wave::Triangle, 0.66);
    sound.Note(0.4, 0.3, NoteFrequency(76), 0.4, Wave::Triangle, 1.26);
    return sound;
}

// Many hands clapping: short noise bursts, thickening and then thinning out.
Sound Applause(std::mt19937 &random)
{
    constexpr double length = 2.8;
    Sound sound;
    std::uniform_real_distribution<double> when(0, length - 0.05);
    std::uniform_real_distribution<double> loudness(0.15, 0.35);
    std::uniform_real_distribution<double> tone(0.3, 0.8);
    for (int i = 0; i < 420; ++i) {
        const double start = when(random);
        // Scales each burst by its distance from 40 percent of the length: at start 0 the factor
        // is 0.33, at 1.12 s it is 1, and near 2.75 s it falls to about 0.03.
        const double swell = 1 - std::abs(start / length * 2 - 0.8) / 1.2;
        sound.Noise(start, 0.025, loudness(random) * swell, tone(random), random);
    }
    return sound;
}

} // namespace

std::vector<Effect> MakeEffects()
{
    // A fixed seed; the generator is shared, so reordering the add calls or changing how many
    // numbers an effect draws changes every later random effect.
    std::mt19937 random(2000);
    std::vector<Effect> effects;
    // Effects are kept in the order they are added.
    auto add = [&](const char *file, Sound sound) { effects.push_back({file, std::move(sound)}); };
    add("Oneplay.wav", CardOnTable(random));
    add("refusecard", Refused());
    add("CleanTable", Swish(random, 0.35));
    add("eat", Motif({67, 64, 60}, 0.12, 0.2, Wave::Triangle));
    add("first", Motif({72, 76, 79, 84}, 0.1, 0.25, Wave::Triangle));
    add("second", Motif({72, 76, 79}, 0.1, 0.25, Wave::Triangle));
    add("third", Motif({72, 76}, 0.1, 0.25, Wave::Triangle));
    add("forth", Motif({60, 63}, 0.16, 0.3, Wave::Sine));
    add("pass", Knocks());
    add("girlsgame", Motif({76, 79, 83, 88}, 0.09, 0.3, Wave::Bell, 0.4));
    add("oldgame", Motif({43, 48, 55}, 0.15, 0.3, Wave::Square, 0.45));
    add("dinargame", Coins(random));
    add("latchgame", Motif({62, 65, 69, 65}, 0.1, 0.18, Wave::Square, 0.4));
    add("rensgame", Motif({60, 62, 64, 65, 67}, 0.08, 0.16, Wave::Triangle));
    add("CrasyGame", Giddy());
    add("firstset", Chimes(1));
    add("secondset", Chimes(2));
    add("ThirdSet", Chimes(3));
    add("ForthSet", Chimes(4));
    add("newmatch", Motif({60, 64, 67, 72, 67, 72}, 0.12, 0.22, Wave::Square, 0.4));
    add("applause", Applause(random));
    add("ClickTbl", Motif({81, 88}, 0.07, 0.2, Wave::Bell, 0.4));
    return effects;
}

} // namespace ulvo::sounds
