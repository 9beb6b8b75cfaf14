/*
 * Runs two routines side by side for a spin: RotateWheel draws the sector into indexGiftRandom and
 * turns the wheel, while GiveReward waits for the same timeRotate seconds and then grants whatever
 * that index holds. A free spin comes through RotateNow and Click, which store the start of a new
 * waiting period; a video spin comes through AdSpinBtn and GiveFreeSpin, which leave the stored
 * time alone. Update measures the local clock against that time each frame and brings the free
 * spin button back when the period is over. The button state is mirrored in PlayerPrefs.
 */
#include "menu/spin_wheel_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ads/iron_source_ads_manager.h"
#include "audio/sound_manager.h"
#include "menu/menu_manager.h"
#include "menu/message_box.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/device/local_clock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "profile/balance.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"

using engine::PlayerPrefs;

namespace {

// What each sector of the wheel grants: the catalogue's prize table.
using Prize = catalogue::WheelSector;

void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Returns null when there is no menu or no template, so callers must test the result before using
// it. A menu without a main canvas still gets the object, just with no parent.
engine::GameObject* OnMenuCanvas(const engine::Template& t) {
    auto menu = Menu_Manager::MenuManager;
    if (!menu || !t) return nullptr;
    return engine::Instantiate(t, menu->mainCanvas ? menu->mainCanvas->gameObject() : nullptr);
}

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

void SpinWheelManager::OnEnable() {
    CheckingText();
    UpdateCoins();
    // With 8 gifts a sector is 360 / 8 = 45 degrees; a count of zero or less makes the wheel one
    // sector instead of dividing by zero.
    angleOfOneGift = numberOfGifts > 0 ? CIRCLE / static_cast<float>(numberOfGifts) : CIRCLE;
    // The first-installation branch of CheckingText does not read the stored time, so it is loaded
    // here as well.
    if (!PlayerPrefs::GetString(keys::LastTimeClicked).empty()) lastTimeClicked = StoredLastTimeClicked();
    // A spin cut short by hiding the panel took its routines with it; never come back locked.
    SetButtonsInteractable(true);
    StartCoroutine(LightsOn());
}

void SpinWheelManager::Update() { RefreshCountdown(); }

void SpinWheelManager::RefreshCountdown() {
    if (Ready()) {
        if (remainingTimeText) remainingTimeText->text = "READY!";
    } else if (remainingTimeText) {
        remainingTimeText->text = CountdownText(RemainingSeconds());
    }
}

void SpinWheelManager::CheckingText() {
    // The value 2 written here makes this branch run once per profile; later openings go by the
    // clock.
    if (PlayerPrefs::GetInt(keys::FirstTimeInstallation) == 1) {
        PlayerPrefs::SetInt(keys::FirstTimeInstallation, 2);
        if (remainingTimeText) remainingTimeText->text = "READY!";
    } else {
        // The label is only refreshed while the panel is up; read the clock so the menu's
        // mark is right at every menu start, not just the first.
        lastTimeClicked = StoredLastTimeClicked();
        RefreshCountdown();
    }
    // The label's text carries the result of both branches, so this string must stay the same as
    // the one they write.
    const bool ready = remainingTimeText && remainingTimeText->text == "READY!";
    SetShown(SpinBtn, ready);
    PlayerPrefs::SetInt(keys::SpinExclamChecker, ready ? 1 : 0);
    SetShown(WatchVideo, !ready);
}

// The division by 10000 turns clock ticks into milliseconds. A quarter of an hour after a spin,
// 9,000,000,000 ticks have passed, or 900,000 ms, which leaves (3,600,000 - 900,000) / 1000 = 2700
// seconds. A stored time of 0 makes the elapsed time enormous and the result negative, hence
// ready.
float SpinWheelManager::RemainingSeconds() const {
    // Unsigned on purpose: a clock set back before the last spin gives a huge elapsed time,
    // so the wheel is ready at once.
    const uint64_t now = static_cast<uint64_t>(engine::LocalClock::Now());
    const uint64_t elapsedMs = (now - lastTimeClicked) / 10000u;
    return (waitTimeInMilliseconds - static_cast<float>(elapsedMs)) / 1000.0f;
}

// More than a test: while the period is over, each call also shows the free spin button, hides the
// video button and writes both flags. Exactly 0 seconds left still counts as waiting.
bool SpinWheelManager::Ready() {
    if (RemainingSeconds() < 0.0f) {
        SetShown(SpinBtn, true);
        PlayerPrefs::SetInt(keys::SpinExclamChecker, 1);
        SetShown(WatchVideo, false);
        PlayerPrefs::SetInt(keys::AdBtn, 0);
        return true;
    }
    return false;
}

// Expects zero or more seconds, which holds for RefreshCountdown because it calls this only when
// Ready is false. For 3725 seconds, h is 1, 125 seconds remain, m is 2 and s is 5, giving "1h 02m
// 05s".
std::string SpinWheelManager::CountdownText(float remaining) {
    const int h = static_cast<int>(remaining) / 3600;
    std::string text = std::to_string(h) + "h ";
    remaining -= static_cast<float>(h) * 3600.0f;
    const int m = static_cast<int>(remaining) / 60;
    text += TwoDigits(m) + "m ";
    // Rounding 59.5 s or more up would read "60s"; the minute has not turned yet.
    const int s = std::min(59, static_cast<int>(std::lround(std::fmod(remaining, 60.0f))));
    text += TwoDigits(s) + "s";
    return text;
}

uint64_t SpinWheelManager::StoredLastTimeClicked() {
    const std::string text = PlayerPrefs::GetString(keys::LastTimeClicked);
    if (text.empty()) return 0;
    uint64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be a number: a value too large for 64 bits sets ec, and trailing
    // characters, as in "123x", leave `end` short of the end.
    if (ec != std::errc() || end != text.data() + text.size()) {
        // A damaged profile must not lock the wheel: read it as never spun.
        engine::Log("LastTimeClicked unreadable (\"" + text + "\"): the wheel is ready");
        return 0;
    }
    return ticks;
}

void SpinWheelManager::UpdateCoins() {
    if (coinsTxt) coinsTxt->text = "$ " + std::to_string(PlayerPrefs::GetInt(keys::score));
}

void SpinWheelManager::RotateNow() {
    // Must be set before Click, which restarts the waiting period only when it is true.
    TimeReste = true;
    StartCoroutine(RotateWheel());
    Click();
}

void SpinWheelManager::Click() {
    // The period counts from the start of the spin, not from the prize, so the countdown is
    // already running while the wheel turns. The time is stored as decimal text, the form
    // StoredLastTimeClicked parses.
    if (TimeReste) {
        lastTimeClicked = static_cast<uint64_t>(engine::LocalClock::Now());
        PlayerPrefs::SetInt(keys::AdBtn, 1);
        PlayerPrefs::SetString(keys::LastTimeClicked, std::to_string(lastTimeClicked));
    }
    StartCoroutine(GiveReward(true));
}

void SpinWheelManager::AdSpinBtn() {
    TimeReste = false;
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    // The video may outlast this component, so the callback holds a handle and tests it instead of
    // capturing `this`.
    engine::Handle<SpinWheelManager> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (self) self->GiveFreeSpin();
        },
        "SpinWheelRv");
    ads->SendFirebaseEvent("SpinWheel_Rv_");
}

