// The menu scene: the home screen, the character and gun screens, the shop, the character
// trial offer, the side panels, the loading screen and the pop-up templates on one canvas;
// the showcase (characters, guns, camera) in the world behind it; and the menu controller
// wired to all of it.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "audio/pop_sound_handler.h"
#include "level/cash_effect.h"
#include "menu/achievements_handler.h"
#include "menu/character_selection.h"
#include "menu/character_selection_listner.h"
#include "menu/daily_reward_listner.h"
#include "menu/image_rotate_to_camera.h"
#include "menu/menu_manager.h"
#include "menu/menu_navigator.h"
#include "menu/message_box.h"
#include "menu/rotate_gun.h"
#include "menu/rotate_object.h"
#include "menu/shop.h"
#include "menu/showcase_models.h"
#include "menu/spin_wheel_manager.h"
#include "menu/try_character.h"
#include "platform/core/camera.h"
#include "platform/core/renderers.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "scenes/menu_side_panels.h"
#include "scenes/scene_build.h"
#include "scenes/scenes.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"

namespace scenes {
namespace {

using engine::Value;

// ---- the guns and characters are the catalogue's; the shop lists the first few characters
using catalogue::GunAt;
using catalogue::CharacterAt;
constexpr int kTrialOfferCharacter = 7;  // the trial offer always offers the last one
constexpr int kHomeSkinOffer = 6;        // the home screen's skin trial: the camo rifle
constexpr int kPlayIconCount = 4;        // ordinary level, then the three boss levels
constexpr std::array<const char*, kPlayIconCount> kPlayIcons = {"icon_play", "icon_boss_1", "icon_boss_2",
                                                                 "icon_boss_3"};

// ---- link buttons
constexpr const char* kRateUsUrl = "https://play.google.com/store/apps/details?id=com.monsterring.shooter";
constexpr const char* kPrivacyUrl = "https://monsterring.example.com/privacy";

// ---- texts
constexpr const char* kTitle = "MONSTER RING";
constexpr const char* kLoadingStartText = "LOADING... 0%";
constexpr const char* kCharacterScreenTitle = "CHOOSE YOUR HERO";
constexpr const char* kGunScreenTitle = "CHOOSE YOUR WEAPON";
constexpr const char* kShopTitle = "SHOP";
constexpr const char* kTrialTitle = "TRY A NEW HERO!";
constexpr const char* kNotEnoughCoinsTitle = "NOT ENOUGH COINS!";
constexpr const char* kNotEnoughCoinsText = "Win levels, spin the wheel or collect your daily reward to earn more.";
constexpr const char* kWeaponUnlockedTitle = "WEAPON UNLOCKED!";
constexpr const char* kWeaponUnlockedText = "Your new gun is ready. Equip it and hunt some monsters!";
constexpr const char* kCharacterUnlockedTitle = "HERO UNLOCKED!";
constexpr const char* kCharacterUnlockedText = "A new hero joins your team.";
constexpr const char* kCoinsReceivedTitle = "CONGRATS!";
constexpr const char* kQuitQuestion = "Leave the game?";

// ---- looks
constexpr Color kDark{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Color kBarColor{0.08f, 0.09f, 0.12f, 0.85f};
constexpr Color kPanelColor{0.16f, 0.18f, 0.24f, 0.95f};
constexpr Color kRowColor{0.22f, 0.25f, 0.32f, 1.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kPlayColor{0.25f, 0.75f, 0.3f, 1.0f};
constexpr Color kBuyColor{0.95f, 0.6f, 0.1f, 1.0f};
constexpr Color kVideoColor{0.55f, 0.3f, 0.9f, 1.0f};
constexpr Color kMenuButtonColor{0.2f, 0.45f, 0.85f, 1.0f};
constexpr Color kCloseColor{0.85f, 0.2f, 0.2f, 1.0f};
constexpr Color kLockedColor{0.35f, 0.35f, 0.38f, 1.0f};
constexpr Color kGlowColor{1.0f, 0.9f, 0.3f, 0.6f};
constexpr Color kBackdropColor{0.12f, 0.14f, 0.2f, 1.0f};
constexpr Color kPedestalColor{0.3f, 0.32f, 0.4f, 1.0f};

// ---- world placement of the showcase
constexpr Vec3 kCameraPosition{0.0f, 1.5f, -5.5f};
constexpr Vec3 kCharacterSpot{0.0f, 0.0f, 0.0f};
constexpr Vec3 kGunSpot{-0.6f, 1.3f, -2.5f};
constexpr float kGunDragSpeed = 1.0f;  // degrees per pixel
constexpr float kPedestalSpin = 0.5f;  // degrees per frame
constexpr float kPreviewSpeed = 0.6f;  // character list scroll, units per second
constexpr float kGridViewHeight = 470.0f;
constexpr float kGridContentHeight = 510.0f;  // four rows of heroes, a little taller than the view

// ================================================================ widget helpers

// A picture on a new widget placed as Widget() places it.
engine::Image* PictureAt(GameObject* parent, const std::string& name, const std::string& sprite, Color color, Vec2 at,
                         Vec2 size) {
    return Picture(Widget(parent, name, at, size), sprite, color);
}

// A button with a coloured face and a caption; bind it with Bind().
engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 at,
                           Vec2 size, Color color, const std::string& sprite = "button", int fontSize = 24) {
    GameObject* o = Widget(parent, name, at, size);
    Picture(o, sprite, color, true);
    auto* button = o->AddComponent<engine::Button>();
    if (!caption.empty()) Label(FullWidget(o, "Label"), caption, fontSize, kWhite, true);
    return button;
}

Value Int(int v) { return Value(int32_t{v}); }

std::string Coins(int32_t amount) { return "$ " + std::to_string(amount); }

// ================================================================ pop-up templates

// A message pop-up: dimmed screen, a box with a title and a text, and an OK button.
struct PopUp {
    GameObject* root;
    engine::Text* title;
    engine::Text* description;
};

PopUp BuildPopUp(const std::string& name, const std::string& title, const std::string& text,
                 const std::string& picture) {
    GameObject* root = NewObject(name);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* window = root->AddComponent<PopSoundHandler>();  // its sound as it opens, and OK closes it
    Picture(FullWidget(root, "Dim"), "", kDim, true);  // takes the taps meant for the menu beneath
    GameObject* box = Widget(root, "Box", {340, 170}, {600, 380});
    Picture(box, "panel", kPanelColor, true);
    if (!picture.empty()) PictureAt(box, "Icon", picture, kWhite, {250, 20}, {100, 100});
    engine::Text* t = Label(box, "Title", title, {20, 125}, {560, 60}, 38, kGold, true);
    engine::Text* d = Label(box, "Description", text, {30, 190}, {540, 90}, 24);
    Bind(MakeButton(box, "OkBtn", "OK", {200, 295}, {200, 64}, kPlayColor), window, "onPress_Okay");
    return {root, t, d};
}

GameObject* BuildNotEnoughCoins() {
    return BuildPopUp("NotEnoughCoins", kNotEnoughCoinsTitle, kNotEnoughCoinsText, "coin").root;
}
GameObject* BuildWeaponUnlocked() {
    return BuildPopUp("WeaponUnlocked", kWeaponUnlockedTitle, kWeaponUnlockedText, "icon_gun_unlocked").root;
}
GameObject* BuildCharacterUnlocked() {
    return BuildPopUp("CharacterUnlocked", kCharacterUnlockedTitle, kCharacterUnlockedText, "icon_hero_unlocked")
        .root;
}
GameObject* BuildCoinsReceived() {
    PopUp p = BuildPopUp("CoinsReceived", kCoinsReceivedTitle, "", "coin");
    auto* box = p.root->AddComponent<MessageBox>();
    box->Title = p.title;
    box->Description = p.description;
    return p.root;
}
// A short burst of coins over the screen after a payout.
GameObject* BuildCoinsEffect() {
    constexpr std::array<Vec2, 6> kCoinSpots = {{{560, 300}, {640, 260}, {720, 300}, {600, 380}, {680, 380}, {640, 330}}};
    GameObject* root = NewObject("CoinsEffect");
    root->AddComponent<engine::RectTransform>()->Stretch();
    for (size_t i = 0; i < kCoinSpots.size(); ++i)
        PictureAt(root, "Coin" + std::to_string(i), "coin", kGold, kCoinSpots[i], {48, 48});
    root->AddComponent<CashEffect>();  // rings the coins and goes by itself
    return root;
}

// ================================================================ the screens

void AddPlayIcons(GameObject* button, Menu_Manager::ObjectList& into) {
    for (int k = 0; k < kPlayIconCount; ++k) {
        GameObject* icon = Widget(button, "PlayIcon" + std::to_string(k), {14, 20}, {60, 60});
        Picture(icon, kPlayIcons[static_cast<size_t>(k)], kWhite);
        icon->SetActive(k == 0);
        into.push_back(icon);
    }
}

// An exclamation mark at the top-right corner of a button, hidden until the menu shows it.
GameObject* AddExclamation(engine::Button* button, const std::string& name) {
    GameObject* mark = Widget(button->gameObject(), name, {170, -12}, {40, 40});
    Picture(mark, "exclamation", kCloseColor);
    Label(FullWidget(mark, "Label"), "!", 28, kWhite, true);
    mark->SetActive(false);
    return mark;
}

void TopBar(GameObject* screen, Menu_Manager& menu, const std::string& title, bool withCoins = true) {
    GameObject* bar = Widget(screen, "TopBar", {0, 0}, {1280, 80});
    Picture(bar, "top_bar", kBarColor);
    Label(bar, "Title", title, {340, 10}, {600, 60}, 36, kGold, true);
    if (!withCoins) return;
    PictureAt(bar, "CoinIcon", "coin", kGold, {1000, 18}, {44, 44});
    menu.score.push_back(Label(bar, "CoinsText", "$ 0", {1050, 10}, {210, 60}, 30, kWhite, true,
                               engine::TextAnchor::MiddleLeft));
}

void BuildHomeScreen(GameObject* canvas, Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* home = FullWidget(canvas, "MenuPanel");
    menu.MenuPanel = home;

    GameObject* bar = Widget(home, "TopBar", {0, 0}, {1280, 80});
    Picture(bar, "top_bar", kBarColor);
    Label(bar, "Title", kTitle, {20, 10}, {400, 60}, 36, kGold, true, engine::TextAnchor::MiddleLeft);
    const int64_t level = int64_t{engine::PlayerPrefs::GetInt(keys::levelPlayed)} + 1;
    Label(bar, "LevelText", "LEVEL " + std::to_string(level), {540, 10}, {200, 60}, 32, kWhite, true);
    PictureAt(bar, "CoinIcon", "coin", kGold, {900, 18}, {44, 44});
    menu.score.push_back(Label(bar, "CoinsText", "$ 0", {950, 10}, {220, 60}, 30, kWhite, true,
                               engine::TextAnchor::MiddleLeft));
    Bind(MakeButton(bar, "SettingsBtn", "", {1200, 10}, {64, 60}, kMenuButtonColor, "icon_settings"), &menu,
         "Handler_SettingsBtn");

    // The meta-game down the left side.
    auto* spin = Bind(MakeButton(home, "SpinBtn", "LUCKY WHEEL", {30, 110}, {200, 80}, kMenuButtonColor), &menu,
                      "OnPress_Spin");
    menu.ExclSignSpin = AddExclamation(spin, "ExclSignSpin");
    auto* daily = Bind(MakeButton(home, "DailyRewardBtn", "DAILY REWARD", {30, 210}, {200, 80}, kMenuButtonColor),
                       &menu, "OnPress_DailyReward");
    menu.ExclSignDailyRe = AddExclamation(daily, "ExclSignDailyRe");
    auto* achievements = Bind(
        MakeButton(home, "AchievementsBtn", "ACHIEVEMENTS", {30, 310}, {200, 80}, kMenuButtonColor, "button", 20), &menu,
        "OnPress_Achievment");
    menu.ExclSignAchievements = AddExclamation(achievements, "ExclSignAchievements");
    Bind(MakeButton(home, "ShopBtn", "SHOP", {30, 410}, {200, 80}, kBuyColor), &menu, "OnPress_Shop");
    Bind(MakeButton(home, "MergeBtn", "MERGE BATTLE", {30, 510}, {200, 80}, kPlayColor), &menu, "LoadSceneAsync",
         Value(kMergeScene));

    // The equipped gun on the right, with a skin to try.
    GameObject* display = Widget(home, "GunDisplay", {1010, 110}, {240, 170});
    Picture(display, "panel", kPanelColor);
    Label(display, "Caption", "EQUIPPED", {0, 4}, {240, 30}, 20, kGold, true);
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        GameObject* skin = Widget(display, "GunSkin" + std::to_string(g), {20, 40}, {200, 120});
        Picture(skin, catalogue::GunPicture(g), kWhite);
        skin->SetActive(false);
        menu.GunSkins.push_back(skin);
    }
    Bind(MakeButton(home, "TrySkinBtn", "TRY " + std::string(GunAt(kHomeSkinOffer).name), {1010, 290}, {240, 64},
                    kVideoColor, "button_video", 20),
         &menu, "OnPress_GunSkinHome", Int(kHomeSkinOffer));

    // Play: the first run goes straight into a level, later runs through the hero screen. It
    // stands clear of the banner strip along the bottom edge.
    auto* play = MakeButton(home, "PlayBtn", "PLAY", {490, 535}, {300, 100}, kPlayColor, "button", 44);
    Bind(play, &menu, "onPress_PlayMainMenu");
    Bind(play, &nav, "OpenScreen", Value("Characters"));
    AddPlayIcons(play->gameObject(), menu.PlayIconMenuPanel);

    Bind(MakeButton(home, "RateUsBtn", "RATE US", {30, 630}, {160, 60}, kMenuButtonColor, "button", 20), &menu,
         "OpenURL", Value(kRateUsUrl));
    Bind(MakeButton(home, "PrivacyBtn", "PRIVACY", {200, 630}, {160, 60}, kMenuButtonColor, "button", 20), &menu,
         "OpenURL", Value(kPrivacyUrl));
    Bind(MakeButton(home, "QuitBtn", "QUIT", {1090, 630}, {160, 60}, kCloseColor, "button", 20), &nav,
         "OpenQuitPanel");
}

void BuildCharacterScreen(GameObject* canvas, Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* screen = FullWidget(canvas, "CharacterSelection");
    menu.characterSelection = screen;
    TopBar(screen, menu, kCharacterScreenTitle);
    Bind(MakeButton(screen->Find("TopBar"), "BackBtn", "BACK", {20, 10}, {130, 60}, kMenuButtonColor), &nav,
         "OpenScreen", Value("Home"));

    // The grid: two columns of four, scrolled by a bar at its side.
    GameObject* grid = Widget(screen, "CharacterGrid", {760, 100}, {470, 470});
    Picture(grid, "panel", kPanelColor);
    auto* looks = grid->AddComponent<CharacterSelection>();
    GameObject* content = Widget(grid, "Content", {0, 0}, {470, kGridContentHeight});
    menu.LockedCharacters.resize(static_cast<size_t>(catalogue::CharacterCount()));
    menu.UnlockedCharacters.resize(static_cast<size_t>(catalogue::CharacterCount()));
    for (int c = 0; c < catalogue::CharacterCount(); ++c) {
        const catalogue::Character& look = CharacterAt(c);
        const Vec2 at{10.0f + 230.0f * static_cast<float>(c % 2), 10.0f + 125.0f * static_cast<float>(c / 2)};
        auto* entry = Bind(MakeButton(content, "CharacterBtn" + std::to_string(c), "", at, {220, 115}, kRowColor, "slot"),
                           &menu, "SelectCharacter", Int(c));
        GameObject* e = entry->gameObject();
        GameObject* unlocked = Widget(e, "Unlocked", {0, 0}, {220, 105});
        PictureAt(unlocked, "Portrait", catalogue::CharacterPicture(c), look.body, {10, 8}, {90, 90});
        Label(unlocked, "Name", look.name, {105, 30}, {110, 40}, 20, kWhite, true);
        unlocked->SetActive(false);
        GameObject* locked = Widget(e, "Locked", {0, 0}, {220, 105});
        PictureAt(locked, "Portrait", catalogue::CharacterPicture(c), kLockedColor, {10, 8}, {90, 90});
        PictureAt(locked, "Lock", "lock", kWhite, {35, 30}, {40, 44});
        Label(locked, "Price", Coins(look.price), {105, 30}, {110, 40}, 20, kGold, true);
        GameObject* frame = Widget(e, "SelectedFrame", {0, 0}, {220, 105});
        Picture(frame, "frame_selected", kGlowColor);
        frame->SetActive(false);
        GameObject* mark = Widget(e, "LockedSelectedFrame", {190, 4}, {26, 26});
        Picture(mark, "tick", kPlayColor);
        mark->SetActive(false);
        menu.UnlockedCharacters[static_cast<size_t>(c)] = unlocked;
        menu.LockedCharacters[static_cast<size_t>(c)] = locked;
        menu.SelectedChar.push_back(frame);
        menu.LockedSelectedChar.push_back(mark);
    }
    looks->LockedCharacters = menu.LockedCharacters;
    looks->UnlockedCharacters = menu.UnlockedCharacters;

    GameObject* scroll = Widget(screen, "ScrollBarVertical", {1236, 100}, {24, 470});
    Picture(scroll, "scroll_track", kBarColor, true);
    auto* bar = scroll->AddComponent<engine::Scrollbar>();
    bar->direction = engine::ScrollbarDirection::BottomToTop;
    bar->SetValueWithoutNotify(1.0f);
    // Value 1 shows the top of the list, 0 its bottom.
    engine::Handle<engine::RectTransform> contentRect = content->GetComponent<engine::RectTransform>();
    bar->onValueChanged.AddListener([contentRect](float v) {
        if (contentRect) contentRect->anchoredPosition.y = -(1.0f - v) * (kGridContentHeight - kGridViewHeight);
    });
    auto* preview = grid->AddComponent<CharacterSelectionListner>();
    preview->ScrollBarVertical = scroll;
    preview->previewSpeed = kPreviewSpeed;

    // Buttons under the hero: play an owned one, buy or try the others.
    auto* play = Bind(MakeButton(screen, "PlayBtnChar", "NEXT", {240, 600}, {300, 100}, kPlayColor, "button", 40),
                      &nav, "OpenScreen", Value("Guns"));
    AddPlayIcons(play->gameObject(), menu.PlayIconCharacterPanel);
    menu.playBtnChar = play->gameObject();
    auto* buy = Bind(MakeButton(screen, "BuyBtnChar", "BUY $0", {80, 600}, {300, 100}, kBuyColor, "button", 30),
                     &menu, "onPress_BuyThisCharacter");
    menu.buyBtnChar = buy->gameObject();
    auto* tryIt = Bind(MakeButton(screen, "TryCharBtn", "TRY (VIDEO)", {400, 600}, {300, 100}, kVideoColor,
                                  "button_video", 28),
                       &menu, "onPress_TryThisCharacter");
    menu.tryThisCharBtns = tryIt->gameObject();
    screen->SetActive(false);
}

void BuildGunScreen(GameObject* canvas, Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* screen = FullWidget(canvas, "GunSelection");
    menu.gunSelection = screen;
    TopBar(screen, menu, kGunScreenTitle);
    Bind(MakeButton(screen->Find("TopBar"), "BackBtn", "BACK", {20, 10}, {130, 60}, kMenuButtonColor), &nav,
         "OpenScreen", Value("Characters"));

    // Thumbnails: two columns down the left side, as many rows as the guns need, no taller
    // than ten guns make them.
    GameObject* list = Widget(screen, "GunList", {10, 95}, {360, 510});
    Picture(list, "panel", kPanelColor);
    const int thumbRows = (catalogue::GunCount() + 1) / 2;
    const float thumbPitch = std::min(100.0f, 504.0f / static_cast<float>(thumbRows));
    const float thumbHeight = thumbPitch - 6.0f;
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        const std::string n = std::to_string(g);
        const Vec2 at{8.0f + 176.0f * static_cast<float>(g % 2), 6.0f + thumbPitch * static_cast<float>(g / 2)};
        auto* thumb = Bind(MakeButton(list, "GunThumb" + n, "", at, {168, thumbHeight}, kRowColor, "slot"), &menu,
                           "SelectWeapon", Int(g));
        GameObject* t = thumb->gameObject();
        GameObject* glow = Widget(t, "Glow", {0, 0}, {168, thumbHeight});
        Picture(glow, "glow", kGlowColor);
        glow->SetActive(false);
        PictureAt(t, "Picture", catalogue::GunPicture(g), kWhite, {14, 8}, {140, thumbHeight - 34.0f});
        Label(t, "Name", GunAt(g).name, {4, thumbHeight - 26.0f}, {160, 24}, 14, kWhite, true);
        GameObject* lock = Widget(t, "Lock", {130, 6}, {30, 34});
        Picture(lock, "lock", kWhite);
        lock->SetActive(g != 0);
        GameObject* equipped = Widget(t, "Equipped", {130, 6}, {30, 30});
        Picture(equipped, "tick", kPlayColor);
        equipped->SetActive(g == 0);
        auto* tryBtn = Bind(MakeButton(t, "TryBtn", "TRY", {6, 6}, {64, 30}, kVideoColor, "button_video", 14), &menu,
                            "Handler_RewardedBtnForGun", Int(g));
        tryBtn->gameObject()->SetActive(g != 0);
        menu.gunGlows.push_back(glow);
        menu.GunLockImgs.push_back(lock);
        menu.equippedBtns.push_back(equipped);
        menu.tryThisGunBtns.push_back(tryBtn->gameObject());
    }

