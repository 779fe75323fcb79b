#pragma once

#include "Engine/Widgets/EditBox.h"
#include "Scene/SceneQuon.h"

/// The player names the hero, and the game starts. A name that is a story's keyword starts that story, locked or not.
/// There is no way back from here. It hears its name box, and does nothing with what it hears: the name is read when OK
/// is tapped.
class NameScene : public SceneQuon, public engine::EditBoxDelegate {
public:
    NameScene() : SceneQuon(kSceneType::Name) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }

protected:
    void onMoveScene(kSceneType /*target*/) override { leaveFor(kSceneType::Main); }

private:
    /// Puts the box where the layout's placeholders are.
    void createNameBox();
    std::string suggestedName() const;
    void onTapOK();
    int chooseStory(const std::string& name) const;
    void reportNewGame(const std::string& name) const;

    engine::Node* layout_ = nullptr;
    engine::EditBox* nameBox_ = nullptr;
};
