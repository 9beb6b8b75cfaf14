// The automation driver: reads commands one line at a time and answers each with one JSON
// object on one line (docs/driver.md is the contract). Time stands still between commands and
// moves only through the commands that step.
//
// Commands live in a table by name, one or two words ("step", "wait until"); a line is
// looked up by its first two words, then by its first. Other parts of the game add theirs:
//
//     driver.AddCommand("player pos", [](driver::Driver& d, const driver::Words& args) {
//         return driver::Json{{"position", ...}};  // "ok":true is put in front
//     });
//
// A handler answers with its fields, or with Driver::Fail("what went wrong"). Anything it
// throws becomes a failure answer; the game goes on.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace driver {

// Answers keep their fields in the order they are written. Handlers that build answers include
// app/driver/value_json.h.
using Json = nlohmann::ordered_json;
using Words = std::vector<std::string>;

struct DriverOptions {
    float frameSeconds = 1.0f / 60.0f;  // unscaled time of one frame (--dt)
    // One frame of the game; by default the world steps by frameSeconds.
    std::function<void()> runFrame;
    // Run at end of input or quit: flush the profile and close the game. By default the
    // world is told to quit (its systems flush the profile on that notice).
    std::function<void()> onQuit;
    // Adds the commands of other parts of the game (ads, player) before the first line.
    std::vector<std::function<void(class Driver&)>> extensions;
};

class Driver {
public:
    using Handler = std::function<Json(Driver& driver, const Words& args)>;

    explicit Driver(engine::World& world, DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Adds or replaces a command; `name` is one word or two separated by one space.
    void AddCommand(std::string name, Handler handler);

    // The answer to one line, or nothing for a blank or # line.
    std::optional<Json> Execute(std::string_view line);
    // Answers every line until end of input, `quit`, or the game quitting; each answer line
    // is flushed at once.
    void Run(std::istream& in, std::ostream& out);

    engine::World& world() const { return world_; }
    const DriverOptions& options() const { return options_; }

    // ---- time, for handlers that step
    void RunFrame();
    // Whole frames that make up `seconds` of unscaled time.
    int64_t FramesFor(double seconds) const;
    // Checks `done`, then runs frames until it holds or `maxSeconds` of unscaled time have
    // passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);
    // frames (since launch), time (game), realtime (unscaled since launch), scene.
    Json StepFields() const;
    // `name` is the active scene and a frame has run since it became active.
    bool SceneReady(std::string_view name) const;
    // Counts scene activations; changes whenever a scene is built.
    uint64_t sceneGeneration() const;

    // The developer log lines since the last call (at most the last kMaxLogLines), and how
    // many older ones were dropped.
    std::vector<std::string> TakeLogLines(uint64_t* dropped = nullptr);
    static constexpr size_t kMaxLogLines = 10000;

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    static Json Fail(std::string error);

    // Limits that keep one command from running for ever.
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr int64_t kMaxFrames = 10'000'000;

private:
    struct LogBuffer;
    class SceneWatch;

    engine::World& world_;
    DriverOptions options_;
    std::map<std::string, Handler, std::less<>> commands_;
    std::shared_ptr<LogBuffer> log_;
    engine::LogSink previousSink_;
    SceneWatch* watch_ = nullptr;  // owned by the world
    bool quit_ = false;
};

// Runs the driver over `world` until end of input or quit, then runs options.onQuit (or
// tells the world to quit). The status to exit with: 0.
int RunDriver(engine::World& world, std::istream& in, std::ostream& out, DriverOptions options = {});

// The same over a launched game: frames go through game.Frame, the end through
// game.Shutdown, unless the options say otherwise.
template <class Game>
    requires requires(Game& g, float dt) {
        { g.world() } -> std::convertible_to<engine::World&>;
        g.Frame(dt);
        g.Shutdown();
    }
int RunDriver(Game& game, std::istream& in, std::ostream& out, DriverOptions options = {}) {
    if (!options.runFrame) options.runFrame = [&game, dt = options.frameSeconds] { game.Frame(dt); };
    if (!options.onQuit) options.onQuit = [&game] { game.Shutdown(); };
    return RunDriver(static_cast<engine::World&>(game.world()), in, out, std::move(options));
}

}  // namespace driver
