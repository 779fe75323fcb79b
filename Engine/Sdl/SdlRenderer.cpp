#include "Engine/Sdl/SdlRenderer.h"

#include "Engine/Core/Log.h"
#include "Engine/Graph/Node.h"
#include "Engine/Graph/Texture.h"
#include "Engine/Sdl/SoftwareRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine::sdl {

namespace {

/// Pixels that have not been drawn for this many frames leave the graphics memory.
constexpr long kUploadLifetime = 1800;
/// Of the pixels that the last frame did not draw, no more than this much stays, the longest undrawn going first: a
/// hidden layout would otherwise keep its large pictures for the whole lifetime.
constexpr std::size_t kUndrawnUploadBytes = 8U << 20U;
constexpr float kSlack = 0.01F;

/// The slack keeps two sums that should be equal, such as the shared edge of two tiles, on the same side of a half.
int toWhole(float coordinate) {
    return static_cast<int>(std::floor(coordinate + 0.5F + kSlack));
}

bool isUpright(const Transform& transform) {
    return transform.b == 0 && transform.c == 0;
}

/// The texture coordinates of a stretch of texels. Ends inside the picture move in by half a texel, so that smoothing
/// takes nothing from the neighbouring tile.
std::pair<float, float> toUnitRange(float start, float length, int whole, bool reversed) {
    const auto size = static_cast<float>(whole);
    const float first = (start > kSlack ? start + 0.5F : 0) / size;
    const float last = (start + length < size - kSlack ? start + length - 0.5F : size) / size;
    return reversed ? std::pair(last, first - last) : std::pair(first, last - first);
}

/// The decoded picture goes before the caller makes a texture of these, so that a large one is held twice at most.
Surface nativePixelsOf(const Texture& texture, float scale) {
    const Bitmap bitmap = texture.makePixels(scale);
    const Surface view = viewOf(bitmap);
    return Surface(view ? SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
}

Letterbox letterboxOf(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {width, height};
}

} // namespace

SDL_Rect toWhole(const Rect& rect) {
    const int x = toWhole(rect.x);
    const int y = toWhole(rect.y);
    return {x, y, toWhole(rect.right()) - x, toWhole(rect.top()) - y};
}

Letterbox::Letterbox(int outputWidth, int outputHeight) {
    const float scale = std::min(static_cast<float>(std::max(outputWidth, 1)) / kDesignArea.width,
                                 static_cast<float>(std::max(outputHeight, 1)) / kDesignArea.height);
    area.w = toWhole(kDesignArea.width * scale);
    area.h = toWhole(kDesignArea.height * scale);
    area.x = (outputWidth - area.w) / 2;
    area.y = (outputHeight - area.h) / 2;
    toPixels = {scale, 0, 0, -scale, static_cast<float>(area.x), static_cast<float>(area.y + area.h)};
}

SdlRenderer::SdlRenderer(RendererHandle renderer, Surface canvas, PixelSets sets)
    : canvas_(std::move(canvas)), renderer_(std::move(renderer)), sets_(sets),
      letterbox_(letterboxOf(renderer_.get())), clips_{kDesignArea} {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    isSoftware_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::beginFrame() {
    ++frame_;
    letterbox_ = letterboxOf(renderer_.get());
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, kOpaque);
    SDL_RenderClear(renderer_.get());
    clips_ = {kDesignArea};
    applyClip();
}

void SdlRenderer::endFrame() {
    SDL_RenderPresent(renderer_.get());
    std::erase_if(uploads_, [this](const auto& entry) {
        return !entry.second.owner || frame_ - entry.second.lastDrawn > kUploadLifetime;
    });
    dropUndrawnBeyond(kUndrawnUploadBytes);
}

void SdlRenderer::dropUndrawnBeyond(std::size_t keptBytes) {
    std::vector<UploadMap::iterator> undrawn;
    std::size_t undrawnBytes = 0;
    for (auto entry = uploads_.begin(); entry != uploads_.end(); ++entry) {
        if (entry->second.lastDrawn == frame_) continue;
        undrawn.push_back(entry);
        undrawnBytes += entry->second.bytes();
    }
    if (undrawnBytes <= keptBytes) return;
    std::ranges::sort(undrawn, std::less{}, [](UploadMap::iterator entry) { return entry->second.lastDrawn; });
    for (const UploadMap::iterator entry : undrawn) {
        undrawnBytes -= entry->second.bytes();
        uploads_.erase(entry);
        if (undrawnBytes <= keptBytes) return;
    }
}

void SdlRenderer::drawTexture(Texture& texture, const Rect& source, const Rect& target, const DrawState& state,
                              Flip flip) {
    if (source.isEmpty() || !isVisible(target, state)) return;
    const Upload& picture = upload(texture);
    if (!picture.texture) return;

    const float density = static_cast<float>(picture.width) / texture.size().width;
    const Rect texels{source.x * density, source.y * density, source.width * density, source.height * density};
    const Rect pixels = (letterbox_.toPixels * state.transform).bounds(target);
    // What is drawn texel for pixel, as text is, would only be blurred by a position between pixels.
    const bool isUnscaled = std::abs(pixels.width - texels.width) < kSlack;
    if (isUpright(state.transform) && (isSoftware_ || isUnscaled)) {
        copyUpright(picture, texels, toWhole(pixels), state, flip);
        return;
    }
    const auto [u, uLength] = toUnitRange(texels.x, texels.width, picture.width, flip.x);
    const auto [v, vLength] = toUnitRange(texels.y, texels.height, picture.height, flip.y);
    drawQuad(picture.texture.get(), {u, v, uLength, vLength}, target, state);
}

void SdlRenderer::fillRect(const Rect& target, const DrawState& state) {
    if (!isVisible(target, state)) return;
    if (!isUpright(state.transform)) {
        drawQuad(nullptr, {}, target, state);
        return;
    }
    const SDL_Rect pixels = toWhole((letterbox_.toPixels * state.transform).bounds(target));
    SDL_SetRenderDrawColor(renderer_.get(), state.color.r, state.color.g, state.color.b, state.opacity);
    if (!SDL_RectEmpty(&pixels)) SDL_RenderFillRect(renderer_.get(), &pixels);
}

void SdlRenderer::pushClip(const Rect& area) {
    clips_.push_back(clips_.back().intersection(area));
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

Bitmap SdlRenderer::readFrame() {
    const SDL_Rect& area = letterbox_.area;
    const int pitch = area.w * Bitmap::kBytesPerPixel;
    Bitmap frame{area.w, area.h, std::vector<std::uint8_t>(static_cast<std::size_t>(pitch) * area.h)};
    if (SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), pitch) != 0) {
        logError("Cannot read the frame: %s", SDL_GetError());
        return {};
    }
    return frame;
}

