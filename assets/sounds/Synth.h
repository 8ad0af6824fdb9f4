#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ulvo::sounds {

inline constexpr int kRate = 22050;

enum class Wave { Sine, Triangle, Square, Bell };

// A mono sound under construction: notes and noise are mixed in, then it is written as a
// 16-bit PCM wave file.
class Sound
{
public:
    // A note with a quick attack and an exponential fade; `glide` bends the pitch by that factor
    // over the note's length.
    void Note(double start, double length, double frequency, double volume, Wave wave = Wave::Triangle,
              double glide = 1.0);
    // Noise through a one-pole low-pass filter (`brightness` 0..1), fading from `start`.
    void Noise(double start, double length, double volume, double brightness, std::mt19937 &random);

    double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    bool WriteWave(const std::string &path) const;

private:
    float &At(std::size_t index);
    std::vector<float> samples_;
};

double NoteFrequency(int midiNote);

} // namespace ulvo::sounds
