/*
 * Drives the main menu: browsing, buying and trying guns and characters, and starting a level.
 * What is being looked at lives in gunNum and CharacterNum, while what a level will use is stored
 * in the preferences, and a locked item changes only the former unless a video pays for a trial.
 * Start prepares the profile and the first selection, and Update then redraws buttons, prices and
 * bars from the stored values each frame, so most actions only need to change those values. Trials
 * and shop play pass their number through temp or temp2 to the Play methods, which load the level.
 */
#include "menu/menu_manager.h"

#include <functional>
#include <string>

#include "ads/app_open_ad_manager.h"
#include "ads/iron_source_ads_manager.h"
#include "audio/sound_manager.h"
#include "menu/achievements_handler.h"
#include "menu/daily_reward_listner.h"
#include "menu/message_box.h"
#include "menu/shop.h"
#include "menu/spin_wheel_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/device/application.h"
#include "platform/device/local_clock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/balance.h"
#include "profile/constant.h"
#include "profile/game_catalogue.h"
#include "profile/loading_screen.h"
#include "profile/prefs_manager.h"
#include "profile/profile_keys.h"

using engine::PlayerPrefs;

// The menu other code reaches, such as the daily reward panel when it puts its messages on the
// canvas. It is empty before Awake and after OnDestroy, so users must test it.
engine::Handle<Menu_Manager> Menu_Manager::MenuManager;

