/*
 * Builds the list of stories and carries a tap on one through to a new game. A playable story is
 * first offered in the story popup, and a locked one in the unlock popup, whose purchase rebuilds
 * the list. The main story goes on to the name scene without setting up a game here, while the
 * others pass through startGame. The player's first_game flag decides which rows get working
 * buttons, and the story's button key doubles as the way back from a tap to its record.
 */
#include "Scene/StoryScene.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "GameState/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "Popup/PopupStory.h"
#include "Popup/PopupStoryUnlock.h"
#include "Service/SoundManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"
#include "Utils/MasterUtil.h"

using Norra2dExt::CommonNativeBridge;

namespace {

constexpr auto kMainRowFile = "scenario_contents.csb";
constexpr auto kOtherRowFile = "scenario_contents_other.csb";
constexpr auto kBonusRowFile = "scenario_contents_bonus.csb";
/// The `openVer` of a story that is not even announced.
constexpr auto kWithheldVersion = "9.9.9";

// These take the keys 0 to 3, so the offset below keeps story keys clear of them: story 3 gets key
// 9, and onTapOther takes the 6 off again.
enum ButtonKey { kBack, kOne, kThree, kFive };
/// A story's button has its id plus this as its key and its tag.
constexpr int kStoryKeyOffset = 6;

// The main story is left out because addMainRow builds its row. An online story is left out only
// if it is also a bonus story.
bool hasRowOfItsOwn(const StoryEntity& story) {
    return story.id != StoryEntity::kMainStoryId && !story.storyName.empty() && story.openVer != kWithheldVersion &&
           !(story.is_bonus && story.isOnline());
}

} // namespace

void StoryScene::initUI() {
    SceneQuon::initUI();
    layout_ = addScreenLayout("scenario_scene.csb");
    OnKeyBackCB = [this] {
        // The popups are read at each press, since unlockPopup_ stays null until a locked story is
        // first tapped.
        if (!hideFirstShown({storyPopup_, unlockPopup_})) onTapBack();
    };
    storyPopup_ = addPopup<PopupStory>(this);
    ui::setWord(layout_, "description_bg/text_description", "story_description");
    ui::setWord(layout_, "btn_close/text_close", "back_btn");
    updateList();
}

void StoryScene::updateList() {
    initBtn();
    // Bound before the list is looked up, so the player can still leave if the layout has no list.
    bindButtonBegan(kBack, layout_, "btn_close", [this] { onTapBack(); });

    auto* list = ui::require<engine::ListView>(layout_, "listview");
    if (!list) return;
    const auto addStories = [&](bool bonus) {
        for (const auto& [id, story] : gameManager->storyMap) {
            if (story.is_bonus == bonus && hasRowOfItsOwn(story)) addStoryRow(*list, story);
        }
    };
    // This also runs after a purchase, when the old rows would otherwise stay above the new ones.
    list->removeAllItems();
    ui::addRow(*list, "scenario_contents_title_0.csb");
    addMainRow(*list);
    addStories(false);
    ui::addRow(*list, "scenario_contents_title_1.csb");
    addStories(true);
}

void StoryScene::addMainRow(engine::ListView& list) {
    const StoryEntity* story = requireRecord(gameManager->storyMap, StoryEntity::kMainStoryId);
    if (!story) return;
    engine::Node* row = ui::addRow(list, kMainRowFile);
    engine::Node* one = ui::require(row, "contents/btn_play");
    engine::Node* three = ui::require(row, "contents/btn_3x");
    engine::Node* five = ui::require(row, "contents/btn_5x");
    for (const engine::Node* instance : {one, three, five}) initStoryBtn(instance);
    ui::setWords(row, {{"contents/text_x3", "story_x3"}, {"contents/text_x5", "story_x5"}});
    ui::setText(row, "contents/text_name", story->storyName);

    bindButton(kOne, one, "btn_play", [this] { onTapOne(); });
    // In a first game only the plain play button gets a handler; the two faster ones are left
    // unbound.
    if (gameManager->getPlayerEntity().first_game) {
        engine::playAnimation(row, kMainRowFile, "disable", true);
    } else {
        bindButton(kThree, three, "btn_play", [this] { onTapThree(); });
        bindButton(kFive, five, "btn_play", [this] { onTapFive(); });
    }
}

void StoryScene::addStoryRow(engine::ListView& list, const StoryEntity& story) {
    const char* file = story.is_bonus ? kBonusRowFile : kOtherRowFile;
    engine::Node* row = ui::addRow(list, file);
    engine::Node* instance = ui::require(row, "contents/btn_play");
    ui::setText(row, "contents/text_name", story.storyName);
    if (!story.is_bonus) ui::setPortrait(row, "contents/face", story.mainCharaId);
    initStoryBtn(instance);
    // Leaves before any binding, so the row can be seen but not picked.
    if (gameManager->getPlayerEntity().first_game) {
        engine::playAnimation(row, file, "disable");
        return;
    }

    const int key = story.id + kStoryKeyOffset;
    bindRowButton(key, instance, "btn_play", key, [this](int tag) { onTapOther(tag); });
    // The version is checked before the lock, so a bonus story that this app version cannot play
    // yet shows as coming soon, whether bought or not. The button must already be bound for
    // getButton to find it.
    if (!KTUtils::MasterUtil::isUnlockTargetAppVer(story.openVer, CommonNativeBridge::getAppVersion())) {
        engine::playAnimation(row, kOtherRowFile, "comingsoon");
        if (auto* button = getButton(key)) button->setEnabled(false);
    } else if (story.is_bonus) {
        engine::playAnimation(instance, "scenario_button.csb", isLocked(story) ? "unlock" : "play");
    }
}