    // The shown gun's picture above the model.
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        GameObject* variant = Widget(screen, "GunVariant" + std::to_string(g), {500, 95}, {280, 60});
        Picture(variant, catalogue::GunPicture(g) + "_banner", kWhite);
        Label(FullWidget(variant, "Label"), GunAt(g).name, 26, kGold, true);
        variant->SetActive(false);
        menu.gunVariants.push_back(variant);
    }
    GameObject* hint = Widget(screen, "RotateToView", {480, 530}, {320, 40});
    Label(hint, "DRAG TO ROTATE", 22, kWhite);

    // The shown gun's ratings and price.
    GameObject* info = Widget(screen, "GunInfo", {900, 95}, {370, 400});
    Picture(info, "panel", kPanelColor);
    menu.gunName = Label(info, "GunName", "", {10, 10}, {350, 50}, 32, kGold, true);
    Label(info, "DamageLabel", "DAMAGE", {15, 80}, {140, 30}, 20, kWhite, true, engine::TextAnchor::MiddleLeft);
    PictureAt(info, "DamageBarBack", "bar_back", kBarColor, {15, 112}, {340, 22});
    menu.damageBar = PictureAt(info, "DamageBar", "bar", kCloseColor, {15, 112}, {340, 22});
    menu.damageBar->fillMethod = engine::FillMethod::Horizontal;
    menu.damageBar->fillAmount = 0.0f;
    Label(info, "RangeLabel", "RANGE", {15, 150}, {140, 30}, 20, kWhite, true, engine::TextAnchor::MiddleLeft);
    PictureAt(info, "RangeBarBack", "bar_back", kBarColor, {15, 182}, {340, 22});
    menu.rangeBar = PictureAt(info, "RangeBar", "bar", kMenuButtonColor, {15, 182}, {340, 22});
    menu.rangeBar->fillMethod = engine::FillMethod::Horizontal;
    menu.rangeBar->fillAmount = 0.0f;
    PictureAt(info, "BulletIcon", "bullets", kGold, {15, 230}, {40, 40});
    Label(info, "MagazineLabel", "SPARE BULLETS", {60, 230}, {190, 40}, 20, kWhite, false,
          engine::TextAnchor::MiddleLeft);
    menu.magazineText = Label(info, "MagazineText", "0", {250, 230}, {105, 40}, 28, kWhite, true,
                              engine::TextAnchor::MiddleRight);
    menu.priceText = Label(info, "PriceText", "EQUIPPED", {10, 300}, {350, 60}, 34, kGold, true);

