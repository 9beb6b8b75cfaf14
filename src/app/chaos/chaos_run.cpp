/*
 * Drives a launch of the game frame by frame with two players at once: the bot, whose gestures
 * become driver lines, and a seeded source of odd moves. BeginLaunch checks and copies the profile
 * before the game opens it; RunChaos then reports those findings, compares the mark left by a
 * kill, and loops. Each pass may run a hostile move, may kill the process, lets the bot think,
 * then runs one frame. Lines go to the Recorder before they are executed, so the session file can
 * rebuild the run. New violations end the loop once their replays are written.
 */
#include "app/chaos/chaos_run.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

#include "app/autoplay/bot.h"
#include "app/autoplay/finger.h"
#include "app/autoplay/game_binds.h"
#include "app/autoplay/game_view.h"
#include "app/autoplay/hands.h"
#include "app/chaos/invariants.h"
#include "app/chaos/replay.h"
#include "app/driver/value_json.h"
#include "level/game_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/analytics_sdk.h"
#include "profile/profile_keys.h"

namespace chaos {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using driver::Json;

constexpr double kMenuProbeSeconds = 120.0;  // from any state, the menu by reachable buttons
constexpr const char* kKillMark = "kill-mark.json";

// A float as a driver word that reads back as the very same float.
std::string Word(float v) {
    // Nine significant digits bring any 32-bit float back exactly: 0.1f is written as 0.100000001.
    // Six digits would merge some neighbouring floats.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Every line the launch runs, in order; runs of `frames 1` are written as one `frames N`.
class Recorder {
public:
    explicit Recorder(const fs::path& file) : out_(file, std::ios::trunc) {}
    // Pending frames are written first, so the line keeps its place among them: two frames, a tap
    // and one frame become `frames 2`, the tap, `frames 1`. Each write is flushed at once because
    // a SIGKILL would lose what the stream still buffers.
    void Line(const std::string& line) {
        FlushFrames();
        out_ << line << '\n';
        out_.flush();
        lines_.push_back(line);
    }
    void Frame() { ++frames_; }
    void FlushFrames() {
        if (frames_ == 0) return;
        const std::string line = "frames " + std::to_string(frames_);
        frames_ = 0;
        out_ << line << '\n';
        out_.flush();
        lines_.push_back(line);
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::ofstream out_;
    std::vector<std::string> lines_;
    int64_t frames_ = 0;
};

// The bot's thumbs as driver lines: what the bot does is recorded exactly as it is done.
class RecordedHands : public autoplay::Hands {
public:
    RecordedHands(driver::Driver& d, Recorder& r, int64_t& actions) : d_(d), r_(r), actions_(actions) {}
    engine::GameObject* Tap(engine::World& world, engine::Vec2 point) override {
        const Json answer = Run("tap " + Word(point.x) + " " + Word(point.y));
        auto hit = answer.find("hit");
        if (hit == answer.end() || !hit->is_string()) return nullptr;
        return world.FindAny(hit->get<std::string>());
    }
    void Stick(engine::Vec2 stick) override {
        if (stick == stick_) return;  // the stick stays where it was put
        stick_ = stick;
        Run("player move " + Word(std::clamp(stick.x, -1.0f, 1.0f)) + " " + Word(std::clamp(stick.y, -1.0f, 1.0f)));
    }
    void Drag(engine::Vec2 degrees) override {
        if (degrees == engine::Vec2(0.0f)) return;
        Run("player drag " + Word(degrees.x) + " " + Word(degrees.y));
    }
    // Records before executing, so a line that brings the process down is already in the session
    // file. Hostile and setup lines come through here too and count as actions. No value from the
    // driver becomes a null Json.
    Json Run(const std::string& line) {
        r_.Line(line);
        ++actions_;
        return d_.Execute(line).value_or(Json());
    }
    // No stick part in the range -1 to 1 equals 2, so the next such Stick call differs from the
    // stored value and is sent even if it repeats the earlier one.
    void Forget() { stick_ = engine::Vec2(2.0f); }  // a scene change or a hostile move may have moved it

private:
    driver::Driver& d_;
    Recorder& r_;
    int64_t& actions_;
    engine::Vec2 stick_{2.0f};
};

// The hostile player's moves, drawn from the session's generator.
class Hostile {
public:
    explicit Hostile(uint64_t seed) : rng_(seed) {}

    double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
    uint64_t Draw() { return rng_(); }

    // One odd but legal move, as driver lines.
    std::vector<std::string> Next(engine::World& world) {
        const bool level = autoplay::IsLevelScene(autoplay::SceneName(world));
        // One roll from 0 to 99 picks the move by bands: 0 to 21 taps anywhere, 22 to 49 presses a
        // button, and so on up to 93; 94 to 99 does nothing. Moving a bound changes what a seed
        // plays.
        const int roll = Below(100);
        if (roll < 22) return {"tap " + std::to_string(Below(1280)) + " " + std::to_string(Below(720))};
        if (roll < 50) {
            std::vector<autoplay::Tappable> open;
            for (auto& t : autoplay::LookAtButtons(world))
                if (!t.covered) open.push_back(t);
            if (open.empty()) return {};
            const auto& t = open[static_cast<size_t>(Below(static_cast<int>(open.size())))];
            const std::string tap = "tap " + Word(t.point.x) + " " + Word(t.point.y);
            if (Below(3) == 0) return {tap, tap};  // twice, quickly
            return {tap};
        }
        if (roll < 60) {
            static const char* kEndings[] = {"complete", "complete", "skip", "skip", "fail"};
            return {std::string("ads watch ") + kEndings[Below(5)]};
        }
        if (roll < 64) {
            static const char* kKinds[] = {"banner",       "interstitial",   "rewarded",
                                           "appopen_high", "appopen_medium", "appopen_low"};
            return {std::string("ads fill ") + kKinds[Below(6)] + (Below(3) == 0 ? " 0" : " 1")};
        }
        // Outside a level a roll of 64 to 71 fails this test and falls through to the pause below,
        // which then covers 64 to 79.
        if (roll < 72 && level) {
            static const int kHits[] = {5, 40, 150, 400, 10000};
            return {"player damage " + std::to_string(kHits[Below(5)])};
        }
        // The frames in the middle run inside the driver while the app is paused, 1 to 90 of them.
        // The bot does not think during these, and they are not in the run's own frame count.
        if (roll < 80) return {"device pause", "frames " + std::to_string(1 + Below(90)), "device resume"};
        if (roll < 87) {
            static const char* kNets[] = {"none", "carrier", "lan", "lan"};
            return {std::string("device network ") + kNets[Below(4)]};
        }
        if (roll < 94) {
            static const int64_t kSpans[] = {60, 3600, 86399, 86400, 86401, 7 * 86400, 30 * 86400, 3 * 365 * 86400};
            const int64_t span = kSpans[Below(8)];
            return {std::string("device clock ") + (Below(3) == 0 ? "-" : "+") + std::to_string(span)};
        }
        return {};
    }

private:
    std::mt19937_64 rng_;
};

Json StatsJson(int64_t levels, int64_t actions, int64_t kills, int64_t frames, int violations) {
    return Json{{"launches", 1},  {"levels", levels}, {"actions", actions},
                {"kills", kills}, {"frames", frames}, {"violations", violations}};
}

// Writes beside the target and renames over it, so a process killed midway leaves the old file or
// the new one, not a half. The inner block closes the stream before the rename; a failed rename is
// ignored and the old file stays.
void WriteJson(const fs::path& file, const Json& j) {
    const fs::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump() << '\n';
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
}

std::string IntegrityOf(const fs::path& db) {
    sqlite3* h = nullptr;
    // Read-write access lets SQLite roll back a journal left by a killed process. Without the
    // create flag a missing file is an error instead of a new empty database.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = h ? sqlite3_errmsg(h) : "cannot open";
        sqlite3_close(h);
        return why;
    }
    std::string result;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            if (!result.empty()) result += "; ";
            result += text ? reinterpret_cast<const char*>(text) : "";
        }
    } else {
        result = sqlite3_errmsg(h);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return result;
}

// Every line of the outbox is one whole JSON value, and the file ends with a line break.
std::string OutboxProblem(const fs::path& outbox) {
    std::ifstream in(outbox, std::ios::binary);
    if (!in) return "";
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (all.empty()) return "";
    // Checked ahead of the loop because getline also returns an unterminated last line: `{"a":1}`
    // with no break would pass as whole JSON.
    if (all.back() != '\n') return "the last line is cut";
    std::istringstream lines(all);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        if (!Json::accept(line)) return "line " + std::to_string(n) + " is not whole: " + line.substr(0, 60);
    }
    return "";
}

