// Easing curves for tweens, fades and bars: each maps progress 0..1 to 0..1, and clamps
// progress outside that range, so a late frame never overshoots its end.
#pragma once

namespace engine {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, SmoothStep };

namespace Easing {

float Linear(float t);
float EaseIn(float t);      // quadratic: slow start
float EaseOut(float t);     // quadratic: slow end
float EaseInOut(float t);   // quadratic both ends
float SmoothStep(float t);  // 3t² - 2t³
float Apply(Ease ease, float t);

// `from` to `to` by eased progress t.
float Interpolate(float from, float to, float t, Ease ease = Ease::Linear);

}  // namespace Easing
}  // namespace engine
