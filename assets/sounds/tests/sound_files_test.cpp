// The generated Sounds folder: every name the table plays, short effects, and music that really
// sounds through the General MIDI sound font.
#include "platform/SdlMediaBackend.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

const std::string kFolder = ULVO_SOUNDS_DIR;

const char *const kEffects[] = {
    "Oneplay.wav", "refusecard", "CleanTable", "eat",      "first",     "second",    "third",
    "forth",       "pass",       "girlsgame",  "oldgame",  "dinargame", "latchgame", "rensgame",
    "CrasyGame",   "firstset",   "secondset",  "ThirdSet", "ForthSet",  "newmatch",  "ClickTbl"};

std::uintmax_t FileSize(const std::string &file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// The device's output: 16-bit stereo at 44.1 kHz.
constexpr std::uintmax_t kChannels = 2;
constexpr std::uintmax_t kFrameBytes = kChannels * sizeof(std::int16_t);
constexpr std::uintmax_t kFramesPerSecond = 44100;

std::uintmax_t FramesMixed(const std::string &raw)
{
    return FileSize(raw) / kFrameBytes;
}

std::vector<std::int16_t> MixedSamples(const std::string &raw, std::uintmax_t fromFrame,
                                       std::uintmax_t frames)
{
    std::ifstream in(raw, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(fromFrame * kFrameBytes));
    std::vector<std::int16_t> samples(frames * kChannels);
    in.read(reinterpret_cast<char *>(samples.data()), static_cast<std::streamsize>(frames * kFrameBytes));
    samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(std::int16_t));
    return samples;
}

// Well above the synthesiser's dither, which keeps the lowest bit busy even when no note sounds.
constexpr int kSilenceLevel = 64;

} // namespace

TEST(SoundFiles, EveryEffectIsAShortWaveAndTheApplauseLonger)
{
    SDL_Init(SDL_INIT_AUDIO);
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    auto seconds = [](const std::string &file) {
        Mix_Chunk *chunk = Mix_LoadWAV((kFolder + "/" + file).c_str());
        EXPECT_NE(chunk, nullptr) << file;
        const double length = chunk ? chunk->alen / 2.0 / 22050 : 0;
        Mix_FreeChunk(chunk);
        return length;
    };
    for (const char *effect : kEffects) {
        const double length = seconds(effect);
        EXPECT_GT(length, 0.05) << effect;
        EXPECT_LT(length, 1.2) << effect << " holds the table too long";
    }
    EXPECT_GT(seconds("applause"), 2.0);
    Mix_CloseAudio();
    SDL_Quit();
}

TEST(SoundFiles, MusicIsReallyMixedThroughTheSoundFont)
{
    QTemporaryDir dir;
    const std::string raw = dir.filePath("music.raw").toStdString();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    const std::uintmax_t twoSeconds = 2 * kFramesPerSecond;
    std::uintmax_t playedFrom = 0;
    {
        ulvo::SdlMediaBackend backend;
        ASSERT_TRUE(backend.OpenSequencer(kFolder + "/mymusic.mid"));
        ASSERT_TRUE(backend.PlaySequencer({}));
        // The device mixes silence from its opening until the music is asked for, and reading the
        // sound font takes long on a loaded machine; so measure what is mixed after the request,
        // and wait for an amount of it rather than a time.
        playedFrom = FramesMixed(raw);
        for (int waited = 0; waited < 15000 && FramesMixed(raw) < playedFrom + twoSeconds; waited += 100) {
            SDL_Delay(100);
        }
    }
    const auto samples = MixedSamples(raw, playedFrom, twoSeconds);
    ASSERT_EQ(samples.size(), kChannels * twoSeconds) << "the device mixed too little after the music began";
    const auto sounding = [](std::int16_t sample) { return std::abs(sample) > kSilenceLevel; };
    const auto loud = std::count_if(samples.begin(), samples.end(), sounding);
    EXPECT_GT(loud, static_cast<long>(samples.size() / 4)) << "the music was silence";
    // The tune's first note is on its first beat; what the device had mixed but not yet written
    // when the music was asked for is a few buffers at most.
    const auto firstSound = std::find_if(samples.begin(), samples.end(), sounding) - samples.begin();
    EXPECT_LT(firstSound, static_cast<long>(kChannels * kFramesPerSecond / 10)) << "the music started late";
}
