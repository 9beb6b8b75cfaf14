/*
 * Runs the game as a child process with both outputs on pipes, kills it at a wall-clock moment or
 * on entry to a chosen system call, and judges the profile folder it leaves. Pump, KillInSave and
 * Drain read the pipes through Take, which marks an ended pipe with -1, and Notice scans the
 * collected text for signs of play. The child must be reaped once, so exited_ guards Kill against
 * signalling or waiting for a pid that is gone. After a kill, Look fills a Snapshot for Compare to
 * set against an earlier one, and SaveCutShort parses the raw journal files without SQLite.
 */
#include "crash_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace crash {
namespace {

constexpr const char* kProfileFile = "profile.sqlite";
constexpr const char* kOutboxFile = "analytics_outbox.jsonl";

// A call missing from the table is still identified by its number: writev, which KillInSave also
// stops at, reads "syscall 20" on x86-64.
std::string SyscallName(long nr) {
    switch (nr) {
        case SYS_write: return "write";
        case SYS_pwrite64: return "pwrite64";
        case SYS_fsync: return "fsync";
        case SYS_fdatasync: return "fdatasync";
        case SYS_read: return "read";
        case SYS_pread64: return "pread64";
        case SYS_openat: return "openat";
        case SYS_close: return "close";
        case SYS_ftruncate: return "ftruncate";
        case SYS_unlink: return "unlink";
        case SYS_futex: return "futex";
        case SYS_mmap: return "mmap";
        case SYS_munmap: return "munmap";
        case SYS_fcntl: return "fcntl";
        case SYS_exit_group: return "exit_group";
        default: return "syscall " + std::to_string(nr);
    }
}

// A missing or unreadable file gives an empty string, so callers see no outbox lines or no log
// rather than an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// SQLite's own verdict on the whole file, its -wal included.
std::string IntegrityAndValues(const fs::path& file, std::map<std::string, int64_t>& values) {
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = std::string("cannot open it read-only: ") + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
        // null does nothing.
        sqlite3_close(db);
        return problem;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* st = nullptr;
    std::string report;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            report += (report.empty() ? "" : "; ") + std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
        if (rc != SQLITE_DONE) problem = std::string("integrity check could not run: ") + sqlite3_errmsg(db);
    } else {
        problem = std::string("integrity check could not run: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    if (problem.empty() && report != "ok") problem = "integrity check failed: " + report;

    // A file killed before its table was made holds nothing yet; going back is Compare's business.
    bool haveTable = false;
    // Without the table, values keeps the zeros Look put there, which Compare reports as a step
    // back if an earlier snapshot had counted higher.
    if (problem.empty() && sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                                              -1, &st, nullptr) == SQLITE_OK) {
        haveTable = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
    }
    if (problem.empty() && haveTable) {
        if (sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) {
            problem = std::string("cannot read table prefs: ") + sqlite3_errmsg(db);
        } else {
            // A key without a row is no problem here: its value stays 0.
            for (const auto& key : CountingKeys()) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) {
                    const unsigned char* kind = sqlite3_column_text(st, 0);
                    // SQLite would quietly convert text to a number on reading, so both the kind
                    // column and the storage type are checked before the value is taken.
                    if (!kind || std::string(reinterpret_cast<const char*>(kind)) != "int" ||
                        sqlite3_column_type(st, 1) != SQLITE_INTEGER)
                        problem += "\"" + key + "\" is not stored as an integer; ";
                    else
                        values[key] = sqlite3_column_int64(st, 1);
                }
                // A stepped statement refuses new bindings until it is reset, so the next key
                // depends on this.
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    return problem;
}

// One line the analytics client wrote: {"t": seconds, "event": name}.
bool IsEventRecord(const std::string& line) {
    // With exceptions switched off, malformed text parses to a discarded value, which fails
    // is_object() and ends the chain before any member is read.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    return j.is_object() && j.contains("event") && j["event"].is_string() && !j["event"].get<std::string>().empty() &&
           j.contains("t") && j["t"].is_number();
}

}  // namespace

AutoplayRun::AutoplayRun(const fs::path& profile, int levels, uint64_t seed) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argv{GAME_BINARY, "--headless",     "--autoplay", std::to_string(levels),
                                  "--profile", profile.string(), "--seed",     std::to_string(seed)};
    std::vector<char*> cargs;
    // These pointers reach into argv's strings, so argv must not change until execv. Building them
    // before the fork leaves the child only plain system calls to make.
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        // The copies made by dup2 lose the close-on-exec flag, so the game keeps descriptors 1 and
        // 2 while the original pipe ends vanish at execv.
        dup2(out[1], 1);
        dup2(err[1], 2);
        execv(cargs[0], cargs.data());
        // Leaves without running the parent's exit handlers or flushing its copied buffers; a game
        // that could not be started shows up as status 127.
        _exit(127);
    }
    // While the parent held a write end, read would never report end of file and Pump could not
    // tell that the game had ended.
    close(out[1]);
    close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
    if (pid_ < 0) throw std::runtime_error("fork failed");
}

