/*
 * Creates a scene by searching one table that pairs a type with a function building its scene
 * class. SceneQuon::fadeTo goes through it, so a change of screen ends in this search. Main and
 * MainFromQuestion lead to the same class, which is not told here which of the two was asked for.
 */
#include "Scene/SceneFactory.h"

#include <vector>

#include "Engine/Core/Log.h"
#include "Scene/ConfigScene.h"
#include "Scene/DebugScene.h"
#include "Scene/GachaScene.h"
#include "Scene/GameClearScene.h"
#include "Scene/GameOverScene.h"
#include "Scene/ItemScene.h"
#include "Scene/LogoScene.h"
#include "Scene/Main/MainScene.h"
#include "Scene/MaskScene.h"
#include "Scene/MenuScene.h"
#include "Scene/NameScene.h"
#include "Scene/QuestionActionScene.h"
#include "Scene/RankingScene.h"
#include "Scene/SaveScene.h"
#include "Scene/SceneQuon.h"
#include "Scene/StoryScene.h"
#include "Scene/TitleScene.h"
#include "Scene/WorldScene.h"

namespace {

struct Screen {
    kSceneType type;
    SceneQuon* (*build)();
};

// Gives the scene classes builders of one signature, so that they fit in one table. The class must
// be creatable without arguments.
template <class Scene>
SceneQuon* build() {
    return engine::create<Scene>();
}

// clang-format off
const std::vector<Screen> kScreens{
    {kSceneType::Main, build<MainScene>},
    {kSceneType::MainFromQuestion, build<MainScene>},
    {kSceneType::Title, build<TitleScene>},
    {kSceneType::Menu, build<MenuScene>},
    {kSceneType::Save, build<SaveScene>},
    {kSceneType::Story, build<StoryScene>},
    {kSceneType::Name, build<NameScene>},
    {kSceneType::GameOver, build<GameOverScene>},
    {kSceneType::Clear, build<GameClearScene>},
    {kSceneType::Logo, build<LogoScene>},
    {kSceneType::Question, build<QuestionActionScene>},
    {kSceneType::World, build<WorldScene>},
    {kSceneType::Item, build<ItemScene>},
    {kSceneType::Mask, build<MaskScene>},
    {kSceneType::Config, build<ConfigScene>},
    {kSceneType::Ranking, build<RankingScene>},
    {kSceneType::Gacha, build<GachaScene>},
    {kSceneType::Debug, build<DebugScene>},
};
// clang-format on

} // namespace

SceneQuon* createScene(kSceneType type) {
    // Nothing checks at compile time that the table is complete: a new kSceneType without a row
    // fails only when it is asked for.
    for (const auto& screen : kScreens) {
        if (screen.type == type) return screen.build();
    }
    engine::logError("There is no screen of type %d", static_cast<int>(type));
    return nullptr;
}
