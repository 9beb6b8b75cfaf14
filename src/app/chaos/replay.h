// A broken rule as a script anyone can run: the part of a launch's session that still breaks
// it, found by re-running candidate scripts through `--driver` on copies of the profile the
// launch started from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/chaos/chaos_run.h"
#include "app/chaos/invariants.h"

namespace chaos {

struct ReplayResult {
    std::filesystem::path script;   // replay-NAME.txt
    std::filesystem::path profile;  // replay-NAME-profile/: run the script on a copy of it
    size_t lines = 0;               // driver lines in the script
    bool reproduced = false;        // the script shows the violation again
    int runs = 0;                   // replays the search took
};

// Rules seen only across a kill or by walking home: replaying the lines alone cannot show them.
bool ShownByReplay(const std::string& rule);

// Writes violation-NAME.json, and the shortest replay found within options.reduceSeconds.
ReplayResult WriteReplay(const std::filesystem::path& launchDir, const std::vector<std::string>& session,
                         const Violation& violation, const ChaosOptions& options);

// The search itself, for any test of a script: the shortest suffix of `lines` that still
// fails, then lines dropped while it still fails. `header` lines are always kept in front.
// `fails` must hold for header + lines, else they come back as they are.
std::vector<std::string> Shorten(const std::vector<std::string>& header, std::vector<std::string> lines,
                                 const std::function<bool(const std::vector<std::string>&)>& fails,
                                 const std::function<bool()>& outOfTime, int* runs = nullptr);

}  // namespace chaos