float SdlRenderer::setScale() const {
    return sets_ == PixelSets::Densest ? std::numeric_limits<float>::infinity() : pixelScale();
}

const SdlRenderer::Upload& SdlRenderer::upload(Texture& texture) {
    const float density = texture.densityFor(setScale());
    Upload& entry = uploads_[&texture];
    // New, left by a texture that lived at the same address, or of the other set before the window crossed the line
    // between them. The old pixels go before the new are made.
    if (!entry.owner || entry.density != density) {
        entry = {&texture, nullptr, density};
        if (const Surface native = nativePixelsOf(texture, setScale())) {
            entry.width = native->w;
            entry.height = native->h;
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), native.get()));
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        }
        if (!entry.texture) logError("Cannot draw a picture: %s", SDL_GetError());
    }
    entry.lastDrawn = frame_;
    return entry;
}

bool SdlRenderer::isVisible(const Rect& target, const DrawState& state) const {
    return state.opacity > 0 && !clip().intersection(state.transform.bounds(target)).isEmpty();
}

void SdlRenderer::copyUpright(const Upload& upload, const Rect& texels, const SDL_Rect& pixels, const DrawState& state,
                              Flip flip) {
    if (SDL_RectEmpty(&pixels)) return;
    const SDL_Rect source = toWhole(texels);
    const int mirror = (flip.x != (state.transform.a < 0) ? SDL_FLIP_HORIZONTAL : 0) |
                       (flip.y != (state.transform.d < 0) ? SDL_FLIP_VERTICAL : 0);
    SDL_Texture* texture = upload.texture.get();
    SDL_SetTextureColorMod(texture, state.color.r, state.color.g, state.color.b);
    SDL_SetTextureAlphaMod(texture, state.opacity);
    SDL_RenderCopyEx(renderer_.get(), texture, &source, &pixels, 0, nullptr, static_cast<SDL_RendererFlip>(mirror));
}

void SdlRenderer::drawQuad(SDL_Texture* texture, const Rect& uv, const Rect& target, const DrawState& state) {
    const Transform toPixels = letterbox_.toPixels * state.transform;
    const SDL_Color color{state.color.r, state.color.g, state.color.b, state.opacity};
    const auto vertex = [&](Vec2 corner, SDL_FPoint texel) {
        Vec2 pixel = toPixels.apply(corner);
        if (isSoftware_) pixel = {static_cast<float>(toWhole(pixel.x)), static_cast<float>(toWhole(pixel.y))};
        return SDL_Vertex{{pixel.x, pixel.y}, color, texel};
    };
    const std::array vertices{
        vertex({target.x, target.top()}, {uv.x, uv.y}),
        vertex({target.right(), target.top()}, {uv.right(), uv.y}),
        vertex({target.right(), target.y}, {uv.right(), uv.top()}),
        vertex({target.x, target.y}, {uv.x, uv.top()}),
    };
    constexpr std::array kTriangles{std::array{0, 1, 2}, std::array{0, 2, 3}};
    // One at a time: given both, the software renderer takes a quarter turn for an upright rectangle.
    for (const auto& corners : kTriangles)
        SDL_RenderGeometry(renderer_.get(), texture, vertices.data(), vertices.size(), corners.data(), corners.size());
}

void SdlRenderer::applyClip() {
    const SDL_Rect pixels = toWhole(letterbox_.toPixels.bounds(clip()));
    SDL_RenderSetClipRect(renderer_.get(), &pixels);
}

} // namespace engine::sdl

std::unique_ptr<engine::Renderer> engine::createSoftwareRenderer(int width, int height, PixelSets sets) {
    sdl::Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, SDL_PIXELFORMAT_RGB888));
    sdl::RendererHandle renderer(SDL_CreateSoftwareRenderer(canvas.get()));
    return std::make_unique<sdl::SdlRenderer>(std::move(renderer), std::move(canvas), sets);
}
