#pragma once

#include <string>

namespace engine {
class Timeline;
}

/// One music track at a time and any number of effects. Files are found through the search paths. Volumes are set from
/// the player's settings, which run from 0 to 100.
class SoundManager {
public:
    static SoundManager* getInstance();

    /// Asking for the current track does nothing: it goes on, or stays paused.
    void playBGM(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void pauseBackGroundMusic();
    void resumeBackgroundMusic();
    /// Whether there is a current track, playing or paused.
    bool isBackgroundMusic() const { return BgmAudioId >= 0; }
    const std::string& getBGMPath() const { return bgmPath; }
    int getBgmAudioId() const { return BgmAudioId; }
    void setBgmAudioId(int id) { BgmAudioId = id; }

    /// Applies to the current track at once.
    void setBGMVolume(float setting);
    /// Applies to effects and voices that start later.
    void setEffectVolume(float setting);
    /// Only kept: voices play at the effect volume.
    void setVoiceVolume(float volume) { voiceVolume = volume; }

    /// Each answers the sound's id, or -1. A volume and a pitch given here are not applied.
    int playEffect(const std::string& path, bool loop);
    int playEffect(const std::string& path, bool loop, float volume, float pitch);
    int playVoice(const std::string& path, bool loop);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);

    /// Plays, as effects, the files named by the timeline's event frames on the node of that name.
    void playEffectWithFrameEvent(engine::Timeline* timeline, std::string nodeName);

    /// Every sound, the music included.
    void stopAll();
    void pauseAll();
    void resumeAll();

    void preload(const std::string& path);
    /// Music needs no loading ahead.
    void preloadBackgroundMusic(const std::string& /*path*/) {}

private:
    void forgetTrack();

    std::string bgmPath;
    float bgmVolume = 1;
    float effectVolume = 1;
    float voiceVolume = 1;
    int BgmAudioId = -1;
};
