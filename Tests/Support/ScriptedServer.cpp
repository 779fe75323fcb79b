#include "Support/ScriptedServer.h"

#include <httplib.h>

#include "Engine/Runtime/Director.h"
#include "Engine/Services/Http.h"

namespace support {

ScriptedServer::ScriptedServer() : server_(std::make_unique<httplib::Server>()) {
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex_);
        requests_.push_back(
            {request.method, request.path, {request.headers.begin(), request.headers.end()}, request.body});
        response.status = 404;
        if (const auto found = answers_.find(request.path); found != answers_.end()) {
            std::tie(response.status, response.body) = found->second;
        }
    };
    server_->Get(".*", serve).Post(".*", serve).set_keep_alive_max_count(1).set_tcp_nodelay(true);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::jthread([this] { server_->listen_after_bind(); });
    // A server that has not begun to run cannot be stopped.
    while (!server_->is_running()) std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
    server_->stop();
}

void ScriptedServer::answer(const std::string& path, std::string body, int status) {
    const std::lock_guard lock(mutex_);
    answers_[path] = {status, std::move(body)};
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

void finishRequests() {
    while (!engine::HttpClient::getInstance().isIdle()) {
        engine::HttpClient::getInstance().waitForTransfers();
        engine::director().runFrame();
    }
    engine::director().runFrame();
}

} // namespace support
