#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "Engine/Graph/Scene.h"
#include "Scene/SceneType.h"
#include "Ui/ButtonQuonAdapter.h"

struct AdEvent;
class BaseNode;
class GameManager;
class SoundManager;

/// The base of every screen: the common furniture, the back key, the buttons, leaving for another screen and the
/// rewarded video. A derived scene that overrides a hook or `update` calls the one here.
class SceneQuon : public engine::Scene, public ButtonQuonAdapter<int> {
public:
    static constexpr float kSceneFadeSeconds = 0.2F;
    /// Where most screens put their layout: above the base node, below every popup.
    static constexpr int kLayoutZOrder = 3;

    explicit SceneQuon(kSceneType type);

    /// Runs `initUI` and starts the frame updates.
    bool init() override;
    void onEnterTransitionFinished() override;
    void onExit() override;
    /// Counts the time until the next interstitial advertisement down.
    void update(float dt) override;

    /// Hides the advertisements and leaves through `onMoveScene`.
    void moveScene(kSceneType target);

    /// Mutes the music and asks for a video. The reward runs once, on the game thread, if the video is watched to its
    /// end while this scene is on the stage.
    void showMovieAd(std::function<void()> reward);

    /// Stops the node's actions and plays the layout's "show" on it.
    static void show(engine::Node* node, std::string_view layoutFile, std::function<void()> onShown = nullptr);
    /// Fits a node that was laid out on the whole design area into the window. Null is ignored.
    static void initSceneScaleAndPosition(engine::Node* node);

    kSceneType getSceneType() const { return sceneType_; }
    void setSceneType(kSceneType type) { sceneType_ = type; }
    BaseNode* getBaseNode() const { return baseNode_; }
    void setBaseNode(BaseNode* node) { baseNode_ = node; }

    // For a video player that reports by name instead of by code: the game stands still while it plays.
    void startPlaying(const std::string& placement, const std::string& network);
    void finishedPlaying(const std::string& placement);
    void failedPlaying(const std::string& placement);
    void prepareSuccess(const std::string& /*placement*/) {}
    void adClose(const std::string& /*placement*/) {}

    // Textures are small enough to stay cached from scene to scene.
    void textureCacheClear() {}
    void textureUnusedCacheClear() {}

protected:
    /// Adds the side bars, the black strip along the bottom and the back key.
    virtual void initUI();
    /// Decides which scene follows, and goes there with `leaveFor` or `fadeTo`.
    virtual void onMoveScene(kSceneType target) = 0;

    /// Records this scene's type as the one that back buttons return to, then `fadeTo`.
    void leaveFor(kSceneType target);
    /// The same for a scene that leads only to its `exits`: any other target means the `fallback`.
    void leaveFor(kSceneType target, std::initializer_list<kSceneType> exits, kSceneType fallback);
    /// Builds the scene of that type and replaces the running one with it.
    static void fadeTo(kSceneType target, float fadeSeconds = kSceneFadeSeconds);

    /// Loads a layout of the whole design area, adds it and fits it into the window. Null if it cannot be loaded.
    engine::Node* addScreenLayout(std::string_view file, int z = 0);

    /// Pays and stores the reward of a finished share, if one is waiting, and answers the coins for the scene to show.
    std::optional<int> collectShareReward();
    /// The same, shown in a popup of its own. True if a reward was paid.
    bool showShareReward();

    void updateInstiInterval(float dt);
    void updatePlayTime(float dt);
    void updateEnemyInterval(float dt);

    GameManager* const gameManager;
    SoundManager* const soundManager;
    /// Runs when the back key is released, after the handlers of this scene's popups, unless one of them has taken it.
    std::function<void()> OnKeyBackCB;

private:
    void initBaseNode();
    void addCustomEventListener();
    void removeCustomEventListner();
    void customEventHandler(const AdEvent& event);
    void onVideoClosed();
    void noticeVideoResult();
    void restoreMusicVolume();

    kSceneType sceneType_;
    BaseNode* baseNode_ = nullptr;
    std::function<void()> reward_;
};
