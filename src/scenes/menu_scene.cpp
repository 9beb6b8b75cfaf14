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
#include "menu/gun_showcase_fit.h"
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
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"
#include "scenes/menu_side_panels.h"
#include "scenes/scene_build.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {

using engine::Value;

// ---- the guns and characters are the catalogue's; the shop lists the first few characters
using catalogue::CharacterAt;
using catalogue::GunAt;
// Zero-based index into the catalogue's characters. BuildTrialOffer takes the portrait and the
// name from it, so the two agree. It is a fixed number and doesn't follow CharacterCount(): if the
// catalogue grows or shrinks, it has to be set again by hand, and it must stay below the count.
constexpr int kTrialOfferCharacter = 7;  // the trial offer always offers the last one
// Zero-based index into the catalogue's guns. The home screen uses it both for the button's
// caption and for the number handed to the menu, so changing it here keeps the text and the
// offered gun in step.
constexpr int kHomeSkinOffer = 6;        // the home screen's skin trial: the camo rifle
// Also the length of the picture list below. Raising it without adding a name would leave a null
// entry, which AddPlayIcons would then use as a sprite name.
constexpr int kPlayIconCount = 4;        // ordinary level, then the three boss levels
// The order matters: AddPlayIcons puts picture k at position k of each button's icon list, so
// whoever picks an icon by number depends on this sequence.
constexpr std::array<const char*, kPlayIconCount> kPlayIcons = {"icon_play", "icon_boss_1", "icon_boss_2",
                                                                "icon_boss_3"};

// ---- link buttons
constexpr const char* kRateUsUrl = "https://play.google.com/store/apps/details?id=com.monsterring.shooter";
constexpr const char* kPrivacyUrl = "https://monsterring.example.com/privacy";

// ---- texts
constexpr const char* kTitle = "MONSTER RING";
// Goes with the bar's starting fill of 0 in BuildLoadingPanel, so the text and the bar agree
// before any progress arrives.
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
// At 0.7 alpha about a third of what lies beneath still shows through. The pop-ups, the trial
// offer and the quit question use it, while the loading screen and the shop use the opaque kDark
// to hide the home screen entirely.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kPlayColor{0.25f, 0.75f, 0.3f, 1.0f};
constexpr Color kBuyColor{0.95f, 0.6f, 0.1f, 1.0f};
constexpr Color kVideoColor{0.55f, 0.3f, 0.9f, 1.0f};
constexpr Color kMenuButtonColor{0.2f, 0.45f, 0.85f, 1.0f};
constexpr Color kCloseColor{0.85f, 0.2f, 0.2f, 1.0f};
// Drawn over the same portrait picture that the unlocked entry shows, so a locked hero needs no
// picture of its own.
constexpr Color kLockedColor{0.35f, 0.35f, 0.38f, 1.0f};
constexpr Color kGlowColor{1.0f, 0.9f, 0.3f, 0.6f};
constexpr Color kBackdropColor{0.12f, 0.14f, 0.2f, 1.0f};
constexpr Color kPedestalColor{0.3f, 0.32f, 0.4f, 1.0f};

// ---- world placement of the showcase
constexpr Vec3 kCameraPosition{0.0f, 1.5f, -5.5f};
// The stage's starting position and also the navigator's homeSpot. Both are set from this constant
// in BuildShowcase, so going back to the home screen returns the stage to exactly where it began.
constexpr Vec3 kCharacterSpot{0.0f, 0.0f, 0.0f};
constexpr Vec3 kCharacterSpotByList{-2.3f, 0.0f, 0.0f};  // left of the character list, as the camera sees it
// Three units in front of the camera, whose z is -5.5, while the heroes stand 5.5 units away. A
// gun therefore looks nearly twice as large as it would at the heroes' distance.
constexpr Vec3 kGunSpot{0.0f, 1.3f, -2.5f};              // the middle of the screen, between the list and the facts
constexpr float kGunDragSpeed = 1.0f;                    // degrees per pixel
constexpr float kGunFacing = 90.0f;                      // the models point along +z, away from the camera
constexpr float kGunScale = 1.3f;
// As the step is per frame, a full turn takes 360 / 0.5 = 720 frames, which is 12 seconds at 60
// frames a second and longer at a lower rate.
constexpr float kPedestalSpin = 0.5f;  // degrees per frame
constexpr float kPreviewSpeed = 0.6f;  // character list scroll, units per second
// Measured from the model's own origin, which sits 0.1 above the stage, so the name is at 2.95.
// The glow is 3 tall and centred at 1.2, so its top edge is at 2.7. Raising or enlarging the glow
// means raising this too.
constexpr float kNameHeight = 2.85f;   // a hero's name stands above his glow, clear of its edge
// Must equal the height given in kCharacterGridPlace and kCharacterScrollPlace, where 470 is
// written out again. The scroll distance is worked out from this constant, not from the panel, so
// changing one alone would make the list stop short or run too far.
constexpr float kGridViewHeight = 470.0f;
// Follows from kCharacterCells: a 10 margin, four cells of 115, three gaps of 10 and another 10 at
// the bottom make 510. The list can therefore travel 510 - 470 = 40. A fifth row would need 125
// more.
constexpr float kGridContentHeight = 510.0f;  // four rows of heroes, a little taller than the view

// ---- layout
constexpr Grid kMetaButtons = Column({30, 110}, {220, 80}, 20);  // wheel, daily, achievements, shop, merge
// Rate us, privacy: both keep to the left edge, clear of the banner's strip on a 4:3 tablet.
constexpr Grid kLinkButtons = Row({24, 630}, {104, 60}, 8);
// Offsets are measured from the named corner to the same corner of the widget, with y growing
// downwards, so negative values here move the button inwards from the right and up from the
// bottom.
constexpr Place kQuitButton{.anchor = kBottomRight, .at = {-30, -30}, .size = {160, 60}};
constexpr Place kSettingsButton{.anchor = kTopRight, .at = {-16, 10}, .size = {64, 60}};
// The coins in a top bar, icon and count, kept together to the right edge on a long phone.
constexpr Place kBarCoinIcon{.anchor = kTopRight, .at = {-236, 18}, .size = {44, 44}};
// Spans 1050 to 1260 on a 1280 wide screen, and the icon before it ends at 1044, which leaves a
// gap of 6. The text is drawn left-aligned, so the number starts next to the icon however few
// digits it has.
constexpr Place kBarCoinsText{.anchor = kTopRight, .at = {-20, 10}, .size = {210, 60}};
// The home screen's pair sits 100 further left than the other bars' pair, because the settings
// button takes the right corner there. At 1280 the count ends at 1170 and that button starts at
// 1200.
constexpr Place kHomeCoinIcon{.anchor = kTopRight, .at = {-336, 18}, .size = {44, 44}};
constexpr Place kHomeCoinsText{.anchor = kTopRight, .at = {-110, 10}, .size = {220, 60}};
// The hero screen: the grid keeps to the right edge; the hero stands left of the middle at a
// fixed distance from it (the camera's), and its buttons stand under it, so on a tablet they
// keep to the left of the grid.
constexpr Place kCharacterGridPlace{.anchor = kTopRight, .at = {-40, 100}, .size = {470, 470}};
// Starts 6 to the right of the grid: at 1280 the grid ends at 1240 and the bar runs from 1246 to
// 1270. It has the grid's top and height, so the two have to be moved or resized together.
constexpr Place kCharacterScrollPlace{.anchor = kTopRight, .at = {-10, 100}, .size = {24, 470}};
// Negative is left of the middle. The showcase's kCharacterSpotByList puts the hero himself at the
// matching place in the world, so the two values have to change together or the buttons will no
// longer stand under him.
constexpr float kHeroFromTheMiddle = -250.0f;
constexpr float kHeroButtonWidth = 200.0f;
// Must be more than half of kHeroButtonWidth or the buttons overlap. The centres are 216 apart and
// each button is 200 wide, which leaves 16 between them.
constexpr float kHeroButtonsApart = 108.0f;  // buy and try side by side: each centre this far from the hero's
// Gives a place centred on the hero, shifted sideways by offset. On a 960 wide tablet the hero's
// centre is at 480 - 250 = 230, so the try button (offset 108, width 200) ends at 438, and the
// grid begins at 450. A wider button or a larger offset would soon reach the grid there.
constexpr Place UnderTheHero(float offset, float width) {
    return {.anchor = kBottomCentre, .at = {kHeroFromTheMiddle + offset, -85}, .size = {width, 100}};
}
// Shared by the unlock button and the bullet buttons, so at most one of them may show at a time.
// It starts at 462, 10 below the facts panel, and ends at 540, 10 above the play button.
constexpr Place kGunOfferPlace = TopLeft({930, 462}, {340, 78});  // unlock by video, buy bullets
// PLAY and BUY are both built here, one over the other. BuildGunScreen hides BUY at the start, and
// whoever shows one later has to hide the other.
constexpr Place kGunPlayPlace = TopLeft({930, 550}, {340, 90});   // play, buy
// Two columns fill the grid's width exactly: a margin of 10, a cell of 220, a gap of 10, a cell of
// 220 and a margin of 10 make 470. The height of 115 is part of the sum behind kGridContentHeight.
constexpr Grid kCharacterCells{.origin = {10, 10}, .cell = {220, 115}, .gap = {10, 10}, .columns = 2};
// The shop's two columns share the screen's width: the guns' ends this share across, the
// heroes' starts there (700 and 520 wide at 1280, 520 and 380 on a tablet).
constexpr float kShopSplit = 0.5625f;
// Five rows of 105 with four gaps of 5 take 545, from 92 down to 637. Ten gun rows at a pitch of
// 55 end at 92 + 550 - 5 = 637 as well. BuildShopPanel replaces the horizontal part of these
// places, so only the vertical part and the row height last.
constexpr Grid kShopCharacterPlaces = Column({740, 92}, {520, 105}, 5);  // they end with the guns' rows

