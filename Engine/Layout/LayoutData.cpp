/*
 * Turns a layout file into shared, read-only data and finds animations in it by name or by frame.
 * get() resolves the name, looks in a cache keyed by full path and calls parse() on a miss.
 * parse() splits the expanded markup into a node tree and a list of animations. Markup errors end
 * in get(), as a log line and a null result.
 */
#include "Engine/Layout/LayoutData.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

LayoutData parse(std::string_view file, const std::string& path) {
    LayoutData data{.file = std::string(file), .root = markup::read(path)};
    // The first frame after the furthest end so far: once an animation ends at 30, the next is
    // read with 31. A replaced animation does not give its frames back.
    int nextFree = 0;
    for (const markup::Element& element : data.root.children) {
        if (element.tag != "animation") continue;
        Animation animation = Animation::read(element, nextFree);
        nextFree = std::max(nextFree, animation.last + 1);
        // A later definition replaces an earlier one of the same name, so animationNamed() has at
        // most one match.
        std::erase_if(data.animations, [&](const Animation& earlier) { return earlier.name == animation.name; });
        data.animations.push_back(std::move(animation));
    }
    std::erase_if(data.root.children, [](const markup::Element& element) { return element.tag == "animation"; });
    return data;
}

} // namespace

std::shared_ptr<const LayoutData> LayoutData::get(std::string_view file) {
    static Immortal<std::unordered_map<std::string, std::shared_ptr<const LayoutData>>> cache;
    const std::string path = markup::resolve(file);
    if (path.empty()) {
        logError("missing layout: %s", std::string(file).c_str());
        return nullptr;
    }
    // Stays null after a failed parse, so the next request reads the file again and logs again.
    auto& data = (*cache)[path];
    try {
        if (!data) data = std::make_shared<LayoutData>(parse(file, path));
    } catch (const markup::MarkupError& error) {
        // The fault may lie in a nested layout or a shared style, which the error names; the file asked for is named
        // too, since that is where the bad value was passed.
        logError("bad layout %s: %s", std::string(file).c_str(), error.what());
    }
    return data;
}

const Animation* LayoutData::animationNamed(std::string_view name) const {
    const auto found = std::ranges::find(animations, name, &Animation::name);
    return found == animations.end() ? nullptr : &*found;
}

// Both ends belong to an animation. Where two overlap, the one earlier in the list is found.
const Animation* LayoutData::animationAt(int frame) const {
    const auto found = std::ranges::find_if(animations, [frame](const Animation& animation) {
        return frame >= animation.first && frame <= animation.last;
    });
    return found == animations.end() ? nullptr : &*found;
}

} // namespace engine
