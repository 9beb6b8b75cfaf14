/*
 * Sums look turns until ClearFrame, and separately holds one absolute request that outlasts the
 * frame until it is taken or Reset.
 */
#include "platform/input/look_drag.h"

#include <cmath>

namespace engine {
namespace {

Vec2 g_delta{0.0f};
std::optional<Vec2> g_request;

}  // namespace

Vec2 LookDrag::delta() { return g_delta; }

void LookDrag::Add(Vec2 d) {
    // Each axis is checked alone, so a bad x still lets a good y through.
    if (std::isfinite(d.x)) g_delta.x += d.x;
    if (std::isfinite(d.y)) g_delta.y += d.y;
}

void LookDrag::ClearFrame() { g_delta = Vec2(0.0f); }

void LookDrag::RequestAngles(float yaw, float pitch) {
    if (std::isfinite(yaw) && std::isfinite(pitch)) g_request = Vec2(yaw, pitch);
}

std::optional<Vec2> LookDrag::TakeRequestedAngles() {
    auto r = g_request;
    g_request.reset();
    return r;
}

void LookDrag::Reset() {
    g_delta = Vec2(0.0f);
    g_request.reset();
}

}  // namespace engine