// ================================================================ widget helpers

Value Int(int v) { return Value(int32_t{v}); }

// Gives the same form as the "$ 0" the counters start with, so 500 becomes "$ 500". Nothing groups
// the digits, so a large price only grows longer, which matters for the narrow captions in the
// shop.
std::string Coins(int32_t amount) { return "$ " + std::to_string(amount); }

// ================================================================ pop-up templates

// A message pop-up: dimmed screen, a box with a title and a text, and an OK button.
struct PopUp {
    // The top of the pop-up's own tree, with no parent yet. The two labels below lie inside it and
    // are valid only as long as it is.
    GameObject* root;
    engine::Text* title;
    engine::Text* description;
};

// Builds the common shape of the pop-ups and returns the parts a caller may want to fill in later.
// The root is made without a parent, so it belongs to no canvas here. An empty picture name leaves
// the icon out and the text stays where it is, since the places are fixed.
PopUp BuildPopUp(const std::string& name, const std::string& title, const std::string& text,
                 const std::string& picture) {
    GameObject* root = NewObject(name);
    root->AddComponent<engine::RectTransform>()->Stretch();
    // Added before the OK button because the button is bound to this component further down. It
    // sits on the root, which also holds the dimmed cover, so the window and its cover are handled
    // as one object.
    auto* window = root->AddComponent<PopSoundHandler>();  // its sound as it opens, and OK closes it
    Picture(FullWidget(root, "Dim"), "", kDim, true);      // takes the taps meant for the menu beneath
    // Comes after the dimmed cover so that it is drawn above it. It takes hits itself, which keeps
    // a tap on the box's empty parts from going through to what lies beneath.
    GameObject* box = AddPanel(root, {.name = "Box",
                                      .place = TopLeft({340, 170}, {600, 380}),
                                      .sprite = "panel",
                                      .color = kPanelColor,
                                      .takesHits = true});
    if (!picture.empty()) AddPicture(box, {.name = "Icon", .place = TopLeft({250, 20}, {100, 100}), .sprite = picture});
    engine::Text* t = AddLabel(box, {.name = "Title",
                                     .place = TopLeft({20, 125}, {560, 60}),
                                     .text = title,
                                     .fontSize = 38,
                                     .color = kGold,
                                     .bold = true});
    engine::Text* d = AddLabel(
        box, {.name = "Description", .place = TopLeft({30, 190}, {540, 90}), .text = text, .fontSize = 24});
    Bind(AddButton(box, {.name = "OkBtn",
                         .place = TopLeft({200, 295}, {200, 64}),
                         .caption = "OK",
                         .color = kPlayColor,
                         .fontSize = 24}),
         window, &PopSoundHandler::onPress_Okay);
    // Done once all the widgets are in place. A pop-up isn't part of the menu canvas while it is
    // being built, so the same call in BuildMenu doesn't reach it and each tree needs its own.
    engine::AnchorToEdges(root);
    return {root, t, d};
}

// BuildMenu hands this function itself to a template, not an object it made, so it must take no
// arguments and depend on nothing from the screens. The functions for the other pop-ups follow the
// same rule.
GameObject* BuildNotEnoughCoins() {
    return BuildPopUp("NotEnoughCoins", kNotEnoughCoinsTitle, kNotEnoughCoinsText, "coin").root;
}
GameObject* BuildWeaponUnlocked() {
    return BuildPopUp("WeaponUnlocked", kWeaponUnlockedTitle, kWeaponUnlockedText, "icon_gun_unlocked").root;
}
GameObject* BuildCharacterUnlocked() {
    return BuildPopUp("CharacterUnlocked", kCharacterUnlockedTitle, kCharacterUnlockedText, "icon_hero_unlocked").root;
}
// The text is left empty because it depends on what was paid out. MessageBox gets both labels
// here; without these two links it would have nothing to write the message into.
GameObject* BuildCoinsReceived() {
    PopUp p = BuildPopUp("CoinsReceived", kCoinsReceivedTitle, "", "coin");
    auto* box = p.root->AddComponent<MessageBox>();
    box->Title = p.title;
    box->Description = p.description;
    return p.root;
}
// A short burst of coins over the screen after a payout.
GameObject* BuildCoinsEffect() {
    // Top-left corners of boxes 48 wide, scattered round the middle of a 1280 wide screen. The
    // first covers 560 to 608 across. The second pair of braces is needed because std::array wraps
    // a plain array and the elements are braced too. The array's length must be changed along with
    // the list.
    constexpr std::array<Vec2, 6> kCoinSpots = {
        {{560, 300}, {640, 260}, {720, 300}, {600, 380}, {680, 380}, {640, 330}}};
    GameObject* root = NewObject("CoinsEffect");
    root->AddComponent<engine::RectTransform>()->Stretch();
    // The number in the name keeps the coins apart in the tree. The coins are plain pictures with
    // no button, and nothing here dims the screen, so the burst stays an ornament over the menu.
    for (size_t i = 0; i < kCoinSpots.size(); ++i)
        AddPicture(root, {.name = "Coin" + std::to_string(i),
                          .place = TopLeft(kCoinSpots[i], {48, 48}),
                          .sprite = "coin",
                          .color = kGold});
    root->AddComponent<CashEffect>();  // rings the coins and goes by itself
    engine::AnchorToEdges(root);
    return root;
}

// ================================================================ the screens

void AddPlayIcons(GameObject* button, Menu_Manager::ObjectList& into) {
    // The icons are stacked in one place at the button's left end, so exactly one should be active
    // at a time. Position k in the given list is picture k. The home, hero and gun screens each
    // pass a list of their own, and the three must be switched alike for the buttons to agree.
    for (int k = 0; k < kPlayIconCount; ++k) {
        GameObject* icon = AddPanel(button, {.name = "PlayIcon" + std::to_string(k),
                                             .place = {.anchor = kLeftCentre, .at = {14, 0}, .size = {60, 60}},
                                             .sprite = kPlayIcons[static_cast<size_t>(k)],
                                             .color = kWhite});
        // The ordinary level's icon shows until the menu picks another. Starting with all of them
        // active would draw four pictures over each other.
        icon->SetActive(k == 0);
        into.push_back(icon);
    }
}

// An exclamation mark at the top-right corner of a button, hidden until the menu shows it.
GameObject* AddExclamation(engine::Button* button, const std::string& name) {
    // Being a child of the button, the mark moves and hides with it. The offset puts it 10 beyond
    // the button's right edge and 12 above its top, so it overlaps the corner instead of covering
    // the caption.
    GameObject* mark = AddPanel(button->gameObject(),
                                {.name = name,
                                 .place = {.anchor = kTopRight, .at = {10, -12}, .size = {40, 40}},
                                 .sprite = "exclamation",
                                 .color = kCloseColor});
    AddLabel(mark, {.text = "!", .fontSize = 28, .bold = true});
    mark->SetActive(false);
    return mark;
}

// Builds the bar for the hero and gun screens. The back button isn't made here, because its target
// differs from screen to screen: the caller adds it to the bar afterwards. The title spans 340 to
// 940, which keeps it centred at 1280 and clear of both the back button and the coins.
void TopBar(GameObject* screen, Menu_Manager& menu, const std::string& title, bool withCoins = true) {
    // The name is relied on: the hero and gun screens look up "TopBar" under the screen to hang
    // their back button on it.
    GameObject* bar = AddPanel(
        screen, {.name = "TopBar", .place = TopLeft({0, 0}, {1280, 80}), .sprite = "top_bar", .color = kBarColor});
    AddLabel(bar, {.name = "Title",
                   .place = TopLeft({340, 10}, {600, 60}),
                   .text = title,
                   .fontSize = 28,
                   .color = kGold,
                   .bold = true});
    // Leaves before anything is added to the menu's list of counters, so a bar without coins
    // leaves no entry there.
    if (!withCoins) return;
    AddPicture(bar, {.name = "CoinIcon", .place = kBarCoinIcon, .sprite = "coin", .color = kGold});
    // Each counter joins one list, so the menu can write the same amount to all of them. The "$ 0"
    // is only there until it does. By the order in BuildMenu the home screen's label comes first,
    // then the hero screen's, then the gun screen's; the shop's counter is kept separately.
    menu.score.push_back(AddLabel(bar, {.name = "CoinsText",
                                        .place = kBarCoinsText,
                                        .text = "$ 0",
                                        .fontSize = 30,
                                        .bold = true,
                                        .align = engine::TextAnchor::MiddleLeft}));
}

