#pragma once

#include "platform/MediaBackend.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ulvo::testing {

// A sound device for tests: writes down every call and lets the test end the music.
class RecordingMediaBackend : public MediaBackend
{
public:
    std::vector<std::string> calls;
    std::set<std::string> missingFiles; // files that fail to play or open
    std::function<void()> whilePlaying; // runs inside every wave that holds the caller

    bool PlayWave(const std::string &file, bool wait) override
    {
        calls.push_back((wait ? "wave wait " : "wave ") + file);
        if (wait && whilePlaying)
            whilePlaying();
        return !missingFiles.contains(file);
    }
    bool OpenSequencer(const std::string &file) override
    {
        calls.push_back("open " + file);
        opened_ = !missingFiles.contains(file);
        return opened_;
    }
    bool SeekSequencer(long position) override
    {
        calls.push_back("seek " + std::to_string(position));
        return opened_;
    }
    bool PlaySequencer(std::function<void()> finished) override
    {
        calls.push_back("play");
        if (!opened_)
            return false;
        finished_ = std::move(finished);
        playing_ = true;
        return true;
    }
    bool StopSequencer() override
    {
        calls.push_back("stop");
        EndMusic();
        return opened_;
    }

    bool MusicPlaying() const { return playing_; }
    // The music reaches its end by itself.
    void EndMusic()
    {
        if (!playing_)
            return;
        playing_ = false;
        if (auto finished = std::exchange(finished_, nullptr))
            finished();
    }

private:
    bool opened_ = false;
    bool playing_ = false;
    std::function<void()> finished_;
};

} // namespace ulvo::testing
