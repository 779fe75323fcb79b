/*
 * Reads a layout file and expands it to plain nodes and animations. Parser turns XML into Elements
 * that remember their line. Expander then walks them in document order, substituting variables
 * from the current Scope and handling sets, styles, templates, includes, repeats and slots as it
 * meets them, so a template or variable must come before its use. Style names on nodes mostly stay
 * unresolved until the whole tree is built. Styles, templates and the two limits' counters are
 * shared by a file and its includes, while variables travel through scopes.
 */
#include "Engine/Layout/Markup.h"

#include "Engine/Core/Log.h"
#include "Engine/Services/Files.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>

namespace engine::markup {
namespace {

// Limits that no real layout comes near; they stop files that include or expand themselves.
constexpr int kMaxDepth = 64;
constexpr int kMaxElements = 20'000;
constexpr std::size_t kMaxValueLength = 20'000;

/// Turns a file's XML into elements as they are written.
class Parser {
public:
    explicit Parser(const std::string& path)
        : name_(path.substr(path.rfind('/') + 1)), text_(files::read(path).value_or("")) {
        for (std::size_t i = 0; i < text_.size(); ++i)
            if (text_[i] == '\n') lineEnds_.push_back(static_cast<std::ptrdiff_t>(i));
    }

    // The encoding is fixed so that pugixml does not convert the text, which keeps its offsets in
    // step with lineEnds_.
    Element parse() const {
        pugi::xml_document document;
        const auto result = document.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) throw MarkupError(where(result.offset) + ": " + result.description());
        Element root = convert(document.document_element(), 0);
        if (root.tag != "layout") root.fail("the root must be <layout>");
        return root;
    }

private:
    std::string where(std::ptrdiff_t offset) const {
        return name_ + ':' + std::to_string(std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin() + 1);
    }

    // Text and comments are dropped. If an attribute is written twice, the later value stays.
    Element convert(pugi::xml_node node, int depth) const {
        Element element{.tag = node.name(), .where = where(node.offset_debug())};
        if (depth > kMaxDepth) element.fail("nested too deeply");
        for (const auto& attribute : node.attributes()) element.attributes[attribute.name()] = attribute.value();
        for (const auto& child : node.children())
            if (child.type() == pugi::node_element) element.children.push_back(convert(child, depth + 1));
        return element;
    }

    std::string name_;
    std::string text_;
    std::vector<std::ptrdiff_t> lineEnds_;
};

/// Adds to `attributes` those of `fallback` that it lacks.
void fillIn(Attributes& attributes, const Attributes& fallback) {
    // insert() leaves existing keys alone. Callers rely on this for precedence: they fill in from
    // the strongest source to the weakest.
    attributes.insert(fallback.begin(), fallback.end());
}

// Searches the whole subtree for a use of a variable, given with its braces.
bool mentions(const Element& element, const std::string& braced) {
    return std::ranges::any_of(element.attributes,
                               [&](const auto& entry) { return entry.second.find(braced) != std::string::npos; }) ||
           std::ranges::any_of(element.children, [&](const Element& child) { return mentions(child, braced); });
}

class Expander {
public:
    Element expandFile(const std::string& path) {
        Scope scope;
        Element root = expandRoot(Parser(path).parse(), scope);
        applyStyles(root);
        return root;
    }

private:
    struct Slot {
        std::vector<Element> content;
        bool used = false;
    };
    struct Scope {
        Attributes variables;
        Slot* slot = nullptr;
    };
    struct Template {
        Element definition;
        Attributes defaults;
        Attributes variablesAtDefinition;
    };

    Element expandRoot(const Element& written, Scope& scope) {
        Element root{.tag = written.tag, .where = written.where};
        // While this runs, includes directly below the root put their own root attributes into
        // `root`. They are taken out afterwards and added back beneath the attributes written
        // here, which therefore win.
        expandChildren(written, scope, root);
        // Last, since the root's own attributes may use the variables that its children set.
        const Attributes inherited = std::exchange(root.attributes, substituted(written, scope));
        fillIn(root.attributes, inherited);
        return root;
    }

    void expandChildren(const Element& written, Scope& scope, Element& into) {
        // Includes and template bodies also come through here, so a file that includes itself or a
        // template that uses itself ends with an error, not a stack overflow.
        if (++depth_ > kMaxDepth) written.fail("nested too deeply");
        for (const Element& child : written.children) expand(child, scope, into);
        --depth_;
    }

