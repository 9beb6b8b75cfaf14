// The part of an image's rect that its fill shows (bars, radial timers, shrinking covers), as
// triangles in canvas units with texture coordinates over the whole rect (0,0 top left).
#pragma once

#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/rect.h"

namespace engine::render {

struct FillVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
};

// Three vertices per triangle. FillMethod::None (or an amount of 1 with any method) shows the
// whole rect; an amount of 0 shows nothing. A radial fill sweeps from the middle of the
// origin's edge; its sweep is measured on the rect as if it were square, so a quarter of the
// amount always covers a quarter of the rect.
std::vector<FillVertex> FillTriangles(const Rect& rect, FillMethod method, float amount, int origin, bool clockwise);

// The rect a picture of `aspect` (width / height) takes inside `rect` when it keeps its
// aspect: as large as fits, centred.
Rect FitAspect(const Rect& rect, float aspect);

}  // namespace engine::render
