#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"

namespace engine {

struct HttpResponse {
    /// The whole answer arrived, whatever its status.
    bool answered = false;
    /// The whole answer arrived, with a status of 200 to 299.
    bool succeeded = false;
    /// 0 when no server answered.
    int status = 0;
    std::string body;
    /// Why it failed. Never holds the address, which may carry a token.
    std::string error;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpRequest : public Object {
public:
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    /// Whole lines: "Name: value". A body gets no content type but the one named here.
    std::vector<std::string> headers;
    std::string body;
    /// Read when the response is delivered, so emptying it cancels the delivery.
    HttpCallback callback;
};

/// Performs http and https requests on a worker thread, one after the other, and delivers each response through the
/// game-thread queue. Certificates are checked, and time and size are limited: a request ends within half a minute,
/// and about one connection time-out after its server falls silent or starts to trickle. Quitting abandons what is
/// under way.
class HttpClient {
public:
    static constexpr std::size_t kDefaultSizeLimit = std::size_t{64} << 20;
    /// Also the time that a server may stay silent or trickle before its request fails, so that a caller's fallback
    /// takes over well within the transfer limit.
    static constexpr int kDefaultConnectTimeout = 10;

    static HttpClient& getInstance();

    /// Holds the request until its response has been delivered, which is never inside this call.
    void send(Ref<HttpRequest> request);
    /// Whether every response has been delivered.
    bool isIdle() const { return pending_.empty(); }

    /// Blocks until every response is on the game-thread queue. It keeps a stepped clock from outrunning the network.
    void waitForTransfers() const;

    /// How long, in seconds, all later requests may take to connect, or go on receiving less than the slowest rate that
    /// still brings every download in within its transfer limit.
    void setConnectTimeout(int seconds) { connectTimeout_ = seconds; }
    int connectTimeout() const { return connectTimeout_; }
    /// A longer body fails its request.
    void setSizeLimit(std::size_t bytes) { sizeLimit_ = bytes; }

private:
    void deliver(const HttpResponse& response);

    std::list<Ref<HttpRequest>> pending_;
    std::atomic<int> transfers_ = 0; ///< Those that the worker has yet to finish.
    int connectTimeout_ = kDefaultConnectTimeout;
    std::size_t sizeLimit_ = kDefaultSizeLimit;
};

/// Whether an http or https address names this machine.
bool isLoopbackUrl(const std::string& url);

} // namespace engine
