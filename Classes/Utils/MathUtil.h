#pragma once

#include <random>

namespace KTUtils {

class MathUtil {
public:
    /// A new engine, seeded from the system's random device.
    static std::mt19937 getMt();

    /// From 0 to 1; rounding makes 1 itself possible.
    static float getRandom_0_1();
};

} // namespace KTUtils