namespace {

using catalogue::AmmoKind;
using catalogue::AmmoOf;

// Scene lists shorter than the indices used are scene mistakes; they must not take the menu
// down, so every indexed access goes through these.
template <class T>
const T* At(const std::vector<T>& list, int i) {
    // The sign is tested before the cast, because -1 cast to size_t would become a huge number.
    // At(list, -1) and an index equal to the size both give null.
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

engine::GameObject* Obj(const Menu_Manager::ObjectList& list, int i) {
    const auto* h = At(list, i);
    return h ? h->get() : nullptr;
}

// Accepts null, so the overloads below can pass on an unset reference or a missing list entry and
// simply do nothing.
void SetShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void SetShown(const Menu_Manager::ObjectRef& o, bool on) { SetShown(o.get(), on); }
void SetShown(const Menu_Manager::ObjectList& list, int i, bool on) { SetShown(Obj(list, i), on); }
void HideAll(const Menu_Manager::ObjectList& list) {
    for (const auto& o : list) SetShown(o, false);
}

// A missing price reads as 0, which is fine for a label but would be a free purchase. The buying
// methods therefore check the entry with At before they call this.
int Price(const std::vector<int32_t>& prices, int i) {
    const int32_t* p = At(prices, i);
    return p ? *p : 0;
}

using catalogue::CharacterOwnedKey;
using catalogue::GunOwnedKey;
using catalogue::GunSkinKey;

// A gun or character number from a button or a script names an entry of the catalogue, or
// it is refused and nothing changes: a stray index must never reach the profile.
bool RefuseGun(int gun, const char* step) {
    if (catalogue::IsGun(gun)) return false;
    engine::Log(std::string("Menu_Manager.") + step + ": no gun " + std::to_string(gun));
    return true;
}
bool RefuseCharacter(int character, const char* step) {
    if (catalogue::IsCharacter(character)) return false;
    engine::Log(std::string("Menu_Manager.") + step + ": no character " + std::to_string(character));
    return true;
}

void SendEvent(const std::string& name) {
    if (auto ads = IronSourceAdsManager::Instance) ads->SendFirebaseEvent(name);
}

bool HasAdManager() { return static_cast<bool>(IronSourceAdsManager::Instance); }

// Without an ad manager the reward callback is dropped and never run, so a trial cannot start by
// this path.
void ShowVideo(std::function<void()> reward, const std::string& placement) {
    if (auto ads = IronSourceAdsManager::Instance) ads->ShowRewardedVideo(std::move(reward), placement);
}

// The caption of an achievement button: the first text on or below it.
std::string CaptionOf(const engine::Component* button) {
    if (!button) return {};
    auto* t = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    return t ? t->text : std::string{};
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Menu_Manager::Awake() {
    // The first menu to wake keeps the slot; a second one alive at the same time does not replace
    // it.
    if (!MenuManager) MenuManager = this;
}

void Menu_Manager::OnDestroy() {
    // Only the registered menu clears the slot, so destroying a duplicate leaves the real one
    // reachable.
    if (MenuManager.get() == this) MenuManager.reset();
}

void Menu_Manager::Start() {
    // Comes first because Update reads the daily due time every frame for its exclamation mark,
    // and a new profile has no due time until setDate writes one.
    if (dailyRewardListner) dailyRewardListner->setDate();
    if (achievementsHandler) achievementsHandler->AchievementsButtonHandler();
    if (SpinWheelManager) SpinWheelManager->CheckingText();
    GunSkinsNumber = 0;
    // The first gun and character are always owned; rewritten on every entry.
    PlayerPrefs::SetInt(GunOwnedKey(0), 1);
    // Both ownership keys are written before the selections and CheckUnlocking below, so entry 0
    // already has its key when CheckUnlocking looks for it.
    PlayerPrefs::SetInt(CharacterOwnedKey(0), 1);
    // Read before SetIcons, which picks its icon from levelNumber; GoToGame later stores the same
    // number as the level to play.
    levelNumber = PlayerPrefs::GetInt(keys::levelPlayed);
    gunNum = 0;
    CharacterNum = 0;
    engine::AudioListener::SetVolume(1.0f);
    engine::Time::SetTimeScale(1.0f);
    Constant::oneTimeAmmoUpdate = false;

    SetIcons();
    GunSkinActive();
    Invoke(&Menu_Manager::ShowAppOpenAd, 2.0f);

    // Every visit starts on entry 0 of both lists. These calls go through the same methods as the
    // buttons, so SelectWeapon also plays the click sound here.
    SelectCharacter(0);
    SelectWeapon(0);
    PlayMenuBGM();
    CheckUnlocking();
    ShowPanels();
}

// Redraws from the stored values each frame, so a purchase shows up on the gun and character
// screens without a refresh of its own. The magazine values must be refreshed before the magazine
// text reads them.
void Menu_Manager::Update() {
    ExclaminationSignChecking();
    SetMagazineValues();

    if (const std::string* n = At(names, gunNum); n && gunName) gunName->text = *n;
    // Each frame covers a hundredth of the distance left at normal time scale: a bar going from 0
    // to 0.8 reaches 0.008, then 0.01592. The step counts frames and not seconds, and a time scale
    // of 0 holds the bars still.
    const float step = engine::Time::timeScale() * 0.01f;
    if (const float* d = At(damageValues, gunNum); d && damageBar) {
        float f = damageBar->fillAmount;
        damageBar->fillAmount = f + (*d - f) * step;
    }
    if (const float* r = At(fireRangeValues, gunNum); r && rangeBar) {
        float f = rangeBar->fillAmount;
        rangeBar->fillAmount = f + (*r - f) * step;
    }
    if (const int32_t* m = At(magazineValues, gunNum); m && magazineText) magazineText->text = std::to_string(*m);

    const std::string coins = "$ " + std::to_string(PlayerPrefs::GetInt(keys::score));
    for (const auto& t : score)
        if (t) t->text = coins;

    // Character screen buttons: play an owned character, else buy or try it.
    const bool characterOwned = CharacterNum == 0 || PlayerPrefs::GetInt(CharacterOwnedKey(CharacterNum)) != 0;
    SetShown(playBtnChar, characterOwned);
    SetShown(buyBtnChar, !characterOwned);
    SetShown(tryThisCharBtns, !characterOwned);

    // Gun screen buttons.
    const int g = gunNum;
    // Gun 0 counts as owned whatever its key says, as character 0 does above.
    const bool gunOwned = g == 0 || PlayerPrefs::GetInt(GunOwnedKey(g)) != 0;
    SetShown(playBtn, gunOwned);
    SetShown(unlockBtn, !gunOwned);
    SetShown(buyBtn, !gunOwned);
    // In the per-gun lists only entry g is touched. The other entries keep the state they got when
    // they were last selected or when CheckUnlocking ran.
    SetShown(tryThisGunBtns, g, !gunOwned);
    SetShown(equippedBtns, g, gunOwned);
    SetShown(GunLockImgs, g, !gunOwned);
    if (priceText) priceText->text = gunOwned ? "EQUIPPED" : "$ " + std::to_string(Price(gunPrices, g));
    // Gun 0 only gets its bullet button. Any other owned gun has its shop row switched from buying
    // to playing, and a locked gun hides the bullet buttons of all guns.
    if (g == 0) {
        SetShown(BuyBullets, g, true);
    } else if (gunOwned) {
        SetShown(BuyGunBtnsShop, g, false);
        SetShown(TryThisGunBtnsShop, g, false);
        SetShown(PlayBtnsShop, g, true);
    } else {
        HideAll(BuyBullets);
    }
}

// ---------------------------------------------------------------- screens and selection

void Menu_Manager::SetIcons() {
    // Chooses one icon for three panels: level 2 gives 1, level 4 gives 2, level 8 gives 3, and
    // every other level gives 0.
    int k = 0;
    if (levelNumber == 2)
        k = 1;
    else if (levelNumber == 4)
        k = 2;
    else if (levelNumber == 8)
        k = 3;
    // The length of the main menu's list sets the range for all three, so the lists should be
    // equally long; an icon past that range would not be hidden.
    for (int i = 0; i < static_cast<int>(PlayIconMenuPanel.size()); ++i) {
        SetShown(PlayIconMenuPanel, i, false);
        SetShown(PlayIconGunPanel, i, false);
        SetShown(PlayIconCharacterPanel, i, false);
    }
    SetShown(PlayIconMenuPanel, k, true);
    SetShown(PlayIconGunPanel, k, true);
    SetShown(PlayIconCharacterPanel, k, true);
}

// Shows one gun display and remembers its number in GunSkinsNumber, which OnPress_TryThisGun later
// takes as the gun to try. It uses gunNum as it is when the call runs, which matters for the
// delayed call from SelectWeapon.
void Menu_Manager::GunSkinActive() {
    HideAll(GunSkins);
    // A locked gun on offer keeps the display it had; otherwise the display follows the
    // selected gun.
    engine::GameObject* tryBtn = Obj(tryThisGunBtns, gunNum);
    if (!(tryBtn && tryBtn->activeInHierarchy())) GunSkinsNumber = PlayerPrefs::GetInt(keys::selectedWeapon);
    SetShown(GunSkins, GunSkinsNumber, true);
}

// Browsing and choosing are separate. With character 0 owned and 3 locked, selecting 3 shows
// character 3 and its price, while the stored player stays 0.
void Menu_Manager::SelectCharacter(int num) {
    if (RefuseCharacter(num, "SelectCharacter")) return;
    CharacterNum = num;
    if (buyBtnChar)
        if (auto* t = buyBtnChar->GetComponentInChildren<engine::Text>(true))
            t->text = "BUY $" + std::to_string(Price(CharacterPrices, num));
    // A locked character is only shown: the next level keeps the last owned one.
    if (catalogue::CharacterOwned(num)) PlayerPrefs::SetInt(keys::selectedPlayer, num);
    // Each list is cleared before one entry is shown, so it does not matter which character was
    // selected before.
    HideAll(SelectedChar);
    HideAll(LockedSelectedChar);
    SetShown(LockedSelectedChar, num, true);
    SetShown(SelectedChar, num, true);
    HideAll(MenuCharacter);
    SetShown(MenuCharacter, num, true);
}

void Menu_Manager::SelectWeapon(int number) {
    if (RefuseGun(number, "SelectWeapon")) return;
    // Update follows gunNum from the next frame on, so name, price, bars and buttons need no
    // change here.
    gunNum = number;
    HideAll(gunVariants);
    SetShown(gunVariants, number, true);
    HideAll(weapons);
    SetShown(weapons, number, true);
    HideAll(gunGlows);
    HideAll(BuyBullets);
    SetShown(BuyBullets, number, true);
    SetShown(gunGlows, number, true);
    // Only an owned gun reaches the profile. A locked one is displayed while "selectedWeapon"
    // keeps the last gun taken.
    if (catalogue::GunOwned(number)) TakeGun(number);
    PlayClickSound();
    // Delayed because GunSkinActive looks at the try button of the new gun, and that button is
    // only set by Update. Called directly, it would see the state from before the selection.
    Invoke(&Menu_Manager::GunSkinActive, 1.0f);
}

// Gives owned entries their unlocked look, at the start and after a character is bought. It never
// turns anything back to locked, so entries that are not owned keep the state the scene gave them.
void Menu_Manager::CheckUnlocking() {
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        if (PlayerPrefs::GetInt(GunOwnedKey(g)) != 1) continue;
        // These widgets are shared by all guns, so any owned gun sets them here; Update then sets
        // them again for the gun on show.
        SetShown(playBtn, true);
        SetShown(unlockBtn, false);
        SetShown(buyBtn, false);
        if (priceText) priceText->text = "EQUIPPED";
        SetShown(tryThisGunBtns, g, false);
        SetShown(equippedBtns, g, true);
        SetShown(GunLockImgs, g, false);
        // Gun 0 is left out of the shop switch, just as Update treats it separately.
        if (g >= 1) {
            SetShown(BuyGunBtnsShop, g, false);
            SetShown(TryThisGunBtnsShop, g, false);
            SetShown(PlayBtnsShop, g, true);
        }
    }
    for (int c = 0; c < catalogue::CharacterCount(); ++c) {
        if (PlayerPrefs::GetInt(CharacterOwnedKey(c)) != 1) continue;
        SetShown(UnlockedCharacters, c, true);
        SetShown(LockedCharacters, c, false);
    }
    // The shop's character rows have their own count, apart from the number of characters in the
    // grid above.
    for (int c = 0; c < catalogue::kShopCharacterRows; ++c) {
        if (PlayerPrefs::GetInt(CharacterOwnedKey(c)) != 1) continue;
        SetShown(PlayCharacterBtns, c, true);
        SetShown(BuyThisCharacterBtnsShop, c, false);
        SetShown(TryThisCharacterBtnsShop, c, false);
    }
}

// Opens at most one extra panel, depending on how many levels were played: 1 the shop, 3 the
// achievements, 5 the wheel, and 2, 4, 6 and so on the character trial. At 0, 7 and later odd
// numbers none opens.
void Menu_Manager::ShowPanels() {
    const int lp = PlayerPrefs::GetInt(keys::levelPlayed);
    if (lp % 2 == 0 && lp != 0) SetShown(TryCharactePanel, true);
    if (lp == 1) SetShown(ShopPanel, true);
    if (lp == 3) SetShown(AchievementPanel, true);
    if (lp == 5) SetShown(SpinWheelPanel, true);
    // Coming back from a won level lands on the character screen.
    if (Constant::NextLevel == 1) {
        SetShown(MenuPanel, false);
        SetShown(characterSelection, true);
    }
}

void Menu_Manager::ExclaminationSignChecking() {
    SetShown(ExclSignSpin, PlayerPrefs::GetInt(PrefsManager::SpinExclamChecker) == 1);

    // Read the way the daily reward panel reads it, so mark and panel always agree.
    SetShown(ExclSignDailyRe, engine::LocalClock::Now() >= DailyRewardListner::NextDayTicks());

    // A waiting achievement is recognised by its button's caption, so the text "Collect" must stay
    // exactly as the achievements code writes it, or the mark stops appearing.
    bool collect = false;
    if (achievementsHandler) {
        collect = CaptionOf(achievementsHandler->KillsBtn.get()) == "Collect" ||
                  CaptionOf(achievementsHandler->LevelBtn.get()) == "Collect" ||
                  CaptionOf(achievementsHandler->CollectLetterBtn.get()) == "Collect";
    }
    SetShown(ExclSignAchievements, collect);
}

// Copies each gun's spare ammunition from the profile into the list the gun screen shows. The
// count belongs to the kind of ammunition, so guns that share a kind show the same number. AmmoOf
// must give a kind for every gun in the catalogue, as its result is used without a check.
void Menu_Manager::SetMagazineValues() {
    const int guns = catalogue::GunCount();
    // Only grows the list, so the indexed writes below stay in range even when the scene supplied
    // too few entries.
    if (magazineValues.size() < static_cast<size_t>(guns)) magazineValues.resize(static_cast<size_t>(guns), 0);
    for (int g = 0; g < guns; ++g) magazineValues[static_cast<size_t>(g)] = PlayerPrefs::GetInt(AmmoOf(g)->spareKey);
    // The level's ammunition code reads the mirror keys.
    for (const AmmoKind& t : catalogue::AmmoKinds()) PlayerPrefs::SetInt(t.mirrorKey, PlayerPrefs::GetInt(t.spareKey));
}

void Menu_Manager::ShowAppOpenAd() {
    // The flag is cleared on first use, so returning to the menu from a level does not ask for
    // this ad again.
    if (!Constant::IsComingFromTheSplash) return;
    Constant::IsComingFromTheSplash = false;
    AppOpenAdManager::Instance().ShowAdIfAvailable();
}

// ---------------------------------------------------------------- starting a level

void Menu_Manager::GoToGame() {
    // Stored before the load starts, so the number is in the profile by the time the level scene
    // runs.
    PlayerPrefs::SetInt(keys::selectedLevel, levelNumber);
    // Our canvases always draw as screen-space overlays, so there is no render mode to switch.
    const std::string scene = levelNumber % 2 == 0 ? "NewGame" : "Game";
    // Level 4 loads "NewGame" and level 3 loads "Game"; level 0 counts as even.
    LoadSceneAsync(scene);
    PlayClickSound();
}

// A separate method from GoToGame, told apart only by its first letter. It shows the loading panel
// first, and the gun and skin paths use it.
void Menu_Manager::goToGame() {
    SetShown(LoadingPanel, true);
    GoToGame();
}

void Menu_Manager::LoadSceneAsync(std::string sceneName) {
    SetShown(LoadingPanel, true);
    // The name is taken by value and moved along, because the coroutine goes on after the caller's
    // own string may be gone.
    StartCoroutine(LoadSceneCoroutine(std::move(sceneName)));
}

engine::Routine Menu_Manager::LoadSceneCoroutine(std::string sceneName) {
    return LoadingRoutine(std::move(sceneName), loadingBar, loadingText, operation);
}

void Menu_Manager::onPress_PlayMainMenu() {
    // Works only while the stored stage is exactly 2 and moves it to 3 at once, so a second press
    // does nothing unless something sets the stage back.
    if (PlayerPrefs::GetInt(keys::FirstTimeInstallation) != 2) return;
    PlayerPrefs::SetInt(keys::FirstTimeInstallation, 3);
    SetShown(LoadingPanel, true);
    GoToGame();
}

// ---------------------------------------------------------------- home screen buttons

void Menu_Manager::OnPress_Shop() { SetShown(ShopPanel, true); }
void Menu_Manager::OnPress_Achievment() { SetShown(AchievementPanel, true); }
void Menu_Manager::OnPress_Spin() { SetShown(SpinWheelPanel, true); }
void Menu_Manager::OnPress_DailyReward() { SetShown(DailyRewardPanel, true); }

void Menu_Manager::Handler_SettingsBtn() {
    // Without a canvas the panel is still created, only without a parent; the other popups here
    // follow the same pattern.
    engine::Instantiate(settingsPanel, mainCanvas ? mainCanvas->gameObject() : nullptr);
}

void Menu_Manager::Handler_QuitYes() {
    PlayClickSound();
    engine::Application::Quit();
}

void Menu_Manager::OpenURL(std::string url) {
    PlayClickSound();
    // The click is heard even when the device is offline; only the address is held back.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    // The application only hands on http and https addresses, and never through a shell.
    engine::Application::OpenURL(url);
}

// Stores the choice and changes nothing on screen, unlike SelectCharacter. A locked character is
// ignored.
void Menu_Manager::Handler_CharacterSelect(int num) {
    if (RefuseCharacter(num, "Handler_CharacterSelect")) return;
    if (catalogue::CharacterOwned(num)) PlayerPrefs::SetInt(keys::selectedPlayer, num);
}

void Menu_Manager::InstantiateWeaponUnlocked() {
    engine::Instantiate(weaponUnlocked, mainCanvas ? mainCanvas->gameObject() : nullptr);
}

void Menu_Manager::InstantiateCharacterUnlocked() {
    engine::Instantiate(characterUnlocked, mainCanvas ? mainCanvas->gameObject() : nullptr);
}

void Menu_Manager::PlayClickSound() {
    if (auto s = SoundManager::instance) s->PlayClickSound();
}

void Menu_Manager::PlayMenuBGM() {
    if (auto s = SoundManager::instance) s->PlayMenuBGM();
}

// ---------------------------------------------------------------- buying

void Menu_Manager::ShowNotEnoughCoins() {
    engine::Instantiate(notEnoughCoins, mainCanvas ? mainCanvas->gameObject() : nullptr);
}

static void RefreshShopScore() {
    // The shop shows its own copy of the balance, so it has to be told after a purchase. It may
    // not be in the scene.
    if (auto* shop = engine::FindObjectOfType<Shop>(true)) shop->UpdateScore();
}

// The one purchase path for guns, used by the shop and the gun screen. Everything that can refuse
// comes before the payment, and the gun is marked as owned only once Balance::Pay succeeds, so a
// failed purchase leaves selection and ownership as they were.
bool Menu_Manager::BuyGunAt(int index, bool fromShop) {
    if (RefuseGun(index, fromShop ? "onShop_PressGunBuythis" : "BuyGun")) return false;
    // An index outside the price list is a scene mistake: nothing to sell.
    if (!At(gunPrices, index)) return false;
    const int price = Price(gunPrices, index);
    if (!Balance::Pay(keys::score, price)) {
        ShowNotEnoughCoins();
        return false;
    }
    // Moves the gun screen to the bought gun, and also makes gunNum match the index for the event
    // below: index 3 is reported as "gun_4_bought".
    if (fromShop) gunNum = index;
    PlayerPrefs::SetInt(GunOwnedKey(index), 1);
    if (fromShop) RefreshShopScore();
    PlayClickSound();
    engine::Instantiate(weaponUnlocked, mainCanvas ? mainCanvas->gameObject() : nullptr);
    SendEvent("gun_" + std::to_string(gunNum + 1) + "_bought");
    return true;
}

void Menu_Manager::onShop_PressGunBuythis(int _index) { BuyGunAt(_index, true); }
void Menu_Manager::BuyGun() { BuyGunAt(gunNum, false); }

void Menu_Manager::BuyCharacter_Shop(int num) {
    if (RefuseCharacter(num, "BuyCharacter_Shop")) return;
    if (!At(CharacterPrices, num)) return;
    const int price = Price(CharacterPrices, num);
    if (!Balance::Pay(keys::score, price)) {
        ShowNotEnoughCoins();
        return;
    }
    // Ownership is stored before CheckUnlocking runs at the end, since that call reads this key to
    // switch the grid and the shop row.
    PlayerPrefs::SetInt(CharacterOwnedKey(num), 1);
    PlayClickSound();
    engine::Instantiate(characterUnlocked, mainCanvas ? mainCanvas->gameObject() : nullptr);
    RefreshShopScore();
    // Characters are reported by their index as it is, so character 3 gives "character_3_bought",
    // while guns are reported with one added.
    SendEvent("character_" + std::to_string(num) + "_bought");
    CheckUnlocking();
}

void Menu_Manager::onPress_BuyThisCharacter() { BuyCharacter_Shop(CharacterNum); }

// Sells one pack for gun g and adds it to the spare count of that gun's ammunition kind. RefuseGun
// has to come first, because the result of AmmoOf is used without a null check.
bool Menu_Manager::BuyBulletsFor(int g, bool fromShop) {
    if (RefuseGun(g, fromShop ? "buyBulletsFromShop" : "buyBullets")) return false;
    if (!At(bulletPrices, g)) return false;
    const int price = Price(bulletPrices, g);
    if (!Balance::Pay(keys::score, price)) {
        ShowNotEnoughCoins();
        return false;
    }
    if (fromShop) gunNum = g;
    // Bullets for a locked gun are bought for later: the next level keeps the last owned gun.
    if (catalogue::GunOwned(g)) PlayerPrefs::SetInt(keys::selectedWeapon, g);
    const AmmoKind& type = *AmmoOf(g);
    // With 30 spare rounds and a pack of 60 the new total is 90. It is both stored and shown in
    // the message; the mirror key follows on the next Update through SetMagazineValues.
    const int total = PlayerPrefs::GetInt(type.spareKey) + type.packSize;
    PlayerPrefs::SetInt(type.spareKey, total);

    engine::GameObject* popup = engine::Instantiate(CoinsReceived, mainCanvas ? mainCanvas->gameObject() : nullptr);
    MessageBox = popup;
    // Inside this class the member MessageBox hides the class of the same name, so the class has
    // to be written with a leading "::".
    if (popup)
        if (auto* box = popup->GetComponentInChildren<::MessageBox>(true)) {
            const std::string* name = At(names, g);
            box->UpdateMessage("CONGRATS!", type.packMessage + (name ? *name : std::string{}) +
                                                ". Total Bullets = " + std::to_string(total));
        }
    return true;
}

void Menu_Manager::buyBullets() { BuyBulletsFor(gunNum, false); }
void Menu_Manager::buyBulletsFromShop(int _index) { BuyBulletsFor(_index, true); }

// ---------------------------------------------------------------- trials

void Menu_Manager::RequestGunVideo(int eventNumber) {
    // Callers must set temp beforehand, because PlayGun reads it when the reward arrives and not
    // when the video is requested. Without an ad manager neither the video nor the event is
    // started.
    if (!HasAdManager()) return;
    // The reward may arrive after the menu is gone; then there is nothing left to play.
    engine::Handle<Menu_Manager> self(this);
    ShowVideo(
        [self] {
            if (self) self->PlayGun(true);
        },
        "GunRewardedVideo");
    // Sent when the video is asked for, so it counts requests and not completed views.
    SendEvent("gun_rv_" + std::to_string(eventNumber));
}

void Menu_Manager::Handler_RewardedBtnForGunGeneral() {
    if (RefuseGun(gunNum, "Handler_RewardedBtnForGunGeneral")) return;
    temp = gunNum;
    RequestGunVideo(gunNum + 1);
}

void Menu_Manager::OnPress_TryThisGun() {
    if (RefuseGun(GunSkinsNumber, "OnPress_TryThisGun")) return;
    // The gun on display can differ from the selected one, so the displayed gun becomes the
    // selection before the general handler copies gunNum into temp.
    gunNum = GunSkinsNumber;
    Handler_RewardedBtnForGunGeneral();
}

void Menu_Manager::onShop_PressGunTryThis(int _index) {
    if (RefuseGun(_index, "onShop_PressGunTryThis")) return;
    // Leaves gunNum alone: trying a gun from the shop does not change what the gun screen shows.
    temp = _index;
    RequestGunVideo(_index + 1);
}

void Menu_Manager::Handler_RewardedBtnForGun(int num) {
    if (RefuseGun(num, "Handler_RewardedBtnForGun")) return;
    temp = num;
    // Passes num on unchanged as the event number, so gun 3 is sent as "gun_rv_3" here and as
    // "gun_rv_4" from the shop.
    RequestGunVideo(num);
}

void Menu_Manager::OnPress_GunSkinHome(int _index) {
    if (RefuseGun(_index, "OnPress_GunSkinHome")) return;
    // Both numbers are needed later: PlaySkin marks the skin from GunSkinNumber and selects the
    // weapon from temp.
    Constant::GunSkinNumber = _index;
    temp = _index;
    ChangeGunSkin();
}

void Menu_Manager::ChangeGunSkin() {
    if (!HasAdManager()) return;
    engine::Handle<Menu_Manager> self(this);
    ShowVideo(
        [self] {
            if (self) self->PlaySkin(true);
        },
        "GunRewardedVideo");
    SendEvent("gun_rv_" + std::to_string(gunNum + 1));
}

void Menu_Manager::Handler_RewardedBtnForCharacters(int num) {
    if (RefuseCharacter(num, "Handler_RewardedBtnForCharacters")) return;
    // Set before the ad manager is checked, so EnableNextLoading can still start a level with this
    // number when no video is available.
    temp2 = num;
    if (!HasAdManager()) return;
    engine::Handle<Menu_Manager> self(this);
    ShowVideo(
        [self] {
            if (self) self->PlayCharacter(true);
        },
        "CharacterRewardedVideo");
    SendEvent("char_rv_" + std::to_string(temp2));
}

void Menu_Manager::onPress_TryThisCharacter() { Handler_RewardedBtnForCharacters(CharacterNum); }

// These three are the unpaid entries to the Play methods. They pass false, so only an owned item
// becomes the selection, though the level starts either way.
void Menu_Manager::EnableNextScreen() { PlayGun(false); }
void Menu_Manager::EnableNextLoading() { PlayCharacter(false); }
void Menu_Manager::ChangeGunSkin_Reward() { PlaySkin(false); }

// The selection as a level will take it, with the skin flags of a skin.
void Menu_Manager::TakeGun(int gun) {
    PlayerPrefs::SetInt(keys::selectedWeapon, gun);
    // A skin has a gun number of its own. Taking one also marks its key in the profile and
    // publishes the number through Constant.
    if (catalogue::IsSkin(gun)) {
        Constant::GunSkinActive = true;
        Constant::GunSkinNumber = gun;
        PlayerPrefs::SetInt(GunSkinKey(gun), 1);
    }
}

// Into a level with gun `temp`: an owned gun, or one a watched video pays a trial of. Any
// other way in (the shop's Play on a locked row, a call without the video) plays the last
// owned gun, which "selectedWeapon" still holds.
void Menu_Manager::PlayGun(bool trialPaid) {
    // Checked again although the handlers already did so, because temp is a registered field and
    // EnableNextScreen can be called without any of them.
    if (RefuseGun(temp, "EnableNextScreen")) return;
    if (trialPaid || catalogue::GunOwned(temp)) TakeGun(temp);
    SetShown(ShopPanel, false);
    SetShown(gunSelection, false);
    goToGame();
}

void Menu_Manager::PlayCharacter(bool trialPaid) {
    if (RefuseCharacter(temp2, "EnableNextLoading")) return;
    SetShown(ShopPanel, false);
    SetShown(TryCharactePanel, false);
    SetShown(LoadingPanel, true);
    // For a locked character without a paid trial the stored player stays as it was, and the level
    // starts with that one.
    if (trialPaid || catalogue::CharacterOwned(temp2)) PlayerPrefs::SetInt(keys::selectedPlayer, temp2);
    GoToGame();
}

void Menu_Manager::PlaySkin(bool trialPaid) {
    // Two separate numbers are used below, one for the weapon and one for the skin key, so both
    // must name a gun before either is stored.
    if (RefuseGun(temp, "ChangeGunSkin_Reward") || RefuseGun(Constant::GunSkinNumber, "ChangeGunSkin_Reward")) return;
    if (trialPaid || catalogue::GunOwned(temp)) {
        Constant::GunSkinActive = true;
        PlayerPrefs::SetInt(GunSkinKey(Constant::GunSkinNumber), 1);
        PlayerPrefs::SetInt(keys::selectedWeapon, temp);
    }
    SetShown(ShopPanel, false);
    SetShown(gunSelection, false);
    goToGame();
}

void Menu_Manager::OnPress_PlayBtn_Shop(int num) {
    if (RefuseGun(num, "OnPress_PlayBtn_Shop")) return;
    SetShown(ShopPanel, false);
    // The number travels through temp to PlayGun. On the row of a locked gun 5 the level still
    // starts, with the gun already stored in "selectedWeapon".
    temp = num;
    EnableNextScreen();
}

void Menu_Manager::PlayCharacterFromShop(int num) {
    if (RefuseCharacter(num, "PlayCharacterFromShop")) return;
    // Stores the choice directly instead of going through temp2, so a trial number left there is
    // not disturbed.
    if (catalogue::CharacterOwned(num)) PlayerPrefs::SetInt(keys::selectedPlayer, num);
    SetShown(ShopPanel, false);
    SetShown(LoadingPanel, true);
    GoToGame();
}

// ---------------------------------------------------------------- registration

REFLECT(Menu_Manager) {
    // MenuManager is static, and a static member has no pointer-to-member for Field to take, so it
    // is registered through a getter.
    r.Getter<engine::Handle<Menu_Manager>>("MenuManager", [](Menu_Manager&) { return Menu_Manager::MenuManager; });
    r.Field("SpinWheelManager", &Menu_Manager::SpinWheelManager);
    r.Field("dailyRewardListner", &Menu_Manager::dailyRewardListner);
    r.Field("achievementsHandler", &Menu_Manager::achievementsHandler);
    r.Field("weapons", &Menu_Manager::weapons);
    r.Field("LoadingPanel", &Menu_Manager::LoadingPanel);
    r.Field("settingsPanel", &Menu_Manager::settingsPanel);
    r.Field("GunSkins", &Menu_Manager::GunSkins);
    r.Field("gunVariants", &Menu_Manager::gunVariants);
    r.Field("gunGlows", &Menu_Manager::gunGlows);
    r.Field("tryThisGunBtns", &Menu_Manager::tryThisGunBtns);
    r.Field("equippedBtns", &Menu_Manager::equippedBtns);
    r.Field("GunLockImgs", &Menu_Manager::GunLockImgs);
    r.Field("TryThisGunBtnsShop", &Menu_Manager::TryThisGunBtnsShop);
    r.Field("BuyGunBtnsShop", &Menu_Manager::BuyGunBtnsShop);
    r.Field("PlayBtnsShop", &Menu_Manager::PlayBtnsShop);
    r.Field("BuyThisCharacterBtnsShop", &Menu_Manager::BuyThisCharacterBtnsShop);
    r.Field("TryThisCharacterBtnsShop", &Menu_Manager::TryThisCharacterBtnsShop);
    r.Field("PlayCharacterBtns", &Menu_Manager::PlayCharacterBtns);
    r.Field("SelectedChar", &Menu_Manager::SelectedChar);
    r.Field("LockedSelectedChar", &Menu_Manager::LockedSelectedChar);
    r.Field("MenuCharacter", &Menu_Manager::MenuCharacter);
    r.Field("BuyBullets", &Menu_Manager::BuyBullets);
    r.Field("LockedCharacters", &Menu_Manager::LockedCharacters);
    r.Field("UnlockedCharacters", &Menu_Manager::UnlockedCharacters);
    r.Field("PlayIconMenuPanel", &Menu_Manager::PlayIconMenuPanel);
    r.Field("PlayIconGunPanel", &Menu_Manager::PlayIconGunPanel);
    r.Field("PlayIconCharacterPanel", &Menu_Manager::PlayIconCharacterPanel);
    r.Field("characterSelection", &Menu_Manager::characterSelection);
    r.Field("ExclSignDailyRe", &Menu_Manager::ExclSignDailyRe);
    r.Field("ExclSignAchievements", &Menu_Manager::ExclSignAchievements);
    r.Field("gunSelection", &Menu_Manager::gunSelection);
    r.Field("playBtn", &Menu_Manager::playBtn);
    r.Field("playBtnChar", &Menu_Manager::playBtnChar);
    r.Field("unlockBtn", &Menu_Manager::unlockBtn);
    r.Field("buyBtn", &Menu_Manager::buyBtn);
    r.Field("buyBtnChar", &Menu_Manager::buyBtnChar);
    r.Field("tryThisCharBtns", &Menu_Manager::tryThisCharBtns);
    r.Field("notEnoughCoins", &Menu_Manager::notEnoughCoins);
    r.Field("weaponUnlocked", &Menu_Manager::weaponUnlocked);
    r.Field("characterUnlocked", &Menu_Manager::characterUnlocked);
    r.Field("CoinsEffect", &Menu_Manager::CoinsEffect);
    r.Field("CoinsReceived", &Menu_Manager::CoinsReceived);
    r.Field("TryCharactePanel", &Menu_Manager::TryCharactePanel);
    r.Field("SpinWheelPanel", &Menu_Manager::SpinWheelPanel);
    r.Field("DailyRewardPanel", &Menu_Manager::DailyRewardPanel);
    r.Field("ShopPanel", &Menu_Manager::ShopPanel);
    r.Field("AchievementPanel", &Menu_Manager::AchievementPanel);
    r.Field("MenuPanel", &Menu_Manager::MenuPanel);
    r.Field("ExclSignSpin", &Menu_Manager::ExclSignSpin);
    r.Field("MessageBox", &Menu_Manager::MessageBox);
    r.Field("mainCanvas", &Menu_Manager::mainCanvas);
    // Gives the name of the scene being loaded, or an empty text while there is no load operation.
    r.Getter<std::string>("operation",
                          [](Menu_Manager& m) { return m.operation ? m.operation->sceneName : std::string{}; });
    r.Field("loadingBar", &Menu_Manager::loadingBar);
    r.Field("loadingText", &Menu_Manager::loadingText);
    r.Field("gunName", &Menu_Manager::gunName);
    r.Field("magazineText", &Menu_Manager::magazineText);
    r.Field("priceText", &Menu_Manager::priceText);
    r.Field("damageBar", &Menu_Manager::damageBar);
    r.Field("rangeBar", &Menu_Manager::rangeBar);
    r.Field("score", &Menu_Manager::score);
    r.Field("levelNumber", &Menu_Manager::levelNumber);
    r.Field("damageValues", &Menu_Manager::damageValues);
    r.Field("fireRangeValues", &Menu_Manager::fireRangeValues);
    // Values set from outside do not last: SetMagazineValues writes the entry of every catalogue
    // gun again each frame.
    r.Field("magazineValues", &Menu_Manager::magazineValues);
    r.Field("names", &Menu_Manager::names);
    r.Field("gunPrices", &Menu_Manager::gunPrices);
    r.Field("CharacterPrices", &Menu_Manager::CharacterPrices);
    r.Field("bulletPrices", &Menu_Manager::bulletPrices);
    r.Field("gunNum", &Menu_Manager::gunNum);
    r.Field("CharacterNum", &Menu_Manager::CharacterNum);
    r.Field("GunSkinsNumber", &Menu_Manager::GunSkinsNumber);
    // Since temp and temp2 can be set by name, the Play methods check their range and do not rely
    // on the handlers.
    r.Field("temp", &Menu_Manager::temp);
    r.Field("temp2", &Menu_Manager::temp2);

    r.Op("SetIcons", &Menu_Manager::SetIcons);
    r.Op("GunSkinActive", &Menu_Manager::GunSkinActive);
    r.Op("SelectCharacter", &Menu_Manager::SelectCharacter);
    r.Op("SelectWeapon", &Menu_Manager::SelectWeapon);
    r.Op("CheckUnlocking", &Menu_Manager::CheckUnlocking);
    r.Op("ShowPanels", &Menu_Manager::ShowPanels);
    r.Op("ExclaminationSignChecking", &Menu_Manager::ExclaminationSignChecking);
    r.Op("SetMagazineValues", &Menu_Manager::SetMagazineValues);
    r.Op("ShowAppOpenAd", &Menu_Manager::ShowAppOpenAd);
    // GoToGame and goToGame are both registered and differ only in case, so lookups by name must
    // respect case.
    r.Op("GoToGame", &Menu_Manager::GoToGame);
    r.Op("goToGame", &Menu_Manager::goToGame);
    r.Op("LoadSceneAsync", &Menu_Manager::LoadSceneAsync);
    r.Op("onPress_PlayMainMenu", &Menu_Manager::onPress_PlayMainMenu);
    r.Op("OnPress_Shop", &Menu_Manager::OnPress_Shop);
    r.Op("OnPress_Achievment", &Menu_Manager::OnPress_Achievment);
    r.Op("OnPress_Spin", &Menu_Manager::OnPress_Spin);
    r.Op("OnPress_DailyReward", &Menu_Manager::OnPress_DailyReward);
    r.Op("Handler_SettingsBtn", &Menu_Manager::Handler_SettingsBtn);
    r.Op("Handler_QuitYes", &Menu_Manager::Handler_QuitYes);
    r.Op("OpenURL", &Menu_Manager::OpenURL);
    r.Op("Handler_CharacterSelect", &Menu_Manager::Handler_CharacterSelect);
    r.Op("InstantiateWeaponUnlocked", &Menu_Manager::InstantiateWeaponUnlocked);
    r.Op("InstantiateCharacterUnlocked", &Menu_Manager::InstantiateCharacterUnlocked);
    r.Op("PlayClickSound", &Menu_Manager::PlayClickSound);
    r.Op("PlayMenuBGM", &Menu_Manager::PlayMenuBGM);
    r.Op("onShop_PressGunBuythis", &Menu_Manager::onShop_PressGunBuythis);
    r.Op("BuyGun", &Menu_Manager::BuyGun);
    r.Op("BuyCharacter_Shop", &Menu_Manager::BuyCharacter_Shop);
    r.Op("onPress_BuyThisCharacter", &Menu_Manager::onPress_BuyThisCharacter);
    r.Op("buyBullets", &Menu_Manager::buyBullets);
    r.Op("buyBulletsFromShop", &Menu_Manager::buyBulletsFromShop);
    r.Op("Handler_RewardedBtnForGunGeneral", &Menu_Manager::Handler_RewardedBtnForGunGeneral);
    r.Op("OnPress_TryThisGun", &Menu_Manager::OnPress_TryThisGun);
    r.Op("onShop_PressGunTryThis", &Menu_Manager::onShop_PressGunTryThis);
    r.Op("Handler_RewardedBtnForGun", &Menu_Manager::Handler_RewardedBtnForGun);
    r.Op("OnPress_GunSkinHome", &Menu_Manager::OnPress_GunSkinHome);
    r.Op("ChangeGunSkin", &Menu_Manager::ChangeGunSkin);
    r.Op("Handler_RewardedBtnForCharacters", &Menu_Manager::Handler_RewardedBtnForCharacters);
    r.Op("onPress_TryThisCharacter", &Menu_Manager::onPress_TryThisCharacter);
    // Only these wrappers are registered, not the Play methods that take trialPaid, so no call by
    // name can pass true for it directly.
    r.Op("EnableNextScreen", &Menu_Manager::EnableNextScreen);
    r.Op("EnableNextLoading", &Menu_Manager::EnableNextLoading);
    r.Op("ChangeGunSkin_Reward", &Menu_Manager::ChangeGunSkin_Reward);
    r.Op("OnPress_PlayBtn_Shop", &Menu_Manager::OnPress_PlayBtn_Shop);
    r.Op("PlayCharacterFromShop", &Menu_Manager::PlayCharacterFromShop);
}
