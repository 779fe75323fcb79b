/*
 * Moves an object to another cell, at once or as a slide. Either way cell and position are updated
 * first, ahead of the picture.
 */
#include "MapObject/Pushable.h"

#include "Engine/Graph/Action.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "Utils/Callback.h"

void Pushable::jumpTo(const Grid& cell) {
    setCurGrid(cell);
    setCurPos(cornerOf(cell));
    setPosition(getCurPos());
}

float Pushable::slideSeconds() {
    constexpr float kAtNormalSpeed = 0.25F;
    // A speed rate of 2 halves the slide to 0.125 seconds.
    return kAtNormalSpeed / static_cast<float>(GameManager::getInstance()->getSpeedRate());
}

void Pushable::slide(direction dir, float restSeconds) {
    setCurGrid(neighbour(getCurGrid(), dir));
    setCurPos(cornerOf(getCurGrid()));
    const auto rest = [this] {
        // The callback comes first; `Furniture` becomes movable again only after it.
        runCallback(onMovedCB_);
        onCameToRest();
    };
    runAction(engine::sequence({engine::moveTo(slideSeconds(), getCurPos()), engine::callAfter(restSeconds, rest)}));
}
