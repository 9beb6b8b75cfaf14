/*
 * Shows three stored counters as bars, numbers and button captions, and pays each reward once.
 * OnEnable redraws everything from the profile. A collect press is accepted only if the caption
 * reads "Collect" and the collected key is still 0; it then stores the reward, sets that key and
 * redraws the captions. The captions are therefore part of the logic: changing their wording in
 * one place alone stops the rewards from being paid.
 */
#include "menu/achievements_handler.h"

#include "menu/menu_manager.h"
#include "menu/message_box.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/balance.h"
#include "profile/game_catalogue.h"
#include "profile/prefs_manager.h"
#include "profile/profile_keys.h"

using engine::PlayerPrefs;

namespace {

// One achievement: its counter, threshold and the key that marks it collected.
struct Achievement {
    const char* counterKey;
    int threshold;
    const char* collectedKey;
};
// The thresholds 100, 4 and 10 are repeated as scale factors in AchievementsImageHandler; change
// both together, or a bar will not be full when its reward unlocks.
constexpr Achievement kKills{PrefsManager::Kills, 100, PrefsManager::KillsCollected};
constexpr Achievement kLevels{PrefsManager::Levels, 4, PrefsManager::LevelsCollected};
constexpr Achievement kLetters{PrefsManager::Letters, 10, PrefsManager::LettersCollected};
// The message in Collect_KillsBonus spells this amount out as text, so the two have to be changed
// together.
constexpr int kKillsCoins = 5000;
constexpr int kLevelsGun = 4;         // "gun5"
constexpr int kLettersCharacter = 7;  // "Character8"

// The collected key is tested first because the counter stays at or above the threshold after the
// reward is paid. With that key at 0, 99 kills read "Locked" and 100 read "Collect"; with it set,
// both read "Collected".
std::string CaptionFor(const Achievement& a) {
    if (PlayerPrefs::GetInt(a.collectedKey) != 0) return "Collected";
    if (PlayerPrefs::GetInt(a.counterKey) < a.threshold) return "Locked";
    return "Collect";
}

std::string CappedCount(const Achievement& a) {
    const int count = PlayerPrefs::GetInt(a.counterKey);
    // Stops at the threshold: 130 kills are shown as 100, while the stored counter keeps its real
    // value.
    return std::to_string(count > a.threshold ? a.threshold : count);
}

// A press pays only while its caption offers the reward, and never for a reward the profile
// already marks as collected.
bool Collectable(const engine::Handle<engine::Button>& button, const Achievement& a) {
    return AchievementsHandler::Caption(button) == "Collect" && PlayerPrefs::GetInt(a.collectedKey) == 0;
}

// Gives null when there is no menu or the template is unset, so callers must check before using
// the result. Without a main canvas the copy is made with no parent.
engine::GameObject* OnMenuCanvas(const engine::Template& t) {
    auto menu = Menu_Manager::MenuManager;
    if (!menu || !t) return nullptr;
    return engine::Instantiate(t, menu->mainCanvas ? menu->mainCanvas->gameObject() : nullptr);
}

}  // namespace

// A missing button or text gives an empty string. That never equals "Collect", so Collectable
// refuses a button that has no caption.
std::string AchievementsHandler::Caption(const engine::Handle<engine::Button>& button) {
    if (!button) return {};
    auto* t = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    return t ? t->text : std::string{};
}

void AchievementsHandler::SetCaption(const engine::Handle<engine::Button>& button, const std::string& caption) {
    if (!button) return;
    if (auto* t = button->gameObject()->GetComponentInChildren<engine::Text>(true)) t->text = caption;
}

void AchievementsHandler::OnEnable() {
    AchievementsImageHandler();
    AchievementsButtonHandler();
    AchievementsProgressChecking();
    UpdateCoins();
}

void AchievementsHandler::AchievementsImageHandler() {
    // Each bar shows the counter divided by its threshold: 50 kills give 0.5, 3 levels give 3 *
    // 0.25 = 0.75 and 7 letters give 0.7. The cast comes before the division, which would
    // otherwise drop the fraction.
    if (KillsFillBar) KillsFillBar->fillAmount = static_cast<float>(PlayerPrefs::GetInt(kKills.counterKey)) / 100.0f;
    if (LevelFillBar) LevelFillBar->fillAmount = static_cast<float>(PlayerPrefs::GetInt(kLevels.counterKey)) * 0.25f;
    if (LettersFillBar)
        LettersFillBar->fillAmount = static_cast<float>(PlayerPrefs::GetInt(kLetters.counterKey)) / 10.0f;
}

void AchievementsHandler::AchievementsButtonHandler() {
    SetCaption(KillsBtn, CaptionFor(kKills));
    SetCaption(LevelBtn, CaptionFor(kLevels));
    SetCaption(CollectLetterBtn, CaptionFor(kLetters));
}