// Builds the one full screen that is left active, since it is what the player sees first; the
// other screens and panels in this scene's builders are switched off at their end. It makes its
// own bar instead of using TopBar because it has a left-aligned title, a level number and a
// settings button.
void BuildHomeScreen(GameObject* canvas, Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* home = FullWidget(canvas, "MenuPanel");
    menu.MenuPanel = home;

    GameObject* bar = AddPanel(
        home, {.name = "TopBar", .place = TopLeft({0, 0}, {1280, 80}), .sprite = "top_bar", .color = kBarColor});
    AddLabel(bar, {.name = "Title",
                   .place = TopLeft({20, 10}, {400, 60}),
                   .text = kTitle,
                   .fontSize = 36,
                   .color = kGold,
                   .bold = true,
                   .align = engine::TextAnchor::MiddleLeft});
    // The stored number is the count of levels behind the player, so 0 shows as "LEVEL 1". It is
    // widened to 64 bits before the 1 is added, because the largest 32-bit value would otherwise
    // overflow. It is read once while the scene is built, so the label doesn't follow a later
    // change.
    const int64_t level = int64_t{engine::PlayerPrefs::GetInt(keys::levelPlayed)} + 1;
    AddLabel(bar, {.name = "LevelText",
                   .place = TopLeft({540, 10}, {200, 60}),
                   .text = "LEVEL " + std::to_string(level),
                   .fontSize = 32,
                   .bold = true});
    AddPicture(bar, {.name = "CoinIcon", .place = kHomeCoinIcon, .sprite = "coin", .color = kGold});
    menu.score.push_back(AddLabel(bar, {.name = "CoinsText",
                                        .place = kHomeCoinsText,
                                        .text = "$ 0",
                                        .fontSize = 30,
                                        .bold = true,
                                        .align = engine::TextAnchor::MiddleLeft}));
    Bind(AddButton(bar, {.name = "SettingsBtn",
                         .place = kSettingsButton,
                         .color = kMenuButtonColor,
                         .sprite = "icon_settings",
                         .fontSize = 24}),
         &menu, &Menu_Manager::Handler_SettingsBtn);

    // The meta-game down the left side.
    auto* spin = Bind(AddButton(home, {.name = "SpinBtn",
                                       .place = kMetaButtons[0],
                                       .caption = "LUCKY WHEEL",
                                       .color = kMenuButtonColor,
                                       .fontSize = 24}),
                      &menu, &Menu_Manager::OnPress_Spin);
    // The mark is made hidden and handed to the menu, which decides when there is something to
    // point out. The daily reward and achievements buttons below work the same way, each with its
    // own link.
    menu.ExclSignSpin = AddExclamation(spin, "ExclSignSpin");
    auto* daily = Bind(AddButton(home, {.name = "DailyRewardBtn",
                                        .place = kMetaButtons[1],
                                        .caption = "DAILY REWARD",
                                        .color = kMenuButtonColor,
                                        .fontSize = 24}),
                       &menu, &Menu_Manager::OnPress_DailyReward);
    menu.ExclSignDailyRe = AddExclamation(daily, "ExclSignDailyRe");
    auto* achievements = Bind(AddButton(home, {.name = "AchievementsBtn",
                                               .place = kMetaButtons[2],
                                               .caption = "ACHIEVEMENTS",
                                               .color = kMenuButtonColor,
                                               .fontSize = 20}),
                              &menu, &Menu_Manager::OnPress_Achievment);
    menu.ExclSignAchievements = AddExclamation(achievements, "ExclSignAchievements");
    Bind(
        AddButton(home,
                  {.name = "ShopBtn", .place = kMetaButtons[3], .caption = "SHOP", .color = kBuyColor, .fontSize = 24}),
        &menu, &Menu_Manager::OnPress_Shop);
    // The scene's name is stored with the button as its argument, so one loading method can serve
    // any scene.
    Bind(AddButton(home, {.name = "MergeBtn",
                          .place = kMetaButtons[4],
                          .caption = "MERGE BATTLE",
                          .color = kPlayColor,
                          .fontSize = 24}),
         &menu, &Menu_Manager::LoadSceneAsync, Value(kMergeScene));

    // The equipped gun on the right, with a skin to try.
    GameObject* display = AddPanel(
        home,
        {.name = "GunDisplay", .place = TopLeft({1010, 110}, {240, 170}), .sprite = "panel", .color = kPanelColor});
    AddLabel(display, {.name = "Caption",
                       .place = TopLeft({0, 4}, {240, 30}),
                       .text = "EQUIPPED",
                       .fontSize = 20,
                       .color = kGold,
                       .bold = true});
    // One picture per gun, all in the same place and all hidden, so the panel is empty until the
    // menu shows the equipped one. The list's position is the gun's number; the loop must
    // therefore run in catalogue order and skip no gun.
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        GameObject* skin = AddPanel(display, {.name = "GunSkin" + std::to_string(g),
                                              .place = TopLeft({20, 40}, {200, 120}),
                                              .sprite = catalogue::GunPicture(g),
                                              .color = kWhite});
        skin->SetActive(false);
        menu.GunSkins.push_back(skin);
    }
    // The press carries the gun's number, so the handler need not know which offer the home screen
    // makes.
    Bind(AddButton(home, {.name = "TrySkinBtn",
                          .place = TopLeft({1010, 290}, {240, 64}),
                          .caption = "TRY " + std::string(GunAt(kHomeSkinOffer).name),
                          .color = kVideoColor,
                          .sprite = "button_video",
                          .fontSize = 20}),
         &menu, &Menu_Manager::OnPress_GunSkinHome, Int(kHomeSkinOffer));

    // Play: the first run goes straight into a level, later runs through the hero screen. It
    // stands clear of the banner strip along the bottom edge.
    auto* play = AddButton(home, {.name = "PlayBtn",
                                  .place = TopLeft({490, 535}, {300, 100}),
                                  .caption = "PLAY",
                                  .color = kPlayColor,
                                  .fontSize = 44});
    // This button has two handlers, this one and the navigator's below, and both are bound to the
    // same press. The menu's handler sees to the first run, while the navigator's always asks for
    // the hero screen, so changing either means checking what the other does on that press.
    Bind(play, &menu, &Menu_Manager::onPress_PlayMainMenu);
    Bind(play, &nav, &MenuNavigator::OpenScreen, Value("Characters"));
    AddPlayIcons(play->gameObject(), menu.PlayIconMenuPanel);

    Bind(AddButton(home, {.name = "RateUsBtn",
                          .place = kLinkButtons[0],
                          .caption = "RATE US",
                          .color = kMenuButtonColor,
                          .fontSize = 18}),
         &menu, &Menu_Manager::OpenURL, Value(kRateUsUrl));
    Bind(AddButton(home, {.name = "PrivacyBtn",
                          .place = kLinkButtons[1],
                          .caption = "PRIVACY",
                          .color = kMenuButtonColor,
                          .fontSize = 18}),
         &menu, &Menu_Manager::OpenURL, Value(kPrivacyUrl));
    // Only opens the question. Leaving the game is up to the YES button in BuildQuitPanel.
    Bind(AddButton(home,
                   {.name = "QuitBtn", .place = kQuitButton, .caption = "QUIT", .color = kCloseColor, .fontSize = 20}),
         &nav, &MenuNavigator::OpenQuitPanel);
}

