#pragma once

#include <string>
#include <vector>

#include "Engine/Services/Http.h"

/// Builds and sends all of the game's HTTP requests. It never looks at a response; callbacks run on the game thread.
///
/// A `timeout` above 0 becomes the connection time-out, in seconds, of this request and of all later ones. With
/// `autoRelease` the answer is null; without, it is the request, whose callback the caller may empty to cancel it.
class ApiCenter {
public:
    enum class ContentType { Form, Json };
    using Callback = engine::HttpCallback;
    using Headers = std::vector<std::string>;
    using Request = engine::Ref<engine::HttpRequest>;

    static ApiCenter* getInstance();

    Request getData(const std::string& url, Callback callback, int timeout = 0, bool autoRelease = true);
    Request getData(const std::string& url, const Headers& headers, Callback callback, int timeout = 0,
                    bool autoRelease = true);
    Request getData(const char* url, Callback callback, const Headers& headers, int timeout = 0,
                    bool autoRelease = true);

    /// An empty body is sent without a content type.
    Request postData(ContentType type, const std::string& url, const std::string& body, Callback callback,
                     int timeout = 0, bool autoRelease = true);

    /// Every request and every checked response passes these: a place for a breakpoint. They log nothing, since both
    /// may carry tokens.
    void dunmpHttpRequest(const engine::HttpRequest&) {}
    void dumpHttpResponse(const engine::HttpResponse&) {}

private:
    Request send(Request request, int timeout, bool autoRelease);

    static ApiCenter m_mySingleton;
};
