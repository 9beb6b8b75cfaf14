/*
 * Sets the widget's local rotation from the unscaled clock each update, replacing any x and y
 * angles.
 */
#include "platform/ui/spinner.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace engine {

void Spinner::Update() {
    // Reduced in double before narrowing, so a large clock value does not coarsen the angle.
    const double turned = std::fmod(Time::unscaledTime() * static_cast<double>(degreesPerSecond), 360.0);
    gameObject()->transform.SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(turned)});
}

REFLECT(Spinner) { r.Field("degreesPerSecond", &Spinner::degreesPerSecond); }

}  // namespace engine
