/*
 * Holds the installed far end and passes calls to it.
 */
#include "Engine/Services/JavaBridge.h"

namespace engine::java {
namespace {

std::shared_ptr<FarEnd> installed;

} // namespace

void install(std::shared_ptr<FarEnd> farEnd) {
    installed = std::move(farEnd);
}

std::optional<Value> callStatic(const Call& call) {
    // The copy keeps the far end alive even if install() replaces it during the call.
    const auto farEnd = installed;
    return farEnd ? farEnd->callStatic(call) : std::nullopt;
}

} // namespace engine::java
