/*
 * Lets text commands play a game world and answers each with one line of JSON. Run reads a line,
 * Execute parses it, picks the handler by its first one or two words and wraps the handler's
 * fields into an answer. Handlers advance the game through RunFrame and StepUntil, while a small
 * system in the world tracks whether the active scene has had a frame yet. The driver also
 * captures the developer log from construction until destruction.
 */
#include "app/driver/driver.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <exception>
#include <istream>
#include <limits>
#include <mutex>
#include <ostream>

#include "app/driver/commands.h"
#include "app/driver/line_parser.h"
#include "platform/core/log.h"
#include "platform/core/system.h"

namespace driver {

// Lines of the developer log since the last `log` command. Log lines may come from worker
// threads (the analytics check), hence the lock.
struct Driver::LogBuffer {
    std::mutex mutex;
    std::deque<std::string> lines;
    uint64_t dropped = 0;
};

// Counts scene activations and remembers which one last had a frame run.
class Driver::SceneWatch : public engine::System {
public:
    void OnSceneActivated(engine::Scene&) override { ++generation; }
    // The two numbers are equal only once a frame has reached this point after the latest
    // activation, which is what SceneReady asks for.
    void AfterUpdate() override { ranGeneration = generation; }

    uint64_t generation = 0;
    uint64_t ranGeneration = std::numeric_limits<uint64_t>::max();  // no frame yet
};

Driver::Driver(engine::World& world, DriverOptions options)
    : world_(world), options_(std::move(options)), log_(std::make_shared<LogBuffer>()) {
    // Written as `!(x > 0)` so that NaN is replaced too. FramesFor divides by this value, so it
    // must be positive and finite.
    if (!(options_.frameSeconds > 0.0f) || !std::isfinite(options_.frameSeconds)) options_.frameSeconds = 1.0f / 60.0f;
    watch_ = world_.AddSystem<SceneWatch>();
    // A world that already ran frames before the driver came has a ready scene, which the new
    // watch could not have seen.
    if (world_.time().frameCount > 0) watch_->ranGeneration = watch_->generation;

    // Keep every line for `log`, and still show it where it went before (standard error).
    auto buffer = log_;
    // The old sink is known only once SetLogSink returns, after the lambda was made, so the lambda
    // holds a shared slot that is filled afterwards. Until then lines go to standard error.
    auto previous = std::make_shared<engine::LogSink>();
    previousSink_ = engine::SetLogSink([buffer, previous](std::string_view line) {
        {
            // The lock ends before the earlier sink is called, so slow output there does not hold
            // up other threads at the buffer.
            std::lock_guard lock(buffer->mutex);
            buffer->lines.emplace_back(line);
            if (buffer->lines.size() > kMaxLogLines) {
                buffer->lines.pop_front();
                ++buffer->dropped;
            }
        }
        if (*previous)
            (*previous)(line);
        else
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    *previous = previousSink_;

    AddTimeCommands(*this);
    AddFieldCommands(*this);
    AddWidgetCommands(*this);
    AddPrefsCommands(*this);
    AddDeviceCommands(*this);

    AddCommand("log", [](Driver& d, const Words& args) -> Json {
        if (!args.empty()) return Usage("log");
        uint64_t dropped = 0;
        Json j{{"lines", d.TakeLogLines(&dropped)}};
        if (dropped > 0) j["dropped"] = dropped;
        return j;
    });
    AddCommand("quit", [](Driver& d, const Words&) -> Json {
        // The answer to `quit` is still printed, since Run tests `quit_` only before reading the
        // next line.
        d.RequestQuit();
        return Json::object();
    });
}

// Puts the earlier sink back, so drivers that overlap must be destroyed in reverse order of
// creation.
Driver::~Driver() { engine::SetLogSink(std::move(previousSink_)); }

// A name added twice keeps the later handler, so an extension can replace a built-in command.
void Driver::AddCommand(std::string name, Handler handler) { commands_[std::move(name)] = std::move(handler); }

Json Driver::Fail(std::string error) { return Json{{"ok", false}, {"error", std::move(error)}}; }

std::optional<Json> Driver::Execute(std::string_view line) {
    ParsedLine parsed = ParseLine(line);
    if (parsed.kind == ParsedLine::Kind::Nothing) return std::nullopt;
    if (parsed.kind == ParsedLine::Kind::Error) return Fail(parsed.error);
    const Words& words = parsed.words;

    const Handler* handler = nullptr;
    size_t used = 1;
    // Two-word names are tried first: `device clock +5` finds `device clock` with the one argument
    // `+5`, while `get x` falls through to `get` with `x`.
    if (words.size() >= 2) {
        auto it = commands_.find(words[0] + " " + words[1]);
        if (it != commands_.end()) {
            handler = &it->second;
            used = 2;
        }
    }
    if (!handler) {
        auto it = commands_.find(words[0]);
        if (it == commands_.end()) {
            // "wait" alone or "wait for": name the forms that exist
            std::string forms;
            const std::string prefix = words[0] + " ";
            // The map is sorted, so the names that share the prefix lie next to each other. The
            // space in the prefix keeps out longer words that merely begin alike.
            for (auto c = commands_.lower_bound(prefix); c != commands_.end() && c->first.starts_with(prefix); ++c)
                forms += (forms.empty() ? "" : ", ") + c->first;
            const std::string typed = words.size() >= 2 && !forms.empty() ? words[0] + " " + words[1] : words[0];
            return Fail("unknown command '" + typed + "'" + (forms.empty() ? "" : "; there are: " + forms));
        }
        handler = &it->second;
    }
    const Words args(words.begin() + static_cast<std::ptrdiff_t>(used), words.end());

    Json fields;
    // A handler that throws costs one failed answer, not the session.
    try {
        fields = (*handler)(*this, args);
    } catch (const std::exception& e) {
        return Fail(std::string("internal error: ") + e.what());
    } catch (...) {
        return Fail("internal error");
    }
    // A handler that sets `ok` itself, as Fail does, has its answer passed on unchanged. Otherwise
    // `ok` is added as true.
    if (fields.is_object() && fields.contains("ok")) return fields;
    Json answer{{"ok", true}};
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) answer[key] = value;
    return answer;
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        std::optional<Json> answer = Execute(line);
        if (!answer) continue;
        out << Dump(*answer) << '\n';
        // A program at the other end of a pipe may wait for this answer before it sends the next
        // line.
        out.flush();
        if (world_.quitRequested()) quit_ = true;  // the game itself quit
    }
}

void Driver::RunFrame() {
    if (options_.runFrame)
        options_.runFrame();
    else
        world_.Frame(options_.frameSeconds);
}

int64_t Driver::FramesFor(double seconds) const {
    if (!(seconds > 0.0)) return 0;
    // A hair below whole frames so that 1 s at 1/60 s is 60 frames, not 61.
    return static_cast<int64_t>(std::ceil(seconds / options_.frameSeconds - 1e-6));
}

bool Driver::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    // Tested before any frame, so a condition that already holds costs no game time, and a limit
    // of 0 just asks once.
    if (done()) return true;
    const int64_t frames = FramesFor(maxSeconds);
    for (int64_t i = 0; i < frames && !world_.quitRequested(); ++i) {
        RunFrame();
        if (done()) return true;
    }
    return false;
}

