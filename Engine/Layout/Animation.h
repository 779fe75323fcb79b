#pragma once

#include "Engine/Layout/Markup.h"

#include <array>

namespace engine {

class Node;

enum class Property { X, Y, ScaleX, ScaleY, Rotation, Opacity, Color, Visible, Picture, Count };

/// The keys of one property of one node.
struct Track {
    struct Key {
        int frame = 0;
        std::array<float, 3> value{}; ///< A number, a flag, or the channels of a colour.
        std::string picture;
    };

    /// For Node::find; empty for the node that runs the timeline.
    std::string path;
    Property property = Property::X;
    float (*ease)(float) = nullptr;
    /// At least one, in ascending order.
    std::vector<Key> keys;

    /// Gives the node the property's value at a frame of the animation.
    void write(Node& node, float frame) const;
};

struct Animation {
    struct Event {
        int frame = 0;
        std::string node;
        std::string text;
    };

    std::string name;
    /// On the layout's axis of frames. Keys and events count from `first`.
    int first = 0;
    int last = 0;
    std::vector<Track> tracks;
    std::vector<Event> events;

    /// Reads an <animation>, which begins at `nextFree` unless it names its own start.
    static Animation read(const markup::Element& element, int nextFree);
};

} // namespace engine
