/*
 * Builds the small game that the driver tests run against and wraps the driver for them. The
 * reflection blocks register the names through which scripts reach Gauge and Limits, and
 * BuildStart creates the objects those names resolve to. The constructor registers the scenes,
 * activates "Start" and only then creates the driver. Run, One and Raw each feed script text
 * through that same driver, so frames, time and field values carry over from one call to the next
 * within a test.
 */
#include "driver_fixture.h"

#include "platform/core/scene.h"

namespace driver_test {

int32_t Limits::Max = 10;

// BuildStart binds its buttons by these same strings, so a renamed operation must change in both
// places. The pauses and resumes counters are not registered; tests read them from the C++ object.
REFLECT(Gauge) {
    r.Field("count", &Gauge::count);
    r.Field("elapsed", &Gauge::elapsed);
    r.Field("armed", &Gauge::armed);
    r.Field("label", &Gauge::label);
    r.Field("caption", &Gauge::caption);
    r.Field("bar", &Gauge::bar);
    r.Field("play", &Gauge::play);
    r.Field("panel", &Gauge::panel);
    r.Field("captions", &Gauge::captions);
    r.Op("Increment", &Gauge::Increment);
    r.Op("OnPress_Add", &Gauge::OnPress_Add);
    r.Op("Doubled", &Gauge::Doubled);
    r.Op("GoOther", &Gauge::GoOther);
}

REFLECT_STATIC(Limits) {
    r.Static("Max", &Limits::Max);
    r.Op("Reset", &Limits::Reset);
}

engine::GameObject* Box(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                        engine::Vec2 size) {
    engine::GameObject* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With anchor and pivot both at {0, 0}, the position is measured from corner to corner.
    // PlayBtn at {100, 100} with size {200, 80} therefore covers 100 to 300 across and 100 to 180
    // down.
    rt->SetAnchor({0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
}

// Canvas
//   Panel            (Image)
//     PlayBtn        (Image, Button -> Gauge.Increment)        at 100,100 size 200x80
//     AddBtn         (Image, Button -> Gauge.OnPress_Add 5)    at 400,100
//     LockedBtn      (Image, Button -> Gauge.Increment, not interactable)
//     HiddenBtn      (inactive; Button -> Gauge.OnPress_Add 100)
//     Caption        (Text "Ready")
// Gauge              (Gauge)
// Second             (Gauge, disabled)
// Keeper             (Gauge, survives loads)
void BuildStart(engine::World& w) {
    engine::GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = Box(w, "Panel", canvas, {0, 0}, {1280, 720});
    auto* panelImage = panel->AddComponent<engine::Image>();
    // The panel covers the whole 1280x720 area, so its image is kept out of hit testing and leaves
    // taps to the buttons.
    panelImage->raycastTarget = false;
    // 0.07 has no exact float form, which lets the tests check that it is printed in short form.
    panelImage->fillAmount = 0.07f;
    panelImage->color = {1.0f, 0.5f, 0.25f, 1.0f};

    engine::GameObject* gaugeObject = w.CreateObject("Gauge");
    // The creation order Gauge, Second, Keeper fixes the indexes #0, #1 and #2 that scripts use.
    auto* gauge = gaugeObject->AddComponent<Gauge>();

    // Binds by operation name and stored argument, and returns the button so that the caller can
    // lock or hide it.
    auto button = [&](const char* name, engine::Vec2 at, const char* op, engine::Value arg) {
        engine::GameObject* o = Box(w, name, panel, at, {200, 80});
        o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<engine::Button>();
        b->onClick.Bind(gauge, op, std::move(arg));
        return b;
    };
    auto* play = button("PlayBtn", {100, 100}, "Increment", {});
    button("AddBtn", {400, 100}, "OnPress_Add", engine::Value(int32_t{5}));
    button("LockedBtn", {700, 100}, "Increment", {})->interactable = false;
    button("HiddenBtn", {100, 300}, "OnPress_Add", engine::Value(int32_t{100}))->gameObject()->SetActive(false);
    engine::GameObject* caption = Box(w, "Caption", panel, {100, 500}, {400, 40});
    auto* text = caption->AddComponent<engine::Text>();
    text->text = "Ready";

    gauge->caption = text;
    gauge->bar = panelImage;
    gauge->play = play;
    gauge->panel = panel;
    // The empty second entry is there to show how a list reports a missing reference.
    gauge->captions = {text, nullptr};

    // Disables the component, not its object, so it is still live but not active.
    w.CreateObject("Second")->AddComponent<Gauge>()->SetEnabled(false);
    engine::GameObject* keeper = w.CreateObject("Keeper");
    keeper->AddComponent<Gauge>()->label = "kept";
    w.DontDestroyOnLoad(keeper);
}

DriverTest::DriverTest() {
    // Max is static and outlives each test, so a value set by an earlier script must not leak into
    // this one.
    Limits::Max = 10;
    w.RegisterScene({"Start", 0, [this] { BuildStart(w); }, {}});
    w.RegisterScene({"Other", 1, [this] { w.CreateObject("Plain"); }, {}});
    w.ActivateNow("Start");
    driver::DriverOptions options;
    // The driver steps with the world's own frame length, which the expected frame counts rely on.
    options.frameSeconds = w.frameSeconds();
    d = std::make_unique<driver::Driver>(w, options);
}

// The driver works on w, so it goes while the world still exists. Some tests have already reset
// it, and a second reset does nothing.
DriverTest::~DriverTest() { d.reset(); }

// Parses each output line by itself; a line that is not valid JSON throws and fails the test.
std::vector<driver::Json> DriverTest::Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    d->Run(in, out);
    std::vector<driver::Json> answers;
    std::istringstream lines(out.str());
    std::string line;
    while (std::getline(lines, line)) answers.push_back(driver::Json::parse(line));
    return answers;
}

driver::Json DriverTest::One(const std::string& line) {
    auto answers = Run(line + "\n");
    EXPECT_EQ(answers.size(), 1u) << line;
    // With no answer the caller gets a null value, so its own checks fail instead of reading past
    // the end.
    return answers.empty() ? driver::Json() : answers[0];
}

// Leaves the text unparsed and drops just the final newline, for tests that check the exact
// wording.
std::string DriverTest::Raw(const std::string& line) {
    std::istringstream in(line + "\n");
    std::ostringstream out;
    d->Run(in, out);
    std::string s = out.str();
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

// Looks the object up on each call and needs the "Start" scene's Gauge to be live.
Gauge* DriverTest::gauge() const { return w.Find("Gauge")->GetComponent<Gauge>(); }

}  // namespace driver_test
