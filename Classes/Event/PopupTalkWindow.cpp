/*
 * Shows dialogue in one of two panes, each with its own layout, and plays their show, loop and
 * hide animations. Both ways of showing fill one pane and hide the other, and the name and text
 * kept in a pane decide whether a new line opens it, changes it in place or closes the window.
 * Hiding the other pane also clears the tap-only mark, so that mark has to be set after the show.
 */
#include "Event/PopupTalkWindow.h"

#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"
#include "Ui/Ui.h"
#include "Utils/StringUtil.h"

#include <utility>

bool PopupTalkWindow::init() {
    for (Pane* pane : {&normal_, &other_}) {
        pane->node = ui::addLayout(*this, pane->file);
        pane->node->setVisible(false);
    }
    return true;
}

void PopupTalkWindow::show(const TalkEntity& line) {
    const GameManager& game = *GameManager::getInstance();
    const auto known = game.charaMap.find(line.charaId);
    const CharaEntity speaker = known != game.charaMap.end() ? known->second : game.getLeader();
    const std::string text =
        KTUtils::StringUtil::replaceWord(line.text, "$MY_CHARA", ui::shownName(game.getPlayerEntity().ranking_name));
    if (speaker.charaName.empty() || line.charaId < 0) return show(text);
    // Compared with the player's name already filled in, since that is how the text was stored.
    if (text == normal_.talkText) return hide(false);

    hideOther(false);
    ui::setName(normal_.node, "node_talk/talk_name/text_name", speaker.charaName);
    ui::setPicture(normal_.node, "node_talk/face", speaker.thumb);
    ui::setText(normal_.node, "node_talk/text_talk", text);
    // A further line by the same speaker only changes the text, without a new show animation.
    if (speaker.charaName != normal_.talkName) open(normal_);
    normal_.talkName = speaker.charaName;
    normal_.talkText = text;
}

void PopupTalkWindow::show(const std::string& text) {
    ui::setText(other_.node, "node_talk/text_talk", text);
    hideNormal(false);
    open(other_);
    other_.talkText = text;
}

void PopupTalkWindow::hide(bool keepTapOnly) {
    hideNormal(keepTapOnly);
    hideOther(keepTapOnly);
}

void PopupTalkWindow::open(Pane& pane) {
    pane.node->stopAllActions();
    pane.node->setVisible(true);
    engine::playAnimation(pane.node, pane.file, "show", false,
                          [&pane] { engine::playAnimation(pane.node, pane.file, "loop", true); });
}

void PopupTalkWindow::hide(Pane& pane, bool keepTapOnly) {
    if (keepTapOnly && isTapOnly_) return;
    isTapOnly_ = false;
    // Forgotten as the hide begins, so the same line asked for during the animation opens the
    // window again.
    pane.talkName.clear();
    pane.talkText.clear();
    pane.node->stopAllActions();

    const auto finish = [&pane] {
        pane.node->setVisible(false);
        pane.isHiding = false;
    };
    if (std::exchange(pane.isHiding, true)) {
        finish();
    } else if (pane.node->isVisible()) {
        engine::playAnimation(pane.node, pane.file, "hide", false, finish);
    }
}
