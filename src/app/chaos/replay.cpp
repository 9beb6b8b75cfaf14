/*
 * Turns one broken rule of a launch into a short script that breaks it again. WriteReplay splits
 * the session into leading header lines and a body, and Shorten cuts the body down by asking a
 * `fails` callback about each candidate. That callback runs the driver as a child process on a
 * fresh profile copy and looks for the rule's name in its last answer. The shortest body found
 * goes into the script, and a JSON summary beside it carries the fields PrintReport reads.
 */
#include "app/chaos/replay.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/driver/value_json.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace chaos {
namespace {

namespace fs = std::filesystem;
using driver::Json;

// The search looks at its time limit only between runs, so WriteReplay can pass `reduceSeconds` by
// about two of these: the run in progress and the confirming one.
constexpr double kReplayWallSeconds = 300.0;  // one candidate may run this long

bool IsFrames(const std::string& line) { return line.rfind("frames ", 0) == 0; }

// Runs of `frames A`, `frames B` are the same as one `frames A+B`.
std::vector<std::string> JoinFrames(const std::vector<std::string>& lines) {
    // `out.back()` is the last line kept, so a comment or blank line between two runs does not
    // keep them apart: `frames 10`, `# x`, `frames 5` become `frames 15`.
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (IsFrames(line) && !out.empty() && IsFrames(out.back())) {
            const long long a = std::stoll(out.back().substr(7)), b = std::stoll(line.substr(7));
            out.back() = "frames " + std::to_string(a + b);
        } else if (!line.empty() && line[0] != '#') {
            out.push_back(line);
        }
    }
    return out;
}

// Runs `argv` with standard input from `in` and standard output into `out`; false when it could
// not start or ran past `seconds` (then it is killed).
bool RunProgram(const std::vector<std::string>& argv, const fs::path& in, const fs::path& out, double seconds) {
#ifdef __EMSCRIPTEN__
    // No child process here, so a candidate never counts as failing and Shorten hands its lines
    // back uncut.
    return false;
#else
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int i = open(in.c_str(), O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open("/dev/null", O_WRONLY);
        // `_exit` skips the exit handlers and stream buffers inherited from the parent, which
        // would otherwise run or be written twice.
        if (i < 0 || o < 0 || e < 0) _exit(127);
        dup2(i, 0);
        dup2(o, 1);
        dup2(e, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer. The strings belong to `argv`,
        // which stays alive until the program is replaced.
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so the deadline can be tested
    // every 2 ms or so.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child must still be waited for, or it stays behind as a zombie.
            waitpid(pid, &status, 0);
            return false;
        }
        usleep(2000);
    }
    // Any exit code will do, because the answers decide whether the rule broke. Death by a signal
    // gives false, so a candidate that crashes the game is not taken as showing the rule.
    return WIFEXITED(status);
#endif
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
}

// The last answer of a replay names the broken rules.
bool AnswerNames(const fs::path& answers, const std::string& rule) {
    std::ifstream in(answers);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    // With exceptions off, empty or cut-off output parses to a discarded value and simply means
    // the rule was not shown.
    const Json j = Json::parse(last, nullptr, false);
    if (j.is_discarded() || !j.contains("violated")) return false;
    for (const Json& v : j["violated"])
        if (v.value("name", "") == rule) return true;
    return false;
}

// Removes the half-open range [from, to): Cut({a, b, c, d}, 1, 3) gives {a, d}. It needs from <=
// to <= lines.size().
std::vector<std::string> Cut(const std::vector<std::string>& lines, size_t from, size_t to) {
    std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(from));
    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(to), lines.end());
    return out;
}

}  // namespace

// The names are compared as text, so a rule renamed elsewhere must be renamed here too. For these
// four WriteReplay runs no candidate and keeps the whole body.
bool ShownByReplay(const std::string& rule) {
    return rule != "profile-whole-after-kill" && rule != "outbox-whole-lines-after-kill" &&
           rule != "kill-loses-at-most-last-frame" && rule != "menu-reachable-within-120-s";
}

std::vector<std::string> Shorten(const std::vector<std::string>& header, std::vector<std::string> lines,
                                 const std::function<bool(const std::vector<std::string>&)>& fails,
                                 const std::function<bool()>& outOfTime, int* runs) {
    int count = 0;
    auto test = [&](const std::vector<std::string>& body) {
        ++count;
        std::vector<std::string> all = header;
        all.insert(all.end(), body.begin(), body.end());
        return fails(JoinFrames(all));
    };
    lines = JoinFrames(lines);
    // Everything below relies on `lines` being a failing script, and each later step replaces it
    // only with a candidate that was tested and failed.
    if (!test(lines)) {
        if (runs) *runs = count;
        return lines;
    }
    // The latest start that still fails.
    size_t lo = 0, hi = lines.size();
    while (lo < hi && !outOfTime()) {
        // Rounding up guarantees progress: with lo 3 and hi 4, rounding down would test 3 forever.
        // If only the last two of four lines matter, mid 2 fails and sets lo to 2, then mid 3
        // passes and sets hi to 2, so two runs drop the first half. `lo` is always a start known
        // to fail, even when time runs out.
        const size_t mid = (lo + hi + 1) / 2;
        if (test({lines.begin() + static_cast<std::ptrdiff_t>(mid), lines.end()}))
            lo = mid;
        else
            hi = mid - 1;
    }
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lo));
    // Then chunks dropped while it still fails, smaller and smaller.
    size_t parts = 2;
    while (lines.size() >= 2 && !outOfTime()) {
        // Rounded up so that `parts` chunks cover all lines: 10 lines in 4 parts give chunks of 3,
        // 3, 3 and 1.
        const size_t chunk = (lines.size() + parts - 1) / parts;
        bool dropped = false;
        for (size_t from = 0; from < lines.size() && !outOfTime(); from += chunk) {
            // Joining again matters here: once a command between two `frames` lines is gone, they
            // merge and the candidate shrinks by one more line.
            auto candidate = JoinFrames(Cut(lines, from, std::min(lines.size(), from + chunk)));
            if (test(candidate)) {
                lines = std::move(candidate);
                parts = std::max<size_t>(parts - 1, 2);
                dropped = true;
                // `from` and `chunk` were worked out for the old lines, so the pass starts over on
                // the shorter script with slightly larger chunks.
                break;
            }
        }
        if (!dropped) {
            // At chunk size 1 a full pass without success means no single line can be left out.
            // Before that, the number of parts doubles, up to one line each.
            if (chunk <= 1) break;
            parts = std::min(lines.size(), parts * 2);
        }
    }
    if (runs) *runs = count;
    return lines;
}

