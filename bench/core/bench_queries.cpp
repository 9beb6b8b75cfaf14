// Queries on a world the size of a busy level: `objects` objects, each with a transform-like
// component, a collider-like base and one of a few leaf types, plus six canvases of widgets
// and two cameras. What a frame asks most: all instances of a type, the first active one, the
// main camera, the canvases in hit order, and a sibling lookup through a base class.
// BM_TypeTest sets the per-class table against the language's cast over the same components,
// in one process, for their ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace engine;

namespace {

class Part : public Component {
    COMPONENT(Part)
};
class Shape : public Component {
    COMPONENT(Shape)
};
class Round : public Shape {
    COMPONENT(Round)
};
class Square : public Shape {
    COMPONENT(Square)
};
class Tall : public Square {
    COMPONENT(Tall)
};

struct BusyWorld {
    World world;
    std::vector<Component*> components;
    explicit BusyWorld(int objects) {
        for (int i = 0; i < objects; ++i) {
            GameObject* o = world.CreateObject("o" + std::to_string(i));
            components.push_back(o->AddComponent<Part>());
            if (i % 3 == 0)
                components.push_back(o->AddComponent<Round>());
            else if (i % 3 == 1)
                components.push_back(o->AddComponent<Square>());
            else
                components.push_back(o->AddComponent<Tall>());
        }
        world.CreateObject("cam")->AddComponent<Camera>();
        world.CreateObject("main")->AddComponent<Camera>()->gameObject()->tag = "MainCamera";
        for (int c = 0; c < 6; ++c) {
            GameObject* canvas = world.CreateObject("canvas" + std::to_string(c));
            canvas->AddComponent<Canvas>()->sortingOrder = c % 3;
            for (int w = 0; w < 20; ++w) {
                GameObject* widget = world.CreateObject("w", canvas);
                widget->AddComponent<RectTransform>();
                widget->AddComponent<Image>();
            }
        }
    }
};

void BM_FindObjectsOfType(benchmark::State& state) {
    BusyWorld b(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(b.world.FindObjectsOfType<Square>());
}
BENCHMARK(BM_FindObjectsOfType)->Arg(1000)->Arg(10000);

void BM_MainCamera(benchmark::State& state) {
    BusyWorld b(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(b.world.MainCamera());
}
BENCHMARK(BM_MainCamera)->Arg(1000)->Arg(10000);

void BM_CanvasesTopFirst(benchmark::State& state) {
    BusyWorld b(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::CanvasesTopFirst(b.world));
}
BENCHMARK(BM_CanvasesTopFirst)->Arg(1000)->Arg(10000);

void BM_Raycast(benchmark::State& state) {
    BusyWorld b(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast(b.world, Vec2(640.0f, 360.0f)));
}
BENCHMARK(BM_Raycast)->Arg(1000)->Arg(10000);

// One test per component against a base two levels up, by the table or by the language's cast.
void BM_TypeTest(benchmark::State& state) {
    BusyWorld b(1000);
    const bool table = state.range(0) == 1;
    for (auto _ : state) {
        int found = 0;
        if (table)
            for (Component* c : b.components) found += ComponentCast<Square>(c) != nullptr;
        else
            for (Component* c : b.components) found += dynamic_cast<Square*>(c) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(table ? "table" : "language_cast");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.components.size()));
}
BENCHMARK(BM_TypeTest)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
