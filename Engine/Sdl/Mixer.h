#pragma once

#include "Engine/Services/Audio.h"

#include <memory>

namespace engine {

/// The system's default sound device; null when there is none. What the sound libraries print meanwhile goes into the
/// log; call it while no other thread prints.
std::unique_ptr<SoundDevice> openSoundDevice();

} // namespace engine
