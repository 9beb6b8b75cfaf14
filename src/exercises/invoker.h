// Runs the command it was given, without knowing what the command does.
#pragma once

#include <memory>

#include "exercises/i_command.h"

class Invoker {
public:
    explicit Invoker(std::shared_ptr<ICommand> command);

    void Invoke();  // nothing when built without a command

private:
    std::shared_ptr<ICommand> _command;
};
