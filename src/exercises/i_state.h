// One state of a state context: handles the context's request and may switch its state.
#pragma once

class BaseStateContext;

class IState {
public:
    virtual ~IState();
    virtual void Handle(BaseStateContext& context) = 0;
};
