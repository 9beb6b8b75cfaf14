// The table of a chaos run: what was played (seeds, launches, levels, actions, kills) and, per
// rule, whether it held, with the replay scripts of the launches that broke it.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace chaos {

// Reads every launch under `folder` and prints the table; 0 when every rule held, else 1.
int PrintReport(const std::filesystem::path& folder, std::ostream& out);

}  // namespace chaos
