#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Engine/Graph/Node.h"

namespace engine {
class ListView;
class Subscription;
class Texture;
} // namespace engine

/// Filling a loaded layout. Paths are those of `engine::Node::find`. A node that is missing or of the wrong kind is
/// logged and skipped; so is everything below a null root.
namespace ui {

void logMissingNode(const engine::Node* root, std::string_view path);

/// `Node::find` for a node that must be there.
template <class T = engine::Node>
T* require(const engine::Node* root, std::string_view path) {
    T* node = root ? root->find<T>(path) : nullptr;
    if (!node) logMissingNode(root, path);
    return node;
}

/// Loads a layout and adds it to `parent`. An empty node stands in for one that cannot be loaded.
engine::Node* addLayout(engine::Node& parent, std::string_view file, int z = 0);
/// The same for a row at the end of a list, which takes the room of the layout or the given `size`.
engine::Node* addRow(engine::ListView& list, std::string_view file, engine::Size size = {});

struct Caption {
    std::string_view path;
    std::string_view wordKey;
};

/// How much of a stored or downloaded text is laid out, in characters. A name is a player's, a figure's or a place's;
/// far more than any that the game writes or lets a player type. A text is any other, such as a line, a word or a
/// campaign: far more than any box holds. A damaged file or reply may bring millions, whose layout alone would take
/// gigabytes.
inline constexpr std::size_t kMostNameCharacters = 32;
inline constexpr std::size_t kMostTextCharacters = 1024;

/// At most `kMostTextCharacters` of it.
void setText(const engine::Node* root, std::string_view path, const std::string& text);
/// At most `kMostNameCharacters` of it, on one line: shortened with an ellipsis where the label is too narrow.
void setName(const engine::Node* root, std::string_view path, const std::string& name);
/// At most `kMostTextCharacters` of it, on one line as a name is.
void setLine(const engine::Node* root, std::string_view path, const std::string& text);
/// The part of the name that is shown, for a text that contains it.
std::string shownName(std::string_view name);
/// The part of the text that is shown, for a widget that is filled directly.
std::string shownText(std::string_view text);
/// Writes the word of that key, in the player's language.
void setWord(const engine::Node* root, std::string_view path, std::string_view wordKey);
void setWords(const engine::Node* root, std::initializer_list<Caption> captions);
/// For sprites, images and buttons alike.
void setPicture(const engine::Node* root, std::string_view path, std::string_view file);
/// Shows a picture of any size in a sprite, scaled to the width that the sprite has. Null leaves the sprite alone.
void showAtLayoutWidth(const engine::Node* root, std::string_view path, engine::Texture* picture);
/// Shows the character's portrait. An unknown character leaves the layout's picture.
void setPortrait(const engine::Node* root, std::string_view path, int charaId);
void setVisible(const engine::Node* root, std::string_view path, bool visible);

/// The scale at which the design's height fills the window's.
float designScale();

/// Runs the handler at each release of the back key while the node is on the stage. Every listener hears every
/// release, the scene last.
engine::Subscription* listenToBackKey(engine::Node* owner, std::function<void()> handler);
/// For a popup that would act on the release being delivered. One press does one thing: false if a popup above has
/// taken it already, and otherwise the popups below and the scene are to leave it alone.
[[nodiscard]] bool takeBackKey();
/// For the scene, which hears each release last: whether something above it has taken this one.
[[nodiscard]] bool isBackKeyTaken();

} // namespace ui
