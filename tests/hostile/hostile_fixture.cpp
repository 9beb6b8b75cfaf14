/*
 * Runs the game as a child process on a prepared profile folder, steers it with text commands that
 * answer in JSON, and reports how the session went. A session waits for the menu, reads the
 * session count, presses its way into a level, fires for a few seconds, goes home and quits; a
 * watchdog thread bounds the time. The remaining helpers copy a base profile and edit its database
 * or raw bytes before a launch. Problems are recorded as failures of the running GoogleTest case,
 * so most steps carry on to the quit.
 */
#include "hostile_fixture.h"

#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "e2e/game_process.h"

namespace hostile {
namespace {

using e2e::GameProcess;
using nlohmann::json;

bool IsLevel(const json& scene) { return scene == "Game" || scene == "NewGame"; }

// The end of a log: a game stuck in a loop may have written gigabytes.
std::string Tail(const fs::path& file, size_t bytes = 16 * 1024) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The file is opened at its end, so the position is its size; a file that cannot be opened
    // reports -1, which becomes 0 and gives an empty string.
    const auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
    const size_t from = size > bytes ? size - bytes : 0;
    in.seekg(static_cast<std::streamoff>(from));
    std::string out(size - from, '\0');
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    // A cut usually lands inside a line, so the text up to the first newline is replaced by the
    // mark. If there is no newline, only the mark is returned.
    return from > 0 ? "[...]" + out.substr(std::min(out.find('\n'), out.size())) : out;
}

// Kills the game when a session runs past its time, so a hang fails one case, not the suite.
class Watchdog {
public:
    Watchdog(int pid, std::chrono::seconds limit)
        : thread_([this, pid, limit] {
              std::unique_lock lock(mutex_);
              // The predicate covers early wake-ups and a session that ended before the wait
              // began; the result is false only if the limit passed with done_ still unset.
              if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
                  // Set before the kill, so a caller that sees the game die from it also finds
                  // fired() true.
                  fired_ = true;
                  ::kill(pid, SIGKILL);
              }
          }) {}
    ~Watchdog() {
        {
            // Changing the flag under the lock keeps the thread from missing it between its check
            // and its sleep; the join then waits for the thread to leave before the members go.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        thread_.join();
    }
    bool fired() const { return fired_; }

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    // Declared last, so the mutex, condition variable and flags exist before the thread starts
    // using them.
    std::thread thread_;
};

// A whole session takes under a second, a few under the sanitizers on a slow machine.
constexpr std::chrono::seconds kSessionLimit{60};

// The driver word for a button's argument.
std::string ArgWord(const json& arg) {
    // The leading space lets the result be appended straight to a bind: number 0 gives " 0", a
    // string comes quoted, and null adds nothing.
    if (arg.is_null()) return "";
    if (arg.is_string()) return " \"" + arg.get<std::string>() + "\"";
    return " " + arg.dump();
}

struct Button {
    std::string bind;
    json arg;
};

std::vector<Button> Buttons(GameProcess& g) {
    std::vector<Button> out;
    json a = g.Send("buttons");
    // A refused command gives an empty list, which callers cannot tell from a screen without
    // buttons.
    if (a.value("ok", false))
        for (const auto& b : a["buttons"]) out.push_back({b.value("bind", ""), b.value("arg", json())});
    return out;
}

// Steps until `done` says so or `seconds` of play passed; false on time-out or a dead game.
template <class Done>
bool StepUntil(GameProcess& g, Done done, double seconds) {
    // Counts seconds of play, not real time, and checks before stepping: a limit of 0.5 looks at
    // 0, 0.25 and 0.5, so three times. An answer holding "eof" means the game is gone.
    for (double t = 0; t <= seconds; t += 0.25) {
        json s = g.Send("scene");
        if (s.contains("eof")) return false;
        if (done(s)) return true;
        if (g.Send("step 0.25").contains("eof")) return false;
    }
    return false;
}

// An answer without a loading field counts as still loading.
bool Ready(const json& s) { return s.value("ok", false) && !s.value("loading", true); }

// Presses what a player would press to start a level: Play, Next, Play again, picking the
// first hero or gun when the selected one is not owned, and closing panels in the way.
std::string PressPlay(GameProcess& g, std::string& trail) {
    // Counts presses per bind and argument. A button pressed twice is passed over, so one that
    // leads nowhere cannot use up all 16 attempts.
    std::map<std::string, int> pressed;
    for (int attempt = 0; attempt < 16; ++attempt) {
        StepUntil(
            g, [](const json& s) { return Ready(s); }, 30);
        json s = g.Send("scene");
        if (IsLevel(s["name"]) && Ready(s)) return s["name"];
        const auto buttons = Buttons(g);
        // Returns a pointer into this attempt's button list, so it must not be kept for the next
        // one.
        auto find = [&](auto match) -> const Button* {
            for (const auto& b : buttons)
                if (match(b) && pressed[b.bind + ArgWord(b.arg)] < 2) return &b;
            return nullptr;
        };
        auto is = [](const char* bind) { return [bind](const Button& b) { return b.bind == bind; }; };
        // The order is the priority: a button that starts the level wins, and closing a panel is
        // tried only when nothing before it matches.
        const Button* pick = find(is("Menu_Manager.goToGame"));
        if (!pick) pick = find(is("Menu_Manager.onPress_PlayMainMenu"));
        if (!pick) pick = find([](const Button& b) { return b.bind == "MenuNavigator.OpenScreen" && b.arg == "Guns"; });
        if (!pick) pick = find([](const Button& b) { return b.bind == "Menu_Manager.SelectWeapon" && b.arg == 0; });
        if (!pick) pick = find([](const Button& b) { return b.bind == "Menu_Manager.SelectCharacter" && b.arg == 0; });
        if (!pick)
            pick = find([](const Button& b) {
                return b.bind.find("Close") != std::string::npos || b.bind.find("close") != std::string::npos ||
                       b.bind.find("Cross") != std::string::npos || b.bind.find("Okay") != std::string::npos;
            });
        if (!pick) {
            std::string all;
            for (const auto& b : buttons) all += " " + b.bind + ArgWord(b.arg);
            ADD_FAILURE() << "no way to Play from scene " << s.dump() << "; buttons:" << all << "; pressed:" << trail;
            return "";
        }
        const std::string word = pick->bind + ArgWord(pick->arg);
        ++pressed[word];
        trail += " " + word;
        json c = g.Send("click " + word);
        if (c.contains("eof")) return "";
        EXPECT_TRUE(c.value("ok", false)) << word << ": " << c.dump();
        // A level load takes the loading screen's time; give it a moment before looking again.
        StepUntil(
            g, [](const json& s) { return IsLevel(s["name"]) && Ready(s); }, 2);
    }
    return "";
}

// Goes home from the level through its own buttons (the pause or settings panel's Home), as a
// player would; the direct load is the last resort and is reported.
bool GoHome(GameProcess& g, std::string& trail) {
    std::set<std::string> pressed;
    for (int attempt = 0; attempt < 6; ++attempt) {
        json s = g.Send("scene");
        if (s.contains("eof")) return false;
        if (s["name"] == "Menu" && Ready(s)) return true;
        const Button* pick = nullptr;
        const auto buttons = Buttons(g);
        // The outer loop runs over the words, so a button that goes home directly beats one that
        // merely opens a panel, wherever they stand in the list.
        for (const char* want : {"GoToHome", "Setting", "Pause", "Home"}) {
            for (const auto& b : buttons)
                if (b.bind.find(want) != std::string::npos && !pressed.count(b.bind + ArgWord(b.arg))) {
                    pick = &b;
                    break;
                }
            if (pick) break;
        }
        if (!pick) break;
        const std::string word = pick->bind + ArgWord(pick->arg);
        pressed.insert(word);
        trail += " " + word;
        if (g.Send("click " + word).contains("eof")) return false;
        // A panel opens at once; the way home takes an ad and the loading screen.
        const double wait = word.find("Home") != std::string::npos ? 20 : 0.5;
        if (StepUntil(
                g, [](const json& s) { return s["name"] == "Menu" && Ready(s); }, wait))
            return true;
    }
    trail += " (load Menu)";
    json l = g.Send("load Menu");
    // An accepted load counts as home at once; only a refused one is followed by the wait for the
    // menu.
    return l.value("ok", false) || StepUntil(
                                       g, [](const json& s) { return s["name"] == "Menu" && Ready(s); }, 20);
}

std::optional<int> SessionCount(GameProcess& g) {
    // No value means the game refused the query, which keeps that apart from a stored count of 0.
    json v = g.Send("prefs get int _SessionCount");
    if (!v.value("ok", false)) return std::nullopt;
    return v["value"].get<int>();
}

}  // namespace

