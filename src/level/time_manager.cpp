/*
 * Adds scaled frame time to a clock value and writes the result into a label as 12-hour text.
 * Start sets the morning value and the running flag, then Update advances the clock, redraws it
 * and sends it back to zero once when the day is over. StartTimer and StopTimer only switch the
 * advance on and off, while ResetTimer zeroes the value and leaves both flags as they are.
 */
#include "level/time_manager.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace {
constexpr float kMorning = 25200.0f;   // 07:00
constexpr float kClockSpeed = 500.0f;  // clock seconds per game second
constexpr float kLastSecondOfDay = 86399.0f;
}  // namespace

std::string Time_Manager::FormatClock(float seconds) {
    // Whole numbers in double: a clock value written from outside can be any float, and a
    // float past the integer range must not be converted to one.
    const double t = std::isfinite(seconds) ? static_cast<double>(seconds) : 0.0;
    // Whole minutes since midnight. 47100 s gives 785, so the hour is 13 mod 12 = 1, the minute is
    // 5 and the text is "01:05 PM".
    const double minutes = std::floor(t / 60.0);
    double hours = std::fmod(std::trunc(minutes / 60.0), 12.0);
    // Midnight and noon both leave a remainder of 0, which a 12-hour clock shows as 12.
    if (hours == 0.0) hours = 12.0;
    const double minute = std::fmod(minutes, 60.0);
    // Minute 719 is 11:59, so noon (720) is the first "PM".
    return fmt::format("{:02.0f}:{:02.0f} {}", hours, minute, minutes > 719.0 ? "PM" : "AM");
}

void Time_Manager::Start() {
    timer = kMorning;
    isTimerRunning = true;
}

void Time_Manager::Update() {
    if (isTimerRunning) {
        timer += engine::Time::deltaTime() * kClockSpeed;
        UpdateTimerText();
    }
    // The flag lets this happen once. It also drops the overshoot: the clock restarts at exactly
    // 0.
    if (timer > kLastSecondOfDay && !reset) {
        reset = true;
        timer = 0.0f;
        UpdateTimerText();
    }
}

void Time_Manager::StartTimer() { isTimerRunning = true; }

void Time_Manager::StopTimer() { isTimerRunning = false; }

void Time_Manager::ResetTimer() {
    timer = 0.0f;
    UpdateTimerText();
}

void Time_Manager::UpdateTimerText() {
    if (auto* text = timerText.get()) text->text = FormatClock(timer);
}

REFLECT(Time_Manager) {
    r.Field("timerText", &Time_Manager::timerText);
    r.Field("timer", &Time_Manager::timer);
    r.Field("isTimerRunning", &Time_Manager::isTimerRunning);
    r.Field("reset", &Time_Manager::reset);
    r.Op("StartTimer", &Time_Manager::StartTimer);
    r.Op("StopTimer", &Time_Manager::StopTimer);
    r.Op("ResetTimer", &Time_Manager::ResetTimer);
}