// Starts the same pair of routines as a free spin but bypasses Click, so lastTimeClicked and the
// running countdown stay as they are.
void SpinWheelManager::GiveFreeSpin() {
    StartCoroutine(RotateWheel());
    StartCoroutine(GiveReward(false));
}

// Has no end of its own and swaps the two looks every half second, a full blink per second. The
// size test lets LightOff be shorter than LightOn.
engine::Routine SpinWheelManager::LightsOn() {
    for (;;) {
        for (size_t i = 0; i < LightOn.size(); ++i) {
            SetShown(LightOn[i], true);
            if (i < LightOff.size()) SetShown(LightOff[i], false);
        }
        co_await engine::WaitForSeconds{0.5f};
        for (size_t i = 0; i < LightOn.size(); ++i) {
            SetShown(LightOn[i], false);
            if (i < LightOff.size()) SetShown(LightOff[i], true);
        }
        co_await engine::WaitForSeconds{0.5f};
    }
}

engine::Routine SpinWheelManager::RotateWheel() {
    if (PlayerPrefs::GetFloat(keys::soundValue) != 0.0f)
        if (auto sound = SoundManager::instance) sound->PlaySpinSound();
    // This routine does not unlock the buttons again; GiveReward does at its end, so the two have
    // to be started together.
    SetButtonsInteractable(false);
    currentTime = 0.0f;
    indexGiftRandom = engine::Random::Range(0, numberOfGifts);
    engine::Log("IndexNumber=" + std::to_string(indexGiftRandom));
    // Sector 3 with the default values gives 5 * 360 + 45 * 3 = 1935 degrees, five whole turns and
    // then 135 degrees.
    const float target = numberCircleRotate * CIRCLE + angleOfOneGift * static_cast<float>(indexGiftRandom);
    co_await engine::EndOfFrame{};
    for (;;) {
        currentTime += engine::Time::deltaTime();
        // The last frame usually oversteps, for example 5.02 / 5 = 1.004, so a curve has to accept
        // inputs slightly above 1. Without a curve the turn is linear and clamped. A timeRotate of
        // zero finishes in one step.
        const float progress = timeRotate > 0.0f ? currentTime / timeRotate : 1.0f;
        const float fraction = curve ? curve(progress) : std::clamp(progress, 0.0f, 1.0f);
        // The angle is set from zero and not added to the present one, so each spin is independent
        // of where the last one stopped.
        if (wheel) wheel->transform.SetLocalEulerAngles({0.0f, 0.0f, target * fraction});
        // Tested after the turn, so the frame that reaches timeRotate still places the wheel;
        // testing first would leave it short of the target.
        if (!(currentTime < timeRotate)) break;
        co_await engine::EndOfFrame{};
    }
}