    void expand(const Element& written, Scope& scope, Element& into) {
        // Counts an element each time it is expanded, so one inside a repeat of 100 counts 100
        // times.
        if (++elementCount_ > kMaxElements) written.fail("too many elements");
        Element element{.tag = written.tag, .attributes = substituted(written, scope), .where = written.where};
        // The first value of a variable stays. A <set> in an included file or a template body is
        // thus a default that the attributes handed in override.
        if (element.tag == "set") return fillIn(scope.variables, element.attributes);
        if (element.tag == "style") return defineStyle(element);
        if (element.tag == "template") return defineTemplate(written, element, scope);
        if (element.tag == "include") return include(element, scope, into);
        if (element.tag == "repeat") return repeat(written, element, scope, into);
        if (element.tag == "slot") return fillSlot(element, scope, into);

        // Children are expanded in the scope of the use, before the template is entered, so they
        // do not see the template's variables. Template and repeat bodies are handled above this
        // line because they must stay unexpanded until they are used.
        expandChildren(written, scope, element);
        if (const auto found = templates_.find(element.tag); found != templates_.end())
            instantiate(found->second, std::move(element), scope, into);
        else
            into.children.push_back(std::move(element));
    }

    static Attributes substituted(const Element& written, const Scope& scope) {
        Attributes attributes = written.attributes;
        for (auto& [name, value] : attributes) {
            // A brace that is never closed is left as plain text.
            for (auto open = value.find('{'); open != std::string::npos; open = value.find('{', open)) {
                const auto close = value.find('}', open);
                if (close == std::string::npos) break;
                const auto variable = scope.variables.find(std::string_view(value).substr(open + 1, close - open - 1));
                if (variable == scope.variables.end())
                    written.fail("unknown variable " + value.substr(open, close - open + 1));
                value.replace(open, close - open + 1, variable->second);
                if (value.size() > kMaxValueLength) written.fail("\"" + name + "\" is too long");
                // Continues behind the inserted value, which is not searched again: if a is "{b}",
                // then "{a}" becomes the literal "{b}".
                open += variable->second.size();
            }
        }
        return attributes;
    }

    void defineStyle(Element element) {
        // A copy, since the erase below destroys the string that required() refers to.
        const std::string name = element.required("name");
        element.attributes.erase("name");
        // Styles that this one builds on are merged now, so they must already be defined.
        // Redefining one later does not change this style.
        applyStyles(element);
        styles_[name] = std::move(element.attributes);
    }

    void applyStyles(Element& element) const {
        // extract() removes the attribute, so applying styles twice does no harm, and the
        // extracted entry keeps alive the text that `names` points into. Attributes written on the
        // element win over those of its styles.
        if (const auto style = element.attributes.extract("style")) {
            auto names = words(style.mapped());
            std::ranges::reverse(names); // The later style holds over the earlier.
            for (const std::string_view name : names) {
                const auto found = styles_.find(name);
                if (found == styles_.end()) element.fail("unknown style \"" + std::string(name) + "\"");
                fillIn(element.attributes, found->second);
            }
        }
        for (Element& child : element.children) applyStyles(child);
    }

    void defineTemplate(const Element& written, Element element, const Scope& scope) {
        const std::string name = element.required("name");
        element.attributes.erase("name");
        // Keeps the element as written, with its body unsubstituted, because each use expands it
        // with other variables.
        templates_[name] = {written, std::move(element.attributes), scope.variables};
    }