    // Buttons: play or buy on the right, unlock by video or buy bullets beside it.
    auto* play = Bind(MakeButton(screen, "PlayBtn", "PLAY", {960, 600}, {300, 100}, kPlayColor, "button", 44), &menu,
                      "goToGame");
    AddPlayIcons(play->gameObject(), menu.PlayIconGunPanel);
    menu.playBtn = play->gameObject();
    auto* buy = Bind(MakeButton(screen, "BuyBtn", "BUY", {960, 600}, {300, 100}, kBuyColor, "button", 40), &menu,
                     "BuyGun");
    buy->gameObject()->SetActive(false);
    menu.buyBtn = buy->gameObject();
    auto* unlock = Bind(MakeButton(screen, "UnlockBtn", "UNLOCK (VIDEO)", {640, 600}, {300, 100}, kVideoColor,
                                   "button_video", 28),
                        &menu, "Handler_RewardedBtnForGunGeneral");
    unlock->gameObject()->SetActive(false);
    menu.unlockBtn = unlock->gameObject();
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        const catalogue::Gun& gun = GunAt(g);
        auto* bullets = Bind(MakeButton(screen, "BuyBulletsBtn" + std::to_string(g),
                                        "BUY AMMO " + Coins(gun.bulletPrice), {640, 600}, {300, 100}, kBuyColor,
                                        "button", 26),
                             &menu, "buyBullets");
        bullets->gameObject()->SetActive(false);
        menu.BuyBullets.push_back(bullets->gameObject());
    }
    screen->SetActive(false);
}

