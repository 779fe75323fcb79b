/*
 * Builds a tree of nodes from a layout's markup and starts the animation that is named for it. For
 * an element, `build` finds the maker of its tag, applies the common attributes, refuses those
 * that were not asked for, and then builds the children; a <nest> leads through buildFile back
 * into `build`. A Settings object goes along through these steps and records what was read. A
 * markup error leaves the whole recursion and ends in loadLayout, which logs it and returns null.
 * The translator is shared by all layouts and has to be set before those that use the word table
 * are loaded.
 */
#include "Engine/Layout/Layout.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Graph/Sprite.h"
#include "Engine/Layout/LayoutData.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/CheckBox.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Panel.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"

#include <algorithm>

namespace engine {
namespace {

using markup::Element;

// The file asked for has nesting 0, so files down to nesting 8 are built, and a <nest> inside one
// of those fails. This also ends the recursion of a layout that nests itself.
constexpr int kMaxNesting = 8;

// Empty until setLayoutTranslator fills it, so callers test it before the call.
std::function<std::string(const std::string&)>& translator() {
    static Immortal<std::function<std::string(const std::string&)>> instance;
    return *instance;
}

/// Hands out an element's attributes and remembers which were asked for, so that a misspelt one is noticed.
class Settings {
public:
    Settings(const Element& element, Size parentSize, int nesting)
        : element(element), nesting(nesting), parentSize_(parentSize) {}

    // The readers below go through here, which is what marks an attribute as known. Reading with
    // element.attribute or element.required alone does not mark it. Null when the attribute is
    // absent.
    const std::string* text(std::string_view name) {
        const std::string* value = element.attribute(name);
        if (value) taken_.push_back(value);
        return value;
    }
    std::optional<float> number(std::string_view name) {
        const std::string* value = text(name);
        return value ? std::optional(element.number(*value)) : std::nullopt;
    }
    std::optional<bool> flag(std::string_view name) {
        const std::string* value = text(name);
        return value ? std::optional(element.flag(*value)) : std::nullopt;
    }
    std::optional<Vec2> pair(std::string_view name) {
        const std::string* value = text(name);
        return value ? std::optional(element.pair(*value, parentSize_)) : std::nullopt;
    }
    std::optional<Color> color(std::string_view name) {
        const std::string* value = text(name);
        return value ? std::optional(element.color(*value)) : std::nullopt;
    }
    /// The position of the attribute's value among the choices.
    template <class Enum>
    Enum choice(std::string_view name, std::initializer_list<std::string_view> choices, Enum fallback) {
        const std::string* value = text(name);
        if (!value) return fallback;
        const auto found = std::ranges::find(choices, *value);
        if (found == choices.end()) element.fail("\"" + std::string(name) + "\" cannot be \"" + *value + "\"");
        // The choices must stand in the order of the enumerators, which must count up from 0:
        // "right" is at position 2 and so becomes Alignment::End.
        return static_cast<Enum>(found - choices.begin());
    }
    Skin skin(std::string_view name, bool sliced = true) {
        // Read even where it is not used, so that "slice" counts as known on a skin without
        // slicing or without a file. The skins of one element share this one value.
        const float slice = number("slice").value_or(0);
        const std::string* file = text(name);
        return file ? Skin::fromFile(*file, sliced ? slice : 0) : Skin{};
    }
    Font font() {
        constexpr float kDefaultSize = 28;
        constexpr float kLargestSize = 400;
        return {.size = std::clamp(number("font").value_or(kDefaultSize), 1.F, kLargestSize),
                .bold = flag("bold").value_or(false)};
    }
    /// A word of the word table if the element names one, else the attribute as it is written.
    std::string caption(std::string_view name) {
        const std::string* written = text(name);
        // Both attributes are read before either is chosen, so the unused one is not refused as
        // unknown. Without a translator the word is passed over and the written text serves, or an
        // empty string if there is none.
        const std::string* word = text("word");
        if (word && translator()) return translator()(*word);
        return written ? *written : std::string();
    }

    // To be called once the maker and applyCommon have asked for all they know. Values are
    // compared by address, so two attributes that both hold "10" are still told apart; this needs
    // the element's attributes to stay where they are while the Settings lives.
    void failOnUnknown() const {
        for (const auto& [name, value] : element.attributes)
            if (std::ranges::find(taken_, &value) == taken_.end())
                element.fail("<" + element.tag + "> has no attribute \"" + name + "\"");
    }

