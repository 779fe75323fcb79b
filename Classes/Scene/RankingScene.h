#pragma once

#include <map>
#include <string>
#include <vector>

#include "GameState/GameManager.h"
#include "Scene/SceneQuon.h"
#include "Service/RankAPIClient.h"

namespace engine {
class ListView;
}

/// The online ranking of one speed rate at a time, under a card with the player's own best. A list is fetched once a
/// visit; one that could not be had is empty, and is asked for again.
class RankingScene : public SceneQuon {
public:
    /// Times the ranking's id, each gives a different number.
    enum class RankingListMode { Top = 1, Around = 11 };

    RankingScene() : SceneQuon(kSceneType::Ranking) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    void updateList(SpeedRate rate, RankingListMode mode);
    void requestList(int rankingId, RankingListMode mode, int cacheKey);
    void updateRanking(const std::vector<RankingDTO>& entries);
    /// In place of the entries of a list that could not be had.
    void showNoRanking();
    void createMyCell(SpeedRate rate);
    void createCell(int rank, const std::string& name, int score, bool isSelf);
    void createEnd();
    void updateSpeedBtn(int tab);
    void updateViewBtn(RankingListMode mode);
    /// Of a set of buttons, the chosen one is marked and cannot be tapped.
    void markChosen(int key, bool chosen);

    void showTab(int tab, SpeedRate rate);
    void showView(RankingListMode mode);

    void onTap1x();
    void onTap3x();
    void onTap5x();
    void onTapTop() { showView(RankingListMode::Top); }
    void onTapAround() { showView(RankingListMode::Around); }
    void onTapBack();
    /// Its button is hidden.
    static void onTapLobi() {}

    engine::ListView* list_ = nullptr;
    SpeedRate rate_ = SpeedRate::Normal;
    std::map<int, std::vector<RankingDTO>> cache_;
    /// False while a list is awaited, which keeps the tabs and views as they are.
    bool isReady_ = true;
};