void AchievementsHandler::AchievementsProgressChecking() {
    if (KillsResultText) KillsResultText->text = CappedCount(kKills);
    if (LevelResultText) LevelResultText->text = CappedCount(kLevels);
    if (CollectLetterResultText) CollectLetterResultText->text = CappedCount(kLetters);
}

void AchievementsHandler::UpdateCoins() {
    if (CoinText) CoinText->text = "$ " + std::to_string(PlayerPrefs::GetInt(keys::score));
}

void AchievementsHandler::Collect_KillsBonus() {
    if (!Collectable(KillsBtn, kKills)) return;
    auto menu = Menu_Manager::MenuManager;
    // Without a menu this becomes null and no message appears, but the coins below are still paid.
    CoinPanel = menu ? OnMenuCanvas(menu->CoinsReceived) : nullptr;
    if (CoinPanel)
        if (auto* box = CoinPanel->GetComponentInChildren<MessageBox>(true))
            box->UpdateMessage("CONGRATS!", "YOU EARND 5000 COINS KEEP PLAYING");
    if (menu) OnMenuCanvas(menu->CoinsEffect);
    Balance::Add(keys::score, kKillsCoins);
    // Has to follow the payment, since the label is read back from the stored score.
    UpdateCoins();
    // Set before the captions are redrawn, because CaptionFor reads this key; in the other order
    // the button would still say "Collect".
    PlayerPrefs::SetInt(kKills.collectedKey, 1);
    AchievementsButtonHandler();
}

void AchievementsHandler::Collect_LevelsBonus() {
    if (!Collectable(LevelBtn, kLevels)) return;
    auto menu = Menu_Manager::MenuManager;
    // Set before the weaponUnlocked panel is created, so the menu already holds the new gun's
    // number when the panel appears.
    if (menu) menu->gunNum = kLevelsGun;
    PlayerPrefs::SetInt(catalogue::GunOwnedKey(kLevelsGun), 1);
    if (menu) OnMenuCanvas(menu->weaponUnlocked);
    PlayerPrefs::SetInt(kLevels.collectedKey, 1);
    AchievementsButtonHandler();
}

void AchievementsHandler::Collect_lettersBonus() {
    if (!Collectable(CollectLetterBtn, kLetters)) return;
    // Ownership is written to the profile whether or not a menu exists; only the panel and
    // CheckUnlocking depend on one.
    PlayerPrefs::SetInt(catalogue::CharacterOwnedKey(kLettersCharacter), 1);
    auto menu = Menu_Manager::MenuManager;
    if (menu) OnMenuCanvas(menu->characterUnlocked);
    PlayerPrefs::SetInt(kLetters.collectedKey, 1);
    // Called after both the ownership and the collected key are stored, so whatever it reads from
    // the profile is up to date.
    if (menu) menu->CheckUnlocking();
    AchievementsButtonHandler();
}

// Only deactivates the panel; activating it again runs OnEnable, which redraws it from the
// profile.
void AchievementsHandler::OnPress_Back() { gameObject()->SetActive(false); }

REFLECT(AchievementsHandler) {
    r.Field("KillsBtn", &AchievementsHandler::KillsBtn);
    r.Field("LevelBtn", &AchievementsHandler::LevelBtn);
    r.Field("CollectLetterBtn", &AchievementsHandler::CollectLetterBtn);
    r.Field("KillsResultText", &AchievementsHandler::KillsResultText);
    r.Field("LevelResultText", &AchievementsHandler::LevelResultText);
    r.Field("CollectLetterResultText", &AchievementsHandler::CollectLetterResultText);
    r.Field("CoinText", &AchievementsHandler::CoinText);
    r.Field("KillsFillBar", &AchievementsHandler::KillsFillBar);
    r.Field("LevelFillBar", &AchievementsHandler::LevelFillBar);
    r.Field("LettersFillBar", &AchievementsHandler::LettersFillBar);
    r.Field("CoinPanel", &AchievementsHandler::CoinPanel);
    r.Op("AchievementsImageHandler", &AchievementsHandler::AchievementsImageHandler);
    r.Op("AchievementsButtonHandler", &AchievementsHandler::AchievementsButtonHandler);
    r.Op("AchievementsProgressChecking", &AchievementsHandler::AchievementsProgressChecking);
    r.Op("UpdateCoins", &AchievementsHandler::UpdateCoins);
    r.Op("Collect_KillsBonus", &AchievementsHandler::Collect_KillsBonus);
    r.Op("Collect_LevelsBonus", &AchievementsHandler::Collect_LevelsBonus);
    r.Op("Collect_lettersBonus", &AchievementsHandler::Collect_lettersBonus);
    r.Op("OnPress_Back", &AchievementsHandler::OnPress_Back);
}
