/*
 * Walks a run's folder, adds up the statistics of each launch, and gathers violation and crash
 * files under the rule they broke. It then prints one row per known rule, followed by any broken
 * rule it does not know. The return value serves as an exit code, and a folder without launches
 * counts as a failure.
 */
#include "app/chaos/report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/chaos/invariants.h"
#include "app/driver/value_json.h"

namespace chaos {

namespace fs = std::filesystem;
using driver::Json;

int PrintReport(const fs::path& folder, std::ostream& out) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        out << "chaos report: no folder " << folder.string() << "\n";
        return 1;
    }
    int64_t launches = 0, levels = 0, actions = 0, kills = 0, crashes = 0;
    std::set<fs::path> seeds;
    std::map<std::string, std::vector<std::string>> broken;  // rule -> replays
    std::vector<std::string> crashNotes;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec) break;
        const fs::path p = it->path();
        const std::string name = p.filename().string();
        if (it->is_directory() && name.rfind("launch-", 0) == 0) {
            ++launches;
            // Launches that share a parent folder count as one seed: two launches side by side
            // give 1 seed, 2 launches.
            seeds.insert(p.parent_path());
            it.disable_recursion_pending();  // a launch's own folders hold profiles, not launches
            std::ifstream in(p / "stats.json");
            const Json s = Json::parse(in, nullptr, false);
            // A missing or unreadable stats file adds nothing to the totals, but the launch is
            // still counted and its violations are still read.
            if (!s.is_discarded() && s.is_object()) {
                levels += s.value("levels", int64_t{0});
                actions += s.value("actions", int64_t{0});
                kills += s.value("kills", int64_t{0});
            }
            for (const auto& f : fs::directory_iterator(p, ec)) {
                const std::string fn = f.path().filename().string();
                if (fn.rfind("violation-", 0) != 0) continue;
                std::ifstream vin(f.path());
                const Json v = Json::parse(vin, nullptr, false);
                if (v.is_discarded() || !v.is_object()) continue;
                broken[v.value("name", std::string("?"))].push_back(v.value("script", std::string()) + " (" +
                                                                    std::to_string(v.value("lines", 0)) + " lines)");
            }
        } else if (it->is_regular_file() && name.rfind("crash-", 0) == 0) {
            // Reached only for files outside the launch folders, since the walk does not descend
            // into those.
            ++crashes;
            crashNotes.push_back(p.string());
        }
    }
    out << "chaos report: " << seeds.size() << " seeds, " << launches << " launches, " << levels << " levels, "
        << actions << " actions, " << kills << " kills\n";
    std::vector<std::string> rules = Invariants::Names();
    rules.push_back("game-never-crashes");
    // The check for empty is needed: `broken[...]` creates the entry, and the mere presence of an
    // entry prints the rule as VIOLATED.
    if (!crashNotes.empty()) broken["game-never-crashes"] = crashNotes;
    bool ok = true;
    for (const std::string& rule : rules) {
        char row[128];
        auto hit = broken.find(rule);
        // Names are padded to 46 characters to line up the verdicts, and snprintf cuts a row that
        // would not fit. Replay paths can be long, so they go straight to `out`.
        std::snprintf(row, sizeof row, "  %-46s %s", rule.c_str(), hit == broken.end() ? "held" : "VIOLATED");
        out << row;
        if (hit != broken.end()) {
            ok = false;
            out << " " << hit->second.size() << "x";
            for (const std::string& r : hit->second) out << "\n      " << r;
        }
        out << "\n";
    }
    // Violation files naming a rule that is not in the list, or no name at all (filed as "?"),
    // have no row above and would otherwise go unnoticed.
    for (const auto& [rule, replays] : broken)
        if (std::find(rules.begin(), rules.end(), rule) == rules.end()) {
            ok = false;
            out << "  " << rule << " VIOLATED (unknown rule)\n";
        }
    // Without this an empty folder would pass, as no rule was broken in it.
    if (launches == 0) {
        ok = false;
        out << "no launch was played\n";
    }
    out << (ok ? "every rule held\n"
               : "some rules broke: replay each script with ./run --driver --profile COPY < SCRIPT\n");
    return ok ? 0 : 1;
}

}  // namespace chaos
