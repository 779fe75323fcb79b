#pragma once

#include <string>
#include <string_view>

/// The server that delivers the packages, tells the time and keeps the rankings. Every address that the game asks of it
/// is built here. It is the build's own until the host names another.
namespace ServerAddress {

/// Takes an https address, or an http address of this machine; a path may follow the host. Anything else is refused
/// and changes nothing.
[[nodiscard]] bool set(std::string baseUrl);

/// The address of a path that starts with a slash: `url("/api/nst")`.
std::string url(std::string_view path);

} // namespace ServerAddress
