/*
 * Renders mono sound by adding enveloped oscillator notes and filtered noise into a float buffer
 * that grows as needed, then writes it as a 16-bit PCM WAVE file. Note and Noise both turn seconds
 * into sample indices at kRate and mix through At, which extends the buffer with zeros, so calls
 * may come in any order and may overlap. Every sample they add is shaped by Envelope. WriteWave
 * clamps the mixed sum, since overlapping parts can go past ±1.
 */
#include "assets/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace ulvo::sounds {
namespace {

// Phase is in cycles, not radians. Every shape starts at zero when the phase is zero.
double Oscillator(Wave wave, double phase)
{
    const double s = std::sin(2 * std::numbers::pi * phase);
    switch (wave) {
    case Wave::Sine:
        return s;
    case Wave::Triangle:
        // The arcsine of a sine gives a straight-sided triangle spanning exactly -1..1.
        return 2 / std::numbers::pi * std::asin(s);
    case Wave::Square: // softened: odd harmonics up to the fifth
        return 0.8 *
               (s + std::sin(6 * std::numbers::pi * phase) / 3 + std::sin(10 * std::numbers::pi * phase) / 5);
    case Wave::Bell:
        // The partials at 2.76 and 5.4 times the pitch are not whole multiples, which gives the
        // metallic colour.
        return 0.6 * s + 0.3 * std::sin(2 * std::numbers::pi * 2.76 * phase) +
               0.1 * std::sin(2 * std::numbers::pi * 5.4 * phase);
    }
    return 0;
}

// Decays to e^-3 (about 5%) by the note's end, with a linear ramp in over at most 8 ms and out
// over at most 20 ms. Each ramp takes at most a quarter of a short note, e.g. a 0.04 s note gets
// an 8 ms attack and a 10 ms release.
double Envelope(double t, double length)
{
    const double attack = std::min(0.008, length / 4);
    const double release = std::min(0.02, length / 4);
    double level = std::exp(-3.0 * t / length);
    if (t < attack)
        level *= t / attack;
    if (t > length - release)
        level *= std::max(0.0, (length - t) / release);
    return level;
}

void PutLE(std::ofstream &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

double NoteFrequency(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Writing past the end grows the buffer with silence, so Seconds reports the end of the latest
// sound added.
float &Sound::At(std::size_t index)
{
    if (index >= samples_.size())
        samples_.resize(index + 1, 0.0f);
    return samples_[index];
}

void Sound::Note(double start, double length, double frequency, double volume, Wave wave, double glide)
{
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Frequency moves from `frequency` to `frequency * glide` along the note, e.g. glide 2
        // ends an octave up. Phase is summed sample by sample, so the pitch bends without clicks.
        phase += frequency * std::pow(glide, t / length) / kRate;
        At(first + i) += static_cast<float>(volume * Envelope(t, length) * Oscillator(wave, phase));
    }
}

void Sound::Noise(double start, double length, double volume, double brightness, std::mt19937 &random)
{
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double filtered = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // One-pole low-pass: each sample moves a `brightness` fraction of the way toward new white
        // noise. At 1 it is plain white noise, and smaller values sound darker.
        filtered += brightness * (white(random) - filtered);
        const double t = static_cast<double>(i) / kRate;
        At(first + i) += static_cast<float>(volume * Envelope(t, length) * filtered);
    }
}

bool Sound::WriteWave(const std::string &path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Two bytes per mono sample; the RIFF size adds the 36 header bytes that follow it.
    const auto bytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out << "RIFF";
    PutLE(out, 36 + bytes, 4);
    out << "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, 1, 2); // mono
    PutLE(out, kRate, 4);
    PutLE(out, kRate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out << "data";
    PutLE(out, bytes, 4);
    for (const float sample : samples_) {
        const double clipped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
        // Scaling to 32000 leaves headroom below the 16-bit limit. The int16 to uint16 cast keeps
        // the two's-complement bits, so -0.5 becomes -16000 = 0xC180, written as 0x80 0xC1.
        PutLE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(clipped * 32000)), 2);
    }
    return static_cast<bool>(out);
}

} // namespace ulvo::sounds
