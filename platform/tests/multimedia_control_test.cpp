/*
 * Drives MultimediaControl against a recording backend: each test sets the control's fields, gives
 * commands, then checks the backend's call log or how many Done signals were counted. Done is
 * queued to the control's thread, so a test must call processEvents before the count can change. A
 * test calls EndMusic on the backend at the point where the music is to end.
 */
#include "platform/MultimediaControl.h"
#include "testsupport/RecordingMediaBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <thread>

using ulvo::MultimediaControl;
using ulvo::testing::RecordingMediaBackend;

namespace {

class MultimediaControlTest : public ::testing::Test
{
protected:
    // Wait is not cleared by Command, so it is reset by hand after "open". Notify is set just
    // before "play", so only the play is notified, and its Done comes when the music ends, not
    // when the command returns.
    void StartMusic(const QString &file)
    {
        control.DeviceType = "Sequencer";
        control.FileName = file;
        control.Wait = true;
        control.Command("open");
        control.Wait = false;
        control.Notify = true;
        control.Command("play");
    }

    std::shared_ptr<RecordingMediaBackend> backend = std::make_shared<RecordingMediaBackend>();
    MultimediaControl control{backend};
    int done = 0;
    // Declared after control, so the connection is made once control exists. Every Done raised by
    // the control adds one to done.
    QMetaObject::Connection counting =
        QObject::connect(&control, &MultimediaControl::Done, [this] { ++done; });
};

} // namespace

TEST_F(MultimediaControlTest, CommandsReachTheDeviceWithTheirFlags)
{
    control.DeviceType = "WaveAudio";
    control.FileName = "/s/eat";
    control.Wait = true;
    control.Command("Sound");
    control.Wait = false;
    control.Command("sound");
    StartMusic("/s/mymusic.mid");
    control.To = 0;
    control.Command("Seek");
    control.Command("stop");
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"wave wait /s/eat", "wave /s/eat",
                                                        "open /s/mymusic.mid", "play", "seek 0", "stop"}));
}

TEST_F(MultimediaControlTest, DoneComesOnTheOwnThreadAfterTheMusicEnds)
{
    StartMusic("/s/mymusic.mid");
    // The backend runs the finished callback on this thread, but RaiseDoneLater only queues Done.
    // So the count is still zero after the join and reaches one only once the owning thread
    // processes its events.
    std::thread device([&] { backend->EndMusic(); });
    device.join();
    EXPECT_EQ(done, 0) << "never raised on the device's thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 1);
}

TEST_F(MultimediaControlTest, StopCutsTheMusicShortWithDone)
{
    StartMusic("/s/mymusic.mid");
    // "play" cleared Notify, so the stop itself raises nothing. The single Done counted here is
    // the play's callback, which the stop triggers.
    control.Command("stop");
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 1);
}

TEST_F(MultimediaControlTest, MusicThatCannotPlayRaisesNoDone)
{
    // The file cannot be opened, so "play" has no music to start and gets no callback. No Done is
    // raised, so nothing tries to play it again.
    backend->missingFiles.insert("/s/mymusic.mid");
    StartMusic("/s/mymusic.mid");
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(backend->MusicPlaying());
}

TEST_F(MultimediaControlTest, PlayWithoutNotifyRaisesNothingAndFlagsLastOneCommand)
{
    control.DeviceType = "Sequencer";
    control.FileName = "/s/m.mid";
    control.Command("open");
    control.Command("play");
    backend->EndMusic();
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 0);

    control.Notify = true;
    // Notify applies only to the seek and is cleared by it, so the play after it is unnotified and
    // its end adds nothing.
    control.Command("Seek");
    control.Command("play");
    backend->EndMusic();
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 1) << "the seek's own Done; the play after it was not notified";
}
