// An in-game clock shown as a time of day, running 500 times faster than real time from
// 07:00 in the morning.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}

class Time_Manager : public engine::Component {
    COMPONENT(Time_Manager)
public:
    engine::Handle<engine::Text> timerText;
    float timer = 0.0f;  // clock seconds since midnight
    bool isTimerRunning = false;
    bool reset = false;  // the one wrap to midnight has happened

    void Start() override;
    void Update() override;

    void StartTimer();
    void StopTimer();
    void ResetTimer();

    // "07:00 AM" for 25200 s. Past the one wrap the minutes keep growing, so every later
    // time reads "PM".
    static std::string FormatClock(float seconds);

private:
    void UpdateTimerText();
};
