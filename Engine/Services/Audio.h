#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

/// What makes the noise. Files are given by their full path, sounds by the id that `Audio` chose.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    virtual void preload(const std::string& file) = 0;
    /// `onEnd` is called on any thread when the sound is over, also when it was stopped.
    virtual bool play(int id, const std::string& file, bool loop, float volume, std::function<void()> onEnd) = 0;
    /// Also due after a natural end: it frees what the sound held.
    virtual void stop(int id) = 0;
    virtual void setPaused(int id, bool paused) = 0;
    virtual void setVolume(int id, float volume) = 0;
};

/// Plays music and effects, found through the search paths. An empty path or an unknown id does nothing, and volumes
/// are limited to 0..1. Without a device all is silent, and a sound that does not loop ends at the next frame.
class Audio {
public:
    static constexpr int kNoSound = -1;

    struct Sound {
        /// As it was given to `play`.
        std::string path;
        bool loop = false;
        float volume = 1;
        bool paused = false;
    };
    using FinishCallback = std::function<void(int id, const std::string& path)>;

    /// Ends all sounds. Null closes the device.
    void setDevice(std::unique_ptr<SoundDevice> device);

    /// The new sound's id, which is above 0 and never used again, or `kNoSound`. A missing file is logged.
    int play(const std::string& path, bool loop = false, float volume = 1);
    void preload(const std::string& path);
    void stop(int id);
    void pause(int id);
    void resume(int id);
    void setVolume(int id, float volume);
    void stopAll();
    void pauseAll();
    void resumeAll();

    /// Runs on the game thread when the sound reaches its end; never for one that was stopped.
    void setFinishCallback(int id, FinishCallback callback);

    /// The sounds that are playing or paused, by id.
    const std::map<int, Sound>& sounds() const { return sounds_; }
    /// Is told of every sound that is asked for, even when its file is missing.
    void setObserver(std::function<void(const Sound&)> observer) { observer_ = std::move(observer); }

private:
    void setPaused(int id, bool paused);
    void finish(int id);

    std::unique_ptr<SoundDevice> device_;
    std::map<int, Sound> sounds_;
    std::map<int, FinishCallback> finishCallbacks_;
    std::function<void(const Sound&)> observer_;
    int lastId_ = 0;
};

/// The one sound service.
Audio& audio();

} // namespace engine
