/*
 * Runs a LocalServer until SIGINT or SIGTERM arrives: it reads the options, blocks both signals,
 * starts the server, prints its address and waits. Leaving the try block destroys the server,
 * which ends its threads. Wrong usage exits with 2, a failed start with 1.
 */
#include "Backend/LocalServer.h"

#include <charconv>
#include <csignal>
#include <iostream>
#include <optional>

namespace {

constexpr const char* kUsage = R"(usage: fennik-server [--port N] [--packages DIR] [--rankings FILE]

Serves Fennik's packages, time and rankings on the loopback address until it is interrupted.

  --port N         the port (default: a free one)
  --packages DIR   the packer's output (default: "packages" beside this program)
  --rankings FILE  the ranking database (default: rankings.db in the current folder)
)";

std::optional<backend::LocalServer::Options> parseOptions(int argc, char** argv) {
    backend::LocalServer::Options options{.packages = backend::builtPackagesFolder(), .rankingDatabase = "rankings.db"};
    for (int i = 1; i < argc; i += 2) {
        // Arguments come in pairs, so a name at the end lacks its value.
        if (i + 1 == argc) return std::nullopt;
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        if (name == "--packages") {
            options.packages = value;
        } else if (name == "--rankings") {
            options.rankingDatabase = value;
        } else {
            // Sixteen bits make from_chars() refuse 65536 and above. An unknown option also ends
            // up here and is refused by its name.
            std::uint16_t port = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (name != "--port" || error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
            options.port = port;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << kUsage;
        return 0;
    }
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }

    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);
    try {
        const backend::LocalServer server(*options);
        // endl flushes, so a program that reads this through a pipe gets the address at once.
        std::cout << server.url() << std::endl;
        int received = 0;
        // Takes the blocked signal instead of letting it kill the process, so the server's
        // destructor runs.
        sigwait(&endings, &received);
    } catch (const std::exception& error) {
        std::cerr << "fennik-server: " << error.what() << '\n';
        return 1;
    }
}
