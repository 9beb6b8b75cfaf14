// Every key of the player's profile, by name. A key is written once, here; code everywhere
// uses these names, so a misspelt key is a compile error instead of a value that reads 0.
// The texts are the stored key names and never change: old profiles must load as they are.
// Keys that carry a gun or character index ("gun3", "Character2", "gun7skin") come from the
// catalogue (profile/game_catalogue.h).
#pragma once

namespace keys {

// ---- start-up and settings
inline constexpr const char* FirstTimeInstallation = "FirstTimeInstallation";
inline constexpr const char* SessionCount = "_SessionCount";
inline constexpr const char* FirstSettings = "FirstSettings";
inline constexpr const char* musicValue = "musicValue";
inline constexpr const char* soundValue = "soundValue";
inline constexpr const char* sensitivityValue = "sensitivityValue";

// ---- coins, level progress and statistics
inline constexpr const char* score = "score";
inline constexpr const char* levelPlayed = "levelPlayed";
inline constexpr const char* selectedLevel = "selectedLevel";
inline constexpr const char* FirstHighScore = "FirstHighScore";
inline constexpr const char* NewHighestScore = "NewHighestScore";
inline constexpr const char* Kills = "Kills";
inline constexpr const char* Levels = "Levels";
inline constexpr const char* Letters = "Letters";
inline constexpr const char* KillsCollected = "KillsCollected";
inline constexpr const char* LevelsCollected = "LevelsCollected";
inline constexpr const char* LettersCollected = "LettersCollected";

// ---- guns, characters and ammunition (the per-gun keys are in the catalogue)
inline constexpr const char* selectedWeapon = "selectedWeapon";
inline constexpr const char* selectedPlayer = "selectedPlayer";
inline constexpr const char* CharactersUnlocked = "CharactersUnlocked";
inline constexpr const char* ExtraAmmoPistol = "ExtraAmmoPistol";
inline constexpr const char* ExtraAmmoRifle = "ExtraAmmoRifle";
inline constexpr const char* ExtraAmmoShotgun = "ExtraAmmoShotgun";
inline constexpr const char* ExtraAmmoSniper = "ExtraAmmoSniper";
inline constexpr const char* ExtraAmmoRPG = "ExtraAmmoRPG";
inline constexpr const char* AmmoPistol = "AmmoPistol";
inline constexpr const char* AmmoRifle = "AmmoRifle";
inline constexpr const char* AmmoShotgun = "AmmoShotgun";
inline constexpr const char* AmmoSniper = "AmmoSniper";
inline constexpr const char* AmmoRPG = "AmmoRPG";
inline constexpr const char* Damage = "Damage";

// ---- rewards, daily reward, lucky wheel, offers
inline constexpr const char* RewardProgress = "RewardProgress";
inline constexpr const char* BackImgProgress = "BackImgProgress";
inline constexpr const char* FirstClickDailyReward = "FirstClickDailyReward";
inline constexpr const char* NextDay = "NextDay";
inline constexpr const char* DailyRewardDay = "DailyRewardDay";
inline constexpr const char* LastTimeClicked = "LastTimeClicked";
inline constexpr const char* SpinExclamChecker = "SpinExclamChecker";
inline constexpr const char* AdBtn = "AdBtn";
inline constexpr const char* SpecialOfferPanel = "SpecialOfferPanel";

// ---- merge battle
inline constexpr const char* MergerFirstTime = "MergerFirstTime";
inline constexpr const char* coins = "coins";
inline constexpr const char* hero_lvl = "hero_lvl";
inline constexpr const char* hero_generated_count = "hero_generated_count";

}  // namespace keys
