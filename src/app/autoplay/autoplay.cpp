/*
 * Runs the game frame by frame and turns scene activations into level results. On each pass the
 * bot acts, the frame runs, and a changed activation count closes the open attempt and may begin
 * the next. At most one attempt is open at a time; its outcome is read from the stored profile,
 * not from the scene. Every way out goes through one closing step that fills in the totals and
 * prints the summary.
 */
#include "app/autoplay/autoplay.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "app/autoplay/game_binds.h"
#include "app/autoplay/game_view.h"
#include "app/window/game_window.h"
#include "level/game_manager.h"
#include "level/mission_manager.h"
#include "level/npc_spawner.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

namespace autoplay {
namespace {

using engine::PlayerPrefs;

// One level as it is being played.
struct Attempt {
    // Filled in gradually: level and kind at the start, kills while playing, the rest when the
    // attempt is closed.
    LevelReport report;
    double started = 0.0;
    int32_t playedBefore = 0;  // "levelPlayed" when it began: a win raises it
    bool gaveUp = false;
    double gaveUpAt = 0.0;
};

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

// The kind a player is told about: the boss introduction, the word to find, or a kill count.
std::string KindOf(const engine::World& world) {
    // The boss test comes first, so a boss level that also has a word mission reports as boss.
    if (const NPCSpawner* s = First<NPCSpawner>(world); s && s->BossLevel) return "boss";
    if (const Mission_Manager* m = First<Mission_Manager>(world); m && m->isWordMission) return "letter";
    return "kill";
}

int KillsOf(const engine::World& world, int last) {
    if (const GameManager* g = First<GameManager>(world)) return g->killedEnemies;
    if (const NPCSpawner* s = First<NPCSpawner>(world)) return s->killedEnemies;
    // With neither object in the world the previous count is kept, so a scene being torn down does
    // not reset it to 0.
    return last;
}

}  // namespace

std::string FormatLevel(const LevelReport& l) {
    return "level=" + std::to_string(l.level) + " kind=" + l.kind + " result=" + l.result +
           " kills=" + std::to_string(l.kills) + " coins=" + std::to_string(l.coins) +
           " seconds=" + Seconds(l.seconds) + " rss_mb=" + FormatMb(l.memory.rssMb) +
           " peak_mb=" + FormatMb(l.memory.peakMb);
}

std::string FormatSummary(const Summary& s) {
    return "summary levels=" + std::to_string(s.levels.size()) + " won=" + std::to_string(s.won) +
           " lost=" + std::to_string(s.lost) + " stuck=" + std::to_string(s.stuck) +
           " kills=" + std::to_string(s.kills) + " coins=" + std::to_string(s.coins) +
           " seconds=" + Seconds(s.seconds) + " peak_mb=" + FormatMb(s.memory.peakMb);
}

// A lost level does not fail the run; a stuck one or an early stop does.
int ExitStatus(const Summary& s) { return s.finished && s.stuck == 0 ? 0 : 1; }

Summary RunAutoplay(engine::World& world, const std::function<void(float dt)>& frame, const AutoplayOptions& o) {
    Summary sum;
    auto print = [&](const std::string& line) {
        if (o.progress) *o.progress << line << std::endl;
    };
    const double runStart = world.time().unscaledTime;
    // Takes an empty reason for a normal end, which prints no "stopped:" line. An attempt still
    // open when this runs is not added to the summary.
    auto end = [&](std::string reason) {
        sum.stopReason = std::move(reason);
        sum.seconds = world.time().unscaledTime - runStart;
        // Read afresh instead of adding up the reports, because each report already holds the
        // running total.
        sum.coins = PlayerPrefs::GetInt(keys::score);
        sum.memory = ReadMemoryUse();
        if (!sum.stopReason.empty()) {
            engine::Log("Autoplay stopped: " + sum.stopReason);
            print("stopped: " + sum.stopReason);
        }
        print(FormatSummary(sum));
        return sum;
    };
    // Nothing to play counts as finished, so the exit status is 0 and no window is opened.
    if (o.levels <= 0) {
        sum.finished = true;
        return end("");
    }

    std::unique_ptr<app::GameWindow> window;
    if (o.window) {
        std::string error;
        window = app::GameWindow::Open(o.windowOptions, &error);
        if (!window) return end("no window could open (" + error + ")");
    }

    Bot bot(o.bot);
    SceneWatch& watch = SceneWatch::Of(world);
    // Activations up to now are taken as seen; only later ones count as scene changes.
    uint64_t seen = watch.activations();
    std::optional<Attempt> attempt;
    double idleSince = runStart;

    auto begin = [&](double now) {
        Attempt a;
        a.started = now;
        // The baseline for judging the result: with 3 stored here, a 4 at the end means the level
        // was won.
        a.playedBefore = PlayerPrefs::GetInt(keys::levelPlayed);
        // Stored index 0 is level 1. The sum is made in 64 bits so the largest stored index cannot
        // overflow the addition.
        a.report.level = static_cast<int>(int64_t{PlayerPrefs::GetInt(keys::selectedLevel)} + 1);
        a.report.kind = KindOf(world);
        engine::Log("Autoplay: level " + std::to_string(a.report.level) + " begins in " + SceneName(world) +
                    " (levels played " + std::to_string(a.playedBefore) + ")");
        attempt = a;
    };
    auto finish = [&](double now) {
        LevelReport r = attempt->report;
        // A win is tested before giving up, so a level won after the bot gave up on it still
        // counts as won.
        if (PlayerPrefs::GetInt(keys::levelPlayed) > attempt->playedBefore)
            r.result = "won";
        else
            r.result = attempt->gaveUp ? "stuck" : "lost";
        r.coins = PlayerPrefs::GetInt(keys::score);
        r.seconds = now - attempt->started;
        r.memory = ReadMemoryUse();
        (r.result == "won" ? sum.won : r.result == "lost" ? sum.lost : sum.stuck) += 1;
        sum.kills += r.kills;
        sum.levels.push_back(r);
        print(FormatLevel(r));
        attempt.reset();
        // The menu time limit starts counting again from here.
        idleSince = now;
    };

    // A level already on screen when the bot takes over counts as the first one.
    if (IsLevelScene(SceneName(world))) begin(world.time().unscaledTime);

    // In a window the game runs at the pace of a clock on the wall, so a person can watch.
    const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(o.frameSeconds));
    // Deadlines are absolute and advance by one frame time each pass, so small sleep errors do not
    // add up. Headless runs never read them.
    auto nextFrameAt = std::chrono::steady_clock::now();

