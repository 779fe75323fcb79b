#pragma once

#include <string>

/// Combines every byte with the build's scrambling byte by XOR, which is its own reverse. It keeps
/// casual eyes off the downloaded packages and is no cipher.
std::string scramble(std::string bytes);
