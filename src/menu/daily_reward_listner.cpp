/*
 * Runs the daily reward cycle on two stored values: the time the next reward is due and the index
 * of the day to pay. Start compares the clock with the due time and shows either the claim or the
 * close button; the other methods then read the claim button's visibility as the sign that a
 * reward is waiting. A claim and a watched video both end in RewardPlayerHandling, which sets the
 * next due time, pays the current day, moves the day on and redraws the entries.
 */
#include "menu/daily_reward_listner.h"

#include <string>
#include <tuple>

#include "ads/iron_source_ads_manager.h"
#include "audio/sound_manager.h"
#include "menu/daily_reward_btn_listner.h"
#include "menu/menu_manager.h"
#include "menu/message_box.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "platform/core/world.h"
#include "platform/device/local_clock.h"
#include "platform/device/reachability.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "profile/balance.h"
#include "profile/constant.h"
#include "profile/prefs_manager.h"
#include "profile/profile_keys.h"

using engine::LocalClock;
using engine::PlayerPrefs;

namespace {

constexpr engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 0.921569f, 0.0156863f, 1.0f};
// Taken from the reward table itself, so the range checks and the wrap to day 0 follow when the
// table changes length.
constexpr int kDays = static_cast<int>(std::tuple_size_v<decltype(Constant::dailyReward)>);

void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }

// Gives null when there is no menu or the template is unset, so callers must check before they use
// the result. A menu without a canvas still creates the object, with no parent.
engine::GameObject* OnMenuCanvas(const engine::Template& t) {
    auto menu = Menu_Manager::MenuManager;
    if (!menu || !t) return nullptr;
    return engine::Instantiate(t, menu->mainCanvas ? menu->mainCanvas->gameObject() : nullptr);
}

void PlayClick() {
    if (auto sound = SoundManager::instance) sound->PlayClickSound();
}

void WriteNextDay(int64_t ticks) { PlayerPrefs::SetString(PrefsManager::NextDay, LocalClock::Format(ticks)); }

}  // namespace

int64_t DailyRewardListner::NextDayTicks() {
    const std::string text = PlayerPrefs::GetString(PrefsManager::NextDay);
    if (auto ticks = LocalClock::Parse(text)) return *ticks;
    const int64_t now = LocalClock::Now();
    engine::Log("NextDay unreadable (\"" + text + "\"): the daily reward is due now");
    // Storing the current time gives later reads a text that parses, so the repair and its log
    // line do not recur on every call.
    WriteNextDay(now);
    return now;
}

int32_t DailyRewardListner::CurrentDay() {
    const int32_t day = PlayerPrefs::GetInt(PrefsManager::DailyRewardDay);
    if (day >= 0 && day < kDays) return day;
    engine::Log("DailyRewardDay " + std::to_string(day) + " is outside the table: back to day 0");
    PlayerPrefs::SetInt(PrefsManager::DailyRewardDay, 0);
    return 0;
}

// On a profile's first run the due time becomes now, which makes the first reward claimable at
// once. Menu_Manager::Start calls this too, so by the time the panel starts the flag is usually
// set and only the checks run.
void DailyRewardListner::setDate() {
    if (PlayerPrefs::GetInt(PrefsManager::FirstClickDailyReward) == 0) {
        PlayerPrefs::SetInt(PrefsManager::FirstClickDailyReward, 1);
        WriteNextDay(LocalClock::Now());
    } else {
        // Mends a damaged profile before anyone reads it.
        NextDayTicks();
        CurrentDay();
    }
}

void DailyRewardListner::Start() {
    setDate();
    // The comparison includes equality, so a due time that setDate has just set to now already
    // counts as reached.
    if (LocalClock::Now() >= NextDayTicks()) {
        SetShown(claimBtn, true);
        SetShown(closeBtn, false);
    } else {
        engine::Log("Close");
        SetShown(claimBtn, false);
        SetShown(closeBtn, true);
        HandleRewardedVideoBtn();
    }
    // Must follow the branch above: this call and UpdateButtons both read whether claimBtn is
    // shown.
    HandleRewardedVideoBtn();
    UpdateButtons();
}

void DailyRewardListner::OnEnable() { UpdateCash(); }

void DailyRewardListner::UpdateCash() {
    if (coinsTxt) coinsTxt->text = "$ " + std::to_string(PlayerPrefs::GetInt(keys::score));
}

