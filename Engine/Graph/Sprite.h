#pragma once

#include "Engine/Graph/Node.h"

namespace engine {

class Texture;

/// A picture, stretched over the node's content size and anchored at its centre.
class Sprite : public Node {
public:
    Sprite();
    /// A missing file is logged and leaves the sprite empty.
    explicit Sprite(std::string_view file);
    ~Sprite() override;

    /// Takes the picture from the search paths or an absolute path, and its size with it. A missing file is logged and
    /// leaves the sprite as it was.
    bool setPicture(std::string_view file) override;
    /// Resets the content size to the texture's; null is ignored.
    void setTexture(Texture* texture);
    Texture* texture() const { return texture_; }
    /// The file that was last shown; empty if the texture was set directly.
    const std::string& picture() const { return picture_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Ref<Texture> texture_;
    std::string picture_;
    bool flippedX_ = false;
};

} // namespace engine