AutoplayRun::~AutoplayRun() {
    if (!exited_) Kill();
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
}

// Does one read, so callers poll first to avoid blocking. At end of file or on an error the member
// becomes -1, which poll skips and the reading loops take as finished.
void AutoplayRun::Take(int fd, std::string& into) {
    char chunk[8192];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
        into.append(chunk, static_cast<size_t>(n));
    } else {
        close(fd);
        (fd == outFd_ ? outFd_ : errFd_) = -1;
    }
}

// The first sign of play: a level began (the bot's log line) or a level ended (a level line).
void AutoplayRun::Notice() {
    // Only whole lines are consumed: "level=3 sc" stays unscanned until its newline arrives in a
    // later read, so no line is missed or counted twice.
    for (size_t nl; (nl = out_.find('\n', outSeen_)) != std::string::npos; outSeen_ = nl + 1) {
        const std::string_view line(out_.data() + outSeen_, nl - outSeen_);
        if (line.starts_with("level=")) ++levelLines_;
        if (line.starts_with("summary ")) summary_ = true;
    }
    // Set once, to the moment the output was noticed. The whole log is searched each time because
    // the phrase may arrive split over two reads.
    if (playedAfter_ < 0 && (levelLines_ > 0 || log_.find(" begins in ") != std::string::npos))
        playedAfter_ = std::chrono::duration<double>(Clock::now() - started_).count();
}

AutoplayRun::Stop AutoplayRun::Pump(Clock::time_point until, bool untilPlayed) {
    while (outFd_ >= 0 || errFd_ >= 0) {
        if (untilPlayed && playedAfter_ >= 0) return Stop::Played;
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
        if (left < 0) return Stop::Time;
        // With 50,000 microseconds left, poll sleeps at most 49 ms; from 2,000 down it returns at
        // once and the loop spins up to the deadline.
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        // Whole milliseconds would round the early kills up: the last one is spent spinning.
        const int n = poll(fds, 2, left > 2000 ? static_cast<int>(left / 1000 - 1) : 0);
        if (n < 0 && errno != EINTR) break;
        if (fds[0].revents) Take(outFd_, out_);
        if (fds[1].revents) Take(errFd_, log_);
        Notice();
    }
    Reap(true);  // both pipes closed: the game has ended
    return Stop::Exited;
}

// False covers both the deadline and the first sign of play; playedAfter() tells them apart.
bool AutoplayRun::ReadUntil(Clock::time_point until, bool untilPlayed) {
    return Pump(until, untilPlayed) == Stop::Exited;
}

// Seizing attaches without stopping the game, so the interrupt provides the first stop, from which
// it is resumed one system call stop at a time. The options mark those stops apart from real
// SIGTRAPs and make the game die with its tracer.
std::string AutoplayRun::KillInSave(const fs::path& folder, int nth, Clock::time_point giveUp) {
    // Only the main thread is traced: the profile and the outbox are written there.
    if (ptrace(PTRACE_SEIZE, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0 ||
        ptrace(PTRACE_INTERRUPT, pid_, nullptr, nullptr) != 0)
        return ReadUntil(giveUp) ? "exited" : Kill();
    // Links under /proc show resolved paths, so the folder is resolved too. The final slash keeps
    // /tmp/p from matching /tmp/p2/file.
    const std::string inFolder = fs::weakly_canonical(folder).string() + "/";
    int seen = 0;
    for (;;) {
        // The game must not block on a full pipe while we wait for it to stop.
        int st = 0;
        pid_t got;
        while ((got = waitpid(pid_, &st, WNOHANG)) == 0) {
            if (Clock::now() > giveUp) return Kill();
            pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
            if (poll(fds, 2, 0) > 0) {
                if (fds[0].revents) Take(outFd_, out_);
                if (fds[1].revents) Take(errFd_, log_);
            }
        }
        if (got < 0 || WIFEXITED(st) || WIFSIGNALED(st)) {
            // This waitpid has already reaped the game, so the result is recorded here instead of
            // through Reap. killed_ stays false, which marks an end that was not our kill.
            exited_ = true;
            status_ = got < 0 ? -1 : WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            Drain();
            return "exited";
        }
        int pass = 0;  // a signal meant for the game goes on to it
        if (WSTOPSIG(st) == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            // Each call stops the game at entry and again at exit. Counting entries alone counts a
            // call once and catches it before it has run.
            if (ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) > 0 && info.op == PTRACE_SYSCALL_INFO_ENTRY) {
                const long nr = static_cast<long>(info.entry.nr);
                // All of these take the file descriptor as their first argument, which the lookup
                // below relies on.
                if (nr == SYS_write || nr == SYS_pwrite64 || nr == SYS_writev || nr == SYS_pwritev || nr == SYS_fsync ||
                    nr == SYS_fdatasync || nr == SYS_ftruncate) {
                    std::error_code ec;
                    const std::string file = fs::read_symlink("/proc/" + std::to_string(pid_) + "/fd/" +
                                                                  std::to_string(info.entry.args[0]),
                                                              ec)
                                                 .string();
                    // The counter moves only for files in the folder, SQLite's -wal and -journal
                    // included, so writes to the pipes do not use up nth.
                    if (!ec && file.starts_with(inFolder) && ++seen == nth) {
                        Kill();
                        return "in " + SyscallName(nr) + " of " + file.substr(inFolder.size());
                    }
                }
            }
        } else if (st >> 16 == 0) {
            // A stop with bits above the low 16 is a ptrace event and carries no signal to
            // deliver; a plain signal would be lost if it were not handed back on resuming.
            pass = WSTOPSIG(st);  // not our interrupt's stop
        }
        if (ptrace(PTRACE_SYSCALL, pid_, nullptr, pass) != 0) return Kill();
    }
}

