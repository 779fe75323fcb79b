#pragma once

/// The score of a cleared story: 999999, less a penalty for each death, second and step, and never below 0.
int clearScore(int deadCount, float playTime, int walkCount);
