/*
 * Reads an <animation> element into tracks of keys and a list of events, and later writes a
 * track's value at some frame to a node. Reading goes down from the animation to its tracks, to
 * the keys of each attribute, and to the single key. The checks made on the way, at least one key
 * per track and strictly rising frames, are what Track::write relies on when it picks two
 * neighbouring keys and divides by their distance. Code after a call of element.fail counts on it
 * not returning.
 */
#include "Engine/Layout/Animation.h"

#include "Engine/Graph/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using markup::Element;

struct Easing {
    std::string_view name;
    float (*curve)(float);
};

// How far "back" shoots past its goal before it settles. The curve still gives 0 at 0 and 1 at 1,
// but at t = 0.5 it gives 1 + 0.25 * (2.7 * -0.5 + 1.7) = 1.0875.
constexpr float kOvershoot = 1.7F;
// The first entry serves tracks that name no ease, so "linear" has to stay in front. "step" gives
// 0 throughout, which holds a key's value until the next key is reached.
constexpr std::array easings{
    Easing{"linear", [](float t) { return t; }},
    Easing{"in", [](float t) { return t * t; }},
    Easing{"out", [](float t) { return t * (2 - t); }},
    Easing{"both", [](float t) { return t * t * (3 - 2 * t); }},
    Easing{"back", [](float t) { return 1 + (t - 1) * (t - 1) * ((kOvershoot + 1) * (t - 1) + kOvershoot); }},
    Easing{"step", [](float) { return 0.F; }},
};

/// An attribute of a <track>. One that holds pairs keys two properties.
struct TrackAttribute {
    std::string_view name;
    Property property;
    std::optional<Property> second;
};

// An entry with a second property makes readKey take a pair and readTracks add two tracks, so "at"
// ends up as one track for X and one for Y.
constexpr std::array trackAttributes{
    TrackAttribute{"at", Property::X, Property::Y},
    TrackAttribute{"x", Property::X},
    TrackAttribute{"y", Property::Y},
    TrackAttribute{"scale", Property::ScaleX, Property::ScaleY},
    TrackAttribute{"scale-x", Property::ScaleX},
    TrackAttribute{"scale-y", Property::ScaleY},
    TrackAttribute{"rotation", Property::Rotation},
    TrackAttribute{"opacity", Property::Opacity},
    TrackAttribute{"color", Property::Color},
    TrackAttribute{"visible", Property::Visible},
    TrackAttribute{"picture", Property::Picture},
};

Track::Key readKey(const Element& element, const TrackAttribute& attribute, std::string_view text) {
    Track::Key key;
    // A word is "frame:value", or just a value, which then lies at frame 0. Only the first colon
    // divides, so a later one stays in the value.
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        key.frame = element.integer(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    if (attribute.property == Property::Picture) {
        key.picture = text;
    } else if (attribute.property == Property::Visible) {
        key.value[0] = element.flag(text) ? 1 : 0;
    } else if (attribute.property == Property::Color) {
        const Color color = element.color(text);
        key.value = {static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b)};
    } else if (attribute.second) {
        const Vec2 pair = element.pair(text);
        key.value = {pair.x, pair.y};
    } else {
        key.value[0] = element.number(text);
    }
    return key;
}

std::vector<Track::Key> readKeys(const Element& element, const TrackAttribute& attribute, std::string_view text) {
    std::vector<Track::Key> keys;
    for (const std::string_view word : markup::words(text)) {
        keys.push_back(readKey(element, attribute, word));
        // The first key may lie at 0 or later, and each further one at least a frame after its
        // forerunner: after a key at 5, another at 5 is less than 6 and fails. Two keys at one
        // frame would make Track::write divide by zero.
        const int earliest = keys.size() > 1 ? keys[keys.size() - 2].frame + 1 : 0;
        if (keys.back().frame < earliest)
            element.fail("the keys of \"" + std::string(attribute.name) + "\" must ascend");
    }
    if (keys.empty()) element.fail("\"" + std::string(attribute.name) + "\" has no keys");
    return keys;
}

