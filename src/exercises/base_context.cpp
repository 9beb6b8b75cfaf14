/*
 * Forwards Execute() to the shared strategy.
 */
#include "exercises/base_context.h"

#include <utility>

BaseContext::BaseContext(std::shared_ptr<IStrategy> strategy) : _strategy(std::move(strategy)) {}

// Pure virtual, yet derived destructors still call this body.
BaseContext::~BaseContext() = default;

void BaseContext::Execute() {
    if (_strategy) _strategy->Execute();
}
