/*
 * Runs the SDL2_mixer backend on real SDL drivers, using WAV tones written at test time. One test
 * mixes onto SDL's disk driver and inspects the bytes written. The others check that SIGINT and
 * SIGTERM keep their default handling, that missing files fail, that music reports both its
 * natural end and a stop, and that music ending under the backend's shortest-play threshold
 * reports nothing.
 */
#include "platform/SdlMediaBackend.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

using ulvo::SdlMediaBackend;

namespace {

// Writes the lowest byte first. For example, 0x1234 with two bytes writes 0x34, then 0x12.
void PutLE(std::ofstream &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit tone of the given length.
void WriteTone(const std::string &path, int milliseconds)
{
    constexpr int rate = 22050;
    // 300 ms at 22050 Hz gives 6615 samples, which is 13230 data bytes. The RIFF size adds the 36
    // header bytes that follow it, and the format block declares PCM, one channel, two bytes per
    // frame and 16 bits.
    const int samples = rate * milliseconds / 1000;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    PutLE(out, 36 + samples * 2, 4);
    out << "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, 1, 2);
    PutLE(out, rate, 4);
    PutLE(out, rate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out << "data";
    PutLE(out, samples * 2, 4);
    for (int i = 0; i < samples; ++i)
        PutLE(out, static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * 440 * i / rate)), 2);
}

class SdlMediaBackendTest : public ::testing::Test
{
protected:
    std::string PathOf(const char *name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SdlMediaBackendTest, EffectIsReallyMixedOnTheDiskDevice)
{
    const std::string raw = PathOf("mixed.raw");
    // SDL chooses its audio driver when the backend opens the device, so the driver must be set
    // first. It goes back to dummy only after the inner scope has destroyed the backend and closed
    // the device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    WriteTone(PathOf("tone"), 300);
    {
        SdlMediaBackend backend;
        ASSERT_TRUE(backend.IsOpen());
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(backend.PlayWave(PathOf("tone"), true));
        EXPECT_GE(clock.elapsed(), 280) << "an effect holds the caller for its length";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    // More than a quarter of the bytes being non-zero shows that the tone was mixed rather than
    // silence.
    const auto loud = std::count_if(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
    EXPECT_GT(loud, static_cast<long>(bytes.size() / 4)) << bytes.size() << " bytes mixed";
    // The mixer runs at 44100 Hz with two 16-bit channels, which is 4 bytes per frame. 44100 * 4 /
    // 4 bytes is therefore a quarter second of output.
    EXPECT_GT(bytes.size(), 44100u * 4 / 4) << "at least the tone's quarter second";
}

TEST_F(SdlMediaBackendTest, TheProgramStillEndsOnInterruptAndTerminate)
{
    SdlMediaBackend backend;
    // The backend's no-signal-handlers hint keeps SDL from installing handlers, so both signals
    // must still have SIG_DFL.
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action
        {
        };
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

TEST_F(SdlMediaBackendTest, MissingFilesFailAtOnce)
{
    SdlMediaBackend backend;
    ASSERT_TRUE(backend.IsOpen());
    EXPECT_FALSE(backend.PlayWave(PathOf("none"), true));
    EXPECT_FALSE(backend.OpenSequencer(PathOf("none.mid")));
    // No music was opened, so the play fails at once and the callback is dropped.
    EXPECT_FALSE(backend.PlaySequencer([] {}));
}

TEST_F(SdlMediaBackendTest, MusicReportsItsNaturalEndAndItsStop)
{
    WriteTone(PathOf("short"), 400);
    SdlMediaBackend backend;
    ASSERT_TRUE(backend.OpenSequencer(PathOf("short")));
    std::atomic<int> finished = 0;
    ASSERT_TRUE(backend.PlaySequencer([&] { ++finished; }));
    QElapsedTimer clock;
    clock.start();
    // The hook runs on SDL's audio thread, hence the atomic counter. The loop gives up after five
    // seconds so a missing report fails the test instead of hanging it.
    while (finished == 0 && clock.elapsed() < 5000)
        SDL_Delay(10);
    EXPECT_EQ(finished, 1);
    EXPECT_GE(clock.elapsed(), 300);

    // Only position 0 is accepted, because every play starts from the beginning.
    ASSERT_TRUE(backend.SeekSequencer(0));
    ASSERT_TRUE(backend.PlaySequencer([&] { ++finished; }));
    // The music is stopped well under 250 ms after starting. The callback still runs because
    // halting_ is set during the stop, and it runs before StopSequencer returns.
    backend.StopSequencer();
    EXPECT_EQ(finished, 2) << "the stop reports before it returns";
    // The first stop swapped the callback out, so this second stop finds none and the count stays
    // at two.
    backend.StopSequencer();
    EXPECT_EQ(finished, 2);
}

TEST_F(SdlMediaBackendTest, MusicThatEndsAtOnceIsNotReportedSoNothingLoops)
{
    // 20 ms is far under the 250 ms threshold. Waiting 600 ms lets the blip end, and its too-early
    // end is not reported.
    WriteTone(PathOf("blip"), 20);
    SdlMediaBackend backend;
    ASSERT_TRUE(backend.OpenSequencer(PathOf("blip")));
    std::atomic<int> finished = 0;
    ASSERT_TRUE(backend.PlaySequencer([&] { ++finished; }));
    SDL_Delay(600);
    EXPECT_EQ(finished, 0);
}
