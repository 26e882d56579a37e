// Draws a frame's draw list through SDL's renderer: every picture becomes a
// texture once (the first time it is drawn) and stays on the renderer while
// its bitmap lives; each frame only sends quads. Works on any SDL renderer,
// accelerated or the software one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gfx/FrameDrawList.h"

namespace app {

class SdlDrawBackend {
public:
    explicit SdlDrawBackend(SDL_Renderer* renderer);
    ~SdlDrawBackend();
    SdlDrawBackend(const SdlDrawBackend&) = delete;
    SdlDrawBackend& operator=(const SdlDrawBackend&) = delete;

    // Draws the list onto the renderer's target (the caller presents).
    void Draw(const engine::FrameDrawList& list);

    // Pictures currently held as textures, and uploads since the start.
    size_t textureCount() const { return textures_.size(); }
    uint64_t uploads() const { return uploads_; }

private:
    struct Held {
        std::weak_ptr<const engine::Bitmap> owner;  // expired: the picture is gone
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* TextureFor(const std::shared_ptr<const engine::Bitmap>& bmp);
    SDL_Texture* Upload(const engine::Bitmap& bmp);
    void Flush();
    void SetClip(const engine::RectI& clip, int width, int height);
    void AddQuad(const engine::DrawCommand& cmd, float texW, float texH);
    void AddRadial(const engine::DrawCommand& cmd, float texW, float texH);
    void ReleaseGone();

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Bitmap*, Held> textures_;
    uint64_t uploads_ = 0;
    uint64_t frames_ = 0;
    // The batch being gathered: one texture, one clip.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    engine::RectI clip_{-1, -1, -1, -1};
    std::vector<uint32_t> scratch_;
};

}  // namespace app
