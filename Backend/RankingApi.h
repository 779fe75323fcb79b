#pragma once

#include "Backend/Rankings.h"

#include <functional>
#include <map>
#include <mutex>

namespace backend {

struct Reply {
    int status = 0;
    std::string json;
};

/// The ranking protocol, apart from HTTP. A request that is malformed or refused changes nothing. Thread-safe.
class RankingApi {
public:
    using Parameters = std::multimap<std::string, std::string>;

    /// Told the lines worth keeping; on the server's threads.
    using Log = std::function<void(const std::string& line)>;

    /// The file is opened by the first request. A damaged one is kept beside, under the first free name
    /// "rankings.db.unreadable-N" with its journal, and a fresh one takes its place; the log says so.
    RankingApi(std::filesystem::path databaseFile, Log log) : file_(std::move(databaseFile)), log_(std::move(log)) {}

    /// `operation` is the last piece of the path, such as "send-score".
    Reply answer(std::string_view method, std::string_view operation, const Parameters& parameters);

private:
    /// Answers whether a fresh file may be tried.
    bool keepAside(const Rankings::Damaged& damage);

    std::filesystem::path file_;
    Log log_;
    std::mutex mutex_;
    std::optional<Rankings> rankings_;
};

} // namespace backend
