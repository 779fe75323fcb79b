/*
 * Takes over the engine's log sink for as long as the object lives and stores what arrives. An
 * error line lands in both lists. The sink and the readers share one mutex, and the readers hand
 * out copies made under it, so a caller can go through them while new lines come in.
 */
#include "Support/CapturedLog.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace support {

CapturedLog::CapturedLog() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view line) {
        const std::scoped_lock lock(mutex_);
        lines_.emplace_back(line);
        if (level == engine::LogLevel::Error) errors_.emplace_back(line);
    });
}

CapturedLog::~CapturedLog() {
    // The sink holds a pointer to this object, so it is taken off before the members go.
    engine::setLogSink(nullptr);
    printIfFailed();
}

void CapturedLog::printIfFailed() const {
    if (!testing::Test::HasFailure()) return;
    const std::scoped_lock lock(mutex_);
    constexpr std::size_t kLinesShown = 25;
    for (auto i = lines_.size() - std::min(lines_.size(), kLinesShown); i < lines_.size(); ++i)
        std::printf("log: %.200s\n", lines_[i].c_str());
}

std::vector<std::string> CapturedLog::lines() const {
    const std::scoped_lock lock(mutex_);
    return lines_;
}

std::vector<std::string> CapturedLog::errors() const {
    const std::scoped_lock lock(mutex_);
    return errors_;
}

int CapturedLog::count(std::string_view text) const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(
        std::ranges::count_if(lines_, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void CapturedLog::clear() {
    const std::scoped_lock lock(mutex_);
    lines_.clear();
    errors_.clear();
}

} // namespace support
