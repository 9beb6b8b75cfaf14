#include "exercises/base_state_context.h"

#include <utility>

BaseStateContext::BaseStateContext(std::shared_ptr<IState> state) : _state(std::move(state)) {}

BaseStateContext::~BaseStateContext() = default;

void BaseStateContext::SetState(std::shared_ptr<IState> state) { _state = std::move(state); }

void BaseStateContext::Handle() {
    // Held for the call: the state may replace itself while it handles.
    if (std::shared_ptr<IState> state = _state) state->Handle(*this);
}
