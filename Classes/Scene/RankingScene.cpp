/*
 * Lists the ranking for a speed rate beneath a card with the player's own result. Choosing a tab
 * or a view leads to updateList, which empties the list, adds the card, and then fills in rows
 * from the cache or asks the event service for them. The flag isReady_ is lowered at the start of
 * that and raised once the rows are in place; taps on tabs and views are dropped meanwhile. This
 * keeps a single request under way, so its reply belongs to the card on display.
 */
#include "Scene/RankingScene.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "Scene/Grade.h"
#include "Service/EventService.h"
#include "Ui/Ui.h"

namespace {

constexpr auto kCardLayout = "ranking_contents_0.csb";
constexpr engine::Size kCardSize{640, 302};
constexpr engine::Size kEntrySize{640, 56};
constexpr engine::Size kEndSize{640, 32};
constexpr engine::Size kNoneSize{640, 120};
/// Anything lower, like 0, stands for no score.
constexpr int kLowestScore = -9'999'998;

enum ButtonKey { kCloseKey, kNormalTabKey, kTripleTabKey, kQuintupleTabKey, kLobiKey, kTopKey, kAroundKey };

} // namespace

void RankingScene::initUI() {
    SceneQuon::initUI();
    OnKeyBackCB = [this] { onTapBack(); };
}

void RankingScene::onEnter() {
    SceneQuon::onEnter();
    auto* layout = addScreenLayout("ranking_scene.csb", kLayoutZOrder);
    ui::setWords(layout, {{"btn_close/text_close", "back_btn"},
                          {"btn_tab_normal/text_tab_normal", "rank_normal"},
                          {"btn_tab_3x/text_tab_3x", "rank_3x"},
                          {"btn_tab_5x/text_tab_5x", "rank_5x"}});
    list_ = ui::require<engine::ListView>(layout, "listview");
    // Without the list nothing further is bound or requested, so the functions below can use list_
    // without a check.
    if (!list_) return;

    initBtn();
    bindButtonBegan(kCloseKey, layout, "btn_close", [this] { onTapBack(); });
    bindButtonBegan(kNormalTabKey, layout, "btn_tab_normal", [this] { onTap1x(); });
    bindButtonBegan(kTripleTabKey, layout, "btn_tab_3x", [this] { onTap3x(); });
    bindButtonBegan(kQuintupleTabKey, layout, "btn_tab_5x", [this] { onTap5x(); });
    bindButtonBegan(kLobiKey, layout, "btn_lobi", onTapLobi);
    ui::setVisible(layout, "//btn_lobi", false);

    updateList(SpeedRate::Normal, RankingListMode::Top);
}

// The own card has to come first: it is the top row, and it brings the two view buttons that
// updateViewBtn marks at the end.
void RankingScene::updateList(SpeedRate rate, RankingListMode mode) {
    rate_ = rate;
    isReady_ = false;
    list_->removeAllItems();
    createMyCell(rate);

    const int rankingId = GameManager::getRankingId(rate);
    // Ranking 3 is cached under 3 for Top and under 33 for Around. The keys stay apart as long as
    // no ranking id in use is eleven times another.
    const int cacheKey = static_cast<int>(mode) * rankingId;
    // Looking up a new key inserts an empty vector, and empty counts as not fetched. A ranking
    // that came back with no entries is therefore requested again too.
    if (const auto& cached = cache_[cacheKey]; !cached.empty()) {
        updateRanking(cached);
    } else {
        requestList(rankingId, mode, cacheKey);
    }
    updateViewBtn(mode);
}

void RankingScene::requestList(int rankingId, RankingListMode mode, int cacheKey) {
    // The reply may come after the player has left, so the scene is held weakly and checked here,
    // and once more in the posted task, which runs later still.
    const auto onList = [weak = engine::WeakRef(this), cacheKey](std::optional<std::vector<RankingDTO>> entries) {
        if (!weak) return;
        const bool isHad = entries.has_value();
        weak->cache_[cacheKey] = std::move(entries).value_or(std::vector<RankingDTO>{});
        engine::scheduler().post([weak, cacheKey, isHad] {
            if (!weak) return;
            // A failure and an empty ranking look the same in the cache, so the flag carries the
            // difference: a failure shows the notice, an empty ranking just the end row.
            if (isHad) {
                weak->updateRanking(weak->cache_[cacheKey]);
            } else {
                weak->showNoRanking();
            }
        });
    };
    if (mode == RankingListMode::Top) {
        gameManager->getEventSvc()->getRankingListTop(rankingId, onList);
    } else {
        gameManager->getEventSvc()->getRankingListSelf(rankingId, onList);
    }
}

