#pragma once

#include "Engine/Widgets/EditBox.h"
#include "Scene/SceneQuon.h"

/// The player names the hero, and the game starts. A name that is a story's keyword starts that story, locked or not.
/// There is no way back from here. What it hears of its name box only changes the hint below it: the name is read when
/// OK is tapped.
class NameScene : public SceneQuon, public engine::EditBoxDelegate {
public:
    NameScene() : SceneQuon(kSceneType::Name) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxRefused(engine::EditBox* box, engine::EditRefusal reason) override;

protected:
    void onMoveScene(kSceneType /*target*/) override { leaveFor(kSceneType::Main); }

private:
    /// Puts the box where the layout's placeholders are.
    void createNameBox();
    std::string suggestedName() const;
    void showHint(const std::string& text);
    void onTapOK();
    int chooseStory(const std::string& name) const;
    void reportNewGame(const std::string& name) const;

    engine::Node* layout_ = nullptr;
    engine::EditBox* nameBox_ = nullptr;
};