Json WatchJson(const ProfileWatch& p) {
    Json j{{"score", p.score}, {"selectedWeapon", p.selectedWeapon}, {"selectedPlayer", p.selectedPlayer}};
    for (const auto& [k, v] : p.counters) j["counters"][k] = v;
    for (const auto& [k, v] : p.possessions) j["possessions"][k] = v;
    return j;
}

// Returns an empty string when nothing differs, otherwise text such as `score 500 -> 450`. It
// walks the keys of the mark, so a key found just in the new profile is not compared, nor are the
// selections; a key missing from the new profile compares as null.
std::string KillDifference(const Json& mark, const ProfileWatch& now) {
    const Json seen = WatchJson(now);
    std::string diff;
    auto compare = [&](const std::string& what, const Json& a, const Json& b) {
        if (a != b) diff += (diff.empty() ? "" : ", ") + what + " " + a.dump() + " -> " + b.dump();
    };
    compare("score", mark.value("score", Json()), seen["score"]);
    for (const char* group : {"counters", "possessions"}) {
        if (!mark.contains(group)) continue;
        for (auto& [k, v] : mark[group].items()) {
            const Json now = seen[group].value(k, Json());
            // The launch itself is counted before this check runs.
            if (k == "_SessionCount" && v.is_number() && now.is_number() && now.get<int64_t>() == v.get<int64_t>() + 1)
                continue;
            compare("\"" + k + "\"", v, now);
        }
    }
    return diff;
}

