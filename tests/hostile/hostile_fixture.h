// Damaged and hostile profiles, and one whole session of the real game on each: it starts,
// reaches the menu, presses Play as a player would, shoots at monsters for a few seconds, goes
// home and quits with status 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hostile {

namespace fs = std::filesystem;

// The profile file inside a profile folder.
inline fs::path ProfileFile(const fs::path& dir) { return dir / "profile.sqlite"; }

// A profile folder holding the profile a first launch leaves (the game's own defaults, written
// by the game itself), copied from one made once per test run.
fs::path FreshProfileCopy(const std::string& tag);

// A value as stored: an integer, a real, a text, or NULL.
using Stored = std::variant<std::monostate, int64_t, double, std::string>;

// Writes rows straight into the profile file, bypassing the game's store; kinds are the store's
// words ("int", "float", "text") or anything else.
void PutRows(const fs::path& file, const std::vector<std::tuple<std::string, std::string, Stored>>& rows);
// Runs SQL on the file (no answer rows expected).
void RunSql(const fs::path& file, const std::string& sql);
// Every key the file holds.
std::vector<std::string> KeysIn(const fs::path& file);

std::vector<uint8_t> ReadBytes(const fs::path& file);
void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes);

struct Session {
    std::optional<int> sessionCount;  // _SessionCount once the menu showed
    std::string level;                // the level scene Play reached
    std::string log;                  // the game's standard error
};

// One session on the profile in `dir`. Failures are reported as test failures with the end of
// the game's log (and so any sanitizer report) attached.
Session PlaySession(const fs::path& dir);

// A second launch that only reads _SessionCount once the menu showed.
std::optional<int> SessionCountAtNextLaunch(const fs::path& dir);

}  // namespace hostile
