#include "exercises/routine_runner.h"

engine::Handle<RoutineRunner> RoutineRunner::instance;

void RoutineRunner::Awake() { instance = this; }