Session PlaySession(const fs::path& dir) {
    Session out;
    const fs::path log = dir / "stderr.txt";
    std::string trail;
    int status = -1;
    bool hung = false;
    {
        GameProcess g({"--profile", dir.string(), "--seed", "7"}, log);
        // Declared after the process, so its thread is joined before the process object is
        // destroyed.
        Watchdog watchdog(g.pid(), kSessionLimit);
        json menu = g.Send("wait scene Menu 30");
        EXPECT_TRUE(menu.value("ok", false)) << "the menu: " << menu.dump();
        if (menu.value("ok", false)) {
            // Read at the menu before any button is pressed, so it is the count this launch
            // started with.
            out.sessionCount = SessionCount(g);
            out.level = PressPlay(g, trail);
            EXPECT_FALSE(out.level.empty()) << "Play did not reach a level; pressed:" << trail;
            if (!out.level.empty()) {
                // Shoot at whatever is near, so kills and rewards run on the hostile values too.
                g.Send("player fire on");
                for (int second = 0; second < 5; ++second) {
                    g.Send("player aim enemy");
                    // An answer without ok ends the shooting early, but the trip home and the quit
                    // are still tried.
                    json play = g.Send("step 1");
                    EXPECT_TRUE(play.value("ok", false)) << "playing the level: " << play.dump();
                    if (!play.value("ok", false)) break;
                }
                g.Send("player fire off");
                EXPECT_TRUE(GoHome(g, trail)) << "going home; pressed:" << trail;
            }
        }
        // Sent even when the menu or the level was never reached, so the exit status is checked on
        // those paths too.
        json quit = g.Send("quit");
        EXPECT_TRUE(quit.value("ok", false)) << "quit: " << quit.dump();
        status = g.Finish();
        // Read after Finish, so a hang during the quit is noticed as well.
        hung = watchdog.fired();
    }
    // Up to 256 KB goes to the caller, while the failure message below quotes 16 KB. A log within
    // the larger limit comes back whole, its size matches and the file is left as it is.
    out.log = Tail(log, 256 * 1024);
    EXPECT_FALSE(hung) << "the game hung: killed after " << kSessionLimit.count() << " s; pressed:" << trail;
    EXPECT_EQ(status, 0) << "the game's exit status; pressed:" << trail << "\nend of its log:\n" << Tail(log);
    // Keep what shows the fault, not gigabytes of it.
    if (fs::file_size(log) > out.log.size()) {
        std::ofstream(log, std::ios::trunc) << out.log;
    }
    return out;
}

