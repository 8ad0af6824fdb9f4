#pragma once

#include "platform/MediaBackend.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ulvo {

// The sound device through SDL2_mixer. Without a sound card SDL's "dummy" driver keeps the real
// timing, so effects still last their length and the music still ends. SDL has one music stream
// per process: when two exist for a moment, the newer one owns it.
class SdlMediaBackend : public MediaBackend
{
public:
    SdlMediaBackend();
    ~SdlMediaBackend() override;
    SdlMediaBackend(const SdlMediaBackend &) = delete;
    SdlMediaBackend &operator=(const SdlMediaBackend &) = delete;

    bool IsOpen() const { return open_; }

    bool PlayWave(const std::string &file, bool wait) override;
    bool OpenSequencer(const std::string &file) override;
    bool SeekSequencer(long position) override;
    bool PlaySequencer(std::function<void()> finished) override;
    bool StopSequencer() override;

private:
    static void MusicFinished();
    void OnMusicFinished();
    Mix_Chunk *Chunk(const std::string &file);

    bool open_ = false;
    std::map<std::string, Mix_Chunk *> chunks_;
    Mix_Music *music_ = nullptr;
    std::mutex finishedMutex_;
    std::function<void()> finished_;
    std::atomic<bool> halting_{false};
    std::atomic<std::uint64_t> playStartedAt_{0};
};

} // namespace ulvo