void RankingScene::updateRanking(const std::vector<RankingDTO>& entries) {
    for (const auto& entry : entries) createCell(entry.rank, entry.name, entry.score, entry.isSelf);
    createEnd();
    // Raised last, so that a tap cannot start rebuilding the list while rows are still being
    // added.
    isReady_ = true;
}

void RankingScene::showNoRanking() {
    auto* row = ui::addRow(*list_, "ranking_contents_none.csb", kNoneSize);
    ui::setWord(row, "text_none", "rank_unavailable");
    createEnd();
    isReady_ = true;
}

void RankingScene::createMyCell(SpeedRate rate) {
    auto* card = ui::addRow(*list_, kCardLayout, kCardSize);
    ui::setWords(card, {{"node_info/label_name", "rank_name"},
                        {"node_info/label_score", "rank_score"},
                        {"node_info/label_rank", "rank_rank"},
                        {"btn_near/text_near", "rank_near"},
                        {"btn_top/text_top", "rank_top"},
                        {"node_default/label_default", "rank_default"},
                        {"node_default/label_name_default", "rank_name_default"}});

    // A score may be negative: -500 is shown, while 0 and -9,999,999 leave the card in its default
    // look, without name, score or grade.
    if (const int best = gameManager->getPlayerRanking(rate).best_score; best != 0 && best >= kLowestScore) {
        engine::playAnimation(card, kCardLayout, "clear");
        ui::setName(card, "node_info/text_name", gameManager->getPlayerEntity().ranking_name);
        ui::setText(card, "node_info/text_score", std::to_string(best));
        showGrade(ui::require(card, "node_info/node_rank"), best);
    }
    // Bound anew with each list, because updateList has removed the previous card and its buttons.
    bindButtonBegan(kTopKey, card, "btn_top", [this] { onTapTop(); });
    bindButtonBegan(kAroundKey, card, "btn_near", [this] { onTapAround(); });
}

void RankingScene::createCell(int rank, const std::string& name, int score, bool isSelf) {
    auto* row = ui::addRow(*list_, "ranking_contents_1.csb", kEntrySize);
    ui::setText(row, "text_rank", std::to_string(rank));
    ui::setName(row, "text_name", name);
    ui::setText(row, "text_score", std::to_string(score));
    ui::setWord(row, "label_score", "rank_score");
    ui::setVisible(row, "myrank", isSelf);
}

void RankingScene::createEnd() {
    ui::addRow(*list_, "ranking_contents_2.csb", kEndSize);
}

void RankingScene::updateSpeedBtn(int tab) {
    for (const int key : {kNormalTabKey, kTripleTabKey, kQuintupleTabKey}) markChosen(key, key == tab);
}

void RankingScene::updateViewBtn(RankingListMode mode) {
    markChosen(kTopKey, mode == RankingListMode::Top);
    markChosen(kAroundKey, mode == RankingListMode::Around);
}

// Disabling the chosen button also keeps the player from reloading the list already shown. A key
// without a button is skipped.
void RankingScene::markChosen(int key, bool chosen) {
    auto* button = getButton(key);
    if (!button) return;
    button->setEnabled(!chosen);
    ui::setVisible(button, "chosen", chosen);
}

// The check precedes the marking, so a dropped tap leaves the old tab marked. A new speed starts
// at its top entries, whichever view was open before.
void RankingScene::showTab(int tab, SpeedRate rate) {
    if (!isReady_) return;
    updateSpeedBtn(tab);
    updateList(rate, RankingListMode::Top);
}

void RankingScene::showView(RankingListMode mode) {
    if (isReady_) updateList(rate_, mode);
}

void RankingScene::onTap1x() {
    showTab(kNormalTabKey, SpeedRate::Normal);
}

void RankingScene::onTap3x() {
    showTab(kTripleTabKey, SpeedRate::Triple);
}

void RankingScene::onTap5x() {
    showTab(kQuintupleTabKey, SpeedRate::Quintuple);
}

void RankingScene::onTapBack() {
    moveScene(gameManager->getBeforeScene());
}

// Clear is the one target that is kept; any other leads to the title.
void RankingScene::onMoveScene(kSceneType target) {
    fadeTo(target == kSceneType::Clear ? target : kSceneType::Title);
}
