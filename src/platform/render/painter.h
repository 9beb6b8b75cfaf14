// Paints generated pictures from shapes given as signed distances (negative inside). The
// longer side of the picture runs 0..1, (0,0) is the top left: a 2:1 picture spans x 0..1
// and y 0..0.5. Edges are smoothed over one pixel.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/renderers.h"
#include "platform/core/transform.h"
#include "platform/render/picture.h"

namespace engine::render {

using Sdf = std::function<float(Vec2)>;

namespace sdf {
float Circle(Vec2 p, Vec2 centre, float radius);
float Box(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius = 0.0f);
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius);  // a stroke with round ends
float Polygon(Vec2 p, const std::vector<Vec2>& points);
// The point turned by `degrees` about `centre` (to draw turned shapes).
Vec2 Turn(Vec2 p, Vec2 centre, float degrees);
// Five-pointed star polygon points.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points = 5);
}  // namespace sdf

class Painter {
public:
    explicit Painter(int size) : Painter(size, size) {}
    Painter(int width, int height);

    void Fill(const Sdf& shape, Color color);
    // A colour that runs from `top` at y0 to `bottom` at y1 (unit square units).
    void FillGradient(const Sdf& shape, Color top, Color bottom, float y0 = 0.0f, float y1 = 1.0f);
    // Only the outline of a shape, `width` wide.
    void Stroke(const Sdf& shape, float width, Color color);

    Picture Finish() const;

private:
    template <class ColorAt>
    void Paint(const Sdf& shape, ColorAt colorAt);

    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace engine::render
