/*
 * Draws random numbers from freshly seeded engines, so calls share no state.
 */
#include "Utils/MathUtil.h"

#include <cstdint>

namespace KTUtils {

std::mt19937 MathUtil::getMt() {
    return std::mt19937(std::random_device("/dev/urandom")());
}

float MathUtil::getRandom_0_1() {
    auto generator = getMt();
    const std::uint64_t low = generator();
    const std::uint64_t high = generator();
    // Scales the 64 joined bits by 2^-64.
    return static_cast<float>(static_cast<double>(high << 32 | low) * 0x1p-64);
}

} // namespace KTUtils