void readTracks(const Element& element, std::vector<Track>& tracks) {
    const std::string* easeName = element.attribute("ease");
    const auto easing = easeName ? std::ranges::find(easings, *easeName, &Easing::name) : easings.begin();
    if (easing == easings.end()) element.fail("unknown ease \"" + *easeName + "\"");

    std::vector<std::string> paths;
    if (const std::string* nodes = element.attribute("node"))
        for (const std::string_view node : markup::words(*nodes)) paths.push_back("//" + std::string(node));
    // Without a "node" the single empty path keeps the loop below running once, for the node that
    // runs the timeline.
    if (paths.empty()) paths.emplace_back();

    for (const auto& [name, text] : element.attributes) {
        if (name == "node" || name == "ease") continue;
        const auto attribute = std::ranges::find(trackAttributes, name, &TrackAttribute::name);
        if (attribute == trackAttributes.end()) element.fail("a track cannot key \"" + name + "\"");
        const auto keys = readKeys(element, *attribute, text);
        for (const std::string& path : paths) {
            // Each named node gets tracks of its own with a copy of the keys, so two nodes and a
            // paired attribute give four tracks.
            tracks.push_back({path, attribute->property, easing->curve, keys});
            if (!attribute->second) continue;
            tracks.push_back({path, *attribute->second, easing->curve, keys});
            // Track::write reads a single number from value[0], so the second track moves its half
            // of the pair there: a key of (3, 7) gives 3 to the first track and 7 to the second.
            for (Track::Key& key : tracks.back().keys) key.value[0] = key.value[1];
        }
    }
}

// Clamps before the cast, because "back" can leave the range: from 0 to 255 it reaches about 277
// halfway, which becomes 255 rather than wrapping round.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

void Track::write(Node& node, float frame) const {
    // The first key after the frame, so a frame that falls exactly on a key starts from that key
    // with progress 0.
    const auto next = std::ranges::upper_bound(keys, frame, {}, [](const Key& key) { return float(key.frame); });
    // Before the first key and after the last, both ends become the same key and its value is
    // held. There must be at least one key, or there is nothing to refer to.
    const Key& from = next == keys.begin() ? *next : next[-1];
    const Key& to = next == keys.end() ? from : *next;
    // With keys at 10 and 30, frame 15 is a quarter of the way; "in" turns that into 0.0625, so
    // values of 0 and 100 give 6.25.
    const float progress = &from == &to ? 0 : ease((frame - float(from.frame)) / float(to.frame - from.frame));
    const auto value = [&](std::size_t i = 0) { return std::lerp(from.value[i], to.value[i], progress); };

    switch (property) {
    case Property::X: return node.setPositionX(value());
    case Property::Y: return node.setPositionY(value());
    case Property::ScaleX: return node.setScaleX(value());
    case Property::ScaleY: return node.setScaleY(value());
    case Property::Rotation: return node.setRotation(value());
    case Property::Opacity: return node.setOpacity(toByte(value()));
    case Property::Color: return node.setColor({toByte(value(0)), toByte(value(1)), toByte(value(2))});
    // Flags and pictures are not blended. They change when the next key is reached, whatever the
    // ease.
    case Property::Visible: return node.setVisible(from.value[0] != 0);
    case Property::Picture:
        // A sprite that already shows the picture is left alone, so writing on successive frames
        // does not set it anew. Other nodes are given it at each write.
        if (const auto* sprite = dynamic_cast<Sprite*>(&node); !sprite || sprite->picture() != from.picture)
            node.setPicture(from.picture);
        return;
    case Property::Count: return;
    }
}

Animation Animation::read(const Element& element, int nextFree) {
    Animation animation{.name = element.required("name"), .first = nextFree};
    for (const Element& child : element.children) {
        if (child.tag == "track") {
            readTracks(child, animation.tracks);
        } else if (child.tag == "event") {
            const std::string* node = child.attribute("node");
            animation.events.push_back(
                {child.integer(child.required("frame")), node ? *node : "", child.required("text")});
        } else {
            child.fail("an animation holds tracks and events, not <" + child.tag + ">");
        }
    }
    // Stable, so events of one frame keep the order in which they are written. The length below
    // also needs the latest event at the back.
    std::ranges::stable_sort(animation.events, {}, &Event::frame);

    // Unless "frames" says otherwise, the animation lasts until its latest key or event. An
    // explicit "frames" wins even when it is shorter.
    int length = animation.events.empty() ? 0 : animation.events.back().frame;
    for (const Track& track : animation.tracks) length = std::max(length, track.keys.back().frame);
    for (const auto& [name, text] : element.attributes) {
        if (name == "frames")
            length = element.integer(text);
        else if (name == "start")
            animation.first = element.integer(text);
        else if (name != "name")
            element.fail("<animation> has no attribute \"" + name + "\"");
    }
    constexpr int kLastFrame = 1'000'000;
    if (length < 0 || animation.first < 0 || animation.first + length > kLastFrame)
        element.fail("the animation's frames are out of range");
    // `last` is the frame at which the length is reached, not one past it: a start at 100 with a
    // latest key at 30 gives 130.
    animation.last = animation.first + length;
    return animation;
}

} // namespace engine
