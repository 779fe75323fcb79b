#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Graph/Renderer.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Sdl/Handles.h"

#include <unordered_map>
#include <vector>

namespace engine::sdl {

using RendererHandle = Handle<SDL_Renderer, SDL_DestroyRenderer>;

inline constexpr Rect kDesignArea{0, 0, kDesignSize.width, kDesignSize.height};

/// Rounds each edge, so that rectangles that meet still do.
SDL_Rect toWhole(const Rect& rect);

/// The design area, as large as it fits and centred, on an output of any size. Real pixels count from the top left.
struct Letterbox {
    Letterbox(int outputWidth, int outputHeight);

    SDL_Rect area{};
    Transform toPixels;
};

/// Draws through SDL, into a window or into memory.
class SdlRenderer final : public Renderer {
public:
    /// `canvas` is the memory that `renderer` draws into, if it has no window.
    explicit SdlRenderer(RendererHandle renderer, Surface canvas = nullptr, PixelSets sets = PixelSets::ToScale);

    void beginFrame() override;
    void endFrame() override;
    void drawTexture(Texture& texture, const Rect& source, const Rect& target, const DrawState& state,
                     Flip flip) override;
    void fillRect(const Rect& target, const DrawState& state) override;
    void pushClip(const Rect& area) override;
    void popClip() override;
    Rect clip() const override { return clips_.back(); }
    float pixelScale() const override { return letterbox_.toPixels.a; }
    Bitmap readFrame() override;

    /// For when the graphics device has lost them: they are made again as they are drawn.
    void dropUploads() { uploads_.clear(); }

private:
    struct Upload {
        WeakRef<Texture> owner;
        Handle<SDL_Texture, SDL_DestroyTexture> texture;
        /// Of the picture's set that it was made from.
        float density = 0;
        int width = 0;
        int height = 0;
        long lastDrawn = 0;

        std::size_t bytes() const { return static_cast<std::size_t>(width) * height * Bitmap::kBytesPerPixel; }
    };
    using UploadMap = std::unordered_map<const Texture*, Upload>;

    const Upload& upload(Texture& texture);
    /// What the pictures' sets are chosen for.
    float setScale() const;
    bool isVisible(const Rect& target, const DrawState& state) const;
    void copyUpright(const Upload& upload, const Rect& texels, const SDL_Rect& pixels, const DrawState& state,
                     Flip flip);
    void drawQuad(SDL_Texture* texture, const Rect& uv, const Rect& target, const DrawState& state);
    void applyClip();
    void dropUndrawnBeyond(std::size_t keptBytes);

    Surface canvas_;
    RendererHandle renderer_;
    bool isSoftware_ = false;
    PixelSets sets_;
    Letterbox letterbox_;
    std::vector<Rect> clips_;
    UploadMap uploads_;
    long frame_ = 0;
};

} // namespace engine::sdl