// Rounds to microseconds to keep floating-point noise out of the answers: 0.0166666 becomes
// 0.016667.
static double Micro(double seconds) { return std::round(seconds * 1e6) / 1e6; }

Json Driver::StepFields() const {
    const engine::Scene* s = world_.activeScene();
    return Json{{"frames", world_.time().frameCount},
                {"time", Micro(world_.time().time)},
                {"realtime", Micro(world_.time().unscaledTime)},
                {"scene", s ? s->name() : std::string()}};
}

bool Driver::SceneReady(std::string_view name) const {
    const engine::Scene* s = world_.activeScene();
    // The name alone is not enough, because a scene that was just activated has not run a frame
    // yet.
    return s && s->name() == name && watch_->ranGeneration == watch_->generation;
}

uint64_t Driver::sceneGeneration() const { return watch_->generation; }

std::vector<std::string> Driver::TakeLogLines(uint64_t* dropped) {
    std::lock_guard lock(log_->mutex);
    std::vector<std::string> out(std::make_move_iterator(log_->lines.begin()),
                                 std::make_move_iterator(log_->lines.end()));
    // Moving the strings out leaves empty ones in the queue, so it must still be cleared. All of
    // it happens under one lock, so no line slips in between and gets lost.
    log_->lines.clear();
    if (dropped) *dropped = log_->dropped;
    log_->dropped = 0;
    return out;
}

int RunDriver(engine::World& world, std::istream& in, std::ostream& out, DriverOptions options) {
    // Both are copied before `options` is moved into the driver, which leaves the original
    // unusable for them.
    std::function<void()> onQuit = options.onQuit;
    auto extensions = options.extensions;
    Driver driver(world, std::move(options));
    for (const auto& extend : extensions) extend(driver);
    driver.Run(in, out);
    // The driver (and its log capture) outlives the shutdown; it no longer touches the world.
    if (onQuit)
        onQuit();
    else
        world.Quit();
    // Failed commands show only in their answers, not in this result.
    return 0;
}

}  // namespace driver
