// Profile keys the game names in one place. Each constant's text is the key itself; the
// other keys stand as literals where they are used.
#pragma once

struct PrefsManager {
    static constexpr const char* CharactersUnlocked = "CharactersUnlocked";
    static constexpr const char* RewardProgress = "RewardProgress";
    static constexpr const char* BackImgProgress = "BackImgProgress";
    static constexpr const char* SpinExclamChecker = "SpinExclamChecker";
    static constexpr const char* SpecialOfferPanel = "SpecialOfferPanel";
    static constexpr const char* FirstClickDailyReward = "FirstClickDailyReward";
    static constexpr const char* NextDay = "NextDay";
    static constexpr const char* DailyRewardDay = "DailyRewardDay";
    static constexpr const char* Kills = "Kills";
    static constexpr const char* Levels = "Levels";
    static constexpr const char* Letters = "Letters";
    static constexpr const char* KillsCollected = "KillsCollected";
    static constexpr const char* LevelsCollected = "LevelsCollected";
    static constexpr const char* LettersCollected = "LettersCollected";
    static constexpr const char* ExtraAmmoRifle = "ExtraAmmoRifle";
    static constexpr const char* ExtraAmmoPistol = "ExtraAmmoPistol";
    static constexpr const char* ExtraAmmoShotgun = "ExtraAmmoShotgun";
    static constexpr const char* ExtraAmmoSniper = "ExtraAmmoSniper";
    static constexpr const char* ExtraAmmoRPG = "ExtraAmmoRPG";
    static constexpr const char* AmmoRifle = "AmmoRifle";
    static constexpr const char* AmmoPistol = "AmmoPistol";
    static constexpr const char* AmmoShotgun = "AmmoShotgun";
    static constexpr const char* AmmoSniper = "AmmoSniper";
    static constexpr const char* AmmoRPG = "AmmoRPG";
};
