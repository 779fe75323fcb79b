/*
 * Gives HTTP tests two servers on loopback: one plays prepared answers and records each request,
 * the other lets clients connect and sends nothing. httplib runs the handler on its own threads,
 * so answers, records and the stop flag are guarded by one mutex. `finishRequests` runs the engine
 * until its client is idle, after which a test can judge the outcome.
 */
#include "Support/ScriptedServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>

#include "Engine/Runtime/Director.h"
#include "Engine/Services/Http.h"

namespace support {

ScriptedServer::ScriptedServer() : server_(std::make_unique<httplib::Server>()) {
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex_);
        requests_.push_back(
            {request.method, request.path, {request.headers.begin(), request.headers.end()}, request.body});
        response.status = 404;
        // A path with both kinds of answer gets the plain one.
        if (const auto found = answers_.find(request.path); found != answers_.end()) {
            std::tie(response.status, response.body) = found->second;
        } else if (const auto slow = trickles_.find(request.path); slow != trickles_.end()) {
            response.status = 200;
            response.set_content_provider(
                slow->second.body.size(), "application/octet-stream",
                [this, trickle = slow->second](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // The wait gives up the mutex while it sleeps, and the lock ends before the
                    // write, so other requests go on. With a gap of 50 ms and pieces of one byte,
                    // four bytes take about 200 ms.
                    if (std::unique_lock lock(mutex_);
                        stopped_.wait_for(lock, trickle.gap, [this] { return stopping_; }))
                        return false;
                    return sink.write(&trickle.body[offset], std::min(length, trickle.piece));
                });
        }
    };
    // One request per connection, and small pieces leave at once instead of being gathered.
    server_->Get(".*", serve).Post(".*", serve).set_keep_alive_max_count(1).set_tcp_nodelay(true);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::jthread([this] { server_->listen_after_bind(); });
    // A server that has not begun to run cannot be stopped.
    while (!server_->is_running()) std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex and announced before the stop, so that a trickle cannot miss it and
        // sleep out its gap. The thread is the last member, so it is joined before the others are
        // destroyed.
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
}

void ScriptedServer::answer(const std::string& path, std::string body, int status) {
    const std::lock_guard lock(mutex_);
    answers_[path] = {status, std::move(body)};
}

void ScriptedServer::trickle(const std::string& path, std::string body, std::chrono::milliseconds gap,
                             std::size_t piece) {
    const std::lock_guard lock(mutex_);
    trickles_[path] = {std::move(body), gap, piece};
}

std::string ScriptedServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ScriptedServer::Request> ScriptedServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

int ScriptedServer::count(const std::string& path) const {
    return static_cast<int>(std::ranges::count(requests(), path, &Request::path));
}

SilentServer::SilentServer() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // Port 0 lets the kernel choose, and getsockname fetches its choice. On failure the socket is
    // closed here, as no destructor runs after a constructor throws.
    if (bind(listener_, generic, size) || listen(listener_, SOMAXCONN) || getsockname(listener_, generic, &size)) {
        close(listener_);
        throw std::runtime_error("no port for a silent server");
    }
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

SilentServer::~SilentServer() {
    for (const int caller : callers_) close(caller);
    close(listener_);
}

void SilentServer::waitForCaller() {
    callers_.push_back(accept(listener_, nullptr, nullptr));
}

void finishRequests() {
    // Asked again after each frame, because a callback may start another request.
    while (!engine::HttpClient::getInstance().isIdle()) {
        engine::HttpClient::getInstance().waitForTransfers();
        engine::director().runFrame();
    }
    engine::director().runFrame();
}

} // namespace support
