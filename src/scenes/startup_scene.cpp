// The start-up scene: the start-up object (also the ad manager) with its ad-loading overlay
// and the analytics start-up, the sound service, and the loading screen. The first two
// survive every scene load; the loading screen goes with this scene.
#include <array>
#include <string>

#include "ads/ads_settings.h"
#include "ads/iron_source_ads_manager.h"
#include "ads/tolvar_firebase_handler.h"
#include "audio/pop_sound_handler.h"
#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/renderers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scene_build.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {

// ---- what the start-up object is set to
constexpr const char* kNextScene = kMenuScene;
constexpr int32_t kPistolAmmo = 60;  // first-run bullets per weapon type
constexpr int32_t kRifleAmmo = 90;
constexpr int32_t kShotgunAmmo = 20;
constexpr int32_t kSniperAmmo = 10;
constexpr int32_t kRpgAmmo = 4;
// The build's application key for the sandbox network; GAME_ADS_APP_KEY replaces it.
constexpr const char* kAppKey = "monster-ring-sandbox-app";

// ---- texts
constexpr const char* kGameTitle = "MONSTER RING";
constexpr const char* kLoadingStartText = "LOADING... 0%";
constexpr const char* kNoInternetTitle = "No Internet Connection";
constexpr const char* kNoInternetMessage = "Connect to the internet to watch a video.";
constexpr const char* kNoInternetClose = "OK";
constexpr const char* kAdLoadingText = "Loading Ad...";

