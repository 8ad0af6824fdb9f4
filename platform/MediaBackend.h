#pragma once

#include <functional>
#include <string>

namespace ulvo {

// What the multimedia control needs of a sound device: wave effects and one music sequencer.
// Every operation reports whether it worked; the control ignores failures.
class MediaBackend
{
public:
    virtual ~MediaBackend() = default;

    // Plays a wave file; with `wait` it returns only when the sound has been heard out.
    virtual bool PlayWave(const std::string &file, bool wait) = 0;

    virtual bool OpenSequencer(const std::string &file) = 0;
    // Moves the opened music to `position` (milliseconds from its start).
    virtual bool SeekSequencer(long position) = 0;
    // Starts the opened music. `finished` runs once, on any thread, when the music has played to
    // its end or has been stopped; it does not run when the music could not be played.
    virtual bool PlaySequencer(std::function<void()> finished) = 0;
    virtual bool StopSequencer() = 0;
};

} // namespace ulvo
