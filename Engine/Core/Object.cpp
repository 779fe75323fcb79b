#include "Engine/Core/Object.h"

#include "Engine/Core/Immortal.h"

#include <vector>

namespace engine {
namespace {

std::vector<Ref<Object>>& pool() {
    static Immortal<std::vector<Ref<Object>>> objects;
    return *objects;
}

} // namespace

Object::~Object() {
    if (alive_) *alive_ = false;
}

void Object::autorelease() {
    pool().emplace_back(this);
}

void Object::release() {
    if (--references_ > 0) return;
    if (alive_) *alive_ = false;
    // A destructor may take a passing reference to its own object, which must not destroy it a second time.
    references_ = 1;
    const std::unique_ptr<Object> last(this);
}

const std::shared_ptr<bool>& Object::lifeSign() {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

void releaseAutoreleased() {
    // Taken out first: destructors may auto-release further objects.
    while (!pool().empty()) std::exchange(pool(), {}).clear();
}

} // namespace engine