// Builds the hero grid, its scroll bar and the buttons under the hero. Two components on the grid
// share the work: one gets the locked and unlocked looks, the other gets the scroll bar. A press
// on an entry goes to the menu with the hero's number, and the navigator handles moving on and
// back.
void BuildCharacterScreen(GameObject* canvas, Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* screen = FullWidget(canvas, "CharacterSelection");
    menu.characterSelection = screen;
    TopBar(screen, menu, kCharacterScreenTitle);
    // Must come after TopBar, which makes the object looked up here. The button goes into the bar,
    // not the screen, so it is placed relative to the bar and drawn above it.
    Bind(AddButton(screen->Find("TopBar"), {.name = "BackBtn",
                                            .place = TopLeft({20, 10}, {130, 60}),
                                            .caption = "BACK",
                                            .color = kMenuButtonColor,
                                            .fontSize = 24}),
         &nav, &MenuNavigator::OpenScreen, Value("Home"));

    // The grid: two columns of four, scrolled by a bar at its side, both kept to the right edge.
    GameObject* grid = AddPanel(
        screen, {.name = "CharacterGrid", .place = kCharacterGridPlace, .sprite = "panel", .color = kPanelColor});
    auto* looks = grid->AddComponent<CharacterSelection>();
    // The entries sit in this taller widget instead of directly in the grid, so scrolling has a
    // single object to move and the panel behind it stays still.
    GameObject* content = Widget(grid, "Content", {0, 0}, {470, kGridContentHeight});
    // These two lists are sized first because the loop fills them by index, while the frames and
    // ticks are appended. Either way element c belongs to hero c at the end.
    menu.LockedCharacters.resize(static_cast<size_t>(catalogue::CharacterCount()));
    menu.UnlockedCharacters.resize(static_cast<size_t>(catalogue::CharacterCount()));
    for (int c = 0; c < catalogue::CharacterCount(); ++c) {
        const catalogue::Character& look = CharacterAt(c);
        // The button is built without a caption, since its two looks bring their own texts. The
        // hero's number goes along with the press, so one handler serves the whole grid.
        auto* entry = Bind(AddButton(content, {.name = "CharacterBtn" + std::to_string(c),
                                               .place = kCharacterCells[c],
                                               .color = kRowColor,
                                               .sprite = "slot",
                                               .fontSize = 24}),
                           &menu, &Menu_Manager::SelectCharacter, Int(c));
        GameObject* e = entry->gameObject();
        // The two looks cover the same area of the entry, 105 tall within a 115 cell, and one of
        // them is meant to show at a time. Each is one object with everything inside it, so
        // switching a look is a single call.
        GameObject* unlocked = Widget(e, "Unlocked", {0, 0}, {220, 105});
        AddPicture(unlocked,
                   {.name = "Portrait", .place = TopLeft({10, 8}, {90, 90}), .sprite = catalogue::CharacterPicture(c)});
        AddLabel(
            unlocked,
            {.name = "Name", .place = TopLeft({105, 30}, {110, 40}), .text = look.name, .fontSize = 20, .bold = true});
        // The unlocked look starts hidden and the locked one stays visible, so a hero reads as
        // locked with his price until the menu applies what the player owns.
        unlocked->SetActive(false);
        GameObject* locked = Widget(e, "Locked", {0, 0}, {220, 105});
        AddPicture(locked, {.name = "Portrait",
                            .place = TopLeft({10, 8}, {90, 90}),
                            .sprite = catalogue::CharacterPicture(c),
                            .color = kLockedColor});
        AddPicture(locked, {.name = "Lock", .place = TopLeft({35, 30}, {40, 44}), .sprite = "lock"});
        AddLabel(locked, {.name = "Price",
                          .place = TopLeft({105, 30}, {110, 40}),
                          .text = Coins(look.price),
                          .fontSize = 20,
                          .color = kGold,
                          .bold = true});
        // Added after both looks so that it is drawn over whichever shows. It is a child of the
        // entry and not of a look, so it works for locked and unlocked heroes alike.
        GameObject* frame = AddPanel(e, {.name = "SelectedFrame",
                                         .place = TopLeft({0, 0}, {220, 105}),
                                         .sprite = "frame_selected",
                                         .color = kGlowColor});
        frame->SetActive(false);
        GameObject* mark = AddPanel(e, {.name = "LockedSelectedFrame",
                                        .place = TopLeft({190, 4}, {26, 26}),
                                        .sprite = "tick",
                                        .color = kPlayColor});
        mark->SetActive(false);
        menu.UnlockedCharacters[static_cast<size_t>(c)] = unlocked;
        menu.LockedCharacters[static_cast<size_t>(c)] = locked;
        menu.SelectedChar.push_back(frame);
        menu.LockedSelectedChar.push_back(mark);
    }
    // Assigned only after the loop has filled the menu's lists. Done earlier, the component would
    // be given entries that point to nothing.
    looks->LockedCharacters = menu.LockedCharacters;
    looks->UnlockedCharacters = menu.UnlockedCharacters;

    GameObject* scroll = AddPanel(screen, {.name = "ScrollBarVertical",
                                           .place = kCharacterScrollPlace,
                                           .sprite = "scroll_track",
                                           .color = kBarColor,
                                           .takesHits = true});
    auto* bar = scroll->AddComponent<engine::Scrollbar>();
    bar->direction = engine::ScrollbarDirection::BottomToTop;
    // Set before the listener below is added, and without notifying, so building the bar moves
    // nothing. The content already stands at the top, which is what 1 means.
    bar->SetValueWithoutNotify(1.0f);
    // Value 1 shows the top of the list, 0 its bottom.
    engine::Handle<engine::RectTransform> contentRect = content->GetComponent<engine::RectTransform>();
    // The listener keeps a handle and not a plain pointer, and tests it first, so a change of the
    // bar after the content has been destroyed does nothing.
    bar->onValueChanged.AddListener([contentRect](float v) {
        // Turns the bar's value into a shift of at most 40, the part of the content that doesn't
        // fit. A value of 1 gives 0, 0.5 gives -20 and 0 gives -40. At -40 the last row, which
        // ends at 500 in the content, ends at 460 and so lies within the view of 470.
        if (contentRect) contentRect->anchoredPosition.y = -(1.0f - v) * (kGridContentHeight - kGridViewHeight);
    });
    // Gets the scroll bar's object, not the content, so the preview moves the bar and the list
    // follows through the listener above. The bar and the list can't drift apart that way.
    auto* preview = grid->AddComponent<CharacterSelectionListner>();
    preview->ScrollBarVertical = scroll;
    preview->previewSpeed = kPreviewSpeed;

    // Buttons under the hero: play an owned one, buy or try the others.
    auto* play = Bind(AddButton(screen, {.name = "PlayBtnChar",
                                         .place = UnderTheHero(0.0f, 300.0f),
                                         .caption = "NEXT",
                                         .color = kPlayColor,
                                         .fontSize = 40}),
                      &nav, &MenuNavigator::OpenScreen, Value("Guns"));
    AddPlayIcons(play->gameObject(), menu.PlayIconCharacterPanel);
    // NEXT overlaps BUY and TRY: at 1280 it covers 240 to 540, while the other two cover 182 to
    // 382 and 398 to 598. The menu gets all three objects so that it can show either NEXT or the
    // other two.
    menu.playBtnChar = play->gameObject();
    auto* buy = Bind(AddButton(screen, {.name = "BuyBtnChar",
                                        .place = UnderTheHero(-kHeroButtonsApart, kHeroButtonWidth),
                                        .caption = "BUY $0",
                                        .color = kBuyColor,
                                        .fontSize = 26}),
                     &menu, &Menu_Manager::onPress_BuyThisCharacter);
    menu.buyBtnChar = buy->gameObject();
    auto* tryIt = Bind(AddButton(screen, {.name = "TryCharBtn",
                                          .place = UnderTheHero(kHeroButtonsApart, kHeroButtonWidth),
                                          .caption = "TRY (VIDEO)",
                                          .color = kVideoColor,
                                          .sprite = "button_video",
                                          .fontSize = 24}),
                       &menu, &Menu_Manager::onPress_TryThisCharacter);
    menu.tryThisCharBtns = tryIt->gameObject();
    screen->SetActive(false);
}

