// What the crash test needs around the real game: an autoplay launch that can be killed at a
// chosen moment, and a look at the profile folder a killed game left behind.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace crash {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// `game --headless --autoplay N --profile DIR --seed S`, its standard output and error read
// as they come (a game blocked on a full pipe would stop playing).
class AutoplayRun {
public:
    AutoplayRun(const fs::path& profile, int levels, uint64_t seed);
    ~AutoplayRun();  // kills a game still running
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // Reads the game's output until `until`, until the game exits (true), or with
    // `untilPlayed` until the first sign of play.
    bool ReadUntil(Clock::time_point until, bool untilPlayed = false);
    // SIGKILL. Returns what the game was doing in the kernel just before: "running", or the
    // system call it was blocked in ("fdatasync", "write", ...); "unknown" if unreadable.
    std::string Kill();
    // Kills the game in the middle of a save: stopped (traced) as it enters its `nth` write or
    // sync of a file in `folder` (its profile or outbox) from now on, so that call never runs.
    // At `giveUp` it is killed wherever it is. Returns "in <call> of <file>", or what Kill
    // returns, or "exited" when the game ended first.
    std::string KillInSave(const fs::path& folder, int nth, Clock::time_point giveUp);

    // Seconds from the launch to the first sign of play (a level began or a level line was
    // printed), or a negative number when none came.
    double playedAfter() const { return playedAfter_; }
    int levelLines() const { return levelLines_; }
    bool printedSummary() const { return summary_; }
    bool exited() const { return exited_; }
    bool killed() const { return killed_; }
    int exitStatus() const { return status_; }  // 128 + signal when a signal ended it
    const std::string& out() const { return out_; }
    const std::string& log() const { return log_; }
    Clock::time_point started() const { return started_; }
    double killedAfter() const { return killedAfter_; }  // seconds from the launch to SIGKILL

private:
    enum class Stop { Time, Exited, Played };
    Stop Pump(Clock::time_point until, bool untilPlayed);
    void Take(int fd, std::string& into);
    void Reap(bool block);
    void Drain();
    void Notice();
    void SendKill();

    int pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    Clock::time_point started_;
    std::string out_, log_;
    size_t outSeen_ = 0;  // how far out_ was scanned for whole lines
    double playedAfter_ = -1.0;
    double killedAfter_ = -1.0;
    int levelLines_ = 0;
    bool summary_ = false;
    bool exited_ = false;
    bool killed_ = false;
    int status_ = -1;
};

// The profile keys that only ever count up.
inline const std::vector<std::string>& CountingKeys() {
    static const std::vector<std::string> keys{"levelPlayed", "Kills", "Levels", "_SessionCount"};
    return keys;
}

// The profile folder as a killed game left it.
struct Snapshot {
    bool profileFile = false;
    std::map<std::string, int64_t> values;  // CountingKeys(); a missing key is 0
    std::string outbox;                     // the outbox's whole lines
    int outboxLines = 0;
    bool tornTail = false;  // bytes after the last newline
};

// Looks at the folder without changing it: the profile opened read-only passes SQLite's
// integrity check and stores the counting keys as integers, no profile was moved aside as
// damaged, and every whole line of the analytics outbox is one event record. Returns what is
// wrong, or "".
std::string Look(const fs::path& profile, Snapshot& out);

// Whether the profile's journal holds a transaction that was begun and never committed: the
// game died in the middle of a save.
bool SaveCutShort(const fs::path& profile);

// What went wrong from `before` to `after`: a counting key that went back, outbox lines that
// were lost or changed. "" when nothing did.
std::string Compare(const Snapshot& before, const Snapshot& after);

// The last `bytes` of a text, from a line start.
std::string Tail(const std::string& text, size_t bytes = 6000);

}  // namespace crash
