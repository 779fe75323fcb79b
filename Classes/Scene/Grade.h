#pragma once

#include <string>

namespace engine {
class Node;
}

/// Grades a score by the parameters "s_line" to "c_line", shows that grade's mark among the children "rank_s" to
/// "rank_d" of `marks`, and answers its letter, "S" to "D". A score on a line has the grade of that line.
std::string showGrade(const engine::Node* marks, int score);
