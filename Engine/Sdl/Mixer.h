#pragma once

#include "Engine/Services/Audio.h"

#include <memory>

namespace engine {

/// The system's default sound device; null when there is none.
std::unique_ptr<SoundDevice> openSoundDevice();

} // namespace engine