    while (true) {
        if (o.stopRequested && o.stopRequested()) return end("asked to stop");
        if (world.quitRequested()) return end("the game quit");
        // The bot acts before the frame so that the same frame can take in its input.
        bot.Think(world);
        frame(o.frameSeconds);
        if (window) {
            if (!window->PumpEvents(world)) return end("the window was closed");
            window->Present(world);
            nextFrameAt += frameTime;
            const auto now = std::chrono::steady_clock::now();
            if (nextFrameAt > now)
                std::this_thread::sleep_until(nextFrameAt);
            else
                nextFrameAt = now;  // behind: do not rush to catch up
        }
        // Taken after the frame, so the frame just run counts towards the level's time and the
        // limits below.
        const double now = world.time().unscaledTime;

        // Any activation closes an open attempt, even one that brings up a level scene again. The
        // order matters: the attempt is closed first so it counts towards the requested levels,
        // and that total is checked before another level may begin.
        if (watch.activations() != seen) {
            seen = watch.activations();
            if (attempt) finish(now);
            if (static_cast<int>(sum.levels.size()) >= o.levels) {
                sum.finished = true;
                return end("");
            }
            if (IsLevelScene(SceneName(world))) begin(now);
        }

        if (attempt) {
            Attempt& a = *attempt;
            // Read now and then; the counts only change when a monster dies.
            if (world.time().frameCount % 5 == 0) {
                a.report.kills = KillsOf(world, a.report.kills);
                // Read again because a kind taken as the scene came up falls back to "kill" if the
                // spawner or mission object was not there yet.
                a.report.kind = KindOf(world);
            }
            // The flag makes this fire once per attempt. With the default limits a level is given
            // up just after 180 s, and the run ends some 30 s later if no scene change follows.
            if (!a.gaveUp && now - a.started > o.levelSeconds) {
                engine::Log("Autoplay: level " + std::to_string(a.report.level) + " not done after " +
                            Seconds(o.levelSeconds) + " s; leaving it");
                a.gaveUp = true;
                a.gaveUpAt = now;
                bot.GiveUp();
            }
            if (a.gaveUp && now - a.gaveUpAt > o.leaveSeconds) {
                // The attempt is closed before the run ends so the level still gets its report,
                // which the message below reads from the back of the list.
                finish(now);
                return end("the stuck level " + std::to_string(sum.levels.back().level) + " could not be left");
            }
        } else if (now - idleSince > o.menuSeconds) {
            return end("no level started within " + Seconds(o.menuSeconds) + " s (scene " + SceneName(world) + ")");
        }
    }
}

}  // namespace autoplay
