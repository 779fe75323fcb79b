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
/// game-thread queue. Certificates are checked, and time and size are limited: a request fails when it cannot
/// connect within the connection time-out, or when it stalls, receiving less than 1 KB/s for the whole stall time.
/// A transfer that keeps moving is never cut for its length, only for its size. Quitting abandons what is under way.
class HttpClient {
public:
    static constexpr std::size_t kDefaultSizeLimit = std::size_t{64} << 20;
    static constexpr int kDefaultConnectTimeout = 10;
    /// Long enough for a mobile line's pause, short enough that a caller's fallback takes over within half a minute.
    static constexpr int kDefaultStallTime = 10;

    static HttpClient& getInstance();

    /// Holds the request until its response has been delivered, which is never inside this call.
    void send(Ref<HttpRequest> request);
    /// Whether every response has been delivered.
    bool isIdle() const { return pending_.empty(); }

    /// Blocks until every response is on the game-thread queue. It keeps a stepped clock from outrunning the network.
    void waitForTransfers() const;

    /// How long, in seconds, all later requests may take to connect. It leaves the stall time as it is.
    void setConnectTimeout(int seconds) { connectTimeout_ = seconds; }
    int connectTimeout() const { return connectTimeout_; }
    /// How long, in seconds, all later requests may go on receiving less than 1 KB/s.
    void setStallTime(int seconds) { stallTime_ = seconds; }
    /// A longer body fails its request.
    void setSizeLimit(std::size_t bytes) { sizeLimit_ = bytes; }

private:
    void deliver(const HttpResponse& response);

    std::list<Ref<HttpRequest>> pending_;
    std::atomic<int> transfers_ = 0; ///< Those that the worker has yet to finish.
    int connectTimeout_ = kDefaultConnectTimeout;
    int stallTime_ = kDefaultStallTime;
    std::size_t sizeLimit_ = kDefaultSizeLimit;
};

/// Whether an http or https address names this machine.
bool isLoopbackUrl(const std::string& url);

} // namespace engine
