#pragma once

#include "Scene/SceneType.h"

class SceneQuon;

/// Builds and initialises the screen of that type, auto-released. It is the one place that knows all scene classes, so
/// that they need not know one another. A type without a screen is logged and gives null.
SceneQuon* createScene(kSceneType type);
