#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace backend {

/// Stands in for all the game's servers, on the loopback address: packages, the time and the rankings.
class LocalServer {
public:
    struct Options {
        /// The packer's output. Files are read at each request.
        std::filesystem::path packages;
        std::filesystem::path rankingDatabase;
        /// 0 takes a free one.
        int port = 0;
        /// Seconds since the Unix epoch; empty for the system's clock. Called on the server's threads.
        std::function<std::int64_t()> clock;
        /// Told the path of each request before it is answered, on the server's threads.
        std::function<void(const std::string& path)> onRequest;
        /// Told each line of the server's log, such as a damaged ranking database kept aside, on the server's
        /// threads. Without it the lines go to standard error.
        std::function<void(const std::string& line)> log;
    };

    /// Serves on threads of its own until it is destroyed. Throws if the port cannot be had.
    explicit LocalServer(Options options);
    ~LocalServer();

    /// "http://127.0.0.1:port"
    std::string url() const;

private:
    struct Running;
    std::unique_ptr<Running> running_;
};

/// Where the build puts the packages: "packages" beside the running program.
std::filesystem::path builtPackagesFolder();

} // namespace backend