// Builds the weapon list, the banners, the facts and the buttons. The lists it fills on the menu
// all go by the gun's number, so each loop runs over the whole catalogue in order. BuildShowcase
// later finds "GunList", "GunInfo" and "RotateToView" under this screen by name, so those names
// can't be changed here alone.
void BuildGunScreen(GameObject* canvas, Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* screen = FullWidget(canvas, "GunSelection");
    menu.gunSelection = screen;
    TopBar(screen, menu, kGunScreenTitle);
    Bind(AddButton(screen->Find("TopBar"), {.name = "BackBtn",
                                            .place = TopLeft({20, 10}, {130, 60}),
                                            .caption = "BACK",
                                            .color = kMenuButtonColor,
                                            .fontSize = 24}),
         &nav, &MenuNavigator::OpenScreen, Value("Characters"));

    // Thumbnails: two columns down the left side, as many rows as the guns need, no taller
    // than ten guns make them.
    GameObject* list = AddPanel(
        screen, {.name = "GunList", .place = TopLeft({10, 95}, {324, 510}), .sprite = "panel", .color = kPanelColor});
    // Rounds up, so an odd gun at the end gets a row of its own: 9 or 10 guns make 5 rows, 11 make
    // 6.
    const int thumbRows = (catalogue::GunCount() + 1) / 2;
    // The distance from one row's top to the next. Ten guns would allow 504 / 5 = 100.8 and are
    // held to 100; twelve guns get 504 / 6 = 84. The 504 is the panel's height of 510 less the 6
    // at the top, so any number of rows ends inside the panel.
    const float thumbPitch = std::min(100.0f, 504.0f / static_cast<float>(thumbRows));
    // Takes off the gap that the grid adds back between rows. At a pitch of 100 a thumbnail is 94
    // tall, at 84 it is 78.
    const float thumbHeight = thumbPitch - 6.0f;
    // Across, the margin of 8, two cells of 150 and the gap of 8 make 316, which leaves the same 8
    // at the right of the 324 wide panel.
    const Grid thumbs{.origin = {8, 6}, .cell = {150, thumbHeight}, .gap = {8, 6}, .columns = 2};
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        const std::string n = std::to_string(g);
        auto* thumb = Bind(
            AddButton(
                list,
                {.name = "GunThumb" + n, .place = thumbs[g], .color = kRowColor, .sprite = "slot", .fontSize = 24}),
            &menu, &Menu_Manager::SelectWeapon, Int(g));
        GameObject* t = thumb->gameObject();
        GameObject* glow = AddPanel(
            t, {.name = "Glow", .place = TopLeft({0, 0}, {150, thumbHeight}), .sprite = "glow", .color = kGlowColor});
        glow->SetActive(false);
        // The picture gives way when the rows get lower, while the name keeps its height. At 94
        // the picture is 60 tall and ends at 68, where the name begins; at 78 it is 44 tall and
        // ends at 52. A height of 34 or less would leave no picture at all.
        AddPicture(t, {.name = "Picture",
                       .place = TopLeft({12, 8}, {126, thumbHeight - 34.0f}),
                       .sprite = catalogue::GunPicture(g)});
        AddLabel(t, {.name = "Name",
                     .place = TopLeft({2, thumbHeight - 26.0f}, {146, 24}),
                     .text = GunAt(g).name,
                     .fontSize = 12,
                     .bold = true});
        GameObject* lock = AddPanel(
            t, {.name = "Lock", .place = TopLeft({114, 6}, {30, 34}), .sprite = "lock", .color = kWhite});
        // The first gun starts out owned and equipped, so it shows the tick, and the others show
        // the lock. Both marks use the same corner, so the menu should never show the two together
        // on one thumbnail.
        lock->SetActive(g != 0);
        GameObject* equipped = AddPanel(
            t, {.name = "Equipped", .place = TopLeft({114, 6}, {30, 30}), .sprite = "tick", .color = kPlayColor});
        equipped->SetActive(g == 0);
        // A button inside a button: it lies on the thumbnail and is added after the picture, so a
        // press on it asks for a trial of this gun and a press elsewhere on the thumbnail selects
        // it.
        auto* tryBtn = Bind(AddButton(t, {.name = "TryBtn",
                                          .place = TopLeft({6, 6}, {64, 30}),
                                          .caption = "TRY",
                                          .color = kVideoColor,
                                          .sprite = "button_video",
                                          .fontSize = 14}),
                            &menu, &Menu_Manager::Handler_RewardedBtnForGun, Int(g));
        tryBtn->gameObject()->SetActive(g != 0);
        // The four appends belong together. Leaving one out for some gun would shift that list,
        // and from then on its marks would belong to the wrong guns.
        menu.gunGlows.push_back(glow);
        menu.GunLockImgs.push_back(lock);
        menu.equippedBtns.push_back(equipped);
        menu.tryThisGunBtns.push_back(tryBtn->gameObject());
    }

    // The shown gun's picture above the model.
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        // The banner's picture name is the thumbnail's with "_banner" added, so a new gun needs
        // both pictures. All the banners are in the same place, centred at 1280, and hidden until
        // the menu shows the selected gun's.
        GameObject* variant = AddPanel(screen, {.name = "GunVariant" + std::to_string(g),
                                                .place = TopLeft({505, 95}, {270, 60}),
                                                .sprite = catalogue::GunPicture(g) + "_banner",
                                                .color = kWhite});
        AddLabel(variant, {.text = GunAt(g).name, .fontSize = 24, .color = kGold, .bold = true});
        variant->SetActive(false);
        menu.gunVariants.push_back(variant);
    }
    // RotateGun gets this object in BuildShowcase, where it is looked up by its name.
    GameObject* hint = Widget(screen, "RotateToView", {510, 485}, {260, 40});
    Label(hint, "DRAG TO ROTATE", 20, kWhite);

    // The shown gun's ratings and price.
    GameObject* info = AddPanel(
        screen, {.name = "GunInfo", .place = TopLeft({930, 95}, {340, 357}), .sprite = "panel", .color = kPanelColor});
    // Has no text to start with, since the name comes from the selection. The menu needs this link
    // along with the bars and numbers below to fill in the facts.
    menu.gunName = AddLabel(
        info, {.name = "GunName", .place = TopLeft({10, 10}, {320, 50}), .fontSize = 30, .color = kGold, .bold = true});
    AddLabel(info, {.name = "DamageLabel",
                    .place = TopLeft({15, 80}, {140, 30}),
                    .text = "DAMAGE",
                    .fontSize = 20,
                    .bold = true,
                    .align = engine::TextAnchor::MiddleLeft});
    AddPicture(
        info,
        {.name = "DamageBarBack", .place = TopLeft({15, 112}, {310, 22}), .sprite = "bar_back", .color = kBarColor});
    // Lies exactly over its background, which is added first, so the empty part of the track shows
    // through wherever the bar isn't filled.
    menu.damageBar = AddPicture(
        info, {.name = "DamageBar", .place = TopLeft({15, 112}, {310, 22}), .sprite = "bar", .color = kCloseColor});
    // The bar keeps its full size and is drawn in part, from 0 for none to 1 for all of it. It
    // starts empty, and the ratings BuildMenu copies from the catalogue are what the menu has to
    // fill it with.
    menu.damageBar->fillMethod = engine::FillMethod::Horizontal;
    menu.damageBar->fillAmount = 0.0f;
    AddLabel(info, {.name = "RangeLabel",
                    .place = TopLeft({15, 150}, {140, 30}),
                    .text = "RANGE",
                    .fontSize = 20,
                    .bold = true,
                    .align = engine::TextAnchor::MiddleLeft});
    AddPicture(
        info,
        {.name = "RangeBarBack", .place = TopLeft({15, 182}, {310, 22}), .sprite = "bar_back", .color = kBarColor});
    menu.rangeBar = AddPicture(
        info, {.name = "RangeBar", .place = TopLeft({15, 182}, {310, 22}), .sprite = "bar", .color = kMenuButtonColor});
    menu.rangeBar->fillMethod = engine::FillMethod::Horizontal;
    menu.rangeBar->fillAmount = 0.0f;
    AddPicture(info,
               {.name = "BulletIcon", .place = TopLeft({15, 230}, {40, 40}), .sprite = "bullets", .color = kGold});
    AddLabel(info, {.name = "MagazineLabel",
                    .place = TopLeft({60, 230}, {170, 40}),
                    .text = "SPARE BULLETS",
                    .fontSize = 20,
                    .align = engine::TextAnchor::MiddleLeft});
    // Kept apart from its caption, so the menu changes the number alone. It is right-aligned and
    // so keeps its right end as the digits grow.
    menu.magazineText = AddLabel(info, {.name = "MagazineText",
                                        .place = TopLeft({230, 230}, {95, 40}),
                                        .text = "0",
                                        .fontSize = 28,
                                        .bold = true,
                                        .align = engine::TextAnchor::MiddleRight});
    // Starts as "EQUIPPED" to match the thumbnails, where the first gun carries the tick. The same
    // label shows a price for a gun that isn't owned.
    menu.priceText = AddLabel(info, {.name = "PriceText",
                                     .place = TopLeft({10, 287}, {320, 60}),
                                     .text = "EQUIPPED",
                                     .fontSize = 34,
                                     .color = kGold,
                                     .bold = true});

    // Buttons down the right side under the facts: unlock by video or buy bullets, then play
    // or buy, all above the banner's strip.
    auto* play = Bind(
        AddButton(screen,
                  {.name = "PlayBtn", .place = kGunPlayPlace, .caption = "PLAY", .color = kPlayColor, .fontSize = 44}),
        &menu, &Menu_Manager::goToGame);
    AddPlayIcons(play->gameObject(), menu.PlayIconGunPanel);
    menu.playBtn = play->gameObject();
    auto* buy = Bind(
        AddButton(screen,
                  {.name = "BuyBtn", .place = kGunPlayPlace, .caption = "BUY", .color = kBuyColor, .fontSize = 40}),
        &menu, &Menu_Manager::BuyGun);
    // PLAY is left showing because the screen starts out with the owned first gun, and BUY would
    // cover it.
    buy->gameObject()->SetActive(false);
    menu.buyBtn = buy->gameObject();
    auto* unlock = Bind(AddButton(screen, {.name = "UnlockBtn",
                                           .place = kGunOfferPlace,
                                           .caption = "UNLOCK (VIDEO)",
                                           .color = kVideoColor,
                                           .sprite = "button_video",
                                           .fontSize = 28}),
                        &menu, &Menu_Manager::Handler_RewardedBtnForGunGeneral);
    unlock->gameObject()->SetActive(false);
    menu.unlockBtn = unlock->gameObject();
    // There is a button for each gun because the caption carries that gun's bullet price. The
    // handler gets no number, unlike the shop's, so it has to go by the gun the menu has selected.
    // The menu must therefore show the button of that same gun, or the price read and the bullets
    // bought would differ.
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        const catalogue::Gun& gun = GunAt(g);
        auto* bullets = Bind(AddButton(screen, {.name = "BuyBulletsBtn" + std::to_string(g),
                                                .place = kGunOfferPlace,
                                                .caption = "BUY AMMO " + Coins(gun.bulletPrice),
                                                .color = kBuyColor,
                                                .fontSize = 26}),
                             &menu, &Menu_Manager::buyBullets);
        bullets->gameObject()->SetActive(false);
        menu.BuyBullets.push_back(bullets->gameObject());
    }
    screen->SetActive(false);
}