void BuildShopPanel(GameObject* canvas, Menu_Manager& menu) {
    GameObject* panel = FullWidget(canvas, "ShopPanel");
    Picture(panel, "panel", kDark, true);
    auto* shop = panel->AddComponent<Shop>();
    menu.ShopPanel = panel;

    GameObject* bar = Widget(panel, "TopBar", {0, 0}, {1280, 80});
    Picture(bar, "top_bar", kBarColor);
    Label(bar, "Title", kShopTitle, {340, 10}, {600, 60}, 40, kGold, true);
    PictureAt(bar, "CoinIcon", "coin", kGold, {1000, 18}, {44, 44});
    shop->ScoreText = Label(bar, "ScoreText", "$ 0", {1050, 10}, {210, 60}, 30, kWhite, true,
                            engine::TextAnchor::MiddleLeft);
    Bind(MakeButton(bar, "BackBtn", "BACK", {20, 10}, {130, 60}, kCloseColor), shop, "OnPress_Back");

    // Guns, one row each: picture, name, then try / buy or play, and a bullet pack. The rows
    // share the panel's height, no taller than ten guns make them.
    const size_t guns = static_cast<size_t>(catalogue::GunCount());
    const float rowPitch = std::min(62.0f, 620.0f / static_cast<float>(guns));
    const float rowHeight = rowPitch - 6.0f;
    menu.TryThisGunBtnsShop.resize(guns);
    menu.BuyGunBtnsShop.resize(guns);
    menu.PlayBtnsShop.resize(guns);
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        const catalogue::Gun& gun = GunAt(g);
        const std::string n = std::to_string(g);
        GameObject* row = Widget(panel, "GunRow" + n, {20, 92.0f + rowPitch * static_cast<float>(g)}, {700, rowHeight});
        Picture(row, "row", kRowColor);
        PictureAt(row, "Picture", catalogue::GunPicture(g), kWhite, {6, 4}, {90, rowHeight - 8.0f});
        Label(row, "Name", gun.name, {100, 8}, {200, 40}, 18, kWhite, true, engine::TextAnchor::MiddleLeft);
        auto* tryBtn = Bind(MakeButton(row, "TryBtn", "TRY", {310, 6}, {110, 44}, kVideoColor, "button_video", 18),
                            &menu, "onShop_PressGunTryThis", Int(g));
        auto* buyBtn = Bind(MakeButton(row, "BuyBtn", Coins(gun.price), {430, 6}, {130, 44}, kBuyColor, "button", 18),
                            &menu, "onShop_PressGunBuythis", Int(g));
        auto* playBtn = Bind(MakeButton(row, "PlayBtn", "PLAY", {430, 6}, {130, 44}, kPlayColor, "button", 18), &menu,
                             "OnPress_PlayBtn_Shop", Int(g));
        Bind(MakeButton(row, "AmmoBtn", "AMMO " + Coins(gun.bulletPrice), {570, 6}, {124, 44}, kMenuButtonColor,
                        "button", 16),
             &menu, "buyBulletsFromShop", Int(g));
        // The pistol is owned from the start and its row never changes.
        tryBtn->gameObject()->SetActive(g != 0);
        buyBtn->gameObject()->SetActive(g != 0);
        playBtn->gameObject()->SetActive(g == 0);
        menu.TryThisGunBtnsShop[static_cast<size_t>(g)] = tryBtn->gameObject();
        menu.BuyGunBtnsShop[static_cast<size_t>(g)] = buyBtn->gameObject();
        menu.PlayBtnsShop[static_cast<size_t>(g)] = playBtn->gameObject();
    }

    // The first five heroes.
    for (int c = 0; c < catalogue::kShopCharacterRows; ++c) {
        const catalogue::Character& look = CharacterAt(c);
        const std::string n = std::to_string(c);
        GameObject* row = Widget(panel, "CharacterRow" + n, {740, 92.0f + 112.0f * static_cast<float>(c)}, {520, 104});
        Picture(row, "row", kRowColor);
        PictureAt(row, "Portrait", catalogue::CharacterPicture(c), look.body, {8, 7}, {90, 90});
        Label(row, "Name", look.name, {108, 8}, {180, 40}, 22, kWhite, true, engine::TextAnchor::MiddleLeft);
        Label(row, "Price", Coins(look.price), {108, 52}, {180, 40}, 20, kGold, false,
              engine::TextAnchor::MiddleLeft);
        auto* tryBtn = Bind(MakeButton(row, "TryBtn", "TRY", {296, 28}, {104, 48}, kVideoColor, "button_video", 18),
                            &menu, "Handler_RewardedBtnForCharacters", Int(c));
        auto* buyBtn = Bind(MakeButton(row, "BuyBtn", "BUY", {408, 28}, {104, 48}, kBuyColor, "button", 18), &menu,
                            "BuyCharacter_Shop", Int(c));
        auto* playBtn = Bind(MakeButton(row, "PlayBtn", "PLAY", {408, 28}, {104, 48}, kPlayColor, "button", 18), &menu,
                             "PlayCharacterFromShop", Int(c));
        playBtn->gameObject()->SetActive(false);
        menu.TryThisCharacterBtnsShop.push_back(tryBtn->gameObject());
        menu.BuyThisCharacterBtnsShop.push_back(buyBtn->gameObject());
        menu.PlayCharacterBtns.push_back(playBtn->gameObject());
    }
    panel->SetActive(false);
}

