#include "Engine/Sdl/Mixer.h"

#include "Engine/Core/Log.h"
#include "Engine/Sdl/Handles.h"

#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kChannelCount = 32;
/// Sounds of up to three seconds are decoded whole and stay so.
constexpr double kLongestDecodedSeconds = 3;
constexpr auto kLargestKeptBytes = static_cast<Uint32>(kLongestDecodedSeconds * kSampleRate * kStereo * sizeof(Sint16));
/// The slot of `EndCallbacks` that the stream uses, after those of the channels.
constexpr int kStreamSlot = kChannelCount;

constexpr int kMostLibraryLines = 100;
constexpr int kLongestLibraryLine = 512;

/// Sends what the sound libraries print while they look for a device into the log, line by line. Without a device
/// they print a handful of lines at every start, which say nothing to a player, and their own error handlers are only
/// one way of several: the output itself is taken in. It holds the whole process's standard error, so no other thread
/// should print meanwhile.
class LibraryLinesToLog {
public:
    LibraryLinesToLog() {
        std::fflush(stderr);
        if (!capture_ || (saved_ = dup(STDERR_FILENO)) < 0) return;
        if (dup2(fileno(capture_.get()), STDERR_FILENO) < 0) close(std::exchange(saved_, -1));
    }
    ~LibraryLinesToLog() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        std::rewind(capture_.get());
        std::array<char, kLongestLibraryLine> line{};
        for (int count = 0; count < kMostLibraryLines && std::fgets(line.data(), line.size(), capture_.get());
             ++count) {
            line.at(std::strcspn(line.data(), "\n")) = '\0';
            log("Sound device: %s", line.data());
        }
    }
    LibraryLinesToLog(const LibraryLinesToLog&) = delete;
    LibraryLinesToLog& operator=(const LibraryLinesToLog&) = delete;

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> capture_{std::tmpfile(), std::fclose};
    int saved_ = -1;
};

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
    static std::function<void()> take(int channel) {
        const std::lock_guard lock(mutex_);
        return std::exchange(callbacks_.at(channel), nullptr);
    }

private:
    static inline std::mutex mutex_;
    static inline std::array<std::function<void()>, kChannelCount + 1> callbacks_;
};

/// A longer sound, such as music, is read from its file as it plays, since decoded whole it would take megabytes; the
/// decoder loops it without a gap. The library streams one sound at a time, so a second long one at once is decoded
/// whole for as long as it plays.
class Mixer final : public SoundDevice {
public:
    Mixer() {
        Mix_AllocateChannels(kChannelCount);
        Mix_ChannelFinished(EndCallbacks::run);
        Mix_HookMusicFinished([] { EndCallbacks::run(kStreamSlot); });
    }

    ~Mixer() override {
        Mix_HookMusicFinished(nullptr);
        Mix_ChannelFinished(nullptr);
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        stream_ = {};
        channels_ = {};
        kept_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preload(const std::string& file) override { load(file); }

    bool play(int id, const std::string& file, bool loop, float volume, std::function<void()> onEnd) override {
        if (stream(id, file, loop, volume, onEnd)) return true;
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
        if (id == stream_.id) {
            Mix_HaltMusic();
            stream_ = {};
            return;
        }
        const int channel = channelOf(id);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        channels_.at(channel) = {};
    }

    void setPaused(int id, bool paused) override {
        if (id == stream_.id) (paused ? Mix_PauseMusic : Mix_ResumeMusic)();
        if (const int channel = channelOf(id); channel >= 0) (paused ? Mix_Pause : Mix_Resume)(channel);
    }

    void setVolume(int id, float volume) override {
        if (id == stream_.id) Mix_VolumeMusic(toMixerVolume(volume));
        if (const int channel = channelOf(id); channel >= 0) Mix_Volume(channel, toMixerVolume(volume));
    }

private:
    using Chunk = std::shared_ptr<Mix_Chunk>;
    using Music = sdl::Handle<Mix_Music, Mix_FreeMusic>;
    struct Channel {
        int id = Audio::kNoSound;
        Chunk chunk;
    };
    struct Stream {
        int id = Audio::kNoSound;
        Music music;
    };

    static int toMixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

    /// False when the sound is short or the stream is taken, and it is to be decoded whole.
    bool stream(int id, const std::string& file, bool loop, float volume, std::function<void()>& onEnd) {
        if (stream_.id != Audio::kNoSound || kept_.contains(file)) return false;
        Music music(Mix_LoadMUS(file.c_str()));
        if (!music || Mix_MusicDuration(music.get()) <= kLongestDecodedSeconds) return false;

        EndCallbacks::set(kStreamSlot, std::move(onEnd));
        Mix_VolumeMusic(toMixerVolume(volume));
        if (Mix_PlayMusic(music.get(), loop ? -1 : 0) != 0) {
            onEnd = EndCallbacks::take(kStreamSlot);
            return false;
        }
        stream_ = {id, std::move(music)};
        return true;
    }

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

    Stream stream_;
    std::array<Channel, kChannelCount> channels_;
    std::map<std::string, Chunk> kept_;
};

} // namespace

std::unique_ptr<SoundDevice> openSoundDevice() {
    const LibraryLinesToLog libraryLines;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kStereo, kBufferSamples) == 0) return std::make_unique<Mixer>();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

} // namespace engine
