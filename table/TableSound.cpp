/*
 * Maps sound codes to files in the sounds folder and plays them through the one multimedia control
 * MMControl1, which effects, the applause and the music share, so each command first sets
 * DeviceType, Wait and Notify. The music is opened once and tracked through the window's
 * MusicOpened; a later start seeks back to 0 instead of opening again. Only the music's play sets
 * Notify, and the Done handler connected in the constructor starts the music again while MusicOn
 * is set.
 */
#include "table/TableSound.h"

#include "engine/ProgramGlobal.h"

#include <array>

namespace ulvo {
namespace {

// Only the first effect has an extension.
constexpr std::array<const char *, 20> kEffects = {
    "Oneplay.wav", "refusecard", "CleanTable", "eat",      "first",     "second",    "third",
    "forth",       "pass",       "girlsgame",  "oldgame",  "dinargame", "latchgame", "rensgame",
    "CrasyGame",   "firstset",   "secondset",  "ThirdSet", "ForthSet",  "newmatch"};
constexpr int32_t kTableClickSound = 25;

} // namespace

QString SoundFileName(int32_t SoundIn)
{
    // Codes 0 to 19 index kEffects, so 3 gives "eat"; 20, 24 and codes past 25 fall through to the
    // empty name.
    if (SoundIn >= 0 && SoundIn < static_cast<int32_t>(kEffects.size()))
        return kEffects[SoundIn];
    if (SoundIn == kTableClickSound)
        return QStringLiteral("ClickTbl");
    if (SoundIn == SoundApplause)
        return QStringLiteral("applause");
    return {};
}

TableSound::TableSound(std::shared_ptr<MediaBackend> backend, int16_t &MusicOpened, QString soundsFolder)
    : MMControl1(std::move(backend)), MusicOpened(MusicOpened), soundsFolder_(std::move(soundsFolder))
{
    connect(&MMControl1, &MultimediaControl::Done, this, &TableSound::MMControl1_Done);
}

bool TableSound::UpdateSound(int32_t SoundIn)
{
    switch (SoundIn) {
    case SoundApplause:
        // The applause plays without waiting, so it returns false even when it sounds.
        PlayEffect(SoundFileName(SoundIn), false);
        return false;
    case SoundMusicStart:
        StartMusic();
        return false;
    case SoundMusicStop:
        StopMusic();
        return false;
    default:
        // A code without a file returns false without touching the control; otherwise the result
        // is true only when SoundOn let the effect play.
        return !SoundFileName(SoundIn).isEmpty() && PlayEffect(SoundFileName(SoundIn), true);
    }
}

void TableSound::MMControl1_Done()
{
    if (Global().MusicOn)
        UpdateSound(SoundMusicStart);
}

// An effect holds the window for its length; the applause plays on in the background.
bool TableSound::PlayEffect(const QString &file, bool wait)
{
    if (!Global().SoundOn)
        return false;
    MMControl1.FileName = soundsFolder_ + "/" + file;
    MMControl1.DeviceType = QStringLiteral("WaveAudio");
    MMControl1.Wait = wait;
    MMControl1.Notify = false;
    // The command word follows the wait flag.
    MMControl1.Command(wait ? QStringLiteral("Sound") : QStringLiteral("sound"));
    return wait;
}

// The music's start does not look at MusicOn; its callers do.
void TableSound::StartMusic()
{
    // A zero MusicOpened means the sequencer is not open: open it and mark it -1; otherwise rewind
    // the open file to 0.
    if (!MusicOpened) {
        MMControl1.FileName = soundsFolder_ + "/mymusic.mid";
        MMControl1.DeviceType = QStringLiteral("Sequencer");
        MMControl1.Wait = true;
        MMControl1.Notify = false;
        MMControl1.Command(QStringLiteral("open"));
        MusicOpened = -1;
    } else {
        MMControl1.DeviceType = QStringLiteral("Sequencer");
        MMControl1.Wait = true;
        MMControl1.Notify = false;
        MMControl1.To = 0;
        MMControl1.Command(QStringLiteral("Seek"));
    }
    // Play runs in the background with Notify set, so that the control can report Done at the end.
    MMControl1.Wait = false;
    MMControl1.Notify = true;
    MMControl1.Command(QStringLiteral("play"));
}

void TableSound::StopMusic()
{
    // Nothing to stop when the music was never opened.
    if (!MusicOpened)
        return;
    MMControl1.Wait = true;
    MMControl1.Notify = false;
    MMControl1.Command(QStringLiteral("stop"));
    MMControl1.Wait = true;
    MMControl1.Notify = false;
    MMControl1.To = 0;
    MMControl1.Command(QStringLiteral("Seek"));
    // Cleared so that the next start opens the file again.
    MusicOpened = 0;
}

} // namespace ulvo