void BuildTrialOffer(GameObject* canvas, Menu_Manager& menu) {
    GameObject* panel = FullWidget(canvas, "TryCharacterPanel");
    Picture(panel, "", kDim, true);
    auto* offer = panel->AddComponent<TryCharacter>();
    const catalogue::Character& look = CharacterAt(kTrialOfferCharacter);
    GameObject* box = Widget(panel, "Box", {340, 130}, {600, 460});
    Picture(box, "panel", kPanelColor, true);
    Label(box, "Title", kTrialTitle, {20, 20}, {560, 60}, 40, kGold, true);
    PictureAt(box, "Portrait", catalogue::CharacterPicture(kTrialOfferCharacter), look.body, {225, 95}, {150, 150});
    Label(box, "Text", std::string("Play the next level as ") + look.name + " for free!", {30, 260}, {540, 60}, 26);
    Bind(MakeButton(box, "ClaimBtn", "CLAIM (VIDEO)", {150, 350}, {300, 80}, kVideoColor, "button_video", 30), offer,
         "onPress_Claim");
    Bind(MakeButton(box, "CrossBtn", "X", {540, 10}, {50, 50}, kCloseColor), offer, "onPress_Cross");
    menu.TryCharactePanel = panel;
    panel->SetActive(false);
}

GameObject* BuildQuitPanel(GameObject* canvas, Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* panel = FullWidget(canvas, "QuitPanel");
    Picture(panel, "", kDim, true);
    GameObject* box = Widget(panel, "Box", {390, 230}, {500, 260});
    Picture(box, "panel", kPanelColor, true);
    Label(box, "Question", kQuitQuestion, {20, 30}, {460, 70}, 34, kWhite, true);
    Bind(MakeButton(box, "YesBtn", "YES", {40, 150}, {190, 70}, kCloseColor), &menu, "Handler_QuitYes");
    Bind(MakeButton(box, "NoBtn", "NO", {270, 150}, {190, 70}, kPlayColor), &nav, "CloseQuitPanel");
    panel->SetActive(false);
    return panel;
}

