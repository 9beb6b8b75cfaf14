// Splits one driver line into words. Words are separated by spaces (or tabs); a double-quoted
// part may hold spaces, and inside it \" is a quote and \\ a backslash. Blank lines and lines
// whose first word starts with # are not commands. Any input gives an answer, never a crash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace driver {

struct ParsedLine {
    enum class Kind { Nothing, Words, Error };
    Kind kind = Kind::Nothing;
    std::vector<std::string> words;
    std::string error;
};

ParsedLine ParseLine(std::string_view line);

}  // namespace driver
