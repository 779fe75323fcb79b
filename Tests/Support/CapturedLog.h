#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// Keeps the log's lines while it lives, and prints them if the running test has failed by its end.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();

    std::vector<std::string> lines() const;
    /// The error lines alone.
    std::vector<std::string> errors() const;
    /// How many lines hold this text.
    int count(std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    void clear();
    void printIfFailed() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};

} // namespace support
