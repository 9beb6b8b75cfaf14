// An image widget: a generated picture (by name) or a plain tinted rectangle, optionally drawn
// only in part (health bars, loading bars, covers that shrink).
#pragma once

#include <cmath>
#include <string>

#include "platform/ui/graphic.h"

namespace engine {

// A float held inside 0..1: every write is clamped (not-a-number reads as 0), so a bar can
// never be drawn past its ends whatever game code feeds it.
class Fraction {
public:
    Fraction(float v = 1.0f) { *this = v; }
    Fraction& operator=(float v) {
        v_ = std::isnan(v) ? 0.0f : (v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v));
        return *this;
    }
    Fraction& operator+=(float d) { return *this = v_ + d; }
    Fraction& operator-=(float d) { return *this = v_ - d; }
    operator float() const { return v_; }
    float value() const { return v_; }

private:
    float v_ = 1.0f;
};

enum class FillMethod {
    None,        // the whole picture; fillAmount is kept but not used for drawing
    Horizontal,  // origin 0 fills from the left, 1 from the right
    Vertical,    // origin 0 fills from the bottom, 1 from the top
    Radial360,   // origin 0 bottom, 1 right, 2 top, 3 left; clockwise unless said otherwise
};

class Image : public Graphic {
    COMPONENT(Image)
public:
    std::string sprite;  // name of a generated picture; empty draws a plain rectangle
    Fraction fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

}  // namespace engine
