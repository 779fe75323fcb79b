/*
 * Walks the node tree of the running scene and collects the visible texts and what is wrong with
 * them. One Inspection does the whole walk in its constructor, so its lists are complete as soon
 * as it exists. Its flag adds the checks of size and place, which make sense only when nothing
 * moves any more.
 */
#include "Support/Legibility.h"

#include "Engine/Graph/Scene.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Text.h"

#include <algorithm>

namespace support {
namespace {

using namespace engine;

constexpr float kSmallestFont = 22;
constexpr float kSmallestButton = 80;
// Allows for rounding: a right edge at 640.4 passes, one at 640.6 leaves the screen.
constexpr float kTolerance = 0.5F;
/// The screen above the bottom strip.
constexpr Rect kFreeArea{0, 100, 640, 1036};

/// Where the letters are, which in a roomy box is less than the node.
Rect inkBounds(Text& label) {
    // The spare room is split by alignment. World y runs upwards while the vertical share counts
    // from the top, hence 1 - share: in a box 100 high with ink 40 high, a share of 0 puts the
    // ink's lower edge at 60.
    const Size box = label.contentSize();
    const Size ink = label.layout().size;
    const Vec2 corner{(box.width - ink.width) * shareBefore(label.style().horizontal),
                      (box.height - ink.height) * (1 - shareBefore(label.style().vertical))};
    // Converting both corners brings the node's scale into the size as well.
    const Vec2 from = label.toWorld(corner);
    const Vec2 to = label.toWorld(corner + Vec2{ink.width, ink.height});
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

class Inspection {
public:
    explicit Inspection(bool isAtRest) : isAtRest_(isAtRest) { visit(*director().runningScene(), false); }

    std::vector<std::string> faults;
    std::vector<std::string> texts;

private:
    void visit(Node& node, bool scrolls) {
        // Returning here skips the children too, since a hidden parent hides them.
        if (!node.isVisible() || node.opacity() == 0 || node.scaleX() == 0) return;
        if (auto* label = dynamic_cast<Text*>(&node); label && !label->text().empty()) inspect(*label, scrolls);
        if (auto* button = dynamic_cast<Button*>(&node); button && isAtRest_ && !scrolls) inspect(*button);
        // Once below a ListView, all deeper nodes count as scrolling. They may lie above or below
        // the screen until scrolled to, so only their left and right edges are checked.
        for (const auto& child : node.children()) visit(*child, scrolls || dynamic_cast<ListView*>(&node));
    }

    void inspect(Text& label, bool scrolls) {
        texts.push_back(label.text());
        const std::string what = label.name() + " \"" + label.text() + '"';
        if (label.text().find("is none!") != std::string::npos) faults.push_back(what + " lacks a word");
        if (!label.fits()) faults.push_back(what + " does not fit its box");
        if (label.layout().cutsAWord || label.layout().splitsAWord) faults.push_back(what + " breaks inside a word");
        // The checks above hold in mid-animation; size and place do not.
        if (!isAtRest_) return;
        if (label.layout().font.size < kSmallestFont) faults.push_back(what + " is too small to read");
        inspectPlace(what, inkBounds(label), scrolls);
    }

    void inspect(const Button& button) {
        const Size size = button.contentSize();
        // The shorter side decides: 200 by 79 is too small, 80 by 80 is not.
        if (std::min(size.width, size.height) < kSmallestButton)
            faults.push_back(button.name() + " is too small to tap");
        // A button at least 1036 high is taken for one that fills the screen, which has to reach
        // under the strip.
        const bool coversTheScreen = button.worldBounds().height >= kFreeArea.height;
        if (!coversTheScreen) inspectPlace(button.name(), button.worldBounds(), false);
    }

    void inspectPlace(const std::string& what, const Rect& place, bool scrolls) {
        if (place.x < kFreeArea.x - kTolerance || place.right() > kFreeArea.right() + kTolerance ||
            (!scrolls && place.top() > kFreeArea.top() + kTolerance))
            faults.push_back(what + " leaves the screen");
        if (!scrolls && place.y < kFreeArea.y - kTolerance) faults.push_back(what + " reaches under the bottom strip");
    }

    bool isAtRest_;
};

} // namespace

std::vector<std::string> textFaults() {
    return Inspection(false).faults;
}

std::vector<std::string> screenFaults() {
    return Inspection(true).faults;
}

std::vector<std::string> shownTexts() {
    // Texts are gathered with either flag; false spares the checks of place.
    return Inspection(false).texts;
}

} // namespace support
