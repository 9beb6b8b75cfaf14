// Frames drawn where no window shows them: screenshots of headless runs and benchmarks. It
// makes a GL context of its own, on a hidden window when a display is there, else through
// SDL's off-screen driver; when neither works it says why and nothing else changes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame_target.h"
#include "platform/render/gl_surface.h"
#include "platform/render/renderer.h"

namespace engine::render {

class OffscreenRenderer {
public:
    static std::unique_ptr<OffscreenRenderer> Create(std::string* error);
    ~OffscreenRenderer();

    // Draws the world at width x height; RGB rows, top first. False with `error` set when
    // the size is not possible.
    bool Capture(const World& world, int width, int height, std::vector<uint8_t>* rgb, std::string* error,
                 const FrameExtras& extras = {});
    bool CapturePng(const World& world, const std::filesystem::path& path, int width, int height, std::string* error,
                    const FrameExtras& extras = {});
    // Draws without reading back (benchmarks); waits for the GL to finish.
    bool DrawOnly(const World& world, int width, int height, std::string* error, const FrameExtras& extras = {});

    Renderer& renderer() { return *renderer_; }
    // "offscreen" or the display's video driver, and the GL in use.
    const std::string& description() const { return description_; }

private:
    OffscreenRenderer() = default;
    bool Target(int width, int height, std::string* error);

    GlSurface surface_;
    bool videoStarted_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<FrameTarget> target_;
    std::string description_;
};

}  // namespace engine::render
