/*
 * Finds the story first and then loads the layout that suits it, so an unknown id builds nothing.
 */
#include "Popup/PopupStory.h"

#include "GameState/GameManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

void PopupStory::show(int storyId) {
    const StoryEntity* story = requireRecord(GameManager::getInstance()->storyMap, storyId);
    if (!story || !beginShow()) return;
    // Loaded here and not in an `init()`, because the file depends on the story.
    loadCentredLayout(story->is_bonus ? "popup_scenario_bonus.csb" : "popup_scenario.csb");

    // A bonus story gets neither portrait nor sub caption.
    if (!story->is_bonus) {
        ui::setPortrait(Csb, "node_popup/face", story->mainCharaId);
        setWord("node_popup/text_sub", "popStory_sub");
    }
    setWord("node_popup/btn_close/text_close", "popStory_close");
    setWord("node_popup/btn_play/text_play", "popStory_play");
    setText("node_popup/text_name", story->storyName);
    setWord("node_popup/text_description", "popStory_desc");
    playShow({{"btn_close", [this] { onTapClose(); }}, {"btn_play", [this] { onTapOK(); }}});
}
