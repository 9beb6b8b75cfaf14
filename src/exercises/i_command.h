// A request wrapped as an object, so it can be handed to an invoker and run later.
#pragma once

class ICommand {
public:
    virtual ~ICommand();
    virtual void Execute() = 0;
};
