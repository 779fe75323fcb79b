/*
 * Finds the grade of a score by walking a table from best to worst, each grade taking the span
 * between its own line and the one above it.
 */
#include "Scene/Grade.h"

#include <array>
#include <limits>

#include "GameState/GameManager.h"
#include "Ui/Ui.h"

namespace {

struct Grade {
    const char* letter;
    const char* mark;
    const char* line; ///< The parameter with its lowest score; the last grade has none.
};

constexpr std::array kGrades{
    Grade{"S", "rank_s", "s_line"}, Grade{"A", "rank_a", "a_line"}, Grade{"B", "rank_b", "b_line"},
    Grade{"C", "rank_c", "c_line"}, Grade{"D", "rank_d", nullptr},
};

constexpr float kNoLimit = std::numeric_limits<float>::infinity();

} // namespace

std::string showGrade(const engine::Node* marks, int score) {
    const auto points = static_cast<float>(score);
    std::string letter = kGrades.front().letter;
    float upperLine = kNoLimit;
    for (const Grade& grade : kGrades) {
        // With lines at 90 and 70, a score of 80 misses the first span and lands in the second.
        // The lines must fall from S to C, or spans could overlap and show two marks.
        const float lowerLine = grade.line ? GameManager::getInstance()->getParam(grade.line) : -kNoLimit;
        const bool isEarned = points >= lowerLine && points < upperLine;
        ui::setVisible(marks, grade.mark, isEarned);
        if (isEarned) letter = grade.letter;
        upperLine = lowerLine;
    }
    return letter;
}
