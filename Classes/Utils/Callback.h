#pragma once

#include <functional>
#include <utility>

/// Runs a callback unless it is empty. It runs as a copy, so it may replace or empty itself, or
/// destroy the object that holds it.
template <class... Parameters, class... Arguments>
void runCallback(std::function<void(Parameters...)> callback, Arguments&&... arguments) {
    if (callback) callback(std::forward<Arguments>(arguments)...);
}

/// Empties a one-shot callback and then runs it: a successor that it sets is kept.
template <class... Parameters, class... Arguments>
void runCallbackOnce(std::function<void(Parameters...)>& callback, Arguments&&... arguments) {
    runCallback(std::exchange(callback, nullptr), std::forward<Arguments>(arguments)...);
}