void AutoplayRun::Reap(bool block) {
    int st = 0;
    if (waitpid(pid_, &st, block ? 0 : WNOHANG) != pid_) return;
    exited_ = true;
    // A game ended by SIGKILL gets 128 + 9 = 137, the value Kill compares with.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

void AutoplayRun::Drain() {
    while (outFd_ >= 0 || errFd_ >= 0) {
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        // Five seconds without data or end of file end the loop, so it cannot hang if another
        // process still holds a write end.
        if (poll(fds, 2, 5000) <= 0) break;
        if (fds[0].revents) Take(outFd_, out_);
        if (fds[1].revents) Take(errFd_, log_);
    }
    // KillInSave collects text without scanning it, so this call brings the level count and
    // summary flag up to date.
    Notice();
}

void AutoplayRun::SendKill() {
    kill(pid_, SIGKILL);
    killedAfter_ = std::chrono::duration<double>(Clock::now() - started_).count();
}

std::string AutoplayRun::Kill() {
    if (exited_) return "exited";
    std::string doing = "unknown";
    // Must be read before the signal, while the process exists. The first field is "running", a
    // call number, or -1 when blocked outside a call, which stays "unknown".
    if (std::ifstream sys("/proc/" + std::to_string(pid_) + "/syscall"); sys) {
        std::string first;
        sys >> first;
        if (first == "running")
            doing = first;
        else if (!first.empty() && first != "-1")
            doing = SyscallName(std::strtol(first.c_str(), nullptr, 10));
    }
    if (killedAfter_ < 0) SendKill();
    Reap(true);
    // A game that ended by itself just before the signal keeps its own status, so it does not
    // count as killed.
    killed_ = status_ == 128 + SIGKILL;
    Drain();  // what the game wrote before it died is still in the pipes
    return doing;
}

std::string Look(const fs::path& profile, Snapshot& out) {
    out = Snapshot{};
    // Gives every counting key an entry, which Compare needs because it reads them with at().
    for (const auto& key : CountingKeys()) out.values[key] = 0;
    std::string problem;
    std::error_code ec;
    // With an error code, a folder that does not exist yet gives an empty listing instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(profile, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".bad-") != std::string::npos)
            problem += "the profile was moved aside as damaged (" + name + "); ";
    }
    const fs::path file = profile / kProfileFile;
    out.profileFile = fs::exists(file, ec);
    if (out.profileFile) {
        if (std::string p = IntegrityAndValues(file, out.values); !p.empty())
            problem += kProfileFile + (": " + p) + "; ";
    }
    const std::string outbox = ReadText(profile / kOutboxFile);
    // For "a\nb" the last newline is at 1, so whole is 2: "a\n" is kept and the remaining byte
    // makes a torn tail. Without a newline everything is tail.
    const size_t whole = outbox.rfind('\n') == std::string::npos ? 0 : outbox.rfind('\n') + 1;
    out.outbox = outbox.substr(0, whole);
    out.tornTail = whole < outbox.size();
    std::istringstream lines(out.outbox);
    for (std::string line; std::getline(lines, line);) {
        ++out.outboxLines;
        if (!IsEventRecord(line))
            problem += std::string(kOutboxFile) + " line " + std::to_string(out.outboxLines) +
                       " is not one event record: " + line.substr(0, 200) + "; ";
    }
    return problem;
}

