#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace support {

/// An HTTP server on loopback that answers what the test tells it to, and 404 to all else.
class ScriptedServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> headers;
        std::string body;
    };

    ScriptedServer();
    ~ScriptedServer();

    void answer(const std::string& path, std::string body, int status = 200);
    /// Answers 200 with the body, a piece of `piece` bytes after each gap; it stops when the server goes.
    void trickle(const std::string& path, std::string body, std::chrono::milliseconds gap, std::size_t piece = 1);
    std::string url(const std::string& path = "") const;
    std::vector<Request> requests() const;
    int count(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    struct Trickle {
        std::string body;
        std::chrono::milliseconds gap;
        std::size_t piece;
    };
    std::map<std::string, Trickle> trickles_;
    bool stopping_ = false;
    std::condition_variable stopped_;
    std::vector<Request> requests_;
    std::jthread thread_;
};

/// A server that takes connections and never says a word: the kernel takes them in for a socket that listens.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    const std::string& url() const { return url_; }
    /// Waits until a request has connected, and keeps its connection open.
    void waitForCaller();

private:
    int listener_;
    std::vector<int> callers_;
    std::string url_;
};

/// Runs frames until every HTTP response has been delivered, and one more for what the callbacks have queued.
void finishRequests();

} // namespace support
