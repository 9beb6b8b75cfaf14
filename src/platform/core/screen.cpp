#include "platform/core/screen.h"

namespace engine {
namespace {

Vec2 g_size{kReferenceWidth, kReferenceHeight};

}  // namespace

Vec2 ReferenceSizeFor(Vec2 pixels) {
    if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f)) return {kReferenceWidth, kReferenceHeight};
    const float aspect = pixels.x / pixels.y;
    if (aspect >= kReferenceWidth / kReferenceHeight) return {kReferenceHeight * aspect, kReferenceHeight};
    return {kReferenceWidth, kReferenceWidth / aspect};
}

Vec2 Screen::size() { return g_size; }

void Screen::FitTo(Vec2 pixels) { g_size = ReferenceSizeFor(pixels); }

}  // namespace engine
