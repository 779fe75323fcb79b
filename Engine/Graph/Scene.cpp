/*
 * Gives a new scene the director's window size, once, at construction.
 */
#include "Engine/Graph/Scene.h"

#include "Engine/Runtime/Director.h"

namespace engine {

Scene::Scene() {
    Node::setContentSize(director().windowSize());
}

} // namespace engine