void StoryScene::initStoryBtn(const engine::Node* instance) {
    ui::setWords(instance, {{"btn_play/text_play", "story_play"}, {"btn_play/text_unlock", "story_unlock"}});
}

void StoryScene::onTapOne() {
    // Cleared by the tap itself, whether or not the player then accepts the offer. The rows change
    // only when the list is next built.
    gameManager->editPlayerEntity().first_game = false;
    offerStory(StoryEntity::kMainStoryId, [this] { moveScene(kSceneType::Name); });
}

void StoryScene::onTapThree() {
    offerMainStoryAt(SpeedRate::Triple);
}

void StoryScene::onTapFive() {
    offerMainStoryAt(SpeedRate::Quintuple);
}

void StoryScene::offerMainStoryAt(SpeedRate rate) {
    offerStory(StoryEntity::kMainStoryId, [this, rate] {
        // The speed changes only once the player accepts, so dismissing the popup leaves it alone.
        gameManager->updateSpeedRate(rate);
        moveScene(kSceneType::Name);
    });
}

void StoryScene::onTapOther(int tag) {
    const StoryEntity* story = requireRecord(gameManager->storyMap, tag - kStoryKeyOffset);
    if (!story) return;
    if (!isLocked(*story)) return offerStory(story->id, [this, story = *story] { startGame(story); });

    // The callback holds its own copy of the story and is replaced at each tap, so the shared
    // popup buys the story tapped last.
    ensurePopup(unlockPopup_, this)->setOnTapCoinCB([this, story = *story] { unlock(story); });
    unlockPopup_->show(story->id);
}

void StoryScene::offerStory(int storyId, std::function<void()> onPlay) {
    storyPopup_->show(storyId);
    storyPopup_->setOnOKCB(std::move(onPlay));
}

bool StoryScene::isLocked(const StoryEntity& story) const {
    // A story that costs nothing is never locked, whatever its unlock record says.
    return story.cost > 0 &&
           gameManager->getPlayerUnlockStoryEntity(story.id).state != PlayerUnlockStoryEntity::kUnlocked;
}

void StoryScene::unlock(const StoryEntity& story) {
    // Checked again at the moment of buying: a repeated tap finds the story unlocked and pays
    // nothing more. A price of 500 passes with exactly 500 coins and stops silently with 499.
    if (!isLocked(story) || story.cost > gameManager->getPlayerEntity().mo_zeni) return;
    const bool isBought = buy(story);
    updateList();
    CommonNativeBridge::showMsgBox(gameManager->getWord(isBought ? "popStoryUnlock_complete" : "save_failed"),
                                   gameManager->getWord("popStoryUnlock_close"), this, nullptr);
    if (isBought) soundManager->playEffect("se_get_coin.mp3", false);
}

bool StoryScene::buy(const StoryEntity& story) {
    // Keeps the record as it was, for putting back if the save fails.
    PlayerUnlockStoryEntity locked = gameManager->getPlayerUnlockStoryEntity(story.id);
    locked.story_id = story.id;
    PlayerUnlockStoryEntity unlocked = locked;
    unlocked.state = PlayerUnlockStoryEntity::kUnlocked;

    gameManager->updatePlayerUnlockStory(unlocked);
    gameManager->editPlayerEntity().mo_zeni -= story.cost;
    // One save covers both the record and the coins. If it fails, both are undone in memory: 1200
    // coins less a cost of 500 are 700, and then 1200 again.
    if (gameManager->savePlayerData(GameManager::kNoSlot)) return true;

    gameManager->updatePlayerUnlockStory(locked);
    gameManager->editPlayerEntity().mo_zeni += story.cost;
    return false;
}

void StoryScene::startGame(const StoryEntity& story) {
    gameManager->takeNewDataNum();
    gameManager->initCharaData();
    const CharaEntity* hero = requireRecord(gameManager->charaMap, story.mainCharaId);
    // Without a record of the main character the player gets the default name instead, and the
    // game still starts.
    gameManager->initPlayer(story.id, hero ? hero->charaName : gameManager->getWord("defName"));
    // An online story goes by way of the name scene, so its start is not tracked here.
    if (story.isOnline()) return moveScene(kSceneType::Name);

    CommonNativeBridge::trackInAppActivity("new", story.storyKey);
    moveScene(kSceneType::Main);
}

void StoryScene::onMoveScene(kSceneType target) {
    // Main is reached as the fallback, so startGame's move to it works although it is not among
    // the exits.
    leaveFor(target, {kSceneType::Title, kSceneType::Name}, kSceneType::Main);
}