// Builds the shop as rows that stretch with the screen. Places from the layout grids give the
// vertical part, and the span helper then replaces the horizontal part. The buttons go to the menu
// with the row's number; the Shop component on the panel handles the back button and the coin
// count.
void BuildShopPanel(GameObject* canvas, Menu_Manager& menu) {
    GameObject* panel = FullWidget(canvas, "ShopPanel");
    // The picture is opaque and takes hits, so the home screen beneath neither shows nor reacts
    // while the shop is open.
    Picture(panel, "panel", kDark, true);
    auto* shop = panel->AddComponent<Shop>();
    menu.ShopPanel = panel;

    // The rows stretch with the screen, and in them the names and the buttons: each side of
    // such a widget lies a share of its parent's width across, plus a distance. At 1280 the
    // rows are as drawn; on a tablet (960) everything still fits, on a long phone the
    // buttons grow.
    const auto span = [](GameObject* o, float leftShare, float left, float rightShare, float right) {
        // Works on the horizontal fields and leaves the vertical ones as the place set them, so it
        // must run after the widget is made. The shares are those of the parent, which for a name
        // or a button is the row and not the screen.
        auto* rect = o->GetComponent<engine::RectTransform>();
        rect->anchorMin.x = leftShare;
        rect->anchorMax.x = rightShare;
        // With the pivot on the left edge, the position below is that edge's distance from its
        // anchor. With a pivot in the middle the widget would be shifted by half its width.
        rect->pivot.x = 0.0f;
        rect->anchoredPosition.x = left;
        // With the two anchors apart, this is what is added to the width between them, so it may
        // be negative. For a gun row on a 1280 wide screen, 0.5625 of the width is 720 and the
        // addition is 0 - 20, which gives 700; at 960 it is 540 - 20 = 520.
        rect->sizeDelta.x = right - left;
    };

    GameObject* bar = AddPanel(
        panel, {.name = "TopBar", .place = TopLeft({0, 0}, {1280, 80}), .sprite = "top_bar", .color = kBarColor});
    AddLabel(bar, {.name = "Title",
                   .place = TopLeft({460, 10}, {360, 60}),  // clear of the coins on a tablet
                   .text = kShopTitle,
                   .fontSize = 40,
                   .color = kGold,
                   .bold = true});
    AddPicture(bar, {.name = "CoinIcon", .place = kBarCoinIcon, .sprite = "coin", .color = kGold});
    // This counter goes to the Shop component and not to the menu's list, so writing the menu's
    // counters doesn't change it.
    shop->ScoreText = AddLabel(bar, {.name = "ScoreText",
                                     .place = kBarCoinsText,
                                     .text = "$ 0",
                                     .fontSize = 30,
                                     .bold = true,
                                     .align = engine::TextAnchor::MiddleLeft});
    Bind(AddButton(bar, {.name = "BackBtn",
                         .place = TopLeft({20, 10}, {130, 60}),
                         .caption = "BACK",
                         .color = kCloseColor,
                         .fontSize = 24}),
         shop, &Shop::OnPress_Back);

    // Guns, one row each down the left: picture and name, then try / buy or play and a
    // bullet pack to the right edge, the buttons wider as the row grows. The rows share the
    // panel's height, no taller than ten guns make them.
    const size_t guns = static_cast<size_t>(catalogue::GunCount());
    // They end above the banner's strip at the bottom.
    const float rowPitch = std::min(55.0f, 553.0f / static_cast<float>(guns));
    // The pitch less the gap of 5 that the column adds back. Ten guns have a pitch of 55 and rows
    // of 50; fourteen would have 553 / 14 = 39.5 and rows of 34.5. The rows' contents are all
    // sized from this value, so they shrink along with it.
    const float rowHeight = rowPitch - 5.0f;
    const Grid gunRows = Column({20, 92}, {700, rowHeight}, 5);
    // Sized before the loop because the rows are stored by index. In all three lists the position
    // is the gun's number, the same number the row's buttons send.
    menu.TryThisGunBtnsShop.resize(guns);
    menu.BuyGunBtnsShop.resize(guns);
    menu.PlayBtnsShop.resize(guns);
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        const catalogue::Gun& gun = GunAt(g);
        const std::string n = std::to_string(g);
        GameObject* row = AddPanel(panel,
                                   {.name = "GunRow" + n, .place = gunRows[g], .sprite = "row", .color = kRowColor});
        span(row, 0.0f, 20.0f, kShopSplit, 0.0f);
        AddPicture(
            row,
            {.name = "Picture", .place = TopLeft({6, 3}, {70, rowHeight - 6.0f}), .sprite = catalogue::GunPicture(g)});
        // 116 wide on a tablet: "CAMO RIFLE" keeps to one line, a longer name ("INFERNO
        // LAUNCHER") takes two. The box grows with the row; its padding keeps a line that only
        // just fits it clear of the box's right end, which stays 10 short of TRY.
        auto* name = AddLabel(row, {.name = "Name",
                                    .place = TopLeft({0, 3}, {0, rowHeight - 6.0f}),
                                    .text = gun.name,
                                    .fontSize = 16,
                                    .bold = true,
                                    .align = engine::TextAnchor::MiddleLeft});
        name->padding = 4.0f;
        // Runs from 78, just past the picture, to 58 short of the row's middle. In a 700 wide row
        // that is 78 to 292; in a tablet's 520 it is 78 to 202, or 124 less 4 of padding at each
        // side.
        span(name->gameObject(), 0.0f, 78.0f, 0.5f, -58.0f);
        // The zero width is never seen, because each button made from this place is spanned right
        // after. The height leaves 4 free above and below, so a row of 50 has buttons of 42.
        const Place button = TopLeft({0, 4}, {0, rowHeight - 8.0f});  // across: as spanned
        auto* tryBtn = Bind(AddButton(row, {.name = "TryBtn",
                                            .place = button,
                                            .caption = "TRY",
                                            .color = kVideoColor,
                                            .sprite = "button_video",
                                            .fontSize = 18}),
                            &menu, &Menu_Manager::onShop_PressGunTryThis, Int(g));
        // In a 700 wide row this is 302 to 386, in a 520 wide one 212 to about 267. Neighbouring
        // buttons share an anchor, here 0.66 of the row, and their distances from it differ by 6,
        // so the gap between them stays 6 at any width.
        span(tryBtn->gameObject(), 0.5f, -48.0f, 0.66f, -76.0f);
        // The price and PLAY take the same place.
        auto* buyBtn = Bind(
            AddButton(
                row,
                {.name = "BuyBtn", .place = button, .caption = Coins(gun.price), .color = kBuyColor, .fontSize = 18}),
            &menu, &Menu_Manager::onShop_PressGunBuythis, Int(g));
        auto* playBtn = Bind(
            AddButton(row,
                      {.name = "PlayBtn", .place = button, .caption = "PLAY", .color = kPlayColor, .fontSize = 18}),
            &menu, &Menu_Manager::OnPress_PlayBtn_Shop, Int(g));
        // Both get the same span, 392 to 523 in a 700 wide row, so only one of them may be active.
        // Using one loop keeps their edges from drifting apart when the numbers are changed.
        for (auto* b : {buyBtn, playBtn}) span(b->gameObject(), 0.66f, -70.0f, 0.85f, -72.0f);
        // Wide enough for the dearest pack's price on one line.
        auto* ammoBtn = Bind(AddButton(row, {.name = "AmmoBtn",
                                             .place = button,
                                             .caption = "AMMO " + Coins(gun.bulletPrice),
                                             .color = kMenuButtonColor,
                                             .fontSize = 16}),
                             &menu, &Menu_Manager::buyBulletsFromShop, Int(g));
        // Takes the rest of the row up to 6 from its right edge: 165 wide in a 700 wide row and
        // 138 in a 520 wide one.
        span(ammoBtn->gameObject(), 0.85f, -66.0f, 1.0f, -6.0f);
        // The pistol is owned from the start and its row never changes.
        tryBtn->gameObject()->SetActive(g != 0);
        // A gun not yet owned offers TRY and its price, an owned one offers PLAY. These lines set
        // the state for a new player; for the other guns the menu switches the three by its lists.
        buyBtn->gameObject()->SetActive(g != 0);
        playBtn->gameObject()->SetActive(g == 0);
        menu.TryThisGunBtnsShop[static_cast<size_t>(g)] = tryBtn->gameObject();
        menu.BuyGunBtnsShop[static_cast<size_t>(g)] = buyBtn->gameObject();
        menu.PlayBtnsShop[static_cast<size_t>(g)] = playBtn->gameObject();
    }

    // The first five heroes down the right: portrait, name and price, then try and buy (or
    // play) to the right edge, each a fifth of the row.
    for (int c = 0; c < catalogue::kShopCharacterRows; ++c) {
        const catalogue::Character& look = CharacterAt(c);
        const std::string n = std::to_string(c);
        GameObject* row = AddPanel(
            panel, {.name = "CharacterRow" + n, .place = kShopCharacterPlaces[c], .sprite = "row", .color = kRowColor});
        // At 1280 the row runs from 740 to 1260, and at 960 from 560 to 940. Its left edge hangs
        // on the same share as the guns' right edge, so a gap of 20 remains between the columns at
        // any width.
        span(row, kShopSplit, 20.0f, 1.0f, -20.0f);
        AddPicture(row,
                   {.name = "Portrait", .place = TopLeft({8, 7}, {91, 91}), .sprite = catalogue::CharacterPicture(c)});
        auto* name = AddLabel(row, {.name = "Name",
                                    .place = TopLeft({0, 10}, {0, 40}),
                                    .text = look.name,
                                    .fontSize = 22,
                                    .bold = true,
                                    .align = engine::TextAnchor::MiddleLeft});
        auto* price = AddLabel(row, {.name = "Price",
                                     .place = TopLeft({0, 55}, {0, 40}),
                                     .text = Coins(look.price),
                                     .fontSize = 20,
                                     .color = kGold,
                                     .align = engine::TextAnchor::MiddleLeft});
        // The name and the price stand one above the other with the same edges: from 108, just
        // past the portrait, to 296 in a 520 wide row and to 212 in a tablet's 380.
        for (auto* text : {name, price}) span(text->gameObject(), 0.0f, 108.0f, 0.6f, -16.0f);
        const Place button = TopLeft({0, 28}, {0, 49});  // across: as spanned
        auto* tryBtn = Bind(AddButton(row, {.name = "TryBtn",
                                            .place = button,
                                            .caption = "TRY",
                                            .color = kVideoColor,
                                            .sprite = "button_video",
                                            .fontSize = 18}),
                            &menu, &Menu_Manager::Handler_RewardedBtnForCharacters, Int(c));
        // 304 to 404 in a 520 wide row, with the button beside it from 412 to 512, so both are 100
        // wide; in a 380 wide row both are 72. The gap between them is 8 either way.
        span(tryBtn->gameObject(), 0.6f, -8.0f, 0.8f, -12.0f);
        auto* buyBtn = Bind(
            AddButton(row, {.name = "BuyBtn", .place = button, .caption = "BUY", .color = kBuyColor, .fontSize = 18}),
            &menu, &Menu_Manager::BuyCharacter_Shop, Int(c));
        auto* playBtn = Bind(
            AddButton(row,
                      {.name = "PlayBtn", .place = button, .caption = "PLAY", .color = kPlayColor, .fontSize = 18}),
            &menu, &Menu_Manager::PlayCharacterFromShop, Int(c));
        for (auto* b : {buyBtn, playBtn}) span(b->gameObject(), 0.8f, -4.0f, 1.0f, -8.0f);
        // Every hero starts with TRY and BUY, the first one too, so the menu has to apply what is
        // owned before the rows are right. PLAY shares its place with BUY and has to replace it.
        playBtn->gameObject()->SetActive(false);
        // These lists have one entry for each row shown, fewer than there are heroes, so a hero's
        // number may be used as an index only when it is below kShopCharacterRows.
        menu.TryThisCharacterBtnsShop.push_back(tryBtn->gameObject());
        menu.BuyThisCharacterBtnsShop.push_back(buyBtn->gameObject());
        menu.PlayCharacterBtns.push_back(playBtn->gameObject());
    }
    panel->SetActive(false);
}

