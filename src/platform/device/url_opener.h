// Handing a web address to the system's default handler. Only http and https addresses go
// out, and they go as one argument of a program started directly (no shell), so no address
// can run a command or open a local file.
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>

namespace engine {

// An http:// or https:// address (scheme in any case) with a host, and no spaces or control
// characters anywhere.
bool IsOpenableUrl(std::string_view url);

// Starts `program` (looked up on PATH) with `url` as its only argument, standard input from
// /dev/null and standard output sent to standard error. The child's id, or -1 when it could
// not be started; the caller reaps it.
pid_t SpawnUrlHandler(const std::string& program, const std::string& url);

// Starts the desktop's default handler (xdg-open) for `url` and reaps it in the background.
// False when it could not be started.
bool OpenWithSystemHandler(const std::string& url);

// `text` made safe for a log line: control characters become '?', long texts are cut.
std::string LoggableUrl(std::string_view text);

}  // namespace engine
