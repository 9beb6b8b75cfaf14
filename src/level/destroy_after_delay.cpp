/*
 * Start books a single call to DestroyNow, which removes the whole object rather than only this
 * component.
 */
#include "level/destroy_after_delay.h"

#include "platform/core/reflection.h"
#include "platform/core/world.h"

void DestroyAfterDelay::Start() { Invoke(&DestroyAfterDelay::DestroyNow, delay); }

void DestroyAfterDelay::DestroyNow() { engine::Destroy(gameObject()); }

REFLECT(DestroyAfterDelay) {
    r.Field("delay", &DestroyAfterDelay::delay);
    r.Op("DestroyNow", &DestroyAfterDelay::DestroyNow);
}
