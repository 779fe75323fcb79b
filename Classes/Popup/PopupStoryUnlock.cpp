/*
 * Builds the unlock offer for a story, with its price on the coin button, and locks that button if
 * the player has too little money.
 */
#include "Popup/PopupStoryUnlock.h"

#include "GameState/GameManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

namespace {

// Must match the place of "btn_coin" in the list given to `playShow()`, counted from zero.
constexpr int kCoinKey = 1;

const char* layoutFor(const StoryEntity& story) {
    return story.is_bonus ? "popup_scenario_unlock_bonus.csb" : "popup_scenario_unlock.csb";
}

} // namespace

void PopupStoryUnlock::show(int storyId) {
    if (storyId < 1) return;
    const GameManager* game = GameManager::getInstance();
    const StoryEntity* story = requireRecord(game->storyMap, storyId);
    if (!story || !beginShow()) return;
    loadCentredLayout(layoutFor(*story));

    setWord("node_popup/text_description", "popStoryUnlock_description");
    setWord("node_popup/btn_coin/text_unlock", "popStoryUnlock_coin");
    setWord("node_popup/btn_back/text_back", "popStoryUnlock_back");
    if (!story->is_bonus) ui::setPortrait(Csb, "node_popup/face", story->mainCharaId);
    setText("node_popup/text_name", story->storyName);
    setText("node_popup/btn_coin/text_coin",
            std::to_string(story->cost) + game->getWord("popStoryUnlock_mozeni_count"));

    // Runs when "show" has ended and reads the money at that moment. A cost of 500 locks the
    // button at 499 and leaves it open at 500.
    const auto lockIfTooDear = [this, game, cost = story->cost] {
        if (cost > game->getPlayerEntity().mo_zeni) getButtonQuon(kCoinKey)->lock(true);
    };
    playShow({{"btn_back", [this] { onTapClose(); }}, {"btn_coin", [this] { onTapCoin(); }}}, lockIfTooDear);
}

void PopupStoryUnlock::onTapCoin() {
    // Run once, so a repeated tap cannot buy twice.
    runCallbackOnce(OnTapCoinCB);
    hide();
}
