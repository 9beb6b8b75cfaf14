/*
 * Holds the base destructor body that concrete commands' destructors call.
 */
#include "exercises/i_command.h"

ICommand::~ICommand() = default;
