#include "platform/SdlMediaBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>

namespace ulvo {
namespace {

// SDL's music-finished hook carries no context, so it reaches the one open backend through this.
SdlMediaBackend *openBackend = nullptr;

// The General MIDI sound font the install script brings; SDL_SOUNDFONTS overrides it.
constexpr char kSoundFonts[] = "/usr/share/sounds/sf2/TimGM6mb.sf2;/usr/share/sounds/sf2/default-GM.sf2";

// Music that "ends" this soon after its start did not really play (an unreadable file, a
// synthesiser without instruments); restarting it would only fail again at once.
constexpr std::uint64_t kShortestMusicMs = 250;

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

} // namespace

SdlMediaBackend::SdlMediaBackend()
{
    // SDL would otherwise turn SIGINT and SIGTERM into quit events that nobody reads, and the
    // program could no longer be ended by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    if (!std::getenv("SDL_SOUNDFONTS"))
        Mix_SetSoundFonts(kSoundFonts);
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    openBackend = this;
    Mix_HookMusicFinished(&SdlMediaBackend::MusicFinished);
}

SdlMediaBackend::~SdlMediaBackend()
{
    if (!open_)
        return;
    // A newer backend (a table window loaded again before this one went) keeps the music hook
    // and the device; freeing this one's music and effects stops only what this one plays.
    if (openBackend == this) {
        Mix_HookMusicFinished(nullptr);
        Mix_HaltMusic();
        openBackend = nullptr;
    }
    Mix_FreeMusic(music_);
    for (auto &[file, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk *SdlMediaBackend::Chunk(const std::string &file)
{
    const auto found = chunks_.find(file);
    if (found != chunks_.end())
        return found->second;
    Mix_Chunk *chunk = Mix_LoadWAV(file.c_str());
    if (chunk)
        chunks_[file] = chunk;
    return chunk;
}

bool SdlMediaBackend::PlayWave(const std::string &file, bool wait)
{
    Mix_Chunk *chunk = open_ ? Chunk(file) : nullptr;
    if (!chunk)
        return false;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0)
        return false;
    while (wait && Mix_Playing(channel))
        SDL_Delay(2);
    return true;
}

bool SdlMediaBackend::OpenSequencer(const std::string &file)
{
    if (!open_)
        return false;
    Mix_Music *music = Mix_LoadMUS(file.c_str());
    if (!music)
        return false;
    StopSequencer();
    Mix_FreeMusic(music_);
    music_ = music;
    return true;
}

bool SdlMediaBackend::SeekSequencer(long position)
{
    if (!music_)
        return false;
    // Every play starts from the beginning; a sequencer position other than the start is
    // not kept.
    return position == 0;
}

bool SdlMediaBackend::PlaySequencer(std::function<void()> finished)
{
    if (!music_)
        return false;
    {
        std::lock_guard lock(finishedMutex_);
        finished_ = std::move(finished);
    }
    playStartedAt_ = SDL_GetTicks64();
    if (Mix_PlayMusic(music_, 0) == 0)
        return true;
    std::lock_guard lock(finishedMutex_);
    finished_ = nullptr;
    return false;
}

bool SdlMediaBackend::StopSequencer()
{
    if (!open_ || openBackend != this)
        return false;
    halting_ = true;
    Mix_HaltMusic(); // runs the hook before it returns
    halting_ = false;
    return true;
}

void SdlMediaBackend::MusicFinished()
{
    if (openBackend)
        openBackend->OnMusicFinished();
}

void SdlMediaBackend::OnMusicFinished()
{
    std::function<void()> finished;
    {
        std::lock_guard lock(finishedMutex_);
        finished.swap(finished_);
    }
    const bool playedThrough = SDL_GetTicks64() - playStartedAt_ >= kShortestMusicMs;
    if (finished && (halting_ || playedThrough))
        finished();
}

} // namespace ulvo
