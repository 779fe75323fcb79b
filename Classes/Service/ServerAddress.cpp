/*
 * Keeps one base address for the process and joins paths to it; set() stores it without trailing
 * slashes, and url() puts the build's address through the same check while none is stored.
 */
#include "Service/ServerAddress.h"

#include "Engine/Core/Log.h"
#include "Engine/Services/Device.h"
#include "Engine/Services/Http.h"
#include "Settings.h"

namespace ServerAddress {
namespace {

std::string base;

} // namespace

bool set(std::string baseUrl) {
    while (baseUrl.ends_with('/')) baseUrl.pop_back();
    // A query or fragment would swallow the path that url() appends.
    if (!engine::device::isWebAddress(baseUrl) || baseUrl.find_first_of("?#") != std::string::npos) return false;
    if (!baseUrl.starts_with("https://") && !engine::isLoopbackUrl(baseUrl)) return false;

    base = std::move(baseUrl);
    return true;
}

std::string url(std::string_view path) {
    if (base.empty() && !set(std::string(settings::kServerUrl))) {
        engine::logError("The build's server address is neither https nor on this machine");
    }
    return base + std::string(path);
}

} // namespace ServerAddress
