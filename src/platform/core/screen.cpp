/*
 * Holds the current reference size, starting at the default until FitTo replaces it.
 */
#include "platform/core/screen.h"

namespace engine {
namespace {

Vec2 g_size{kReferenceWidth, kReferenceHeight};

}  // namespace

Vec2 ReferenceSizeFor(Vec2 pixels) {
    // Written as negated comparisons so that NaN also gets the default.
    if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f)) return {kReferenceWidth, kReferenceHeight};
    return {kReferenceHeight * pixels.x / pixels.y, kReferenceHeight};
}

Vec2 Screen::size() { return g_size; }

void Screen::FitTo(Vec2 pixels) { g_size = ReferenceSizeFor(pixels); }

}  // namespace engine
