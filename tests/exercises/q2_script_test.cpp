/*
 * Tests Q2Script in a simulated world: its work on each frame, a coroutine that logs at set times,
 * and a query method called through reflection. Effects are read back from the scene objects or
 * from captured log lines.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exercises/q2_script.h"
#include "exercises/q2_script_reference.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "support/test_world.h"

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using testing_support::TestWorld;

TEST(Q2Script, EachFramePaintsTheFirstSpriteRenamesTheReferenceAndDriftsBack) {
    TestWorld w;
    GameObject* self = w.CreateObject("q2");
    // Nonzero x and y, so the checks below would notice a script that reset them instead of moving
    // z alone.
    self->transform.localPosition = {1.0f, 2.0f, 0.0f};
    self->AddComponent<Q2Script>();
    auto* first = w.CreateObject("first", self)->AddComponent<SpriteRenderer>();
    auto* second = w.CreateObject("second", self)->AddComponent<SpriteRenderer>();
    GameObject* reference = w.CreateObject("Q1ScriptReference");
    reference->AddComponent<Q2ScriptReference>();
    GameObject* unmarked = w.CreateObject("Q1ScriptReference");  // found second, never renamed

    w.RunFrames(1);
    EXPECT_EQ(first->color, (Color{255.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(second->color, Color{}) << "only the first sprite is painted";
    EXPECT_EQ(reference->name, "Found Script");
    EXPECT_EQ(unmarked->name, "Q1ScriptReference");

    // Later frames find no reference by that name (it was renamed) and still move.
    float z = self->transform.position().z;
    EXPECT_LE(z, 0.0f);
    EXPECT_GE(z, -10.0f);
    bool moved = false;
    for (int frame = 0; frame < 10; ++frame) {
        w.RunFrames(1);
        const engine::Vec3 p = self->transform.position();
        EXPECT_EQ(p.x, 1.0f);
        EXPECT_EQ(p.y, 2.0f);
        EXPECT_LE(p.z, z);
        EXPECT_GE(p.z, z - 10.0f);
        // A single step may be zero within the bounds above, so just one of the ten frames has to
        // move the object.
        moved = moved || p.z < z;
        z = p.z;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(unmarked->name, "Q1ScriptReference") << "an object without the marker is left alone";
}

TEST(Q2Script, RunOverTimeLogsItsStepsAtOneThreeFourAndSixSeconds) {
    TestWorld w(0.1f);
    auto* q2 = w.CreateObject("q2")->AddComponent<Q2Script>();
    std::vector<std::pair<double, std::string>> lines;
    // Stamps each line with the world's time as it arrives, which gives the schedule to compare.
    engine::LogSink previous = engine::SetLogSink(
        [&](std::string_view line) { lines.emplace_back(w.time().time, std::string(line)); });

    q2->StartCoroutine(q2->RunOverTime());
    w.RunFor(8.0);
    // The sink refers to the local list and world, so the previous one must be back before they go
    // out of scope.
    engine::SetLogSink(previous);

    // The waits of 1, 2, 1 and 2 seconds add up to these times; running for 8 leaves two more
    // seconds in which an extra line would show.
    const std::vector<std::pair<double, std::string>> expected = {
        {0.0, "Initiating Run Over Time"},
        {1.0, "Performing First Operation After 1 Second"},
        {3.0, "Performing Second Operation After 2 Seconds"},
        {4.0, "Performing Third Operation After 1 Second"},
        {6.0, "Run Over Time Complete"},
    };
    // Stops the test on a mismatch, because the loop indexes both lists by the expected size.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(lines[i].first, expected[i].first, 1e-6) << lines[i].second;
        EXPECT_EQ(lines[i].second, expected[i].second);
    }
}

TEST(Q2Script, DataQueriesLogsTheZeroEntriesThenTheLastTwo) {
    TestWorld w;
    auto* q2 = w.CreateObject("q2")->AddComponent<Q2Script>();
    // Drops whatever was logged during setup, so the comparison sees the query's lines alone.
    w.log.Clear();
    engine::OpResult result = engine::Reflection::Call("Q2Script", "DataQueries", q2, {});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(w.log.lines(), (std::vector<std::string>{"0-First", "0-Second", "0-Third", "1-Second", "1-Third"}));
}
