/*
 * Hands each message to engine::Log, which the autoplay code also writes to.
 */
#include "ads/logging.h"

#include "platform/core/log.h"

void Logging::Log(std::string_view message) { engine::Log(message); }
