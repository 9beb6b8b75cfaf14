/*
 * Shares ownership of one command and executes it on each Invoke().
 */
#include "exercises/invoker.h"

#include <utility>

Invoker::Invoker(std::shared_ptr<ICommand> command) : _command(std::move(command)) {}

void Invoker::Invoke() {
    if (_command) _command->Execute();
}
