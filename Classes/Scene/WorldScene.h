#pragma once

#include "Scene/SceneQuon.h"

struct AreaEntity;
struct AreaEntranceEntity;

/// The world map: a button for each area, from which the party travels to one of its entrances. It ignores the back
/// key.
class WorldScene : public SceneQuon {
public:
    WorldScene() : SceneQuon(kSceneType::World) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }

protected:
    void onMoveScene(kSceneType target) override;

private:
    void openFirstEntrance();
    /// An area for which the layout has no place is left out.
    void addArea(const engine::Node& layout, const AreaEntity& area);
    /// The animation that marks the area, or null if it is locked.
    const char* markOf(int areaId) const;
    void onTapArea(int areaId);
    void onTapBack() { moveScene(kSceneType::Menu); }
    void travelTo(const AreaEntranceEntity& entrance);
};
