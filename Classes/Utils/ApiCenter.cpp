/*
 * Turns the game's calls into HTTP requests and hands them to the engine's client. Each `getData`
 * and `postData` ends in `send`, which sets the time-out, shows the request to the dump hook and
 * passes it on. The time-out is kept by the shared client and not by the request, so it outlasts
 * the call that set it.
 */
#include "Utils/ApiCenter.h"

namespace {

ApiCenter::Request makeRequest(const std::string& url, ApiCenter::Callback callback) {
    auto request = engine::make<engine::HttpRequest>();
    request->url = url;
    request->callback = std::move(callback);
    return request;
}

ApiCenter::Headers headersFor(ApiCenter::ContentType type) {
    switch (type) {
    case ApiCenter::ContentType::Form: return {"Content-Type: application/x-www-form-urlencoded"};
    case ApiCenter::ContentType::Json: return {"Content-Type: application/json"};
    }
    // Reached only by a number cast to the enumeration that is none of its values; the body then
    // goes out without a content type.
    return {};
}

} // namespace

ApiCenter ApiCenter::m_mySingleton;

ApiCenter* ApiCenter::getInstance() {
    return &m_mySingleton;
}

ApiCenter::Request ApiCenter::getData(const std::string& url, Callback callback, int timeout, bool autoRelease) {
    return getData(url, Headers(), std::move(callback), timeout, autoRelease);
}

ApiCenter::Request ApiCenter::getData(const std::string& url, const Headers& headers, Callback callback, int timeout,
                                      bool autoRelease) {
    auto request = makeRequest(url, std::move(callback));
    request->headers = headers;
    return send(request, timeout, autoRelease);
}

ApiCenter::Request ApiCenter::getData(const char* url, Callback callback, const Headers& headers, int timeout,
                                      bool autoRelease) {
    // Headers before callback selects the overload that takes a `std::string`, so this one does
    // not call itself.
    return getData(url, headers, std::move(callback), timeout, autoRelease);
}

ApiCenter::Request ApiCenter::postData(ContentType type, const std::string& url, const std::string& body,
                                       Callback callback, int timeout, bool autoRelease) {
    auto request = makeRequest(url, std::move(callback));
    request->method = engine::HttpRequest::Method::Post;
    if (!body.empty()) {
        request->headers = headersFor(type);
        request->body = body;
    }
    return send(request, timeout, autoRelease);
}

ApiCenter::Request ApiCenter::send(Request request, int timeout, bool autoRelease) {
    auto& client = engine::HttpClient::getInstance();
    // At 0 or below, the value that an earlier request set stays in force.
    if (timeout > 0) client.setConnectTimeout(timeout);
    dunmpHttpRequest(*request);
    client.send(request);
    return autoRelease ? Request() : request;
}