namespace {
uint32_t Word(const std::string& b, size_t at, bool big) {
    // Going through uint8_t stops bytes from 0x80 up being sign-extended. Bytes 01 02 03 04 give
    // 0x01020304 when big, else 0x04030201.
    const auto u = [&](size_t i) { return uint32_t{static_cast<uint8_t>(b[at + i])}; };
    return big ? u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3) : u(3) << 24 | u(2) << 16 | u(1) << 8 | u(0);
}

// The running checksum of SQLite's write-ahead log over [from, to).
void WalSum(const std::string& b, size_t from, size_t to, bool big, uint32_t& s0, uint32_t& s1) {
    // Sums wrap at 32 bits, and s1 uses the s0 just updated. From 0, 0 the words 1, 2 give 1, 3;
    // then 3, 4 give 7, 14.
    for (size_t at = from; at + 8 <= to; at += 8) {
        s0 += Word(b, at, big) + s1;
        s1 += Word(b, at + 4, big) + s0;
    }
}
}  // namespace

bool SaveCutShort(const fs::path& profile) {
    // A rollback journal left behind (the first save creates the file before WAL mode is on).
    std::error_code ec;
    // An absent journal sets ec and an empty one holds no transaction; both fall through to the
    // write-ahead log.
    const auto journal = fs::file_size(profile / (std::string(kProfileFile) + "-journal"), ec);
    if (!ec && journal > 0) return true;
    // After the last commit, frames of this log's generation (its salts): written, but their
    // transaction never committed; or a frame only partly written (cut off, or a wrong checksum).
    const std::string wal = ReadText(profile / (std::string(kProfileFile) + "-wal"));
    if (wal.size() < 32) return false;
    const uint32_t magic = Word(wal, 0, true), pageSize = Word(wal, 8, true);
    // Header fields are big-endian throughout; the magic's lowest bit only selects the byte order
    // in which the checksum reads its words.
    const bool big = magic & 1;
    if ((magic & ~1u) != 0x377f0682u || pageSize < 512 || pageSize > 65536) return false;
    uint32_t s0 = 0, s1 = 0;
    // The sums are carried on from the header through each frame, so a frame verifies only if
    // everything before it did.
    WalSum(wal, 0, 24, big, s0, s1);
    if (s0 != Word(wal, 24, true) || s1 != Word(wal, 28, true)) return false;  // no valid log at all
    bool open = false;
    // A frame is a 24-byte header and one page: with 4096-byte pages, frames start at 32, 4152 and
    // 8272.
    for (size_t at = 32; at + 24 <= wal.size(); at += 24 + pageSize) {
        // Other salts mean leftovers from before the log was restarted, so the current generation
        // ends here and the last frame accepted decides.
        if (Word(wal, at + 8, true) != Word(wal, 16, true) || Word(wal, at + 12, true) != Word(wal, 20, true)) break;
        if (at + 24 + pageSize > wal.size()) return true;
        // The checksum covers the first 8 header bytes and the page, skipping the salts and the
        // stored sums between them.
        WalSum(wal, at, at + 8, big, s0, s1);
        WalSum(wal, at + 24, at + 24 + pageSize, big, s0, s1);
        if (s0 != Word(wal, at + 16, true) || s1 != Word(wal, at + 20, true)) return true;
        // This field is nonzero only in a commit frame. Frames with 0, 0, 5 end committed; one
        // more with 0 leaves a transaction open.
        open = Word(wal, at + 4, true) == 0;
    }
    return open;
}

// The old outbox must be a prefix of the new: "a\nb\n" may become "a\nb\nc\n" but not "a\n".
// Snapshots hold whole lines only, so a torn tail that disappears is not reported.
std::string Compare(const Snapshot& before, const Snapshot& after) {
    std::string problem;
    if (before.profileFile && !after.profileFile) problem += "the profile file is gone; ";
    for (const auto& key : CountingKeys()) {
        const int64_t was = before.values.at(key), now = after.values.at(key);
        if (now < was)
            problem += "\"" + key + "\" went back from " + std::to_string(was) + " to " + std::to_string(now) + "; ";
    }
    // The client only appends, and only takes back a torn last line.
    if (after.outbox.compare(0, before.outbox.size(), before.outbox) != 0)
        problem += "lines already in the outbox were lost or changed (" + std::to_string(before.outboxLines) +
                   " lines before, " + std::to_string(after.outboxLines) + " now); ";
    return problem;
}

std::string Tail(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // For "ab\ncdef\ngh" and 5 bytes the search starts at 'e' and the result keeps "gh". With no
    // newline in that stretch, the text is cut mid-line.
    const size_t from = text.find('\n', text.size() - bytes);
    return "[...]\n" + text.substr(from == std::string::npos ? text.size() - bytes : from + 1);
}

}  // namespace crash