// ---- looks
constexpr Color kBackdropColor{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Color kTitleColor{0.95f, 0.78f, 0.2f, 1.0f};
constexpr Color kBarBackColor{0.2f, 0.2f, 0.24f, 1.0f};
constexpr Color kBarColor{0.3f, 0.8f, 0.35f, 1.0f};
constexpr Color kLightTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kPanelColor{0.16f, 0.18f, 0.24f, 1.0f};
constexpr Color kButtonColor{0.9f, 0.35f, 0.2f, 1.0f};
constexpr Vec2 kLoadingBarSize{800.0f, 28.0f};
constexpr Vec2 kSpinnerSize{96.0f, 96.0f};
constexpr Vec2 kPopUpPanelSize{560.0f, 300.0f};
constexpr Vec2 kCloseButtonSize{200.0f, 64.0f};
// Canvases drawn over everything else: the loading screen under the ad pop-ups.
constexpr int kLoadingCanvasOrder = 10;
constexpr int kNoInternetOrder = 100;
constexpr int kAdLoadingOrder = 110;

// ---- the sound service's clips, by the synthesised sound each one plays
struct ClipChoice {
    engine::AudioClipPtr SoundManager::*clip;
    const char* sound;
};
constexpr std::array<ClipChoice, 21> kClips = {{
    {&SoundManager::click, "click"},
    {&SoundManager::menuBgm, "music_menu"},
    {&SoundManager::gameplayBgm, "music_gameplay"},
    {&SoundManager::SpinWheel, "spin_wheel"},
    {&SoundManager::CoinEffect, "coin"},
    {&SoundManager::PunchSound, "punch"},
    {&SoundManager::Perfect, "voice_perfect"},
    {&SoundManager::Amazing, "voice_amazing"},
    {&SoundManager::DieCat, "voice_diecat"},
    {&SoundManager::Fantastic, "voice_fantastic"},
    {&SoundManager::GrimaceAttack, "monster_attack"},
    {&SoundManager::grimaceRoar, "roar"},
    {&SoundManager::grimaceDeath, "monster_death"},
    {&SoundManager::KnifeAttack, "knife"},
    {&SoundManager::Victory, "victory"},
    {&SoundManager::PlayerDie, "player_die"},
    {&SoundManager::LevelFail, "fail"},
    {&SoundManager::PopUpPanelSound, "popup"},
    {&SoundManager::DangerAlert, "alert"},
    {&SoundManager::headShot, "headshot"},
    {&SoundManager::ElephantSound, "elephant"},
}};

// ---- helpers

// An object with a canvas of its own, drawn in `order` among the canvases.
GameObject* NewCanvas(const std::string& name, int order, GameObject* parent = nullptr) {
    GameObject* o = NewObject(name, parent);
    o->AddComponent<engine::Canvas>()->sortingOrder = order;
    return o;
}

// ---- the loading screen: goes with this scene

struct LoadingScreen {
    engine::Image* bar;
    engine::Text* text;
};

LoadingScreen BuildLoadingCanvas() {
    GameObject* canvas = NewCanvas("LoadingCanvas", kLoadingCanvasOrder);
    Picture(FullWidget(canvas, "Background"), "", kBackdropColor, true);
    Label(CentredWidget(canvas, "Title", {0.0f, -120.0f}, {900.0f, 120.0f}), kGameTitle, 72, kTitleColor, true);
    GameObject* barBack = CentredWidget(canvas, "LoadingBarBack", {0.0f, 160.0f}, kLoadingBarSize);
    Picture(barBack, "", kBarBackColor, true);
    engine::Image* bar = Picture(FullWidget(barBack, "LoadingBar"), "", kBarColor, true);
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    AddSpinner(canvas, Centred({0.0f, 50.0f}, kSpinnerSize), kTitleColor);
    engine::Text* text = Label(CentredWidget(canvas, "LoadingText", {0.0f, 215.0f}, {600.0f, 48.0f}), kLoadingStartText,
                               28, kLightTextColor);
    return {bar, text};
}

// ---- the pop-up of a rewarded request made offline, built anew each time

GameObject* BuildNoInternetPrompt() {
    GameObject* root = NewCanvas("NoInternetPrompt", kNoInternetOrder);
    auto* window = root->AddComponent<PopSoundHandler>();   // its sound as it opens, and OK closes it
    Picture(FullWidget(root, "Dim"), "", kDimColor, true);  // takes the taps meant for what lies beneath
    GameObject* panel = CentredWidget(root, "Panel", {0.0f, 0.0f}, kPopUpPanelSize);
    Picture(panel, "", kPanelColor, true);
    Label(CentredWidget(panel, "Title", {0.0f, -95.0f}, {520.0f, 60.0f}), kNoInternetTitle, 34, kLightTextColor, true);
    Label(CentredWidget(panel, "Message", {0.0f, -15.0f}, {520.0f, 80.0f}), kNoInternetMessage, 22, kLightTextColor);
    GameObject* close = CentredWidget(panel, "CloseBtn", {0.0f, 90.0f}, kCloseButtonSize);
    Picture(close, "", kButtonColor, true);
    Bind(close->AddComponent<engine::Button>(), window, &PopSoundHandler::onPress_Okay);
    AddLabel(close, {.text = kNoInternetClose, .fontSize = 28, .color = kLightTextColor, .bold = true});
    return root;
}

// ---- the overlay around interstitials: survives with the start-up object

GameObject* BuildAdLoadingOverlay(GameObject* parent) {
    GameObject* overlay = NewCanvas("AdLoading", kAdLoadingOrder, parent);
    Picture(FullWidget(overlay, "Dim"), "", kDimColor, true);
    Label(CentredWidget(overlay, "Spinner", {0.0f, 0.0f}, {500.0f, 80.0f}), kAdLoadingText, 36, kLightTextColor, true);
    overlay->SetActive(false);
    return overlay;
}

// ---- the start-up object: survives every scene load

void BuildAdsManager(const LoadingScreen& loading) {
    GameObject* root = NewObject("IronSourceAdsManager");
    auto* ads = root->AddComponent<IronSourceAdsManager>();
    // The pause panels show their interstitials through the ad manager that survives scene
    // loads: a later start-up's copy removes itself as it wakes.
    if (!InterstitialPlacement::ads) InterstitialPlacement::ads.Connect(ads);
    ads->SceneName = kNextScene;
    ads->loadingBar = loading.bar;
    ads->loadingText = loading.text;
    ads->PistolAmmo = kPistolAmmo;
    ads->RiflelAmmo = kRifleAmmo;
    ads->ShotgunAmmo = kShotgunAmmo;
    ads->SniperAmmo = kSniperAmmo;
    ads->RPGAmmo = kRpgAmmo;
    ads->YOUR_APP_KEY = AdsSettings::AppKey(kAppKey);
    ads->noInternetPrompt = engine::Template{"NoInternetPrompt", BuildNoInternetPrompt};
    ads->adLoading = BuildAdLoadingOverlay(root);
    // Analytics starts 4 s after this starts, long after the start-up scene is gone, so it
    // lives on the surviving object.
    NewObject("TolvarFirebaseHandler", root)->AddComponent<TolvarFirebaseHandler>();
}

// ---- the sound service: survives on its own

engine::AudioSource* NewChannel(GameObject* parent, const std::string& name, bool loop) {
    auto* channel = NewObject(name, parent)->AddComponent<engine::AudioSource>();
    channel->loop = loop;
    channel->playOnAwake = false;
    return channel;
}

void BuildSoundManager() {
    GameObject* root = NewObject("SoundManager");
    auto* sound = root->AddComponent<SoundManager>();
    sound->uiAudioSource = NewChannel(root, "UIAudioSource", false);
    sound->bgmAudioSource = NewChannel(root, "BGMAudioSource", true);
    sound->BossAudioSource = NewChannel(root, "BossAudioSource", false);
    sound->OtherSFXSource = NewChannel(root, "OtherSFXSource", false);
    for (const ClipChoice& choice : kClips) sound->*choice.clip = engine::ClipSynth::Get(choice.sound);
}

}  // namespace

void BuildStartup() {
    const LoadingScreen loading = BuildLoadingCanvas();
    BuildAdsManager(loading);
    BuildSoundManager();
}

}  // namespace scenes
