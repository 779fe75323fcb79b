#include "Engine/Sdl/Mixer.h"

#include "Engine/Sdl/Handles.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <utility>

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kChannelCount = 32;
/// Sounds of up to three seconds stay decoded; longer ones are let go when they are over.
constexpr Uint32 kLargestKeptBytes = 3 * kSampleRate * kStereo * sizeof(Sint16);

/// What each channel calls at its end. Shared with the mixing thread, whose hook takes no argument of ours.
class EndCallbacks {
public:
    static void set(int channel, std::function<void()> callback) {
        const std::lock_guard lock(mutex_);
        callbacks_.at(channel) = std::move(callback);
    }
    static void run(int channel) {
        const std::lock_guard lock(mutex_);
        if (const auto callback = std::exchange(callbacks_.at(channel), nullptr)) callback();
    }

private:
    static inline std::mutex mutex_;
    static inline std::array<std::function<void()>, kChannelCount> callbacks_;
};

/// Music is decoded whole like the effects, so that it loops without a gap.
class Mixer final : public SoundDevice {
public:
    Mixer() {
        Mix_AllocateChannels(kChannelCount);
        Mix_ChannelFinished(EndCallbacks::run);
    }

    ~Mixer() override {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        channels_ = {};
        kept_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preload(const std::string& file) override { load(file); }

    bool play(int id, const std::string& file, bool loop, float volume, std::function<void()> onEnd) override {
        const int channel = channelOf(Audio::kNoSound);
        const Chunk chunk = channel < 0 ? nullptr : load(file);
        if (!chunk) return false;

        channels_.at(channel) = {id, chunk};
        setVolume(id, volume);
        EndCallbacks::set(channel, std::move(onEnd));
        if (Mix_PlayChannel(channel, chunk.get(), loop ? -1 : 0) >= 0) return true;
        channels_.at(channel) = {};
        return false;
    }

    void stop(int id) override {
        const int channel = channelOf(id);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        channels_.at(channel) = {};
    }

    void setPaused(int id, bool paused) override {
        if (const int channel = channelOf(id); channel >= 0) (paused ? Mix_Pause : Mix_Resume)(channel);
    }

    void setVolume(int id, float volume) override {
        if (const int channel = channelOf(id); channel >= 0)
            Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }

private:
    using Chunk = std::shared_ptr<Mix_Chunk>;
    struct Channel {
        int id = Audio::kNoSound;
        Chunk chunk;
    };

    int channelOf(int id) const {
        const auto found = std::ranges::find(channels_, id, &Channel::id);
        return found == channels_.end() ? -1 : static_cast<int>(found - channels_.begin());
    }

    Chunk load(const std::string& file) {
        if (const auto found = kept_.find(file); found != kept_.end()) return found->second;
        Chunk chunk = sdl::Handle<Mix_Chunk, Mix_FreeChunk>(Mix_LoadWAV(file.c_str()));
        if (chunk && chunk->alen <= kLargestKeptBytes) kept_.emplace(file, chunk);
        return chunk;
    }

    std::array<Channel, kChannelCount> channels_;
    std::map<std::string, Chunk> kept_;
};

} // namespace

std::unique_ptr<SoundDevice> openSoundDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kStereo, kBufferSamples) == 0) return std::make_unique<Mixer>();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

} // namespace engine
