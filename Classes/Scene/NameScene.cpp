/*
 * Asks for the hero's name and starts a new game with it. The layout's placeholder gives way to a
 * real edit box, whose events only feed the hint line. OK settles the name, lets it choose the
 * story, sets up the player, reports the start and moves to the main scene, in that order, because
 * the report reads the story of the player just set up.
 */
#include "Scene/NameScene.h"

#include <algorithm>

#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "GameState/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "Popup/PopupBase.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"
#include "Utils/MasterUtil.h"
#include "Utils/StringUtil.h"

using Norra2dExt::CommonNativeBridge;

namespace {

constexpr int kOKKey = 0;
constexpr int kMaxNameLength = 7;

} // namespace

void NameScene::onEnter() {
    SceneQuon::onEnter();
    layout_ = addScreenLayout("inputName_scene.csb", kLayoutZOrder);
    ui::setWords(layout_, {{"description_bg/text_description", "name_desc"}, {"node_popup/btn_ok/text_ok", "name_ok"}});
    initBtn();
    bindButtonBegan(kOKKey, layout_, "btn_ok", [this] { onTapOK(); });
    createNameBox();
}

void NameScene::createNameBox() {
    engine::Node* placeholder = ui::require(layout_, "node_popup/text_field");
    if (!placeholder) return;
    const engine::Size size = placeholder->contentSize();
    nameBox_ = engine::create<engine::EditBox>(size, "editbox.png");
    nameBox_->setName("name_box");
    // The placeholder's x is taken as its left edge and the box's as its middle: x 100 and width
    // 300 put the box at 250.
    nameBox_->setPosition({placeholder->position().x + size.width / 2, placeholder->position().y});
    nameBox_->setTextColor(engine::kBlack);
    nameBox_->setMaxLength(kMaxNameLength);
    nameBox_->setText(suggestedName());
    nameBox_->setPlaceholder(gameManager->getWord("defName"));
    nameBox_->setDelegate(this);
    // Sharing the placeholder's parent makes the position above valid for the box. It must happen
    // before the placeholder is removed below, while that parent can still be asked for.
    placeholder->parent()->addChild(nameBox_, kPopupZOrder);
    nameBox_->beginEditing(); // The caret shows at once: the player may type without a tap.

    placeholder->removeFromParent();
    if (engine::Node* panel = layout_->find("node_popup/panel")) panel->removeFromParent();
}

std::string NameScene::suggestedName() const {
    const StoryEntity* story = requireRecord(gameManager->storyMap, StoryEntity::kMainStoryId);
    const CharaEntity* hero = story ? requireRecord(gameManager->charaMap, story->mainCharaId) : nullptr;
    // With either record missing the box starts empty, and the placeholder word shows instead.
    return hero ? hero->defaultCharaName : "";
}

void NameScene::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& text) {
    if (!text.empty()) return showHint(gameManager->getWord("name_hint"));
    // An emptied box names the default that onTapOK will use in its place.
    showHint(KTUtils::StringUtil::format(gameManager->getWord("name_empty"), {gameManager->getWord("defName")}));
}

void NameScene::editBoxRefused(engine::EditBox* /*box*/, engine::EditRefusal reason) {
    showHint(gameManager->getWord(reason == engine::EditRefusal::Full ? "name_full" : "name_refused"));
}

void NameScene::showHint(const std::string& text) {
    ui::setText(layout_, "node_popup/text_hint", text);
}

void NameScene::onTapOK() {
    // Keeps a second tap from starting another game while the scene changes.
    getButton(kOKKey)->setEnabled(false);
    std::string name = nameBox_ ? nameBox_->text() : "";
    if (name.empty()) name = gameManager->getWord("defName");

    gameManager->takeNewDataNum();
    // chooseStory runs before initPlayer does, so it still sees the story that was set when this
    // screen opened.
    gameManager->initPlayer(chooseStory(name), name);
    reportNewGame(name);
    moveScene(kSceneType::Main);
}

int NameScene::chooseStory(const std::string& name) const {
    // An online story stays whatever the name is; keywords are not looked at.
    if (gameManager->getPlayerStory().isOnline()) return gameManager->getPlayerStory().id;

    const std::string appVersion = CommonNativeBridge::getAppVersion();
    for (const auto& [id, story] : gameManager->storyMap) {
        const bool isNamed = std::ranges::find(story.keywords, name) != story.keywords.end();
        const bool isOffered = KTUtils::MasterUtil::isUnlockTargetAppVer(story.openVer, appVersion);
        // The whole name must equal a keyword, and the story must be open to this app version. The
        // first match in the map's order wins, and with none the main story starts.
        if (id > StoryEntity::kMainStoryId && isNamed && isOffered) return id;
    }
    return StoryEntity::kMainStoryId;
}

void NameScene::reportNewGame(const std::string& name) const {
    const StoryEntity& story = gameManager->getPlayerStory();
    if (story.isOnline()) {
        CommonNativeBridge::initHandlerFIR();
        CommonNativeBridge::initUserInfoFIR(name);
    } else if (story.id > StoryEntity::kMainStoryId) {
        CommonNativeBridge::trackInAppActivity("new", story.storyKey);
    } else {
        // The cast drops the fraction: a rate of 2.5 is reported as the story key followed by
        // "_x2".
        const int speed = static_cast<int>(gameManager->getSpeedRate());
        CommonNativeBridge::trackInAppActivity("new", story.storyKey + "_x" + std::to_string(speed));
    }
}
