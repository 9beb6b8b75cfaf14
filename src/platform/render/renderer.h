// Draws one frame of a world into the bound framebuffer: the world through the deepest enabled
// camera (the one seen on top) and every shown canvas, both over the part of the framebuffer
// the reference picture takes (the whole of it once the screen is fitted to it), then the overlays the window adds
// (the banner, a full-screen ad). Needs a current GL 3.3 core or GL ES 3.0 context.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/ad_overlay_view.h"
#include "platform/render/world_pass.h"

namespace engine::render {

class CanvasPass;

struct FrameExtras {
    const GameObject* pressedWidget = nullptr;  // drawn held down
    std::optional<AdOverlayView> ad;            // covers everything when set
    std::optional<BannerView> banner;           // over the canvases, under a full-screen ad
    double time = 0.0;                          // real seconds, for what moves by itself in overlays
};

struct RenderStats {
    WorldStats world;
    size_t canvasDrawCalls = 0;
};

class Renderer {
public:
    // Nullptr with `error` set when a shader cannot be built on this GL.
    static std::unique_ptr<Renderer> Create(std::string* error);
    ~Renderer();

    void Draw(const World& world, Vec2 framebufferSize, const FrameExtras& extras = {});
    const RenderStats& stats() const { return stats_; }
    Atmosphere& atmosphere();
    bool drawsText() const;

private:
    Renderer() = default;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<WorldPass> world_;
    std::unique_ptr<CanvasPass> canvas_;
    RenderStats stats_;
};

// The bound framebuffer's pixels as RGB rows, top row first.
std::vector<uint8_t> ReadFramebufferRgb(int width, int height);

// A GL description for logs: version and renderer.
std::string GlDescription();

}  // namespace engine::render
