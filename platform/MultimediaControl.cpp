#include "platform/MultimediaControl.h"

#include <QMetaObject>

namespace ulvo {

MultimediaControl::MultimediaControl(std::shared_ptr<MediaBackend> backend, QObject *parent)
    : QObject(parent), backend_(std::move(backend))
{
}

MultimediaControl::~MultimediaControl()
{
    // The backend runs a stopped play's callback before the stop returns, so no Done can arrive
    // for this control after it is gone (its queued events die with it).
    backend_->StopSequencer();
}

void MultimediaControl::Command(const QString &command)
{
    const bool notify = Notify;
    Notify = false;
    const QString verb = command.toLower();
    // A failed command raises nothing: a Done after a failed "play" would start the music again
    // and fail again, over and over. "play" raises its Done when the music ends.
    if (Execute(verb, notify) && notify && verb != "play")
        RaiseDoneLater();
}

bool MultimediaControl::Execute(const QString &verb, bool notify)
{
    // "Sound" plays a wave file without opening a device; the other commands go to the device
    // that "open" opened, whatever DeviceType says since (an effect changes it).
    if (verb == "sound")
        return backend_->PlayWave(FileName.toStdString(), Wait);
    if (verb == "open")
        return OnSequencer() && backend_->OpenSequencer(FileName.toStdString());
    if (verb == "seek")
        return backend_->SeekSequencer(To);
    if (verb == "stop")
        return backend_->StopSequencer();
    if (verb == "play") {
        std::function<void()> finished;
        if (notify)
            finished = [this] { RaiseDoneLater(); };
        return backend_->PlaySequencer(std::move(finished));
    }
    return false;
}

bool MultimediaControl::OnSequencer() const
{
    return DeviceType.compare("Sequencer", Qt::CaseInsensitive) == 0;
}

void MultimediaControl::RaiseDoneLater()
{
    QMetaObject::invokeMethod(this, &MultimediaControl::Done, Qt::QueuedConnection);
}

} // namespace ulvo