    /// `pattern` is a copy: the body may define its own template anew.
    void instantiate(const Template pattern, Element use, const Scope& outer, Element& into) {
        Slot slot{std::move(use.children)};
        Scope scope{.slot = &slot};
        Attributes overlay;
        // An attribute that the template mentions in braces becomes a variable; the others go onto
        // the first node made. If the body uses only {label}, then label="Go" fills it in and
        // at="5 5" places that node.
        for (auto& [name, value] : use.attributes)
            (mentions(pattern.definition, '{' + name + '}') ? scope.variables : overlay)[name] = std::move(value);
        // Strongest first: the attributes of the use are already in, then come the template's
        // defaults, the variables at the use and those at the definition.
        fillIn(scope.variables, pattern.defaults);
        fillIn(scope.variables, outer.variables);
        fillIn(scope.variables, pattern.variablesAtDefinition);

        // An index, because a reference would not survive the growth of the vector.
        const std::size_t first = into.children.size();
        expandChildren(pattern.definition, scope, into);
        if (into.children.size() == first) return;
        Element& head = into.children[first];
        head.where = use.where;
        // Appended, so the style given at the use holds over the body's: "a" and "b" become "a b".
        if (const auto style = overlay.extract("style")) head.attributes["style"] += ' ' + style.mapped();
        fillIn(overlay, head.attributes);
        head.attributes = std::move(overlay);
        // Without a <slot> in the body, the children of the use go below its first node.
        if (!slot.used) std::ranges::move(slot.content, std::back_inserter(head.children));
    }

    void fillSlot(const Element& element, const Scope& scope, Element& into) {
        if (!scope.slot) element.fail("<slot> outside a template");
        // The content is moved out, so a second <slot> would find nothing. Repeats share the slot
        // too, so one inside a repeat of two fails on the second pass.
        if (std::exchange(scope.slot->used, true)) element.fail("a template has only one <slot>");
        std::ranges::move(scope.slot->content, std::back_inserter(into.children));
    }

    void include(Element element, Scope& scope, Element& into) {
        const std::string file = element.required("file");
        const std::string path = resolve(file);
        if (path.empty()) element.fail("there is no layout \"" + file + "\"");
        element.attributes.erase("file");

        // The attributes of the include win over variables of the same name around it. The slot is
        // passed on, so an included file can hold the <slot> of the template that includes it.
        Scope inner{element.attributes, scope.slot};
        fillIn(inner.variables, scope.variables);
        Element included = expandRoot(Parser(path).parse(), inner);
        // What the file has set stays; what it was handed does not.
        std::erase_if(inner.variables, [&](const auto& entry) { return element.attributes.contains(entry.first); });
        fillIn(scope.variables, inner.variables);
        if (into.tag == "layout") fillIn(into.attributes, included.attributes);
        std::ranges::move(included.children, std::back_inserter(into.children));
    }

    void repeat(const Element& written, const Element& element, const Scope& outer, Element& into) {
        const auto optional = [&](std::string_view name, const char* fallback) -> std::string {
            const std::string* value = element.attribute(name);
            return value ? *value : fallback;
        };
        const int count = element.integer(element.required("count"));
        // Checked apart from elementCount_, which a repeat with an empty body would not raise. A
        // count of zero or less makes nothing.
        if (count > kMaxElements) element.fail("too many elements");
        const int from = element.integer(optional("from", "0"));
        const Vec2 step = element.pair(optional("step", "0"));
        for (int i = 0; i < count; ++i) {
            // A fresh copy for each pass, so what one pass sets reaches neither the next pass nor
            // the surrounding scope.
            Scope scope = outer;
            scope.variables[optional("var", "i")] = std::to_string(from + i);
            const std::size_t first = into.children.size();
            expandChildren(written, scope, into);
            // Without a step the positions are left untouched, which is why percentages are
            // allowed then.
            if (step == Vec2{}) continue;
            for (std::size_t made = first; made < into.children.size(); ++made)
                shift(into.children[made], step * static_cast<float>(i));
        }
    }

    void shift(Element& element, Vec2 offset) const {
        // Styles are resolved early here, because the position may come from one. The styles used
        // in a stepped repeat must therefore be defined before it.
        applyStyles(element);
        const std::string* at = element.attribute("at");
        if (at && at->find('%') != std::string::npos) element.fail("a repeat cannot step a position in percent");
        // A missing position counts as zero. With "10 20", a step of "0 30" and i = 2, the result
        // is "10 80".
        const Vec2 position = (at ? element.pair(*at) : Vec2{}) + offset;
        element.attributes["at"] = formatText("%g %g", position.x, position.y);
    }

    std::map<std::string, Attributes, std::less<>> styles_;
    std::map<std::string, Template, std::less<>> templates_;
    int depth_ = 0;
    int elementCount_ = 0;
};

} // namespace

Element read(const std::string& path) {
    return Expander().expandFile(path);
}

} // namespace engine::markup
