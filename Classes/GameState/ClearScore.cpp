#include "GameState/ClearScore.h"

#include "Utils/ValueMapUtil.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPerfectScore = 999'999;
constexpr double kDeathPenalty = 8700;
constexpr double kSecondPenalty = 9.2;
constexpr double kStepPenalty = 2.1;

} // namespace

int clearScore(int deadCount, float playTime, int walkCount) {
    // Fused, so that every machine rounds alike and scores can be compared.
    const double penalty =
        std::fma(walkCount, kStepPenalty, std::fma(playTime, kSecondPenalty, deadCount * kDeathPenalty));
    return std::max(KTUtils::truncateTo<int>(kPerfectScore - penalty), 0);
}