// With the default timing the prize is granted 5 seconds after the start, the coin label follows
// at 6 and the buttons unlock at 7.
engine::Routine SpinWheelManager::GiveReward(bool state) {
    co_await engine::WaitForSeconds{timeRotate};
    // If the waiting period ran out during a video spin, the next Update undoes this switch
    // through Ready.
    SetShown(SpinBtn, false);
    PlayerPrefs::SetInt(keys::SpinExclamChecker, 0);
    SetShown(WatchVideo, true);
    GiveRewardToUser();
    co_await engine::WaitForSeconds{1.0f};
    UpdateCoins();
    co_await engine::WaitForSeconds{1.0f};
    SetButtonsInteractable(true);
}

void SpinWheelManager::GiveRewardToUser() {
    const auto prizes = catalogue::WheelSectors();
    // numberOfGifts should match the length of the prize table, because a sector drawn past its
    // end grants nothing.
    if (indexGiftRandom < 0 || static_cast<size_t>(indexGiftRandom) >= prizes.size()) return;  // no such sector
    const Prize& prize = prizes[static_cast<size_t>(indexGiftRandom)];
    auto menu = Menu_Manager::MenuManager;
    switch (prize.kind) {
        case Prize::Coins: {
            // The balance is changed before any pop-up is made, so the coins are paid even without
            // a menu. UpdateCoins shows them a second later.
            Balance::Add(keys::score, prize.value);
            CoinPanel = menu ? OnMenuCanvas(menu->CoinsReceived) : nullptr;
            if (CoinPanel)
                if (auto* box = CoinPanel->GetComponentInChildren<MessageBox>(true))
                    box->UpdateMessage("CONGRATS!", "YOU ERAND " + std::to_string(prize.value) + prize.suffix);
            if (menu) OnMenuCanvas(menu->CoinsEffect);
            break;
        }
        case Prize::Gun:
            if (menu) {
                menu->InstantiateWeaponUnlocked();
                menu->gunNum = prize.value;
            }
            PlayerPrefs::SetInt(catalogue::GunOwnedKey(prize.value), 1);
            break;
        case Prize::Character:
            if (menu) menu->InstantiateCharacterUnlocked();
            // Ownership is written whether or not a menu exists, and before CheckUnlocking, so a
            // check that reads the profile finds the new character.
            PlayerPrefs::SetInt(catalogue::CharacterOwnedKey(prize.value), 1);
            if (menu) menu->CheckUnlocking();
            break;
    }
}

