/*
 * Shows one texture, stretched over the content size and skipped while outside the renderer's
 * clip. Loading by file name goes through setTexture(), which also resets the size.
 */
#include "Engine/Graph/Sprite.h"

#include "Engine/Graph/Renderer.h"
#include "Engine/Graph/Texture.h"

namespace engine {

Sprite::Sprite() {
    setAnchor({0.5F, 0.5F});
}

Sprite::Sprite(std::string_view file) : Sprite() {
    Sprite::setPicture(file);
}

Sprite::~Sprite() = default;

bool Sprite::setPicture(std::string_view file) {
    std::string name(file);
    Texture* loaded = Texture::load(name);
    if (!loaded) return false;
    setTexture(loaded);
    // Set only now, as setTexture() clears it. The copy taken at the start keeps the name intact
    // even if `file` views picture_.
    picture_ = std::move(name);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) return;
    texture_ = texture;
    picture_.clear();
    Node::setContentSize(texture->size());
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    const Rect area{0, 0, contentSize().width, contentSize().height};
    if (!texture_ || !state.transform.bounds(area).intersects(renderer.clip())) return;
    renderer.drawTexture(*texture_, texture_->rect(), area, state, {.x = flippedX_});
}

} // namespace engine
