/*
 * Writes a monologue's lines into the layout's labels and plays them once, cut short when the
 * debug skip is on.
 */
#include "Popup/PopupMonologue.h"

#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kLabels{"Text_1", "Text2", "Text_3", "Text_4"};
constexpr int kFramesWhenSkipped = 10;

} // namespace

bool PopupMonologue::init() {
    loadScreenLayout("game_monologue.csb");
    return true;
}

void PopupMonologue::show(int monologueId, Callback done) {
    if (!beginShow()) return;

    const GameManager& game = *GameManager::getInstance();
    auto label = kLabels.begin();
    for (const MonologueEntity& line : game.monologueList) {
        // Labels fill in list order, and a fifth matching line is dropped.
        if (line.monologue_id == monologueId && label != kLabels.end()) setText(*label++, line.text);
    }

    engine::Timeline* timeline = play("show", false, std::move(done));
    if (!game.getIsDebugSkipCinemaAndMonologue()) return;
    if (const auto frames = timeline->framesOf("show")) {
        // If "show" spans frames 0 to 200, play starts at 190; the maximum keeps a shorter range
        // within its first frame.
        timeline->playFrames({std::max(frames->first, frames->last - kFramesWhenSkipped), frames->last}, false);
    }
}