// Each field takes a different part of the seed, and days stop at 28 to be valid in every month.
// Seed 1000 gives month 5, day 28, 02:22.
std::string Timestamp(uint64_t seed) {
    // A fixed day of the session's own, so one seed always meets the same dates.
    const int month = 1 + static_cast<int>(seed % 12), day = 1 + static_cast<int>((seed / 12) % 28);
    const int hour = static_cast<int>((seed / 336) % 24);
    char buf[40];
    std::snprintf(buf, sizeof buf, "2026-%02d-%02dT%02d:%02d:00", month, day, hour, static_cast<int>((seed / 7) % 60));
    return buf;
}

}  // namespace

using driver::Json;

// The checker is added at once, not on the first `invariants` command, so it watches the frames
// that run before the command is given.
void AddInvariantsCommand(driver::Driver& d) {
    Invariants::Of(d.world());
    d.AddCommand("invariants", [](driver::Driver& drv, const driver::Words& args) -> Json {
        if (!args.empty()) return driver::Driver::Fail("usage: invariants");
        const Invariants& inv = Invariants::Of(drv.world());
        Json held = Json::array(), violated = Json::array();
        for (const auto& name : Invariants::Names())
            if (!inv.Violated(name)) held.push_back(name);
        for (const auto& v : inv.violations())
            violated.push_back(Json{{"name", v.name}, {"frame", v.frame}, {"state", v.state}});
        return Json{{"held", held}, {"violated", violated}};
    });
}

