// The player's ranking records, and sending scores.

#include "GameManager.h"
#include "Utils/RecordLists.h"
#include "Utils/Util.h"

#include <array>

namespace {

constexpr int kUidLength = 12;

struct Ranking {
    SpeedRate rate;
    int id;
};

// The first entry doubles as the fallback of `getRankingId`, so the normal rate must stay in
// front.
constexpr std::array kRankings{
    Ranking{SpeedRate::Normal, 1},
    Ranking{SpeedRate::Triple, 2},
    Ranking{SpeedRate::Quintuple, 3},
};

} // namespace

// `Beginner` has no entry and so gives id 1, whereas `getPlayerRanking` for that same rate gives
// an empty record, not the normal rate's.
int GameManager::getRankingId(SpeedRate rate) {
    const Ranking* ranking = KTUtils::findBy(kRankings, &Ranking::rate, rate);
    return ranking ? ranking->id : kRankings.front().id;
}

// Fills only a wholly empty list. Where some ids are present and one is not, `rankingRecord`
// appends the one asked for.
void GameManager::createRankingsIfMissing() {
    if (!rankings_.empty()) return;
    for (const Ranking& ranking : kRankings) rankings_.push_back({.id = ranking.id});
}

// The reference points into `rankings_`, and a later append can invalidate it, so use it at once
// as `updatePlayerRanking` does.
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
    // A new id exists only in memory until the player record is written.
    if (playerEntity_.vantle_uid == PlayerEntity::kNoUid)
        playerEntity_.vantle_uid = KTUtils::Util::genarateUID(kUidLength);
    return playerEntity_.vantle_uid;
}
