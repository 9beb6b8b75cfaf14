/*
 * Scales the turn by the frame time, so the speed does not depend on the frame rate.
 */
#include "level/move_obstacle.h"

#include "platform/core/reflection.h"
#include "platform/core/time.h"

void moveObstacle::Update() { transform().Rotate({0.0f, speed * engine::Time::deltaTime(), 0.0f}); }

REFLECT(moveObstacle) { r.Field("speed", &moveObstacle::speed); }
