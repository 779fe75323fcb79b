#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Services/JavaBridge.h"

namespace Norra2dExt {

inline constexpr auto kActivityClass = "jp/zentho/fennik3/AppActivity";

/// Calls a static method of the app's Java activity. Nothing when the activity lacks it.
std::optional<engine::java::Value> callActivity(std::string method, std::string signature,
                                                std::vector<engine::java::Value> arguments = {});

/// As `callActivity`, for a method that answers with a `Result`.
template <class Result>
std::optional<Result> askActivity(std::string method, std::string signature,
                                  std::vector<engine::java::Value> arguments = {}) {
    const auto answer = callActivity(std::move(method), std::move(signature), std::move(arguments));
    if (const auto* result = answer ? std::get_if<Result>(&*answer) : nullptr) return *result;
    return std::nullopt;
}

/// The JNI signatures that several of the activity's methods share.
inline constexpr auto kTakesNothing = "()V";
inline constexpr auto kTakesText = "(Ljava/lang/String;)V";
inline constexpr auto kTakesTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";

} // namespace Norra2dExt