// Decides whether the video button is offered, from the due time, the day and the claim button, in
// that order. While a claim is waiting the button keeps whatever state it had.
void DailyRewardListner::HandleRewardedVideoBtn() {
    // A claim sets "NextDay" one day ahead to the second, so exactly a day to go is the
    // ordinary wait after a claim made on a whole second: only more than a day (the clock
    // set back) keeps the video away.
    const int64_t left = NextDayTicks() - LocalClock::Now();
    // With 30 hours to go the button is hidden; with 24 or fewer the later conditions decide.
    if (left > LocalClock::TicksPerDay) {
        SetShown(nextDayRewardVideoBtn, false);
    } else if (PlayerPrefs::GetInt(PrefsManager::DailyRewardDay) > 5) {
        SetShown(nextDayRewardVideoBtn, false);
    } else if (Shown(claimBtn)) {
        // offered after the claim, not beside it
    } else {
        SetShown(nextDayRewardVideoBtn, true);
    }
}

void DailyRewardListner::NoRewardShowHandling() {
    HandleRewardedVideoBtn();
    UpdateButtons();
}

// Derives each entry's look from its position against the stored day. With day 2 and a claim
// waiting, entries 0 and 1 read "Claimed", entry 2 "Claim" and the rest "Locked"; without a
// waiting claim entry 2 is "Locked" as well. Children without the entry component are skipped but
// still use up an index.
void DailyRewardListner::UpdateButtons() {
    if (!buttonsParent) return;
    const int32_t d = PlayerPrefs::GetInt(PrefsManager::DailyRewardDay);
    const size_t count = buttonsParent->childCount();
    for (size_t i = 0; i < count; ++i) {
        auto* entry = buttonsParent->child(i)->GetComponent<DailyRewardBtnListner>();
        if (!entry) continue;
        const int index = static_cast<int>(i);
        if (index < d) {
            if (entry->statusTxt) {
                entry->statusTxt->text = "Claimed";
                entry->statusTxt->color = kBlack;
            }
            if (entry->Day) entry->Day->color = kBlack;
            SetShown(entry->claimNowObj, false);
            SetShown(entry->claimedImg, true);
            engine::Log("Claimed");
        } else if (index == d && Shown(claimBtn)) {
            if (entry->statusTxt) {
                entry->statusTxt->text = "Claim";
                entry->statusTxt->color = kGreen;
            }
            SetShown(entry->claimNowObj, true);
        } else {
            if (entry->statusTxt) {
                entry->statusTxt->text = "Locked";
                entry->statusTxt->color = kYellow;
            }
            SetShown(entry->claimNowObj, false);
        }
        // The panel may have more children than the table has days; the extra ones keep the text
        // they have.
        if (entry->coinsTxt && index < kDays)
            entry->coinsTxt->text = std::to_string(Constant::dailyReward[index]) + "Coins";
    }
}

void DailyRewardListner::OnPress_Claim() {
    PlayClick();
    // Written before the payout so that HandleRewardedVideoBtn sees the new wait, and so that a
    // payout with isNextDayVideoReward set keeps this time.
    WriteNextDay(LocalClock::Now() + LocalClock::TicksPerDay);
    UpdateCash();
    // Hidden before RewardPlayerHandling runs. Otherwise its UpdateButtons would mark the
    // following day as claimable straight after this claim.
    SetShown(claimBtn, false);
    SetShown(closeBtn, true);
    HandleRewardedVideoBtn();
    RewardPlayerHandling();
    if (auto menu = Menu_Manager::MenuManager) OnMenuCanvas(menu->CoinsEffect);
}

void DailyRewardListner::OnPress_WatchVideo() {
    PlayClick();
    if (!engine::Reachability::IsReachable()) return;
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    // The callback may run after the panel is gone, so it holds a handle and tests it instead of
    // capturing a bare pointer. Nothing is paid outside the callback.
    engine::Handle<DailyRewardListner> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (self) self->RewardPlayerHandling();
        },
        "Daily_Reward");
}

// The shared payout of claim and video. The order matters: the current day is paid before the
// index moves on, and the entries are redrawn after it. With day 2 stored, dailyReward[2] is paid,
// 3 is stored, and entry 2 then shows as claimed.
void DailyRewardListner::RewardPlayerHandling() {
    HandleRewardedVideoBtn();
    UpdateNextDayRewardTime();
    RewardPlayer(CurrentDay());
    IncrementDailyRewardDay();
    UpdateButtons();
    UpdateCash();
}

