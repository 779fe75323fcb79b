/*
 * Checks what SoundManager makes the audio engine play: one music track at a time, effects, and
 * effects tied to animation events. The list sounds records what was started, while
 * engine::audio() shows what exists now; comparing the two tells a restarted track from one that
 * was left alone.
 */
#include "Service/SoundManager.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Services/Audio.h"
#include "Support/Stage.h"

using testing::ElementsAre;

namespace {

struct Sounds : support::Stage {
    static const engine::Audio::Sound& sound(int id) { return engine::audio().sounds().at(id); }
    // Looks the id up on every call, so it follows a change of track.
    const engine::Audio::Sound& music() const { return sound(manager.getBgmAudioId()); }

    SoundManager& manager = *SoundManager::getInstance();
};

TEST_F(Sounds, ThereIsOneTrackAndAskingForItAgainChangesNothing) {
    manager.playBGM("bgm_coin.mp3", true);
    manager.playBGM("bgm_rain.mp3", true);
    manager.pauseBackGroundMusic();
    // The track is already set, so this call neither starts it again nor ends the pause.
    manager.playBGM("bgm_rain.mp3", true);
    EXPECT_THAT(sounds, ElementsAre("bgm_coin.mp3", "bgm_rain.mp3"));
    EXPECT_EQ(engine::audio().sounds().size(), 1U);
    EXPECT_TRUE(music().paused);
}

TEST_F(Sounds, ATrackPlaysAgainHoweverItEnded) {
    manager.playBGM("bgm_rain.mp3", false);
    // Long enough for the track, which does not loop, to end by itself. With the two kinds of stop
    // below, that makes four starts.
    step(2);
    manager.playBGM("bgm_rain.mp3", true);
    manager.stopAll();
    manager.playBGM("bgm_rain.mp3", true);
    manager.stopBackgroundMusic();
    manager.playBGM("bgm_rain.mp3", true);
    EXPECT_EQ(sounds.size(), 4U);

    // A missing file still ends the track that was playing, and its path is not remembered.
    manager.playBGM("missing.mp3", true);
    EXPECT_FALSE(manager.isBackgroundMusic());
    EXPECT_EQ(manager.getBGMPath(), "");
}

TEST_F(Sounds, VolumesFollowThePlayersSettings) {
    manager.setBGMVolume(50);
    manager.playBGM("bgm_rain.mp3", true);
    // Music is scaled down further than effects: 50 gives 0.5 * 0.7 = 0.35, while an effect at 25
    // plays at 0.25.
    EXPECT_FLOAT_EQ(music().volume, 0.35F);
    manager.setBGMVolume(0);
    EXPECT_EQ(music().volume, 0);

    manager.setEffectVolume(25);
    EXPECT_FLOAT_EQ(sound(manager.playEffect("common_btn.mp3", false)).volume, 0.25F);
}

TEST_F(Sounds, OnlyTheNamedNodesEventFramesAreHeard) {
    const auto file = writeLayout("scene", R"(<layout><animation name="show" frames="5">
        <event frame="1" node="other" text="common_camera.mp3"/>
        <event frame="2" node="node_sound" text="common_btn.mp3"/>
    </animation></layout>)");
    manager.playEffectWithFrameEvent(engine::playAnimation(showScene(), file, "show"), "node_sound");
    // Six steps pass both event frames; the one at frame 1 belongs to another node and stays
    // silent.
    step(6);
    EXPECT_THAT(sounds, ElementsAre("common_btn.mp3"));
}

} // namespace