// Builds the trial offer as a dimmed cover with a box. Both of its buttons call the TryCharacter
// component on the panel, not the menu; the menu only gets the panel, so that it can open the
// offer.
void BuildTrialOffer(GameObject* canvas, Menu_Manager& menu) {
    GameObject* panel = FullWidget(canvas, "TryCharacterPanel");
    Picture(panel, "", kDim, true);
    auto* offer = panel->AddComponent<TryCharacter>();
    const catalogue::Character& look = CharacterAt(kTrialOfferCharacter);
    GameObject* box = AddPanel(panel, {.name = "Box",
                                       .place = TopLeft({340, 130}, {600, 460}),
                                       .sprite = "panel",
                                       .color = kPanelColor,
                                       .takesHits = true});
    AddLabel(box, {.name = "Title",
                   .place = TopLeft({20, 20}, {560, 60}),
                   .text = kTrialTitle,
                   .fontSize = 40,
                   .color = kGold,
                   .bold = true});
    AddPicture(box, {.name = "Portrait",
                     .place = TopLeft({225, 95}, {150, 150}),
                     .sprite = catalogue::CharacterPicture(kTrialOfferCharacter)});
    AddLabel(box, {.name = "Text",
                   .place = TopLeft({30, 260}, {540, 60}),
                   .text = std::string("Play the next level as ") + look.name + " for free!",
                   .fontSize = 26});
    Bind(AddButton(box, {.name = "ClaimBtn",
                         .place = TopLeft({150, 350}, {300, 80}),
                         .caption = "CLAIM (VIDEO)",
                         .color = kVideoColor,
                         .sprite = "button_video",
                         .fontSize = 30}),
         offer, &TryCharacter::onPress_Claim);
    Bind(AddButton(box, {.name = "CrossBtn",
                         .place = TopLeft({540, 10}, {50, 50}),
                         .caption = "X",
                         .color = kCloseColor,
                         .fontSize = 24}),
         offer, &TryCharacter::onPress_Cross);
    menu.TryCharactePanel = panel;
    panel->SetActive(false);
}

// Returns the panel instead of linking it to the menu, because the navigator opens and closes it
// and BuildMenu stores it there. The two answers go different ways: YES to the menu, which leaves
// the game, and NO to the navigator, which only closes the panel.
GameObject* BuildQuitPanel(GameObject* canvas, Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* panel = FullWidget(canvas, "QuitPanel");
    // Covers the whole screen and takes hits, so nothing beneath can be pressed until the question
    // is answered.
    Picture(panel, "", kDim, true);
    GameObject* box = AddPanel(panel, {.name = "Box",
                                       .place = TopLeft({390, 230}, {500, 260}),
                                       .sprite = "panel",
                                       .color = kPanelColor,
                                       .takesHits = true});
    AddLabel(box, {.name = "Question",
                   .place = TopLeft({20, 30}, {460, 70}),
                   .text = kQuitQuestion,
                   .fontSize = 34,
                   .bold = true});
    Bind(AddButton(box, {.name = "YesBtn",
                         .place = TopLeft({40, 150}, {190, 70}),
                         .caption = "YES",
                         .color = kCloseColor,
                         .fontSize = 24}),
         &menu, &Menu_Manager::Handler_QuitYes);
    Bind(AddButton(box, {.name = "NoBtn",
                         .place = TopLeft({270, 150}, {190, 70}),
                         .caption = "NO",
                         .color = kPlayColor,
                         .fontSize = 24}),
         &nav, &MenuNavigator::CloseQuitPanel);
    panel->SetActive(false);
    return panel;
}

// Makes the opaque loading screen and gives the menu the panel, the bar and the text it needs to
// show progress. The cover takes hits, so no other button can be pressed while a scene is loading.
void BuildLoadingPanel(GameObject* canvas, Menu_Manager& menu) {
    GameObject* panel = FullWidget(canvas, "LoadingPanel");
    Picture(panel, "", kDark, true);
    AddLabel(panel, {.name = "Title",
                     .place = TopLeft({240, 220}, {800, 120}),
                     .text = kTitle,
                     .fontSize = 72,
                     .color = kGold,
                     .bold = true});
    AddPicture(
        panel,
        {.name = "LoadingBarBack", .place = TopLeft({240, 460}, {800, 28}), .sprite = "bar_back", .color = kRowColor});
    // Has the same place as its background and is added after it, so the track shows wherever the
    // bar isn't filled yet.
    menu.loadingBar = AddPicture(
        panel, {.name = "LoadingBar", .place = TopLeft({240, 460}, {800, 28}), .sprite = "bar", .color = kPlayColor});
    menu.loadingBar->fillMethod = engine::FillMethod::Horizontal;
    menu.loadingBar->fillAmount = 0.0f;
    AddSpinner(panel, TopLeft({592, 352}, {96, 96}), kGold);
    menu.loadingText = AddLabel(
        panel,
        {.name = "LoadingText", .place = TopLeft({340, 500}, {600, 48}), .text = kLoadingStartText, .fontSize = 28});
    menu.LoadingPanel = panel;
    panel->SetActive(false);
}

