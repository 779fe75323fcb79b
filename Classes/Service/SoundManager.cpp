/*
 * Plays one background track at a time, and effects beside it, through the engine's audio service.
 * BgmAudioId and bgmPath describe the current track and are cleared together by forgetTrack(),
 * whether the track ends, is stopped or goes with stopAll(). Effects leave no state here; their
 * callers hold the id.
 */
#include "Service/SoundManager.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Services/Audio.h"

using engine::audio;

namespace {

constexpr float kFullSetting = 100;
/// Keeps the music below the effects.
constexpr float kMusicLevel = 0.7F;

} // namespace

SoundManager* SoundManager::getInstance() {
    static engine::Immortal<SoundManager> instance;
    return &*instance;
}

void SoundManager::playBGM(const std::string& path, bool loop) {
    // The running track goes on without a restart, even if loop differs.
    if (path == bgmPath) return;
    stopBackgroundMusic();

    BgmAudioId = audio().play(path, loop, bgmVolume);
    // After a failed start bgmPath stays empty, so the same path can be tried again.
    if (!isBackgroundMusic()) return;
    bgmPath = path;
    audio().setFinishCallback(BgmAudioId, [this](int id, const std::string&) {
        // A late finish of an earlier track must not clear the one that replaced it.
        if (id == BgmAudioId) forgetTrack();
    });
}

void SoundManager::stopBackgroundMusic() {
    audio().stop(BgmAudioId);
    forgetTrack();
}

void SoundManager::pauseBackGroundMusic() {
    audio().pause(BgmAudioId);
}

void SoundManager::resumeBackgroundMusic() {
    audio().resume(BgmAudioId);
}

void SoundManager::setBGMVolume(float setting) {
    // A setting of 50 gives 50 / 100 * 0.7 = 0.35, kept for later tracks and applied to the
    // current one.
    bgmVolume = setting / kFullSetting * kMusicLevel;
    audio().setVolume(BgmAudioId, bgmVolume);
}

void SoundManager::setEffectVolume(float setting) {
    // Read when an effect starts; this call does not touch those already playing.
    effectVolume = setting / kFullSetting;
}

int SoundManager::playEffect(const std::string& path, bool loop) {
    return audio().play(path, loop, effectVolume);
}

int SoundManager::playEffect(const std::string& path, bool loop, float /*volume*/, float /*pitch*/) {
    return playEffect(path, loop);
}

int SoundManager::playVoice(const std::string& path, bool loop) {
    return playEffect(path, loop);
}

void SoundManager::stopEffect(int id) {
    audio().stop(id);
}

void SoundManager::pauseEffect(int id) {
    audio().pause(id);
}

void SoundManager::resumeEffect(int id) {
    audio().resume(id);
}

void SoundManager::playEffectWithFrameEvent(engine::Timeline* timeline, std::string nodeName) {
    if (!timeline) return;
    timeline->setEventCallback([this, nodeName = std::move(nodeName)](const auto& node, const auto& text) {
        // The event's text is the path of the effect.
        if (node == nodeName) playEffect(text, false);
    });
}

void SoundManager::stopAll() {
    audio().stopAll();
    forgetTrack();
}

void SoundManager::pauseAll() {
    audio().pauseAll();
}

void SoundManager::resumeAll() {
    audio().resumeAll();
}

void SoundManager::preload(const std::string& path) {
    audio().preload(path);
}

void SoundManager::forgetTrack() {
    bgmPath.clear();
    BgmAudioId = engine::Audio::kNoSound;
}
