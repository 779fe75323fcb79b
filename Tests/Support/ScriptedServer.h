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
    /// Answers 200 with the body, one byte after each gap; it stops when the server goes.
    void trickle(const std::string& path, std::string body, std::chrono::milliseconds gap);
    std::string url(const std::string& path = "") const;
    std::vector<Request> requests() const;
    int count(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    std::map<std::string, std::pair<std::string, std::chrono::milliseconds>> trickles_;
    bool stopping_ = false;
    std::condition_variable stopped_;
    std::vector<Request> requests_;
    std::jthread thread_;
};

/// Runs frames until every HTTP response has been delivered, and one more for what the callbacks have queued.
void finishRequests();

} // namespace support
