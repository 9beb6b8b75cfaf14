// Renderer cost: one 1280x720 frame of a level-like scene (world and HUD) drawn off-screen
// and waited for, with 20, 100 and 1000 monster groups of 8 shapes each. Reports the median
// frame (median_ms) beside the mean, as one slow frame should not hide in an average.
// Skips with a message when no GL context can be made (no display, no off-screen driver).
//
//   bench_render --screenshot FILE   writes the 20-monster frame as a PNG and exits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/offscreen_renderer.h"
#include "render_scene.h"

namespace {

std::unique_ptr<engine::render::OffscreenRenderer>& Offscreen() {
    static std::unique_ptr<engine::render::OffscreenRenderer> r;
    return r;
}

void BM_RenderFrame(benchmark::State& state) {
    auto& gl = Offscreen();
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::World world;
    bench_scene::Build(world, static_cast<int>(state.range(0)));
    world.Frame(1.0f / 60.0f);
    std::string error;
    if (!gl->DrawOnly(world, 1280, 720, &error)) {  // warm-up: pictures and glyphs are made once
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        gl->DrawOnly(world, 1280, 720, &error);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["instances"] = static_cast<double>(gl->renderer().stats().world.instances);
    state.counters["draw_calls"] = static_cast<double>(gl->renderer().stats().world.drawCalls +
                                                       gl->renderer().stats().canvasDrawCalls);
}
BENCHMARK(BM_RenderFrame)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    Offscreen() = engine::render::OffscreenRenderer::Create(&error);
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
        if (!Offscreen()) {
            std::fprintf(stderr, "no screenshot: %s\n", error.c_str());
            return 1;
        }
        engine::World world;
        bench_scene::Build(world, 20);
        world.Frame(1.0f / 60.0f);
        if (!Offscreen()->CapturePng(world, argv[2], 1280, 720, &error)) {
            std::fprintf(stderr, "no screenshot: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (!Offscreen()) {
        std::fprintf(stderr, "bench_render skipped: %s\n", error.c_str());
        return 0;
    }
    std::fprintf(stderr, "bench_render on %s\n", Offscreen()->description().c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Offscreen().reset();
    return 0;
}
