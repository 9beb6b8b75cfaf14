// Profile keys the game names in one place. Each constant's text is the key itself; every
// other key has its name in profile/profile_keys.h.
#pragma once

#include "profile/profile_keys.h"

// Each member is an alias of a constant in keys, so both names reach the same stored value. The
// key text has to exist there first; an alias of a missing one does not compile.
struct PrefsManager {
    // A key of its own, separate from the per-character ownership keys that CharacterOwnedKey
    // builds.
    static constexpr const char* CharactersUnlocked = keys::CharactersUnlocked;
    static constexpr const char* RewardProgress = keys::RewardProgress;
    static constexpr const char* BackImgProgress = keys::BackImgProgress;
    static constexpr const char* SpinExclamChecker = keys::SpinExclamChecker;
    static constexpr const char* SpecialOfferPanel = keys::SpecialOfferPanel;
    static constexpr const char* FirstClickDailyReward = keys::FirstClickDailyReward;
    static constexpr const char* NextDay = keys::NextDay;
    static constexpr const char* DailyRewardDay = keys::DailyRewardDay;
    static constexpr const char* Kills = keys::Kills;
    static constexpr const char* Levels = keys::Levels;
    static constexpr const char* Letters = keys::Letters;
    // Stored apart from Kills, Levels and Letters, so writing one set leaves the other unchanged.
    static constexpr const char* KillsCollected = keys::KillsCollected;
    static constexpr const char* LevelsCollected = keys::LevelsCollected;
    static constexpr const char* LettersCollected = keys::LettersCollected;
    // The ExtraAmmo keys are the catalogue's spareKey values, the bought bullets.
    static constexpr const char* ExtraAmmoRifle = keys::ExtraAmmoRifle;
    static constexpr const char* ExtraAmmoPistol = keys::ExtraAmmoPistol;
    static constexpr const char* ExtraAmmoShotgun = keys::ExtraAmmoShotgun;
    static constexpr const char* ExtraAmmoSniper = keys::ExtraAmmoSniper;
    static constexpr const char* ExtraAmmoRPG = keys::ExtraAmmoRPG;
    // These are the matching mirrorKey values, the level-start reserve; code that pairs the two
    // should take both from one AmmoKind row.
    static constexpr const char* AmmoRifle = keys::AmmoRifle;
    static constexpr const char* AmmoPistol = keys::AmmoPistol;
    static constexpr const char* AmmoShotgun = keys::AmmoShotgun;
    static constexpr const char* AmmoSniper = keys::AmmoSniper;
    static constexpr const char* AmmoRPG = keys::AmmoRPG;
};