    const Element& element;
    const int nesting;

private:
    Size parentSize_;
    std::vector<const std::string*> taken_;
};

// Declared ahead because the recursion runs in a circle: `build` calls makeNested, which calls
// buildFile, which calls `build`.
Node* build(const Element& element, Size parentSize, int nesting);

// The part shared by the widgets. A "fill" colour is applied after "picture" and replaces it as
// the background. The flags are set only when they are written, so the defaults of each widget
// class stand otherwise.
template <class T>
T* makeWidget(Settings& settings) {
    auto* widget = create<T>();
    if (Skin skin = settings.skin("picture"); !skin.isEmpty()) widget->setBackground(std::move(skin));
    if (const std::string* fill = settings.text("fill")) {
        std::uint8_t opacity = kOpaque;
        const Color color = settings.element.color(*fill, &opacity);
        widget->setBackground(Skin::solid(color, opacity));
    }
    if (const auto touch = settings.flag("touch")) widget->setTouchEnabled(*touch);
    if (const auto swallow = settings.flag("swallow")) widget->setSwallowTouches(*swallow);
    if (const auto enabled = settings.flag("enabled")) widget->setEnabled(*enabled);
    if (const auto clip = settings.flag("clip")) widget->setClipping(*clip);
    return widget;
}

template <class T>
T* makeBar(Settings& settings) {
    auto* bar = makeWidget<T>(settings);
    if (Skin fill = settings.skin("fill-picture"); !fill.isEmpty()) bar->setFillSkin(std::move(fill));
    bar->setPercent(settings.number("percent").value_or(0));
    return bar;
}

Node* makeProgressBar(Settings& settings) {
    auto* bar = makeBar<ProgressBar>(settings);
    // A bar with only one picture is all fill.
    if (!settings.element.attribute("fill-picture") && !bar->background().isEmpty()) {
        // The background moves over to the fill. It has to be handed on before the next line
        // empties it. A plain "fill" colour counts as a background here too.
        bar->setFillSkin(bar->background());
        bar->setBackground({});
    }
    return bar;
}

Node* makeSlider(Settings& settings) {
    auto* slider = makeBar<Slider>(settings);
    // The knob is never sliced, even if the element has a "slice" for its other pictures.
    slider->setKnobSkin(settings.skin("knob-picture", false));
    return slider;
}

// Asks for none of the widget attributes, so a "touch" or "fill" on a <sprite> is refused as
// unknown.
Node* makeSprite(Settings& settings) {
    auto* sprite = create<Sprite>();
    if (const std::string* picture = settings.text("picture")) sprite->setPicture(*picture);
    sprite->setFlippedX(settings.flag("flip").value_or(false));
    return sprite;
}

Node* makeText(Settings& settings) {
    constexpr float kSmallestReadable = 22;
    auto* label = create<Text>(settings.caption("text"), settings.font());
    label->setMinFontSize(settings.number("min-font").value_or(kSmallestReadable));
    // Starts from the label's own style, so the alignments keep their present values when the
    // element names none.
    TextStyle style = label->style();
    style.color = settings.color("ink").value_or(kWhite);
    style.horizontal = settings.choice("align", {"left", "center", "right"}, style.horizontal);
    style.vertical = settings.choice("valign", {"top", "center", "bottom"}, style.vertical);
    if (const std::string* outline = settings.text("outline")) {
        const auto parts = markup::words(*outline);
        if (parts.size() != 2) settings.element.fail("an outline is a width and a colour");
        constexpr float kWidestOutline = 16;
        // A width of 20 becomes 16, and a negative one becomes 0, which means no outline.
        style.outlineWidth = std::clamp(settings.element.number(parts[0]), 0.F, kWidestOutline);
        style.outlineColor = settings.element.color(parts[1]);
    }
    label->setStyle(style);
    return label;
}

Node* makeCheckBox(Settings& settings) {
    auto* box = makeWidget<CheckBox>(settings);
    box->setSelectedSkin(settings.skin("checked-picture"));
    box->setSelected(settings.flag("checked").value_or(false));
    return box;
}

Node* makeList(Settings& settings) {
    auto* list = makeWidget<ListView>(settings);
    list->setItemSpacing(settings.number("gap").value_or(0));
    return list;
}

Node* makeField(Settings& settings) {
    auto* field = makeWidget<EditBox>(settings);
    field->setFont(settings.font());
    field->setTextColor(settings.color("ink").value_or(kWhite));
    field->setMaxLength(static_cast<int>(settings.number("length").value_or(0)));
    if (settings.flag("numeric").value_or(false)) field->setMode(EditBox::Mode::Numeric);
    // On a field a "word" stands for the placeholder; the text itself is taken as it is written.
    field->setPlaceholder(settings.caption("placeholder"));
    if (const std::string* text = settings.text("text")) field->setText(*text);
    return field;
}

/// Builds a file's root and starts the animation that `user`, or else the root, names.
Node* buildFile(const LayoutData& data, Settings* user) {
    Node* root = build(data.root, {}, user ? user->nesting + 1 : 0);
    // Only for reading the root's "play" and "loop". The check for unknown attributes has already
    // run on another Settings, inside `build`.
    Settings own(data.root, {}, 0);
    // Whoever names the animation also decides on "loop". A <nest> with "loop" but no "play" is
    // therefore refused, since nobody asks for its "loop".
    Settings& chooser = user && user->element.attribute("play") ? *user : own;
    const bool loop = chooser.flag("loop").value_or(true);
    // An empty "play" on a <nest> still makes it the chooser, and so keeps the root's own
    // animation from starting. The tree is complete by now, so the nodes that tracks name are in
    // place.
    if (const std::string* name = chooser.text("play"); name && !name->empty())
        playAnimation(root, data.file, *name, loop);
    return root;
}

// Asks for both attributes and drops the answers, so that failOnUnknown accepts them on the root;
// buildFile is what acts on them.
Node* makeRoot(Settings& settings) {
    settings.text("play");
    settings.text("loop");
    return create<Node>();
}

Node* makeNested(Settings& settings) {
    const std::string& file = settings.element.required("file");
    // `required` does not mark the attribute as taken, so it is asked for once more.
    settings.text("file");
    if (settings.nesting >= kMaxNesting) settings.element.fail("layouts are nested too deeply");
    const auto data = LayoutData::get(file);
    // A nested file that cannot be had fails the whole layout rather than leaving a gap in it.
    if (!data) settings.element.fail("cannot nest \"" + file + "\"");
    return buildFile(*data, &settings);
}

struct Kind {
    std::string_view tag;
    Node* (*make)(Settings&);
};

// A tag that is not listed here is an error. The widget entries spell out their return type
// because makeWidget returns a pointer to the derived class, and a lambda returning that would not
// convert to the pointer type in Kind.
constexpr std::array kinds{
    Kind{"layout", makeRoot},
    Kind{"node", [](Settings&) { return create<Node>(); }},
    Kind{"nest", makeNested},
    Kind{"sprite", makeSprite},
    Kind{"text", makeText},
    Kind{"image", [](Settings& settings) -> Node* { return makeWidget<Image>(settings); }},
    Kind{"panel", [](Settings& settings) -> Node* { return makeWidget<Panel>(settings); }},
    Kind{"button", [](Settings& settings) -> Node* { return makeWidget<Button>(settings); }},
    Kind{"progress", makeProgressBar},
    Kind{"checkbox", makeCheckBox},
    Kind{"slider", makeSlider},
    Kind{"list", makeList},
    Kind{"field", makeField},
};

// Absent attributes leave the node as its maker left it. On a <nest> the node is the nested root,
// which has been through here with its own attributes, so those of the <nest> override them.
void applyCommon(Node& node, Settings& settings) {
    if (const std::string* name = settings.text("name")) node.setName(*name);
    if (const auto at = settings.pair("at")) node.setPosition(*at);
    if (const auto size = settings.pair("size")) node.setContentSize({size->x, size->y});
    if (const auto anchor = settings.pair("anchor")) node.setAnchor(*anchor);
    if (const auto scale = settings.pair("scale")) node.setScale(scale->x, scale->y);
    if (const auto rotation = settings.number("rotation")) node.setRotation(*rotation);
    if (const auto color = settings.color("color")) node.setColor(*color);
    // Clamped while still a float, since a value beyond a byte's range cannot be cast to one
    // meaningfully.
    if (const auto opacity = settings.number("opacity"))
        node.setOpacity(static_cast<std::uint8_t>(std::clamp<float>(*opacity, 0, kOpaque)));
    if (const auto visible = settings.flag("visible")) node.setVisible(*visible);
    // The cast drops the fraction: 2.7 becomes 2 and -2.7 becomes -2.
    if (const auto z = settings.number("z")) node.setZOrder(static_cast<int>(*z));
    if (const auto tag = settings.number("tag")) node.setTag(static_cast<int>(*tag));
}

Node* build(const Element& element, Size parentSize, int nesting) {
    const auto kind = std::ranges::find(kinds, element.tag, &Kind::tag);
    if (kind == kinds.end()) element.fail("unknown element <" + element.tag + ">");
    Settings settings(element, parentSize, nesting);
    Node* node = kind->make(settings);
    // Comes before the children are built, because their pairs are read against this node's size.
    // The children inside a nested file are already built by now, so they were measured against
    // the size its own root gave, not the one set on the <nest>.
    applyCommon(*node, settings);
    settings.failOnUnknown();

    // The node's type decides, not the tag. Children of a list become its items, and children of a
    // <nest> are added to the nested root beside those from its file.
    auto* list = dynamic_cast<ListView*>(node);
    for (const Element& childElement : element.children) {
        Node* child = build(childElement, node->contentSize(), nesting);
        if (list)
            list->addItem(child);
        else
            node->addChild(child);
    }
    return node;
}

} // namespace

// Null when the file gives no data or its markup is bad. One fault anywhere, nested files
// included, gives up the whole tree, so a caller never gets a part of it. Exceptions other than
// MarkupError pass through.
Node* loadLayout(std::string_view file) {
    const auto data = LayoutData::get(file);
    try {
        return data ? buildFile(*data, nullptr) : nullptr;
    } catch (const markup::MarkupError& error) {
        // The fault may lie in a nested layout or a shared style, which the error names; the file asked for is named
        // too, since that is where the bad value was passed.
        logError("bad layout %s: %s", std::string(file).c_str(), error.what());
        return nullptr;
    }
}

// Looks only for the file and does not read it, so loadLayout may still return null for a name
// that exists here.
bool layoutExists(std::string_view file) {
    return !markup::resolve(file).empty();
}

// Takes effect for captions built from now on; labels that already stand keep their text. An empty
// function brings back the captions as they are written.
void setLayoutTranslator(std::function<std::string(const std::string&)> newTranslator) {
    translator() = std::move(newTranslator);
}

} // namespace engine
