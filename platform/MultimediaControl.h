#pragma once

#include "platform/MediaBackend.h"

#include <QObject>
#include <QString>

#include <memory>

namespace ulvo {

// The table window's invisible multimedia control: set the device, file and flags, then give a
// command ("Sound", "open", "Seek", "play", "stop"). Commands that fail change nothing and report
// nothing. With `Notify` set, the command's completion raises Done on the thread that owns the
// control, never on the sound device's thread. `Wait` and `Notify` apply to the next command.
class MultimediaControl : public QObject
{
    Q_OBJECT
public:
    explicit MultimediaControl(std::shared_ptr<MediaBackend> backend, QObject *parent = nullptr);
    ~MultimediaControl() override;

    QString DeviceType;
    QString FileName;
    bool Wait = false;
    bool Notify = false;
    long To = 0;

    void Command(const QString &command);

signals:
    void Done();

private:
    bool Execute(const QString &verb, bool notify);
    bool OnSequencer() const;
    void RaiseDoneLater();

    std::shared_ptr<MediaBackend> backend_;
};

} // namespace ulvo
