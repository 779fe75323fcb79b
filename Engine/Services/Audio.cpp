/*
 * Keeps the list of current sounds and passes each request on to the device, if there is one.
 * `sounds_` decides what exists: calls for an id that is not in it have no effect. A sound leaves
 * the list through `stop`, either on request or from `finish`, which the scheduler runs after the
 * device has reported the end.
 */
#include "Engine/Services/Audio.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Services/Files.h"

#include <algorithm>

namespace engine {

namespace {

/// Written so that what is not a number is silent.
float limited(float volume) {
    return volume > 0 ? std::min(volume, 1.F) : 0;
}

std::string findSound(const std::string& path) {
    std::string file = files::resolve(path);
    if (file.empty()) logError("Missing sound: %s", path.c_str());
    return file;
}

} // namespace

Audio& audio() {
    static Immortal<Audio> instance;
    return *instance;
}

void Audio::setDevice(std::unique_ptr<SoundDevice> device) {
    // Done first, so that the sounds are stopped on the device that plays them.
    stopAll();
    device_ = std::move(device);
}

int Audio::play(const std::string& path, bool loop, float volume) {
    if (path.empty()) return kNoSound;
    const Sound sound{path, loop, limited(volume)};
    if (observer_) observer_(sound);
    const std::string file = findSound(path);
    if (file.empty()) return kNoSound;

    const int id = ++lastId_;
    // May run on any thread, so it only posts; the maps are touched by `finish`, on the game
    // thread.
    const auto onEnd = [this, id] { scheduler().post([this, id] { finish(id); }); };
    if (device_ && !device_->play(id, file, loop, sound.volume, onEnd)) {
        logError("Cannot play %s", path.c_str());
        return kNoSound;
    }
    if (!device_ && !loop) onEnd();
    // An end reported before this line is only queued, so `finish` still finds the entry.
    sounds_.emplace(id, sound);
    return id;
}

void Audio::preload(const std::string& path) {
    if (path.empty()) return;
    if (const std::string file = findSound(path); device_ && !file.empty()) device_->preload(file);
}

void Audio::stop(int id) {
    // The device may report a stopped sound's end as well; `finish` then no longer finds the id
    // and returns.
    finishCallbacks_.erase(id);
    if (sounds_.erase(id) > 0 && device_) device_->stop(id);
}

void Audio::pause(int id) {
    setPaused(id, true);
}

void Audio::resume(int id) {
    setPaused(id, false);
}

void Audio::setVolume(int id, float volume) {
    if (!sounds_.contains(id)) return;
    sounds_[id].volume = limited(volume);
    if (device_) device_->setVolume(id, limited(volume));
}

// `stop` erases the entry, so the loop takes the first one afresh each time instead of iterating.
void Audio::stopAll() {
    while (!sounds_.empty()) stop(sounds_.begin()->first);
}

void Audio::pauseAll() {
    for (const auto& entry : sounds_) pause(entry.first);
}

void Audio::resumeAll() {
    for (const auto& entry : sounds_) resume(entry.first);
}

void Audio::setFinishCallback(int id, FinishCallback callback) {
    if (sounds_.contains(id)) finishCallbacks_[id] = std::move(callback);
}

void Audio::setPaused(int id, bool paused) {
    if (!sounds_.contains(id)) return;
    sounds_[id].paused = paused;
    if (device_) device_->setPaused(id, paused);
}

void Audio::finish(int id) {
    if (!sounds_.contains(id)) return;
    const std::string path = sounds_[id].path;
    // Path and callback are taken out before `stop` erases both. An id without a callback gets an
    // empty one here, which `stop` removes again.
    const FinishCallback callback = std::move(finishCallbacks_[id]);
    stop(id);
    // Called last, with the maps settled, so it may start or stop sounds itself.
    if (callback) callback(id, path);
}

} // namespace engine
