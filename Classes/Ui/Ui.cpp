/*
 * Fills loaded layouts by path and settles who may act on a release of the back key. The setters
 * find their node through `require`, which logs a miss and gives null, so a damaged layout loses
 * one label or picture while the rest is still filled. Texts pass through `cut` before they reach
 * a label. The back key's state is one frame number that the popups and the scene share: popups
 * claim the release first, and the scene then reads the claim and clears it.
 */
#include "Ui/Ui.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Graph/Sprite.h"
#include "Engine/Graph/Texture.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Text.h"
#include "GameState/GameManager.h"
#include "Utils/MasterRecord.h"

namespace ui {

namespace {

/// The frame in which a popup took a release, until the scene has heard it. A release that no scene hears, as on the
/// loading screen, is forgotten with its frame.
std::optional<std::uint64_t> backKeyTakenInFrame;

// The limit counts characters, while the sizes compared are in bytes: a name of 40 three-byte
// characters has 120 bytes and keeps 96 at a limit of 32. The log gets the numbers but not the
// text.
std::string cut(std::string_view text, std::size_t most) {
    const std::string_view kept = engine::utf8::prefix(text, most);
    if (kept.size() < text.size()) {
        engine::logError("A text of %zu bytes is cut to its first %zu characters", text.size(), most);
    }
    return std::string(kept);
}

// Gives the callers a node to add in either case. Later lookups below the empty one miss, and are
// logged and skipped.
engine::Node* loadLayoutOrEmpty(std::string_view file) {
    auto* layout = engine::loadLayout(file);
    return layout ? layout : engine::create<engine::Node>();
}

} // namespace

void logMissingNode(const engine::Node* root, std::string_view path) {
    engine::logError("No fitting node \"%s\" below \"%s\"", std::string(path).c_str(),
                     root ? root->name().c_str() : "(null)");
}

engine::Node* addLayout(engine::Node& parent, std::string_view file, int z) {
    auto* layout = loadLayoutOrEmpty(file);
    parent.addChild(layout, z);
    return layout;
}

engine::Node* addRow(engine::ListView& list, std::string_view file, engine::Size size) {
    auto* layout = loadLayoutOrEmpty(file);
    list.addRow(layout, size);
    return layout;
}

void setText(const engine::Node* root, std::string_view path, const std::string& text) {
    if (auto* label = require<engine::Text>(root, path)) label->setText(shownText(text));
}

void setName(const engine::Node* root, std::string_view path, const std::string& name) {
    // The shorter limit for names cuts first, so the one for texts in `setLine` finds nothing more
    // to cut.
    setLine(root, path, shownName(name));
}

void setLine(const engine::Node* root, std::string_view path, const std::string& text) {
    if (auto* label = require<engine::Text>(root, path)) {
        label->setSingleLine(true);
        label->setText(shownText(text));
    }
}

std::string shownName(std::string_view name) {
    return cut(name, kMostNameCharacters);
}

std::string shownText(std::string_view text) {
    return cut(text, kMostTextCharacters);
}

void setWord(const engine::Node* root, std::string_view path, std::string_view wordKey) {
    setText(root, path, GameManager::getInstance()->getWord(wordKey));
}

void setWords(const engine::Node* root, std::initializer_list<Caption> captions) {
    for (const auto& [path, wordKey] : captions) setWord(root, path, wordKey);
}

void setPicture(const engine::Node* root, std::string_view path, std::string_view file) {
    if (auto* node = require(root, path)) node->setPicture(file);
}

void showAtLayoutWidth(const engine::Node* root, std::string_view path, engine::Texture* picture) {
    auto* sprite = require<engine::Sprite>(root, path);
    if (!sprite || !picture) return;
    // Measured before the texture changes, which may change the bounds. A sprite 200 wide that
    // gets a picture 400 wide ends at a scale of 0.5.
    const float width = sprite->bounds().width;
    sprite->setTexture(picture);
    sprite->setScale(width / picture->size().width);
}

void setPortrait(const engine::Node* root, std::string_view path, int charaId) {
    const CharaEntity* chara = requireRecord(GameManager::getInstance()->charaMap, charaId);
    // A record without a portrait also leaves the layout's picture.
    if (chara && !chara->thumb.empty()) setPicture(root, path, chara->thumb);
}

void setVisible(const engine::Node* root, std::string_view path, bool visible) {
    if (auto* node = require(root, path)) node->setVisible(visible);
}

// A window twice as high as the design gives 2, whatever its width.
float designScale() {
    return engine::director().windowSize().height / engine::kDesignSize.height;
}

engine::Subscription* listenToBackKey(engine::Node* owner, std::function<void()> handler) {
    return engine::input().listenToKeyReleases(owner, [handler = std::move(handler)](int keyCode) {
        if (keyCode == engine::kBackKey) handler();
    });
}

bool takeBackKey() {
    const std::uint64_t frame = engine::director().frameCount();
    // An empty value or an older frame's number is unequal, so a claim that was never cleared
    // cannot block a later press.
    if (backKeyTakenInFrame == frame) return false;
    backKeyTakenInFrame = frame;
    return true;
}

bool isBackKeyTaken() {
    // Clears the claim while reading it, so a second question about the same release gets false.
    // Ask once and keep the answer.
    return std::exchange(backKeyTakenInFrame, std::nullopt) == engine::director().frameCount();
}

} // namespace ui
