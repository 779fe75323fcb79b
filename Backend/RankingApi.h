#pragma once

#include "Backend/Rankings.h"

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

    /// The file is opened by the first request, so a damaged one fails the rankings and nothing else.
    explicit RankingApi(std::filesystem::path databaseFile) : file_(std::move(databaseFile)) {}

    /// `operation` is the last piece of the path, such as "send-score".
    Reply answer(std::string_view method, std::string_view operation, const Parameters& parameters);

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    std::optional<Rankings> rankings_;
};

} // namespace backend
