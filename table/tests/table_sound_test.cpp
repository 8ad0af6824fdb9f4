/*
 * Tests TableSound, which turns numeric sound codes into effect files, the applause and the music,
 * using a recording backend that logs each media call as a string, plus one test that runs through
 * SDL's disk audio driver. The fixture resets the program globals with sound on and gives
 * TableSound its own MusicOpened flag, which is non-zero while the music is open. Take empties the
 * log, so each check sees only the calls of one step.
 */
#include "table/TableSound.h"

#include "engine/ProgramGlobal.h"
#include "platform/SdlMediaBackend.h"
#include "testsupport/RecordingMediaBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <SDL2/SDL.h>

#include <fstream>
#include <iterator>

using ulvo::Global;
using ulvo::TableSound;
using ulvo::testing::RecordingMediaBackend;
using Calls = std::vector<std::string>;

namespace {

class TableSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ulvo::ResetProgramGlobal();
        Global().SoundOn = -1;
    }
    // The calls since the last look.
    Calls Take() { return std::exchange(backend->calls, {}); }

    // The backend and MusicOpened are declared before sound, so they are initialised before
    // sound's initializer passes them in.
    std::shared_ptr<RecordingMediaBackend> backend = std::make_shared<RecordingMediaBackend>();
    int16_t MusicOpened = 0;
    TableSound sound{backend, MusicOpened, "/game/Sounds"};
};

} // namespace

TEST_F(TableSoundTest, EveryCodePlaysItsFile)
{
    // These effects log "wave wait", which holds the window until they end; the applause, code 21,
    // is checked separately without the wait.
    const std::vector<std::pair<int32_t, std::string>> effects = {
        {0, "Oneplay.wav"}, {1, "refusecard"}, {2, "CleanTable"}, {3, "eat"},       {4, "first"},
        {5, "second"},      {6, "third"},      {7, "forth"},      {8, "pass"},      {9, "girlsgame"},
        {10, "oldgame"},    {11, "dinargame"}, {12, "latchgame"}, {13, "rensgame"}, {14, "CrasyGame"},
        {15, "firstset"},   {16, "secondset"}, {17, "ThirdSet"},  {18, "ForthSet"}, {19, "newmatch"},
        {25, "ClickTbl"}};
    for (const auto &[code, file] : effects) {
        sound.UpdateSound(code);
        EXPECT_EQ(Take(), Calls{"wave wait /game/Sounds/" + file}) << "code " << code;
    }
    sound.UpdateSound(21);
    EXPECT_EQ(Take(), Calls{"wave /game/Sounds/applause"}) << "the applause does not hold the window";
    // Codes outside the table play nothing; 22 and 23 are the music codes, checked below.
    for (const int32_t unknown : {-1, 20, 24, 26}) {
        sound.UpdateSound(unknown);
        EXPECT_TRUE(Take().empty()) << "code " << unknown;
    }
}

TEST_F(TableSoundTest, SoundOffSilencesEffectsAndApplauseButNotTheMusic)
{
    Global().SoundOn = 0;
    for (const int32_t code : {0, 3, 19, 21, 25})
        sound.UpdateSound(code);
    EXPECT_TRUE(Take().empty());
    // The music does not depend on SoundOn: code 22 opens and plays it even with sound off.
    sound.UpdateSound(22);
    EXPECT_EQ(Take(), (Calls{"open /game/Sounds/mymusic.mid", "play"}));
}

TEST_F(TableSoundTest, MusicStartRestartAndStop)
{
    sound.UpdateSound(23);
    EXPECT_TRUE(Take().empty()) << "a stop without a start does nothing";

    sound.UpdateSound(22);
    EXPECT_EQ(Take(), (Calls{"open /game/Sounds/mymusic.mid", "play"}));
    EXPECT_NE(MusicOpened, 0);
    // A second start while the music is open does not reopen the file; it seeks to 0 and plays.
    sound.UpdateSound(22);
    EXPECT_EQ(Take(), (Calls{"seek 0", "play"}));

    sound.UpdateSound(4);
    EXPECT_TRUE(backend->MusicPlaying()) << "an effect leaves the music playing";
    Take();
    // A stop stops and rewinds, clears MusicOpened, and so makes the next start open the file
    // again.
    sound.UpdateSound(23);
    EXPECT_EQ(Take(), (Calls{"stop", "seek 0"}));
    EXPECT_EQ(MusicOpened, 0);
    EXPECT_FALSE(backend->MusicPlaying());

    sound.UpdateSound(22);
    EXPECT_EQ(Take(), (Calls{"open /game/Sounds/mymusic.mid", "play"})) << "a start after a stop opens again";
}

TEST_F(TableSoundTest, MusicRestartsAfterItsEndOnlyWhileMusicIsOn)
{
    Global().MusicOn = -1;
    sound.UpdateSound(22);
    Take();
    // The simulated end queues the restart, and processEvents delivers it; the restart happens
    // only while MusicOn is set.
    backend->EndMusic();
    QCoreApplication::processEvents();
    EXPECT_EQ(Take(), (Calls{"seek 0", "play"}));
    EXPECT_TRUE(backend->MusicPlaying());

    // Switching the music off: MusicOn is clear when the stop cuts the music short.
    Global().MusicOn = 0;
    sound.UpdateSound(23);
    QCoreApplication::processEvents();
    EXPECT_EQ(Take(), (Calls{"stop", "seek 0"}));
    EXPECT_FALSE(backend->MusicPlaying());
}

TEST_F(TableSoundTest, MissingMusicDoesNotLoop)
{
    Global().MusicOn = -1;
    // The open fails, and five rounds of event processing show that no restart is queued after the
    // failed play.
    backend->missingFiles.insert("/game/Sounds/mymusic.mid");
    sound.UpdateSound(22);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Take(), (Calls{"open /game/Sounds/mymusic.mid", "play"}));
}

namespace {

// Plays sound codes through the real device, writing the mix to a file; returns the count of
// bytes that were not silence.
long MixedBytes(const std::vector<int32_t> &codes)
{
    QTemporaryDir dir;
    const std::string raw = dir.filePath("mix.raw").toStdString();
    // The disk driver writes the mixed output to the given file instead of a sound card.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        // The inner scope ends the TableSound and its SDL backend before the file is read.
        int16_t MusicOpened = 0;
        TableSound sound(std::make_shared<ulvo::SdlMediaBackend>(), MusicOpened,
                         QCoreApplication::applicationDirPath() + "/../bin/Sounds");
        for (const int32_t code : codes)
            sound.UpdateSound(code);
        // Gives the device 100 ms to mix the queued sounds into the file.
        SDL_Delay(100);
    }
    // The dummy driver is set back, so that other tests play to no device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    return std::count_if(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
}

} // namespace

TEST(TableSoundOnDevice, EffectsAreHeardOnlyWithSoundOn)
{
    ulvo::ResetProgramGlobal();
    Global().SoundOn = -1;
    EXPECT_GT(MixedBytes({19, 0}), 10000) << "the new-match effect and a card were mixed";
    Global().SoundOn = 0;
    // With SoundOn 0, codes 19, 0 and 21 must leave the file all zero bytes.
    EXPECT_EQ(MixedBytes({19, 0, 21}), 0) << "nothing at all with sound effects off";
}