void BuildLoadingPanel(GameObject* canvas, Menu_Manager& menu) {
    GameObject* panel = FullWidget(canvas, "LoadingPanel");
    Picture(panel, "loading_background", kDark, true);
    Label(panel, "Title", kTitle, {240, 220}, {800, 120}, 72, kGold, true);
    PictureAt(panel, "LoadingBarBack", "bar_back", kRowColor, {240, 460}, {800, 28});
    menu.loadingBar = PictureAt(panel, "LoadingBar", "bar", kPlayColor, {240, 460}, {800, 28});
    menu.loadingBar->fillMethod = engine::FillMethod::Horizontal;
    menu.loadingBar->fillAmount = 0.0f;
    menu.loadingText = Label(panel, "LoadingText", kLoadingStartText, {340, 500}, {600, 48}, 28);
    menu.LoadingPanel = panel;
    panel->SetActive(false);
}

// ================================================================ the world showcase

void BuildShowcase(Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* cam = NewObject("MainCamera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition(kCameraPosition);
    cam->AddComponent<engine::Camera>();
    NewObject("Light")->AddComponent<engine::Light>();
    GameObject* backdrop = NewObject("Backdrop");
    backdrop->transform.SetPosition({0, 2, 4});
    auto* wall = backdrop->AddComponent<engine::MeshRenderer>();
    wall->shape = engine::Shape::Box;
    wall->size = {20, 10, 0.2f};
    wall->material = {"menu_backdrop", kBackdropColor};

    // Characters on a slowly turning pedestal, a glow behind them facing the camera.
    GameObject* stage = NewObject("CharacterStage");
    stage->transform.SetPosition(kCharacterSpot);
    GameObject* pedestal = NewObject("Pedestal", stage);
    auto* base = pedestal->AddComponent<engine::MeshRenderer>();
    base->shape = engine::Shape::Cylinder;
    base->size = {2.2f, 0.2f, 2.2f};
    base->material = {"pedestal", kPedestalColor};
    auto* spin = pedestal->AddComponent<RotateObject>();
    spin->axisName = "y";
    spin->speed = kPedestalSpin;
    for (int c = 0; c < catalogue::CharacterCount(); ++c) {
        GameObject* model = showcase::BuildCharacterModel(c, pedestal);
        model->transform.localPosition = {0, 0.1f, 0};
        auto* name = NewObject("Name", model)->AddComponent<engine::WorldText>();
        name->text = CharacterAt(c).name;
        name->color = kGold;
        name->gameObject()->transform.localPosition = {0, 2.4f, 0};
        name->gameObject()->AddComponent<Image_Rotate_To_camera>();
        model->SetActive(c == 0);
        menu.MenuCharacter.push_back(model);
    }
    GameObject* glow = NewObject("Glow", stage);
    glow->transform.localPosition = {0, 1.2f, 0.8f};
    auto* sprite = glow->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "glow";
    sprite->color = kGlowColor;
    sprite->size = {3, 3};
    glow->AddComponent<Image_Rotate_To_camera>();

    // Guns on a turntable that a drag turns; a box around it takes the press.
    GameObject* guns = NewObject("GunStage");
    guns->transform.SetPosition(kGunSpot);
    GameObject* table = NewObject("GunTurntable", guns);
    table->AddComponent<engine::BoxCollider>()->size = {1.6f, 0.8f, 1.6f};
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        GameObject* model = showcase::BuildGunModel(g, table);
        model->SetActive(g == 0);
        menu.weapons.push_back(model);
    }
    auto* turn = guns->AddComponent<RotateGun>();
    turn->rotationSpeed = kGunDragSpeed;
    turn->gunObjec = table;
    turn->rotateToViewObject = menu.gunSelection ? menu.gunSelection->Find("RotateToView") : nullptr;
    guns->SetActive(false);

    nav.characterStage = stage;
    nav.gunStage = guns;
}

}  // namespace