ReplayResult WriteReplay(const fs::path& dir, const std::vector<std::string>& session, const Violation& v,
                         const ChaosOptions& o) {
    ReplayResult r;
    r.script = dir / ("replay-" + v.name + ".txt");
    r.profile = dir / ("replay-" + v.name + "-profile");
    std::error_code ec;
    // An older copy is removed first so that its files do not mix with the new ones. Errors land
    // in `ec` and do not stop the report.
    fs::remove_all(r.profile, ec);
    fs::copy(dir / "profile", r.profile, fs::copy_options::recursive, ec);

    std::vector<std::string> header, body;
    // Only the unbroken run of such lines at the start is header. A `device clock set` after the
    // first other command goes to the body, where its position matters and it may be dropped.
    for (const std::string& line : session) {
        // The seed and the clock come first in every session and stay in every candidate.
        if (body.empty() && (line.rfind("random seed ", 0) == 0 || line.rfind("device clock set ", 0) == 0))
            header.push_back(line);
        else
            body.push_back(line);
    }

    std::vector<std::string> args = {o.executable.string(), "--driver", "--profile"};
    const bool plainDt = o.frameSeconds == 1.0f / 60.0f;
    const fs::path work = dir / "replay-work";
    int attempt = 0;
    auto fails = [&](const std::vector<std::string>& script) {
        const fs::path profile = work / ("p" + std::to_string(attempt++));
        // Each candidate starts from the launch's own starting profile, so nothing an earlier
        // candidate saved can affect it.
        fs::remove_all(work, ec);
        fs::create_directories(work, ec);
        fs::copy(dir / "profile", profile, fs::copy_options::recursive, ec);
        std::vector<std::string> all = script;
        // The closing command makes the list of violations the last answer, which is the one
        // AnswerNames reads.
        all.push_back("invariants");
        WriteLines(work / "script.txt", all);
        std::vector<std::string> argv = args;
        argv.push_back(profile.string());
        if (!plainDt) {
            char dt[32];
            // Nine significant digits are enough for a float to read back as exactly the same
            // value, so the replay steps by the recorded frame time.
            std::snprintf(dt, sizeof dt, "%.9g", static_cast<double>(o.frameSeconds));
            argv.insert(argv.end(), {"--dt", dt});
        }
        return RunProgram(argv, work / "script.txt", work / "answers.txt", kReplayWallSeconds) &&
               AnswerNames(work / "answers.txt", v.name);
    };

    // This joined but otherwise whole body is what gets written when no search is made;
    // `reproduced` then stays false and `runs` 0.
    std::vector<std::string> shortest = JoinFrames(body);
    if (ShownByReplay(v.name) && !o.executable.empty()) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(o.reduceSeconds);
        shortest = Shorten(
            header, body, fails, [&] { return std::chrono::steady_clock::now() > until; }, &r.runs);
        std::vector<std::string> all = header;
        all.insert(all.end(), shortest.begin(), shortest.end());
        // Shorten also returns lines when its very first test did not fail, so only this extra run
        // tells whether the script works. It is not counted in `runs`.
        r.reproduced = fails(JoinFrames(all));
    }
    fs::remove_all(work, ec);

    std::vector<std::string> script = {
        "# " + v.name + ": " + v.state,
        "# replay: ./run --driver --profile COPY < this file" + std::string(plainDt ? "" : " (with --dt as recorded)") +
            ", COPY a copy of " + r.profile.filename().string() + "/; the last answer names the broken rule",
    };
    if (!ShownByReplay(v.name))
        script.push_back("# seen across a kill or while walking home: the whole session is kept");
    script.insert(script.end(), header.begin(), header.end());
    script.insert(script.end(), shortest.begin(), shortest.end());
    script.push_back("invariants");
    WriteLines(r.script, script);
    // Leaves out the comment lines, two or three of them, but counts the header and the final
    // `invariants`: 2 header lines and 5 body lines give 8.
    r.lines = script.size() - (ShownByReplay(v.name) ? 2 : 3);

    Json report{{"name", v.name},
                {"frame", v.frame},
                {"state", v.state},
                {"script", r.script.string()},
                {"profile", r.profile.string()},
                {"lines", r.lines},
                {"reproduced", r.reproduced},
                {"runs", r.runs}};
    // PrintReport finds this file by its `violation-` prefix and reads `name`, `script` and
    // `lines` from it, so both sides must change together.
    std::ofstream(dir / ("violation-" + v.name + ".json"), std::ios::trunc) << report.dump(2) << '\n';
    return r;
}

}  // namespace chaos
