// An object whose behaviour is its current state: Handle() passes itself to that state.
#pragma once

#include <memory>

#include "exercises/i_state.h"

class BaseStateContext {
public:
    virtual ~BaseStateContext() = 0;  // abstract: only concrete contexts are made

    const std::shared_ptr<IState>& State() const { return _state; }
    void SetState(std::shared_ptr<IState> state);

    void Handle();  // nothing while there is no state

protected:
    explicit BaseStateContext(std::shared_ptr<IState> state = nullptr);

private:
    std::shared_ptr<IState> _state;
};
