// A tiny game for the driver tests: a registered `Gauge` component and a static `Limits`
// holder, a scene "Start" with a canvas of buttons and an object "Keeper" that survives loads,
// and an empty scene "Other".
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "app/driver/value_json.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace driver_test {

class Gauge : public engine::Component {
    COMPONENT(Gauge)
public:
    int32_t count = 0;
    float elapsed = 0.0f;  // game seconds this gauge has run
    bool armed = false;
    std::string label = "idle";
    engine::Handle<engine::Text> caption;
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Button> play;
    engine::Handle<engine::GameObject> panel;
    std::vector<engine::Handle<engine::Text>> captions;
    int pauses = 0, resumes = 0;

    void Update() override { elapsed += engine::Time::deltaTime(); }
    void OnApplicationPause(bool paused) override { paused ? ++pauses : ++resumes; }
    void Increment() { ++count; }
    void OnPress_Add(int32_t n) { count += n; }
    int32_t Doubled() { return count * 2; }
    void GoOther() { engine::SceneManager::LoadSceneAsync("Other"); }
};

struct Limits {
    static int32_t Max;
    static void Reset() { Max = 10; }
};

// Boxes with their top-left corner at `at` inside the canvas.
engine::GameObject* Box(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                        engine::Vec2 size);

void BuildStart(engine::World& w);

class DriverTest : public ::testing::Test {
protected:
    DriverTest();
    ~DriverTest() override;

    // The answers to a script, one parsed JSON per answer line.
    std::vector<driver::Json> Run(const std::string& script);
    driver::Json One(const std::string& line);
    // The answer line as it was written.
    std::string Raw(const std::string& line);

    Gauge* gauge() const;

    testing_support::TestWorld w;
    std::unique_ptr<driver::Driver> d;
};

}  // namespace driver_test
