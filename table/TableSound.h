#pragma once

#include "platform/MultimediaControl.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace ulvo {

// The sound codes of UpdateSound: effects 0..19 and 25, the applause, music start and stop.
enum SoundCode : int32_t {
    SoundCardLaid = 0,
    SoundApplause = 21,
    SoundMusicStart = 22,
    SoundMusicStop = 23,
};

// The effect file of a sound code (inside the Sounds folder), or empty for a code without one.
QString SoundFileName(int32_t SoundIn);

// The table window's sounds: UpdateSound drives the window's multimedia control MMControl1, and
// MMControl1's Done starts the music again while MusicOn is set. MusicOpened is the window's own
// field. Every failing step is skipped; nothing is reported.
class TableSound : public QObject
{
    Q_OBJECT
public:
    TableSound(std::shared_ptr<MediaBackend> backend, int16_t &MusicOpened, QString soundsFolder);

    MultimediaControl MMControl1;

    // True when an effect held the window for its length.
    bool UpdateSound(int32_t SoundIn);
    void MMControl1_Done();

private:
    bool PlayEffect(const QString &file, bool wait);
    void StartMusic();
    void StopMusic();

    int16_t &MusicOpened;
    QString soundsFolder_;
};

} // namespace ulvo
