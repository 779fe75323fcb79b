/*
 * Runs transfers on one worker thread and hands their responses back to the game thread. send()
 * copies what a transfer needs into the worker's queue and keeps the request itself in pending_.
 * The worker drives one transfer at a time through curl and posts a task, in which deliver() gives
 * the response to the request at the front of pending_. Nothing but order pairs the two, so a
 * second worker or a reordered queue would hand responses to the wrong requests.
 */
#include "Engine/Services/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Scheduler.h"

namespace engine {
namespace {

// Slower than this for a whole stall time, a server has stalled or trickles. A slow mobile line of 64 kbit/s carries
// eight times as much, so a transfer that keeps moving never ends for its length, only for its size limit.
constexpr long kSlowestBytesPerSecond = 1024;
constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 1000;

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};
using Easy = std::unique_ptr<CURL, Releaser<curl_easy_cleanup>>;
using Multi = std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>>;
using HeaderList = std::unique_ptr<curl_slist, Releaser<curl_slist_free_all>>;
using Url = std::unique_ptr<CURLU, Releaser<curl_url_cleanup>>;

/// The worker's own copy of a request; the request itself never leaves the game thread.
struct Transfer {
    HttpRequest::Method method;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    // Seconds, as set when the request was sent; later changes of the client's limits do not reach
    // it.
    long connectTimeout;
    long stallTime;
    std::size_t sizeLimit;
    std::function<void(HttpResponse)> onDone;
    std::string received;
};

// CURL_WRITEFUNC_ERROR ends the transfer with a write error. With a limit of 100 and 90 bytes
// received, 10 more fit and 11 are refused whole.
std::size_t receive(char* bytes, std::size_t, std::size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.received.size() + count > transfer.sizeLimit) return CURL_WRITEFUNC_ERROR;
    transfer.received.append(bytes, count);
    return count;
}

HeaderList makeHeaders(const std::vector<std::string>& lines) {
    // Lines without a value take away what the library would add by itself.
    HeaderList list(curl_slist_append(nullptr, "Expect:"));
    // Otherwise curl would label a POST body as a web form. A caller's own content type comes
    // later in the list and is still sent.
    curl_slist_append(list.get(), "Content-Type:");
    for (const auto& line : lines) curl_slist_append(list.get(), line.c_str());
    return list;
}

// Curl keeps plain pointers to the header list, the body and the transfer, so these must outlive
// the handle.
void configure(CURL* easy, Transfer& transfer, curl_slist* headers) {
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A first address may be http, but a redirect to http fails the transfer.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // An asterisk turns proxies off, so that a local server is reached directly even where the
    // environment names a proxy.
    if (isLoopbackUrl(transfer.url)) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");

    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, transfer.connectTimeout);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kSlowestBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, transfer.stallTime);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L); // Giving up does not wait for a name look-up.

    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (transfer.method == HttpRequest::Method::Post) {
        // The explicit size lets a body contain zero bytes; curl would otherwise stop at the
        // first.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
    }
}

class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_.reset(curl_multi_init());
        thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    void add(Transfer transfer) {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(transfer));
        wakeUp_.notify_one();
    }

private:
    void run(std::stop_token stop) {
        // Ends a running curl_multi_poll at once when the worker is destroyed, instead of after up
        // to a second.
        const std::stop_callback interrupt(stop, [this] { curl_multi_wakeup(multi_.get()); });
        while (auto transfer = takeNext(stop)) {
            auto response = perform(*transfer, stop);
            if (stop.stop_requested()) return;
            transfer->onDone(std::move(response));
        }
    }

    std::optional<Transfer> takeNext(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        // With a stop requested and work still queued, this wait succeeds; drive() then gives up
        // after one step and run() returns.
        if (!wakeUp_.wait(lock, stop, [this] { return !queue_.empty(); })) return std::nullopt;
        auto transfer = std::move(queue_.front());
        queue_.pop_front();
        return transfer;
    }

    HttpResponse perform(Transfer& transfer, std::stop_token stop) {
        const auto headers = makeHeaders(transfer.headers);
        const Easy easy(curl_easy_init());
        configure(easy.get(), transfer, headers.get());
        const CURLcode result = drive(easy.get(), stop);
        long status = 0;
        // A transfer that breaks off after its headers keeps their status, so 200 with `answered`
        // false is possible.
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);

        HttpResponse response{.status = static_cast<int>(status)};
        if (result != CURLE_OK) {
            response.error = curl_easy_strerror(result);
            return response;
        }
        response.answered = true;
        response.body = std::move(transfer.received);
        response.succeeded = status >= 200 && status < 300;
        if (!response.succeeded) response.error = formatText("HTTP status %ld", status);
        return response;
    }

    /// Runs a transfer to its end, or until the worker is stopped.
    CURLcode drive(CURL* easy, std::stop_token stop) {
        CURLM* multi = multi_.get();
        curl_multi_add_handle(multi, easy);
        int running = 0;
        while (curl_multi_perform(multi, &running) == CURLM_OK && running > 0 && !stop.stop_requested()) {
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        int unread = 0;
        // The message belongs to the multi handle and must be read before the easy handle is
        // removed. There is none when a stop cut the transfer short.
        const CURLMsg* message = curl_multi_info_read(multi, &unread);
        const CURLcode result = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(multi, easy);
        return result;
    }

    Multi multi_;
    std::mutex mutex_;
    std::condition_variable_any wakeUp_;
    std::deque<Transfer> queue_;
    std::jthread thread_; // Last, so that it has ended before the rest goes.
};

} // namespace

HttpClient& HttpClient::getInstance() {
    static Immortal<HttpClient> instance;
    return *instance;
}

void HttpClient::send(Ref<HttpRequest> request) {
    // Destroyed at exit, which stops its thread before the libraries below it shut down.
    static Worker worker;

    const auto onDone = [this](HttpResponse response) {
        // Post first, then count down: waitForTransfers() may return as soon as the count is 0.
        scheduler().post([this, response = std::move(response)] { deliver(response); });
        --transfers_;
        transfers_.notify_all();
    };
    // Counted before the worker can see the transfer, or a fast one could take the count below
    // zero.
    ++transfers_;
    worker.add({request->method, request->url, request->headers, request->body, connectTimeout_, stallTime_, sizeLimit_,
                onDone});
    pending_.push_back(std::move(request));
}

void HttpClient::waitForTransfers() const {
    while (const int count = transfers_) transfers_.wait(count);
}

void HttpClient::deliver(const HttpResponse& response) {
    // Responses come in the order of their requests.
    const auto request = std::move(pending_.front());
    pending_.pop_front();
    // A copy, so the callback may empty the request's own one while it runs.
    if (const auto callback = request->callback) callback(response);
}

bool isLoopbackUrl(const std::string& url) {
    const Url parsed(curl_url());
    char* part = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK) {
        return false;
    }
    const std::string host = part;
    curl_free(part);

    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

} // namespace engine
