#include "Hosts/Desktop/LinkFailures.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Services/Device.h"
#include "GameState/StartUpTexts.h"
#include "Hosts/Desktop/MessageBox.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string_view>

namespace desktop {

namespace {

/// Far beyond any link of the game's, and still small enough for the box to show legibly.
constexpr std::size_t kLongestShownAddress = 160;

/// Looks like a hyphen, but never ends a line: a player who types the address would take the break for part of it.
constexpr char32_t kNonBreakingHyphen = U'\u2011';

std::string shownAddress(const std::string& url) {
    auto characters = engine::utf8::decode(url);
    std::ranges::replace(characters, U'-', kNonBreakingHyphen);
    if (characters.size() <= kLongestShownAddress) return engine::utf8::encode(characters);
    return engine::utf8::encode(std::u32string_view(characters).substr(0, kLongestShownAddress)) + "…";
}

/// The links whose box is up: a player who taps such a link again, however often, is not told once more meanwhile.
std::set<std::string>& linksBeingTold() {
    static std::set<std::string> links;
    return links;
}

} // namespace

void reportLinkFailures() {
    engine::device::setUrlFailureHandler([](const std::string& url) {
        engine::logError("Cannot open the link %s", url.c_str());
        if (!linksBeingTold().insert(url).second) return;
        showMessageBox(linkFailureMessage(url), [url] { linksBeingTold().erase(url); });
    });
}

std::string linkFailureMessage(const std::string& url) {
    auto message = startUpText(StartUpText::PageNotOpened);
    // A refused text, such as the name of a missing word, is no address that the player could type.
    if (engine::device::isWebAddress(url))
        message += "\n" + startUpText(StartUpText::TypeTheAddress) + "\n" + shownAddress(url);
    return message;
}

} // namespace desktop
