/*
 * Answers the game's HTTP requests from one handler on a small thread pool: ranking calls go to
 * RankingApi, the time is sent enciphered, and packages are read from disk. The constructor binds
 * the port, starts the listening thread and returns once it runs; the destructor stops and joins
 * it. The options, the rankings and the HTTP server live together in Running, which outlasts that
 * thread.
 */
#include "Backend/LocalServer.h"

#include "Backend/Packages.h"
#include "Backend/RankingApi.h"
#include "Utils/Codec/CryptoQuon.h"

#include <httplib.h>

#include <cstdio>
#include <ctime>
#include <thread>

namespace backend {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::string_view kRankingPath = "/api/ranking/";
constexpr std::size_t kLargestRequest = 8192;
constexpr std::size_t kThreads = 4;
constexpr int kNotFound = 404;

/// The package that a path names. Only these paths ever reach the file system.
std::optional<std::string_view> packageAt(const std::string& path) {
    // Both folders serve the same file: /prd/game.json.encrypted.zip and
    // /json/fennik3/prd/game.json.encrypted.zip each give the game package.
    for (const std::string_view package : kMasterPackages)
        for (const char* folder : {"/prd/", "/json/fennik3/prd/"})
            if (path == folder + packageFileName(package)) return package;
    if (path == "/zelvo/prd/" + packageFileName(kPromotionPackage)) return kPromotionPackage;
    return std::nullopt;
}

} // namespace

struct LocalServer::Running {
    // The members are initialised in the order they are declared, so options must stay above
    // rankings, which is built from it.
    explicit Running(Options given) : options(std::move(given)), rankings(options.rankingDatabase, logOf(options)) {}

    static RankingApi::Log logOf(const Options& options) {
        if (options.log) return options.log;
        return [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    }

    void answer(const httplib::Request& request, httplib::Response& response) {
        if (options.onRequest) options.onRequest(request.path);
        if (request.path.starts_with(kRankingPath)) {
            const Reply reply =
                rankings.answer(request.method, request.path.substr(kRankingPath.size()), request.params);
            response.status = reply.status;
            response.set_content(reply.json, "application/json");
        } else if (request.method == "GET" && request.path == "/api/nst") {
            const std::string now = std::to_string(options.clock ? options.clock() : std::time(nullptr));
            response.set_content(R"({"mn":0,"st":")" + CryptoQuon::encryptForBackend(now) + "\"}", "application/json");
        } else if (const auto bytes = request.method == "GET" ? readPackage(request.path) : std::nullopt) {
            response.set_content(*bytes, "application/zip");
        } else {
            response.status = kNotFound;
        }
    }

    // Empty both for a path that names no package and for a package whose file cannot be opened;
    // answer() turns either into a 404.
    std::optional<std::string> readPackage(const std::string& path) const {
        const auto package = packageAt(path);
        return package ? readFile(options.packages / packageFileName(*package)) : std::nullopt;
    }

    Options options;
    RankingApi rankings;
    httplib::Server http;
    std::thread thread;
};

LocalServer::LocalServer(Options options) : running_(std::make_unique<Running>(std::move(options))) {
    httplib::Server& http = running_->http;
    // The captured pointer stays good because a LocalServer can be neither copied nor moved: it
    // holds a unique_ptr and declares its own destructor.
    const auto handler = [this](const auto& request, auto& response) { running_->answer(request, response); };
    http.Get(".*", handler).Post(".*", handler);
    // A kept connection would cost a delayed acknowledgement at each request, and its time-out at exit.
    http.set_tcp_nodelay(true).set_keep_alive_max_count(1).set_keep_alive_timeout(1);
    http.set_payload_max_length(kLargestRequest);
    // The library's default would share a port that is taken with its owner.
    http.set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // httplib deletes the queue itself, so it is given a released pointer. Requests run side by
    // side on these threads.
    http.new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kThreads).release(); };

    // A reference, so that the port picked for 0 is written back to the options, where url() reads
    // it.
    int& port = running_->options.port;
    if (port == 0 ? (port = http.bind_to_any_port(kLoopback)) < 0 : !http.bind_to_port(kLoopback, port))
        throw std::runtime_error("cannot listen on the loopback address");
    running_->thread = std::thread([&http] { http.listen_after_bind(); });
    // Until it runs, a stop would be lost.
    while (!http.is_running()) std::this_thread::yield();
}

LocalServer::~LocalServer() {
    running_->http.stop();
    running_->thread.join();
}

std::string LocalServer::url() const {
    return std::string("http://") + kLoopback + ':' + std::to_string(running_->options.port);
}

std::filesystem::path builtPackagesFolder() {
    std::error_code ignored;
    // If the link cannot be read, its path is empty and the result is the relative "packages".
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "packages";
}

} // namespace backend
