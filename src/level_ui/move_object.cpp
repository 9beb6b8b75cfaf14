/*
 * Moves an object from waypoint to waypoint, takes a multiplier from its x position and writes the
 * base amount times that multiplier into a label. StopSliderFn freezes the movement and, after a
 * pause, OnPress_GetCoins asks for a rewarded video. The video's callback reaches SetReward, which
 * pays the number in the label and leaves through UI_Manager. The label is therefore the source of
 * the payout as well as its display.
 */
#include "level_ui/move_object.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "ads/iron_source_ads_manager.h"
#include "level_ui/panel_helpers.h"
#include "level_ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "profile/balance.h"
#include "profile/profile_keys.h"

namespace {
// A waypoint closer than this counts as reached, in the units of PlaceOf.
constexpr float kArrivedDistance = 1.0f;
constexpr float kStopToVideo = 1.0f;

struct Zone {
    float from, to;  // both inclusive; a shared bound belongs to the zone on its left
    int32_t multiplier;
};
constexpr std::array<Zone, 5> kZones = {
    {{-268.0f, -170.0f, 2}, {-170.0f, -62.0f, 3}, {-62.0f, 49.0f, 5}, {49.0f, 158.0f, 3}, {158.0f, 269.0f, 2}}};

// Reads the same property that SetPlace writes. The two must agree on it, or the distance to a
// waypoint would be measured in one space and the step made in another.
engine::Vec2 PlaceOf(const engine::GameObject* o) {
    if (auto* rect = o->GetComponent<engine::RectTransform>()) return rect->anchoredPosition;
    return {o->transform.localPosition.x, o->transform.localPosition.y};
}

void SetPlace(engine::GameObject* o, engine::Vec2 place) {
    if (auto* rect = o->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = place;
        return;
    }
    // Only x and y are written, so the object keeps its depth.
    o->transform.localPosition.x = place.x;
    o->transform.localPosition.y = place.y;
}

std::optional<int64_t> ParseInt(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one number: "12a", "1,000" and an empty text give no value, and
    // neither does a number outside 64 bits.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

int32_t MoveObject::ZoneMultiplier(float localX) {
    // The first match wins, so the left-to-right order of kZones settles the shared bounds: -170
    // gives 2 and 49 gives 5.
    for (const Zone& zone : kZones)
        if (localX >= zone.from && localX <= zone.to) return zone.multiplier;
    return 0;
}

void MoveObject::Start() {
    // Without waypoints NextPosition keeps whatever the scene set.
    if (!Positions.empty()) NextPosition = Positions.front();
}

void MoveObject::Update() {
    if (!stopSlider) {
        engine::Vec2 here = PlaceOf(gameObject());
        // Arrival is tested before the move, so the step below already heads for the new waypoint
        // in the same frame.
        if (auto* target = NextPosition.get();
            target && glm::distance(here, PlaceOf(target)) < kArrivedDistance && !Positions.empty()) {
            const int32_t count = static_cast<int32_t>(Positions.size());
            // The last index wraps to 0, and so does a negative or too large one written from
            // outside. With 3 waypoints, 1 becomes 2 and 2 becomes 0.
            NextPositionIndex = NextPositionIndex >= 0 && NextPositionIndex + 1 < count ? NextPositionIndex + 1 : 0;
            NextPosition = Positions[static_cast<size_t>(NextPositionIndex)];
        }
        if (auto* target = NextPosition.get()) {
            const engine::Vec2 to = PlaceOf(target);
            const engine::Vec2 way = to - here;
            const float step = ObjectSpeed * engine::Time::deltaTime();
            const float length = glm::length(way);
            // Lands on the target when the step covers the rest of the way, which prevents
            // overshooting: 3 units left with a step of 5 ends exactly there. The tiny-length test
            // keeps the division away from zero.
            here = length <= step || length < 1e-6f ? to : here + way / length * step;
            SetPlace(gameObject(), here);
        }
        // Outside the zones the last multiplier stays in force.
        if (const int32_t zone = ZoneMultiplier(here.x); zone != 0) CoinsMultiplication = zone;
    }

    // Stopped or not, the amount follows the zone.
    auto* base = Val.get();
    if (!base) return;
    const std::optional<int64_t> amount = ParseInt(base->text);
    if (!amount) {
        // Update runs each frame, so the flag keeps a bad text from filling the log.
        if (!reportedBadBase_) engine::Log("MoveObject: the base amount '" + base->text + "' is not a whole number");
        reportedBadBase_ = true;
        return;
    }
    // Clamped from 64 bits: a base of 1000000000 times 3 shows 2147483647 instead of wrapping to a
    // negative number.
    TotalAdCoins = level_ui::ClampToInt(*amount * CoinsMultiplication);
    if (auto* coins = CoinText.get()) coins->text = std::to_string(TotalAdCoins);
}

void MoveObject::StopSliderFn() {
    stopSlider = true;
    Invoke(&MoveObject::OnPress_GetCoins, kStopToVideo);
}

void MoveObject::OnPress_GetCoins() {
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    // The callback holds a handle and tests it, so a reward that arrives after the component is
    // gone does nothing.
    engine::Handle<MoveObject> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (auto slider = self) slider->SetReward();
        },
        "CompleteRV");
}

void MoveObject::SetReward() {
    // One payout per panel, however many videos end while the menu loads.
    if (paid_) return;
    paid_ = true;
    // Reads back the amount on display. A missing label or a text that is not a number pays 0, and
    // the panel is still left.
    const std::optional<int64_t> shown = CoinText ? ParseInt(CoinText->text) : std::nullopt;
    Balance::Add(keys::score, shown.value_or(0));
    if (auto ui = UI_Manager::instance) ui->Handler_NoThanks();
}

REFLECT(MoveObject) {
    r.Field("Positions", &MoveObject::Positions);
    r.Field("CoinText", &MoveObject::CoinText);
    r.Field("Val", &MoveObject::Val);
    r.Field("NextPosition", &MoveObject::NextPosition);
    r.Field("NextPositionIndex", &MoveObject::NextPositionIndex);
    r.Field("ObjectSpeed", &MoveObject::ObjectSpeed);
    r.Field("CoinsMultiplication", &MoveObject::CoinsMultiplication);
    r.Field("stopSlider", &MoveObject::stopSlider);
    r.Field("TotalAdCoins", &MoveObject::TotalAdCoins);
    r.Op("StopSliderFn", &MoveObject::StopSliderFn);
    r.Op("OnPress_GetCoins", &MoveObject::OnPress_GetCoins);
    r.Op("SetReward", &MoveObject::SetReward);
}
