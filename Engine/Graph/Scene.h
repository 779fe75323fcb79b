#pragma once

#include "Engine/Graph/Node.h"

namespace engine {

/// A node as large as the window, for the director to run. It may also be the child of another scene.
class Scene : public Node {
public:
    Scene();
};

} // namespace engine
