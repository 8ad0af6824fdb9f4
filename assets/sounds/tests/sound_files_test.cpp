// The generated Sounds folder: every name the table plays, short effects, and music that really
// sounds through the General MIDI sound font.
#include "platform/SdlMediaBackend.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

const std::string kFolder = ULVO_SOUNDS_DIR;

const char *const kEffects[] = {
    "Oneplay.wav", "refusecard", "CleanTable", "eat",      "first",     "second",    "third",
    "forth",       "pass",       "girlsgame",  "oldgame",  "dinargame", "latchgame", "rensgame",
    "CrasyGame",   "firstset",   "secondset",  "ThirdSet", "ForthSet",  "newmatch",  "ClickTbl"};

std::vector<char> MixedBytes(const std::string &raw)
{
    std::ifstream in(raw, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

std::uintmax_t FileSize(const std::string &file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// 16-bit stereo at 44.1 kHz.
constexpr std::uintmax_t kTwoSecondsOfOutput = 2 * 44100 * 2 * 2;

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
    {
        ulvo::SdlMediaBackend backend;
        ASSERT_TRUE(backend.OpenSequencer(kFolder + "/mymusic.mid"));
        ASSERT_TRUE(backend.PlaySequencer({}));
        // A loaded machine mixes late; wait for about two seconds of output rather than a fixed time.
        for (int waited = 0; waited < 15000 && FileSize(raw) < kTwoSecondsOfOutput; waited += 100) {
            SDL_Delay(100);
        }
    }
    const auto bytes = MixedBytes(raw);
    const auto loud = std::count_if(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
    ASSERT_GT(bytes.size(), 100000u);
    EXPECT_GT(loud, static_cast<long>(bytes.size() / 4)) << "the music was silence";
}