// ================================================================ the world showcase

void BuildShowcase(Menu_Manager& menu, MenuNavigator& nav) {
    GameObject* cam = NewObject("MainCamera");
    // The tag is set as well as the name, since code that looks for the main camera by tag doesn't
    // see an object's name.
    cam->tag = "MainCamera";
    cam->transform.SetPosition(kCameraPosition);
    cam->AddComponent<engine::Camera>();
    NewObject("Light")->AddComponent<engine::Light>();
    GameObject* backdrop = NewObject("Backdrop");
    // Behind everything on the stage: it stands at z = 4, and the glow, the rearmost of the rest,
    // is at 0.8. The wall is 10 tall and centred at 2, so it reaches from -3 to 7.
    backdrop->transform.SetPosition({0, 2, 4});
    auto* wall = backdrop->AddComponent<engine::MeshRenderer>();
    wall->shape = engine::Shape::Box;
    wall->size = {60, 10, 0.2f};  // wide enough for the longest phone's view
    wall->material = {"menu_backdrop", kBackdropColor};

    // Characters on a slowly turning pedestal, a glow behind them facing the camera.
    GameObject* stage = NewObject("CharacterStage");
    // The navigator moves this one object between homeSpot and listSpot, and the pedestal, the
    // heroes and the glow go with it as its children.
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
        // The models hang on the pedestal and so turn with it without a component of their own.
        GameObject* model = showcase::BuildCharacterModel(c, pedestal);
        // Half of the pedestal's height of 0.2, which puts the feet on its top. It has to follow
        // if the pedestal gets thicker.
        model->transform.localPosition = {0, 0.1f, 0};
        // A child of the model, so it shows and hides with its hero. The pedestal would also turn
        // it away from the viewer, which the component added below makes up for by facing it to
        // the camera.
        auto* name = NewObject("Name", model)->AddComponent<engine::WorldText>();
        name->text = CharacterAt(c).name;
        name->color = kGold;
        name->gameObject()->transform.localPosition = {0, kNameHeight, 0};
        name->gameObject()->AddComponent<Image_Rotate_To_camera>();
        // All the heroes stand on the same spot, so just one may be active. The first is shown
        // until the menu selects another by its position in the list.
        model->SetActive(c == 0);
        menu.MenuCharacter.push_back(model);
    }
    GameObject* glow = NewObject("Glow", stage);
    // Behind the heroes as the camera sees them, since it looks from negative z. The glow hangs on
    // the stage and not on the pedestal; otherwise it would circle round and pass in front of the
    // hero.
    glow->transform.localPosition = {0, 1.2f, 0.8f};
    auto* sprite = glow->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "glow";
    sprite->color = kGlowColor;
    sprite->size = {3, 3};
    glow->AddComponent<Image_Rotate_To_camera>();

    // Guns on a turntable that a drag turns; a box around it takes the press.
    GameObject* guns = NewObject("GunStage");
    guns->transform.SetPosition(kGunSpot);
    // The stage stays still and holds the components, while the turntable below it is what the
    // drag turns. The models hang on the turntable, so the angle the player has set carries over
    // when another gun is shown.
    GameObject* table = NewObject("GunTurntable", guns);
    // As wide as it is deep, so the area that takes the press changes little as the table turns.
    table->AddComponent<engine::BoxCollider>()->size = {1.6f, 0.8f, 1.6f};
    auto* fit = guns->AddComponent<GunShowcaseFit>();
    // The gun screen must already be built, or there is nothing to find. If the screen or the
    // panel is missing, the handle is empty. The names have to match those given in
    // BuildGunScreen.
    fit->leftPanel = engine::Handle<GameObject>(menu.gunSelection ? menu.gunSelection->Find("GunList") : nullptr);
    fit->rightPanel = engine::Handle<GameObject>(menu.gunSelection ? menu.gunSelection->Find("GunInfo") : nullptr);
    // The same constant is each model's starting scale below, so the guns begin at the upper limit
    // and the fitting has only to make them smaller.
    fit->largestScale = kGunScale;
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        GameObject* model = showcase::BuildGunModel(g, table);
        // Side on, muzzle to the right, and large enough to read across the screen (as far as
        // the room between the list and the facts allows); the drag turns the table under it.
        model->transform.SetLocalEulerAngles({0.0f, kGunFacing, 0.0f});
        model->transform.localScale = Vec3(kGunScale);
        model->SetActive(g == 0);
        menu.weapons.push_back(model);
        // The model and its span are appended together, so entry g of both lists belongs to the
        // same gun. The span gives the fitting the gun's own length, which is why a long gun can
        // be scaled apart from a short one.
        fit->models.emplace_back(model);
        fit->spans.push_back(showcase::GunModelSpan(g));
    }
    auto* turn = guns->AddComponent<RotateGun>();
    turn->rotationSpeed = kGunDragSpeed;
    // What the drag turns. Giving it the stage instead would turn the object that holds the
    // components as well.
    turn->gunObjec = table;
    turn->rotateToViewObject = menu.gunSelection ? menu.gunSelection->Find("RotateToView") : nullptr;
    // Hidden last, when all is set up, as the home screen shows the heroes. The navigator gets the
    // stage below so that it can show it with the gun screen.
    guns->SetActive(false);

    nav.characterStage = stage;
    nav.homeSpot = kCharacterSpot;
    nav.listSpot = kCharacterSpotByList;
    nav.gunStage = guns;
}

}  // namespace

// The order matters. The menu and the navigator come first, since the buttons are bound to them
// while they are made. The screens follow in the order they are to lie over each other. The
// navigator's links come after the builders have set the menu's, and the showcase comes last,
// because it searches the finished gun screen.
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

    // The side panels are built elsewhere and come back as a set of pointers, so they are linked
    // to the menu here and not by their builder. Calling it at this point puts them above the shop
    // and below the trial offer, the quit question and the loading screen.
    const MenuSidePanels side = BuildMenuSidePanels(canvas);
    menu->SpinWheelPanel = side.spinWheelPanel;
    menu->DailyRewardPanel = side.dailyRewardPanel;
    menu->AchievementPanel = side.achievementPanel;
    menu->settingsPanel = side.settingsPanel;
    // The panel is tested first because a missing one is allowed: the menu's link to its component
    // then keeps its initial value. The leading colons name the global class, as the menu has a
    // member of the same name.
    if (side.spinWheelPanel) menu->SpinWheelManager = side.spinWheelPanel->GetComponent<::SpinWheelManager>();
    if (side.dailyRewardPanel) menu->dailyRewardListner = side.dailyRewardPanel->GetComponent<DailyRewardListner>();
    if (side.achievementPanel) menu->achievementsHandler = side.achievementPanel->GetComponent<AchievementsHandler>();

    BuildTrialOffer(canvas, *menu);
    nav->quitPanel = BuildQuitPanel(canvas, *menu, *nav);
    BuildLoadingPanel(canvas, *menu);  // over everything but the pop-ups
    // Must wait until all the canvas's widgets exist, side panels included, since a widget added
    // later would miss it.
    engine::AnchorToEdges(canvas);

    // Copied from the menu after the builders have run; before that these members aren't set. The
    // menu and the navigator then refer to the same three screens.
    nav->homeScreen = menu->MenuPanel;
    nav->characterScreen = menu->characterSelection;
    nav->gunScreen = menu->gunSelection;

    // Each template pairs a name with the function that builds the object, so no pop-up is placed
    // on the canvas here and none has to be hidden.
    menu->notEnoughCoins = {"NotEnoughCoins", BuildNotEnoughCoins};
    menu->weaponUnlocked = {"WeaponUnlocked", BuildWeaponUnlocked};
    menu->characterUnlocked = {"CharacterUnlocked", BuildCharacterUnlocked};
    menu->CoinsEffect = {"CoinsEffect", BuildCoinsEffect};
    menu->CoinsReceived = {"CoinsReceived", BuildCoinsReceived};

    // Splits the catalogue into lists that run side by side, so entry g of each belongs to gun g,
    // the same number the thumbnails and shop rows send. Guns must keep the order GunAt uses, or a
    // button would show one gun's price and charge another's.
    for (const catalogue::Gun& gun : catalogue::Guns()) {
        menu->names.push_back(gun.name);
        menu->damageValues.push_back(gun.damageRating);
        menu->fireRangeValues.push_back(gun.rangeRating);
        menu->gunPrices.push_back(gun.price);
        menu->bulletPrices.push_back(gun.bulletPrice);
    }
    for (const catalogue::Character& character : catalogue::Characters())
        menu->CharacterPrices.push_back(character.price);

    // Needs the menu's gunSelection, which BuildGunScreen sets. Called earlier, it would still
    // run, but the fitting would have no panels to measure between and the drag no hint to work
    // with.
    BuildShowcase(*menu, *nav);
}

}  // namespace scenes
