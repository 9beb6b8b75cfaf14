/*
 * Combines per-frame changes to the scene with two separate demonstrations that only log. Update()
 * looks everything up afresh each frame and skips whatever it does not find. RunOverTime() and
 * DataQueries() share no state with it or with each other.
 */
#include "exercises/q2_script.h"

#include <functional>
#include <ranges>
#include <string>
#include <vector>

#include "exercises/q2_script_reference.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "platform/core/world.h"

void Q2Script::Update() {
    if (auto* sprite = gameObject()->GetComponentInChildren<engine::SpriteRenderer>())
        sprite->color = engine::Color{255.0f, 0.0f, 0.0f, 1.0f};

    // The reference is renamed on the first frame it is found, so later frames find nothing
    // and go straight on to the move.
    if (engine::GameObject* found = gameObject()->world()->Find("Q1ScriptReference"))
        if (auto* reference = found->GetComponent<Q2ScriptReference>()) reference->gameObject()->name = "Found Script";

    // The step is drawn anew each frame: a random value of 0.3 gives 3 units along negative z.
    transform().Translate(engine::Vec3(0.0f, 0.0f, -1.0f) * (engine::Random::value() * 10.0f));
}

// The waits add up, so the logs come at 0, 1, 3, 4 and 6 s; each message counts from the one
// before it.
engine::Routine Q2Script::RunOverTime() {
    engine::Log("Initiating Run Over Time");
    co_await engine::WaitForSeconds{1.0f};
    engine::Log("Performing First Operation After 1 Second");
    co_await engine::WaitForSeconds{2.0f};
    engine::Log("Performing Second Operation After 2 Seconds");
    co_await engine::WaitForSeconds{1.0f};
    engine::Log("Performing Third Operation After 1 Second");
    co_await engine::WaitForSeconds{2.0f};
    engine::Log("Run Over Time Complete");
}

void Q2Script::DataQueries() {
    std::vector<std::string> entries;
    // Builds 0-First, 0-Second, 0-Third, then the same three places with 1, so the filter below
    // logs the first three.
    for (int group = 0; group < 2; ++group)
        for (const char* place : {"First", "Second", "Third"}) entries.push_back(std::to_string(group) + "-" + place);

    auto startsWithZero = [](const std::string& entry) { return entry.starts_with("0"); };
    for (const std::string& entry :
         entries | std::views::transform(std::identity{}) | std::views::filter(startsWithZero))
        engine::Log(entry);

    // The size is unsigned, so subtracting 2 from a shorter list would wrap round. Six entries
    // give a skip of 4, which logs 1-Second and 1-Third.
    const size_t skip = entries.size() > 2 ? entries.size() - 2 : 0;
    for (const std::string& entry : entries | std::views::drop(skip) | std::views::take(2)) engine::Log(entry);
}

REFLECT(Q2Script) {
    // RunOverTime is left out: a routine handed back to the driver would be dropped unrun.
    r.Op("DataQueries", &Q2Script::DataQueries);
}
