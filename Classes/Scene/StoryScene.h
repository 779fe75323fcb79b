#pragma once

#include "Scene/SceneQuon.h"

class PopupStory;
class PopupStoryUnlock;
struct StoryEntity;
enum class SpeedRate;
namespace engine {
class ListView;
}

/// Where a new game begins: the main story at its three speeds, the other stories, then the bonus stories. Until the
/// player has picked the main story once, nothing else can be picked.
class StoryScene : public SceneQuon {
public:
    StoryScene() : SceneQuon(kSceneType::Story) {}

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    void updateList();
    void addMainRow(engine::ListView& list);
    void addStoryRow(engine::ListView& list, const StoryEntity& story);
    static void initStoryBtn(const engine::Node* instance);

    void onTapBack() { moveScene(kSceneType::Title); }
    void onTapOne();
    void onTapThree();
    void onTapFive();
    void onTapOther(int tag);
    void offerStory(int storyId, std::function<void()> onPlay);
    void offerMainStoryAt(SpeedRate rate);

    bool isLocked(const StoryEntity& story) const;
    void unlock(const StoryEntity& story);
    /// Takes the price and writes the unlock: both, or neither.
    bool buy(const StoryEntity& story);
    void startGame(const StoryEntity& story);

    engine::Node* layout_ = nullptr;
    PopupStory* storyPopup_ = nullptr;
    PopupStoryUnlock* unlockPopup_ = nullptr;
};
