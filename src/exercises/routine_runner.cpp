/*
 * Publishes the most recently awakened runner through a static handle.
 */
#include "exercises/routine_runner.h"

#include "platform/core/reflection.h"

engine::Handle<RoutineRunner> RoutineRunner::instance;

void RoutineRunner::Awake() { instance = this; }

REFLECT(RoutineRunner) { (void)r; }
