// The main menu's controller: the home, character and gun screens, the side panels, the
// per-frame refresh of the shown gun and coin labels, buying and trying guns, skins,
// characters and bullet packs, and starting a level behind the loading screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

class SpinWheelManager;
class DailyRewardListner;
class AchievementsHandler;

class Menu_Manager : public engine::Component {
    COMPONENT(Menu_Manager)
public:
    using ObjectRef = engine::Handle<engine::GameObject>;
    using ObjectList = std::vector<ObjectRef>;

    static engine::Handle<Menu_Manager> MenuManager;  // the menu's shared instance

    engine::Handle<::SpinWheelManager> SpinWheelManager;
    engine::Handle<DailyRewardListner> dailyRewardListner;
    engine::Handle<AchievementsHandler> achievementsHandler;
    ObjectList weapons;  // gun screen models, one per gun; only the shown one is visible
    ObjectRef LoadingPanel;
    engine::Template settingsPanel;
    ObjectList GunSkins;     // gun display; exactly one entry visible
    ObjectList gunVariants;  // second per-gun display of the gun screen
    ObjectList gunGlows;     // highlight of the shown gun's thumbnail
    ObjectList tryThisGunBtns;
    ObjectList equippedBtns;
    ObjectList GunLockImgs;
    ObjectList TryThisGunBtnsShop;
    ObjectList BuyGunBtnsShop;
    ObjectList PlayBtnsShop;
    ObjectList BuyThisCharacterBtnsShop;  // shop character rows 0 to 4
    ObjectList TryThisCharacterBtnsShop;
    ObjectList PlayCharacterBtns;
    ObjectList SelectedChar;
    ObjectList LockedSelectedChar;
    ObjectList MenuCharacter;
    ObjectList BuyBullets;
    ObjectList LockedCharacters;
    ObjectList UnlockedCharacters;
    ObjectList PlayIconMenuPanel;  // 4 icon variants of the home Play button
    ObjectList PlayIconGunPanel;
    ObjectList PlayIconCharacterPanel;
    ObjectRef characterSelection;
    ObjectRef ExclSignDailyRe;
    ObjectRef ExclSignAchievements;
    ObjectRef gunSelection;
    ObjectRef playBtn;
    ObjectRef playBtnChar;
    ObjectRef unlockBtn;
    ObjectRef buyBtn;
    ObjectRef buyBtnChar;  // its child text shows the price
    ObjectRef tryThisCharBtns;
    engine::Template notEnoughCoins;
    engine::Template weaponUnlocked;
    engine::Template characterUnlocked;
    engine::Template CoinsEffect;
    engine::Template CoinsReceived;  // carries a MessageBox
    ObjectRef TryCharactePanel;
    ObjectRef SpinWheelPanel;
    ObjectRef DailyRewardPanel;
    ObjectRef ShopPanel;
    ObjectRef AchievementPanel;
    ObjectRef MenuPanel;
    ObjectRef ExclSignSpin;
    ObjectRef MessageBox;  // the last pop-up made by a bullet purchase
    engine::Handle<engine::Canvas> mainCanvas;
    std::shared_ptr<engine::AsyncOperation> operation;
    engine::Handle<engine::Image> loadingBar;
    engine::Handle<engine::Text> loadingText;
    engine::Handle<engine::Text> gunName;
    engine::Handle<engine::Text> magazineText;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Image> damageBar;
    engine::Handle<engine::Image> rangeBar;
    std::vector<engine::Handle<engine::Text>> score;  // every coin label of the menu
    int32_t levelNumber = 0;
    std::vector<float> damageValues;  // fill fractions per gun
    std::vector<float> fireRangeValues;
    std::vector<int32_t> magazineValues;  // one per gun, filled every frame
    std::vector<std::string> names;
    std::vector<int32_t> gunPrices;
    std::vector<int32_t> CharacterPrices;
    std::vector<int32_t> bulletPrices;
    int32_t gunNum = 0;
    int32_t CharacterNum = 0;
    int32_t GunSkinsNumber = 0;
    int32_t temp = 0;   // gun kept for a pending reward callback
    int32_t temp2 = 0;  // character kept for a pending reward callback

    void Awake() override;  // becomes the shared instance
    void Start() override;  // the menu's start-up sequence
    void Update() override;
    void OnDestroy() override;

    // ---- screens and selection
    void SetIcons();
    void GunSkinActive();
    void SelectCharacter(int num);
    void SelectWeapon(int number);
    void CheckUnlocking();
    void ShowPanels();
    void ExclaminationSignChecking();
    void SetMagazineValues();
    void ShowAppOpenAd();

    // ---- starting a level
    void GoToGame();
    void goToGame();
    void LoadSceneAsync(std::string sceneName);
    engine::Routine LoadSceneCoroutine(std::string sceneName);
    void onPress_PlayMainMenu();

    // ---- home screen buttons
    void OnPress_Shop();
    void OnPress_Achievment();
    void OnPress_Spin();
    void OnPress_DailyReward();
    void Handler_SettingsBtn();
    void Handler_QuitYes();
    void OpenURL(std::string url);
    void Handler_CharacterSelect(int num);
    void InstantiateWeaponUnlocked();
    void InstantiateCharacterUnlocked();
    void PlayClickSound();
    void PlayMenuBGM();

    // ---- buying
    void onShop_PressGunBuythis(int _index);
    void BuyGun();
    void BuyCharacter_Shop(int num);
    void onPress_BuyThisCharacter();
    void buyBullets();
    void buyBulletsFromShop(int _index);

    // ---- trials through rewarded videos, and playing from the shop
    void Handler_RewardedBtnForGunGeneral();
    void OnPress_TryThisGun();
    void onShop_PressGunTryThis(int _index);
    void Handler_RewardedBtnForGun(int num);
    void OnPress_GunSkinHome(int _index);
    void ChangeGunSkin();
    void Handler_RewardedBtnForCharacters(int num);
    void onPress_TryThisCharacter();
    void EnableNextScreen();
    void EnableNextLoading();
    void ChangeGunSkin_Reward();
    void OnPress_PlayBtn_Shop(int num);
    void PlayCharacterFromShop(int num);

private:
    bool BuyGunAt(int index, bool fromShop);
    bool BuyBulletsFor(int gun, bool fromShop);
    void RequestGunVideo(int eventNumber);
    void TakeGun(int gun);
    void PlayGun(bool trialPaid);
    void PlayCharacter(bool trialPaid);
    void PlaySkin(bool trialPaid);
    void ShowNotEnoughCoins();
};