// Takes the first free number: with launch-0 and launch-1 present this becomes launch-2. Findings
// are just collected here, as there is no world yet to report them to.
LaunchRecord BeginLaunch(const ChaosOptions& o, const fs::path& profileDir) {
    LaunchRecord launch;
    std::error_code ec;
    fs::create_directories(o.folder, ec);
    while (fs::exists(o.folder / ("launch-" + std::to_string(launch.number)))) ++launch.number;
    launch.dir = o.folder / ("launch-" + std::to_string(launch.number));
    fs::create_directories(launch.dir, ec);

    const fs::path db = profileDir / "profile.sqlite";
    if (fs::exists(db)) {
        const std::string integrity = IntegrityOf(db);
        if (integrity != "ok")
            launch.findings.emplace_back("profile-whole-after-kill", "integrity check: " + integrity);
    }
    const std::string outbox = OutboxProblem(profileDir / engine::sdk::AnalyticsSdk::kOutboxFileName);
    if (!outbox.empty()) launch.findings.emplace_back("outbox-whole-lines-after-kill", outbox);

    // The profile as this launch finds it: every replay of the launch starts from a copy.
    fs::create_directories(profileDir, ec);
    fs::copy(profileDir, launch.dir / "profile", fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             ec);
    return launch;
}

int RunChaos(app::GameApp& game, driver::Driver& drv, const LaunchRecord& launch, const ChaosOptions& o) {
    engine::World& world = game.world();
    auto print = [&](const std::string& line) {
        if (o.progress) *o.progress << line << std::endl;
    };
    AddInvariantsCommand(drv);
    Invariants& inv = Invariants::Of(world);
    // These enter the violation list before the loop starts, and `reported` starts at 0, so the
    // first pass writes their replays and ends the launch.
    for (const auto& [name, state] : launch.findings) inv.Report(name, state);

    // A kill of the last launch must have lost nothing: what it marked just before its kill
    // is what this launch finds.
    const fs::path markFile = o.folder / kKillMark;
    // Compared before any session line runs, as the launch's own moves would change the values.
    // Removing the mark keeps a later launch from being compared with a kill that did not come
    // right before it. An unreadable mark is skipped.
    if (fs::exists(markFile)) {
        std::ifstream in(markFile);
        const Json mark = Json::parse(in, nullptr, false);
        if (!mark.is_discarded()) {
            const std::string diff = KillDifference(mark, ProfileWatch::Read());
            if (!diff.empty()) inv.Report("kill-loses-at-most-last-frame", "after the kill: " + diff);
        }
        std::error_code ec;
        fs::remove(markFile, ec);
    }

    Recorder rec(launch.dir / "session.txt");
    int64_t actions = 0, levels = 0, kills = 0, frames = 0;
    RecordedHands hands(drv, rec, actions);
    Hostile hostile(o.seed * 0x9E3779B97F4A7C15ull + 1);

    // The game's own draws come from this seed, whatever the launch was given, so a plain
    // `--driver` run of the session draws the same.
    hands.Run("random seed " + std::to_string(hostile.Draw() % 1000000007ull));
    hands.Run("device clock set " + Timestamp(o.seed));

    autoplay::BotSettings bs;
    bs.ownRandom = true;
    // The order of draws from this generator is part of the session: the first seeds the game,
    // this one the bot, the rest the moves and the kill. An extra draw shifts all that follow.
    bs.randomSeed = hostile.Draw();
    autoplay::Bot bot(bs, &hands);

    autoplay::SceneWatch& watch = autoplay::SceneWatch::Of(world);
    uint64_t seen = watch.activations();
    bool inLevel = false;
    int levelKills = 0;
    double probeSince = -1.0;  // unscaled time a walk home began, while one goes on
    // Rates become a chance per frame: 1.5 moves a second at 1/60 s is 0.025, about one move in 40
    // frames, and half a kill a minute is about one in 7200.
    const double actionChance = o.actionsPerSecond * o.frameSeconds;
    const double killChance = o.killChancePerMinute * o.frameSeconds / 60.0;
    size_t reported = 0;
    int status = 0;

    auto writeStats = [&] {
        WriteJson(launch.dir / "stats.json",
                  StatsJson(levels, actions, kills, frames, static_cast<int>(inv.violations().size())));
    };
    auto endLevel = [&] {
        // The guard makes a second call harmless, so the scene change and the end of the run can
        // both call this. A level counts however it was left.
        if (!inLevel) return;
        inLevel = false;
        ++levels;
        kills += levelKills;
        print("level=" + std::to_string(levels) + " kills=" + std::to_string(levelKills) +
              " coins=" + std::to_string(engine::PlayerPrefs::GetInt(keys::score)));
        levelKills = 0;
    };

    while (!(o.stopRequested && o.stopRequested()) && !world.quitRequested() && levels < o.levels) {
        const double now = world.time().unscaledTime;
        const std::string scene = autoplay::SceneName(world);
        if (probeSince >= 0.0) {
            if (scene == "Menu") {
                probeSince = -1.0;
            } else if (now - probeSince > kMenuProbeSeconds) {
                inv.Report("menu-reachable-within-120-s", "still in " + scene + " after " +
                                                              std::to_string(static_cast<int>(kMenuProbeSeconds)) +
                                                              " s of pressing the ways out");
                probeSince = -1.0;
            } else {
                bot.GiveUp();
            }
        } else if (hostile.Uniform() < actionChance) {
            if (hostile.Below(40) == 0 && scene != "Menu") {
                probeSince = now;  // from here, only the ways out a player can tap
                rec.Line("# walking home: the menu must come within 120 s");
                bot.GiveUp();
            } else {
                for (const std::string& line : hostile.Next(world)) hands.Run(line);
                hands.Forget();
            }
        }
        // SIGKILL cannot be caught and nothing after the raise runs, so the frames, the mark and
        // the stats must all be written first. The next launch compares its profile with this
        // mark.
        if (hostile.Uniform() < killChance) {
            rec.FlushFrames();
            WriteJson(markFile, WatchJson(ProfileWatch::Read()));
            writeStats();
            engine::Log("Chaos: killing the process (SIGKILL) after frame " + std::to_string(frames));
            std::raise(SIGKILL);
        }

        // The bot's lines must be recorded before the frame is counted, so a replay gives the
        // input ahead of the frame that takes it in.
        bot.Think(world);
        rec.Frame();
        drv.RunFrame();
        ++frames;

        if (watch.activations() != seen) {
            seen = watch.activations();
            endLevel();
            hands.Forget();
            inLevel = autoplay::IsLevelScene(autoplay::SceneName(world));
        }
        // Sampled each frame because the manager may be gone, or a new one in its place, once the
        // scene change is noticed.
        if (inLevel)
            if (const GameManager* game = autoplay::First<GameManager>(world)) levelKills = game->killedEnemies;
        if (frames % 120 == 0) writeStats();

        if (inv.violations().size() > reported) {
            // The frame that broke the rule is still just counted; without this flush the replay
            // would stop short of it.
            rec.FlushFrames();
            for (; reported < inv.violations().size(); ++reported) {
                const Violation& v = inv.violations()[reported];
                ReplayResult replay = WriteReplay(launch.dir, rec.lines(), v, o);
                print("violation name=" + v.name + " frame=" + std::to_string(v.frame) + " state=\"" + v.state +
                      "\" replay=" + replay.script.string() + " lines=" + std::to_string(replay.lines) +
                      (replay.reproduced ? "" : " (did not show again on replay)"));
            }
            status = 3;
            break;
        }
    }
    rec.FlushFrames();
    endLevel();
    writeStats();
    print("chaos launch=" + std::to_string(launch.number) + " levels=" + std::to_string(levels) +
          " actions=" + std::to_string(actions) + " kills=" + std::to_string(kills) +
          " violations=" + std::to_string(inv.violations().size()));
    return status;
}

}  // namespace chaos