std::optional<int> SessionCountAtNextLaunch(const fs::path& dir) {
    // Logs to a file of its own, so the log of the session before it stays readable.
    GameProcess g({"--profile", dir.string()}, dir / "stderr-next.txt");
    Watchdog watchdog(g.pid(), kSessionLimit);
    std::optional<int> n;
    if (g.Send("wait scene Menu 30").value("ok", false)) n = SessionCount(g);
    g.Send("quit");
    EXPECT_EQ(g.Finish(), 0) << Tail(dir / "stderr-next.txt");
    return n;
}

fs::path FreshProfileCopy(const std::string& tag) {
    static std::once_flag made;
    static fs::path base;
    // The base profile is made once per test process by starting the game and quitting it. It
    // already has one launch counted, so a copy that survives its damage counts 2 in the next
    // session.
    std::call_once(made, [] {
        base = e2e::FreshDir("hostile-base");
        GameProcess g({"--profile", base.string()});
        EXPECT_TRUE(g.Send("wait scene Menu 30").value("ok", false));
        g.Send("quit");
        EXPECT_EQ(g.Finish(), 0);
    });
    fs::path dir = e2e::FreshDir("hostile-" + tag);
    // Copies the profile file alone, after the game that wrote it has finished; nothing else from
    // the base folder comes along.
    fs::copy_file(ProfileFile(base), ProfileFile(dir));
    return dir;
}

void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // Runs all the statements in the string in turn and stops at the first that fails.
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

void PutRows(const fs::path& file, const std::vector<std::tuple<std::string, std::string, Stored>>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // One statement serves all the rows; a key already in the table has its row replaced.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(db);
    for (const auto& [key, kind, value] : rows) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
        // The kind is stored as given, whatever the value's type, so a row may say int and hold
        // text. Text is bound by its size, which keeps zero bytes inside it; a value that is none
        // of the three types is stored as NULL.
        if (auto* i = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(st, 3, *i);
        else if (auto* d = std::get_if<double>(&value))
            sqlite3_bind_double(st, 3, *d);
        else if (auto* t = std::get_if<std::string>(&value))
            sqlite3_bind_text(st, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, 3);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << key << ": " << sqlite3_errmsg(db);
        // A statement that has been stepped refuses new bindings until it is reset.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

std::vector<std::string> KeysIn(const fs::path& file) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    // Read-only, so a missing file is not created; a file that does not open, or has no readable
    // prefs table, gives an empty list.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    // SQLite normally hands back a handle even when opening fails, so the close is outside the
    // check.
    sqlite3_close(db);
    return keys;
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    // Replaces the whole content, so fewer bytes than before make the file shorter.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace hostile
