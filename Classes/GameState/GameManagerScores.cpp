// The player's ranking records, and sending scores.

#include "GameState/ClearScore.h"
#include "GameState/GameManager.h"
#include "Service/EventService.h"
#include "Utils/RecordLists.h"
#include "Utils/Util.h"

#include <array>

namespace {

struct Ranking {
    SpeedRate rate;
    int id;
};

constexpr std::array kRankings{
    Ranking{SpeedRate::Normal, 1},
    Ranking{SpeedRate::Triple, 2},
    Ranking{SpeedRate::Quintuple, 3},
};

// Must be asked before getRankingId, which would give a Beginner game the id of the first ranking.
bool isRanked(const StoryEntity& story, SpeedRate rate) {
    return story.id == StoryEntity::kMainStoryId && !story.isBeginner && !story.isMuteki && !story.isOnline() &&
           rate != SpeedRate::Beginner;
}

} // namespace

// A speed without a row, such as Beginner, gets the first id, 1; getPlayerRanking answers the same
// speed with a default record instead.
int GameManager::getRankingId(SpeedRate rate) {
    const Ranking* ranking = KTUtils::findBy(kRankings, &Ranking::rate, rate);
    return ranking ? ranking->id : kRankings.front().id;
}

void GameManager::createRankingsIfMissing() {
    if (!rankings_.empty()) return;
    for (const Ranking& ranking : kRankings) rankings_.push_back({.id = ranking.id});
}

// The reference points into rankings_, so it holds only until the list grows. A callback that runs
// later has to look its record up anew by id.
PlayerRankingEntity& GameManager::rankingRecord(int rankingId) {
    createRankingsIfMissing();
    return KTUtils::findOrAppend(rankings_, &PlayerRankingEntity::id, rankingId);
}

PlayerRankingEntity GameManager::getPlayerRanking(int rankingId) {
    createRankingsIfMissing();
    const PlayerRankingEntity* record = KTUtils::findBy(rankings_, &PlayerRankingEntity::id, rankingId);
    return record ? *record : PlayerRankingEntity();
}

PlayerRankingEntity GameManager::getPlayerRanking(SpeedRate rate) {
    const Ranking* ranking = KTUtils::findBy(kRankings, &Ranking::rate, rate);
    return ranking ? getPlayerRanking(ranking->id) : PlayerRankingEntity();
}

void GameManager::updatePlayerRanking(const PlayerRankingEntity& record) {
    rankingRecord(record.id) = record;
}

std::string GameManager::getVantleUID() {
    if (playerEntity_.vantle_uid == PlayerEntity::kNoUid)
        playerEntity_.vantle_uid = KTUtils::Util::genarateUID(KTUtils::Util::kUidLength);
    return playerEntity_.vantle_uid;
}

// The answers come late, when another game may run at another speed and the service has changed the token. So each
// callback goes by the ranking id that was sent, and changes only its own member of the record.

void GameManager::sendScore() {
    // Cleared before the early returns, or an unranked game would keep the flag of the game before
    // it.
    isNewBestScore_ = false;
    if (!isRanked(PlayerStory, speedRate_)) return;
    const int rankingId = getRankingId();
    const int score = clearScore(DeadCount, PlayTime, WalkCount);

    PlayerRankingEntity& record = rankingRecord(rankingId);
    record.score = score;
    // A best_score of 0 counts as none yet, so a first score of 0 is still sent, though it does
    // not set isNewBestScore_. With a best of 500, scores up to 500 stop here and 501 goes on.
    if (record.best_score != 0 && score <= record.best_score) return;
    isNewBestScore_ = score > record.best_score;
    record.best_score = score;

    const auto keepForNextStart = [this, rankingId, score] {
        int& pending = rankingRecord(rankingId).last_score;
        // Keeps the higher of the unsent scores: with 500 waiting, a failed 300 leaves 500 for
        // resendScore.
        pending = std::max(pending, score);
        savePlayerData(kNoSlot);
    };
    EventSvc->sendRankingScore(
        rankingId, score, [this, rankingId] { storeRankOnceKnown(rankingId); }, keepForNextStart);
}

void GameManager::storeRankOnceKnown(int rankingId) {
    EventSvc->getRank(rankingId, [this, rankingId](const RankingDTO& entry) {
        rankingRecord(rankingId).rank = entry.rank;
        savePlayerData(kNoSlot);
    });
}

void GameManager::resendScore() {
    for (const PlayerRankingEntity& record : std::vector(rankings_)) { // A copy: sending changes the list.
        if (record.last_score <= 0) continue;
        const auto markAsSent = [this, rankingId = record.id] {
            rankingRecord(rankingId).last_score = 0;
            savePlayerData(kNoSlot);
        };
        // Without a failure callback last_score stays as it is, so the next call tries again;
        // success sets it to 0, which the check above skips.
        EventSvc->sendRankingScore(record.id, record.last_score, markAsSent, nullptr);
    }
    savePlayerEntityData();
}