// The flag works for one payout and clears itself. Without it the wait restarts from this moment,
// so a video payout also pushes the next claim a full day away.
void DailyRewardListner::UpdateNextDayRewardTime() {
    if (isNextDayVideoReward) {
        WriteNextDay(NextDayTicks());
        isNextDayVideoReward = false;
    } else {
        WriteNextDay(LocalClock::Now() + LocalClock::TicksPerDay);
    }
}

void DailyRewardListner::RewardPlayer(int _day) {
    if (hasDynamicReward && (_day == dynamicRewardDay1 || _day == dynamicRewardDay2)) {
        engine::Log("Dynamic Day No:" + std::to_string(_day));
        engine::Log("Dynamic Day status:True");
        return;
    }
    if (_day < 0 || _day >= kDays) return;  // no such day in the table
    const int amount = Constant::dailyReward[_day];
    // The coins are credited before the menu is looked up, so a missing menu or message template
    // costs the player only the message and not the reward.
    Balance::Add(keys::score, amount);
    auto menu = Menu_Manager::MenuManager;
    CoinPanel = menu ? OnMenuCanvas(menu->CoinsReceived) : nullptr;
    if (CoinPanel)
        if (auto* box = CoinPanel->GetComponentInChildren<MessageBox>(true))
            box->UpdateMessage("CONGRATS!", "YOU EARND " + std::to_string(amount) + " COINS KEEP PLAYING");
    if (menu) OnMenuCanvas(menu->CoinsEffect);
    UpdateCash();
}

void DailyRewardListner::IncrementDailyRewardDay() {
    const int32_t next = CurrentDay() + 1;
    // Wraps after the last day: in a table of seven, day 5 is followed by 6, and day 6 gives 7,
    // which is stored as 0.
    PlayerPrefs::SetInt(PrefsManager::DailyRewardDay, next > kDays - 1 ? 0 : next);
}

// Compares the numbers only and ignores hasDynamicReward, which RewardPlayer tests as well.
bool DailyRewardListner::isDynamicRewardDay(int _day) { return _day == dynamicRewardDay1 || _day == dynamicRewardDay2; }

void DailyRewardListner::OnPress_Close() { gameObject()->SetActive(false); }

REFLECT(DailyRewardListner) {
    r.Field("nextDayRewardVideoBtn", &DailyRewardListner::nextDayRewardVideoBtn);
    r.Field("CoinPanel", &DailyRewardListner::CoinPanel);
    r.Field("claimBtn", &DailyRewardListner::claimBtn);
    r.Field("closeBtn", &DailyRewardListner::closeBtn);
    r.Field("coinsTxt", &DailyRewardListner::coinsTxt);
    r.Field("isNextDayVideoReward", &DailyRewardListner::isNextDayVideoReward);
    r.Field("hasDynamicReward", &DailyRewardListner::hasDynamicReward);
    r.Field("dynamicRewardDay1", &DailyRewardListner::dynamicRewardDay1);
    r.Field("dynamicRewardDay2", &DailyRewardListner::dynamicRewardDay2);
    // These getters differ from the fields registered above only in the case of their first
    // letter, so the names must be matched exactly.
    r.Getter<int32_t>("DynamicRewardDay1", [](DailyRewardListner& d) { return d.DynamicRewardDay1(); });
    r.Getter<int32_t>("DynamicRewardDay2", [](DailyRewardListner& d) { return d.DynamicRewardDay2(); });
    r.Field("buttonsParent", &DailyRewardListner::buttonsParent);
    r.Op("setDate", &DailyRewardListner::setDate);
    r.Op("UpdateCash", &DailyRewardListner::UpdateCash);
    r.Op("HandleRewardedVideoBtn", &DailyRewardListner::HandleRewardedVideoBtn);
    r.Op("NoRewardShowHandling", &DailyRewardListner::NoRewardShowHandling);
    r.Op("UpdateButtons", &DailyRewardListner::UpdateButtons);
    r.Op("OnPress_Claim", &DailyRewardListner::OnPress_Claim);
    r.Op("OnPress_WatchVideo", &DailyRewardListner::OnPress_WatchVideo);
    r.Op("RewardPlayerHandling", &DailyRewardListner::RewardPlayerHandling);
    r.Op("UpdateNextDayRewardTime", &DailyRewardListner::UpdateNextDayRewardTime);
    r.Op("RewardPlayer", &DailyRewardListner::RewardPlayer);
    r.Op("IncrementDailyRewardDay", &DailyRewardListner::IncrementDailyRewardDay);
    r.Op("isDynamicRewardDay", &DailyRewardListner::isDynamicRewardDay);
    r.Op("OnPress_Close", &DailyRewardListner::OnPress_Close);
}