void BuildMenu() {
    GameObject* root = NewObject("MenuManager");
    auto* menu = root->AddComponent<Menu_Manager>();
    auto* nav = root->AddComponent<MenuNavigator>();

    GameObject* canvas = NewObject("MenuCanvas");
    menu->mainCanvas = canvas->AddComponent<engine::Canvas>();

    BuildHomeScreen(canvas, *menu, *nav);
    BuildCharacterScreen(canvas, *menu, *nav);
    BuildGunScreen(canvas, *menu, *nav);
    BuildShopPanel(canvas, *menu);

    const MenuSidePanels side = BuildMenuSidePanels(canvas);
    menu->SpinWheelPanel = side.spinWheelPanel;
    menu->DailyRewardPanel = side.dailyRewardPanel;
    menu->AchievementPanel = side.achievementPanel;
    menu->settingsPanel = side.settingsPanel;
    if (side.spinWheelPanel) menu->SpinWheelManager = side.spinWheelPanel->GetComponent<::SpinWheelManager>();
    if (side.dailyRewardPanel) menu->dailyRewardListner = side.dailyRewardPanel->GetComponent<DailyRewardListner>();
    if (side.achievementPanel) menu->achievementsHandler = side.achievementPanel->GetComponent<AchievementsHandler>();

    BuildTrialOffer(canvas, *menu);
    nav->quitPanel = BuildQuitPanel(canvas, *menu, *nav);
    BuildLoadingPanel(canvas, *menu);  // over everything but the pop-ups

    nav->homeScreen = menu->MenuPanel;
    nav->characterScreen = menu->characterSelection;
    nav->gunScreen = menu->gunSelection;

    menu->notEnoughCoins = {"NotEnoughCoins", BuildNotEnoughCoins};
    menu->weaponUnlocked = {"WeaponUnlocked", BuildWeaponUnlocked};
    menu->characterUnlocked = {"CharacterUnlocked", BuildCharacterUnlocked};
    menu->CoinsEffect = {"CoinsEffect", BuildCoinsEffect};
    menu->CoinsReceived = {"CoinsReceived", BuildCoinsReceived};

    for (const catalogue::Gun& gun : catalogue::Guns()) {
        menu->names.push_back(gun.name);
        menu->damageValues.push_back(gun.damageRating);
        menu->fireRangeValues.push_back(gun.rangeRating);
        menu->gunPrices.push_back(gun.price);
        menu->bulletPrices.push_back(gun.bulletPrice);
    }
    for (const catalogue::Character& character : catalogue::Characters()) menu->CharacterPrices.push_back(character.price);

    BuildShowcase(*menu, *nav);
}

}  // namespace scenes