void SpinWheelManager::OnPressBack() { SetShown(SpinWheel, false); }

void SpinWheelManager::SetButtonsInteractable(bool on) {
    // Takes all three buttons together, so the panel cannot be left by its back button in
    // mid-spin.
    for (auto* b : {backBtn.get(), spinBtn.get(), adBtn.get()})
        if (b) b->interactable = on;
}

void SpinWheelManager::StartLightsOn() { StartCoroutine(LightsOn()); }
void SpinWheelManager::StartRotateWheel() { StartCoroutine(RotateWheel()); }
void SpinWheelManager::StartGiveReward(bool state) { StartCoroutine(GiveReward(state)); }

REFLECT(SpinWheelManager) {
    r.Field("wheel", &SpinWheelManager::wheel);
    r.Field("SpinBtn", &SpinWheelManager::SpinBtn);
    r.Field("WatchVideo", &SpinWheelManager::WatchVideo);
    r.Field("SpinWheel", &SpinWheelManager::SpinWheel);
    r.Field("CoinPanel", &SpinWheelManager::CoinPanel);
    r.Field("LightOn", &SpinWheelManager::LightOn);
    r.Field("LightOff", &SpinWheelManager::LightOff);
    r.Field("coinsTxt", &SpinWheelManager::coinsTxt);
    r.Field("curve", &SpinWheelManager::curve);  // a scene value with no plain kind: reads as null
    r.Field("remainingTimeText", &SpinWheelManager::remainingTimeText);
    r.Field("backBtn", &SpinWheelManager::backBtn);
    r.Field("spinBtn", &SpinWheelManager::spinBtn);
    r.Field("adBtn", &SpinWheelManager::adBtn);
    r.Field("numberOfGifts", &SpinWheelManager::numberOfGifts);
    r.Field("timeRotate", &SpinWheelManager::timeRotate);
    r.Field("numberCircleRotate", &SpinWheelManager::numberCircleRotate);
    r.Field("CIRCLE", &SpinWheelManager::CIRCLE);
    r.Field("angleOfOneGift", &SpinWheelManager::angleOfOneGift);
    r.Field("TimeReste", &SpinWheelManager::TimeReste);
    r.Field("currentTime", &SpinWheelManager::currentTime);
    r.Field("waitTimeInMilliseconds", &SpinWheelManager::waitTimeInMilliseconds);
    // Ticks do not fit the plain kinds; shown as their decimal text, as stored.
    r.Getter<std::string>("lastTimeClicked", [](SpinWheelManager& s) { return std::to_string(s.lastTimeClicked); });
    r.Field("indexGiftRandom", &SpinWheelManager::indexGiftRandom);
    r.Op("CheckingText", &SpinWheelManager::CheckingText);
    r.Op("Ready", &SpinWheelManager::Ready);
    r.Op("UpdateCoins", &SpinWheelManager::UpdateCoins);
    r.Op("RotateNow", &SpinWheelManager::RotateNow);
    r.Op("Click", &SpinWheelManager::Click);
    r.Op("AdSpinBtn", &SpinWheelManager::AdSpinBtn);
    r.Op("GiveFreeSpin", &SpinWheelManager::GiveFreeSpin);
    // These three carry the routines' names but call the starters, which pass the routine on to
    // StartCoroutine.
    r.Op("LightsOn", &SpinWheelManager::StartLightsOn);
    r.Op("RotateWheel", &SpinWheelManager::StartRotateWheel);
    r.Op("GiveReward", &SpinWheelManager::StartGiveReward);
    r.Op("GiveRewardToUser", &SpinWheelManager::GiveRewardToUser);
    r.Op("OnPressBack", &SpinWheelManager::OnPressBack);
}
