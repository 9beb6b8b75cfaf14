/*
 * Holds the catalogue as constant tables and answers lookups over them by index, by enum or by row
 * address. A gun leads through its ammo field to its row in kAmmoKinds, and BaseGunOf goes the
 * other way by comparing addresses, so lookups hand out references into the tables and not copies.
 * Row order is part of the data: gun and character indices end up in profile keys, picture names
 * and wheel sectors. Inserting or moving a row would make an old profile's ownership point at a
 * different item, so new rows belong at the end.
 */
#include "profile/game_catalogue.h"

#include <array>
#include <iterator>

#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

namespace catalogue {
namespace {

constexpr Color Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// Indexed by Ammo. Each row: item, ammunition name and id, fixed start and reward rounds,
// spare and mirror keys, pack size and message; then the gun in hand: damage, fire rate,
// clip, pellets, spread, range, reload time, shot sound, rockets, hand size and colour.
// clang-format off
constexpr std::array<AmmoKind, 5> kAmmoKinds = {{
    {"Pistol", "Handgun Ammo", 14, 0, 0, keys::ExtraAmmoPistol, keys::AmmoPistol, 20, "YOU BUY 20 BULLETS OF ",
     25, 4.0f, 12, 1, 0.0f, 100.0f, 1.0f, 0, false, {0.08f, 0.14f, 0.3f}, Rgb(0.12f, 0.12f, 0.14f)},
    {"Rifle", "RAmmo", 1, 0, 0, keys::ExtraAmmoRifle, keys::AmmoRifle, 30, "YOU BUY 30 BULLETS OF ",
     20, 9.0f, 30, 1, 1.5f, 100.0f, 1.4f, 1, false, {0.08f, 0.16f, 0.8f}, Rgb(0.55f, 0.57f, 0.6f)},
    {"ShotGun", "Shotgun Ammo", 2, 20, 40, keys::ExtraAmmoShotgun, keys::AmmoShotgun, 10, "YOU BUY 10 BULLETS OF ",
     15, 1.4f, 8, 6, 6.0f, 40.0f, 1.6f, 2, false, {0.1f, 0.14f, 0.9f}, Rgb(0.55f, 0.36f, 0.18f)},
    {"Sniper", "Sniper Ammo", 19, 0, 0, keys::ExtraAmmoSniper, keys::AmmoSniper, 5, "YOU BUY 5 BULLETS OF ",
     90, 0.9f, 5, 1, 0.0f, 150.0f, 1.8f, 3, false, {0.07f, 0.12f, 1.2f}, Rgb(0.12f, 0.12f, 0.14f)},
    {"RPG", "RPG Ammo", 18, 0, 0, keys::ExtraAmmoRPG, keys::AmmoRPG, 2, "YOU BUY 2 BULLETS OF ",
     120, 0.7f, 1, 1, 0.0f, 120.0f, 2.0f, 4, true, {0.16f, 0.16f, 1.1f}, Rgb(70 / 255.0f, 95 / 255.0f, 60 / 255.0f)},
}};
// clang-format on

// Thumbnail palettes: plain steel for the five kinds, one look per skin.
constexpr GunPaint kPlain{Rgb(.24f, .25f, .28f), Rgb(.4f, .41f, .45f), Rgb(.55f, .34f, .17f)};
constexpr GunPaint kGold{Rgb(.95f, .75f, .22f), Rgb(.75f, .52f, .1f), Rgb(.55f, .32f, .12f)};
constexpr GunPaint kCamouflage{Rgb(.32f, .45f, .22f), Rgb(.5f, .42f, .22f), Rgb(.25f, .32f, .15f)};
constexpr GunPaint kCrimson{Rgb(.75f, .12f, .16f), Rgb(.25f, .25f, .28f), Rgb(.45f, .08f, .1f)};
constexpr GunPaint kIce{Rgb(.55f, .82f, .96f), Rgb(.9f, .95f, 1), Rgb(.3f, .55f, .75f)};
constexpr GunPaint kNeon{Rgb(.55f, .25f, .82f), Rgb(.2f, .95f, .85f), Rgb(.3f, .12f, .5f)};

// A level pays about 1000 a kill and 500 a head shot with 5 to 15 monsters, so the rifle
// comes after two or three levels and the rocket launcher after a good dozen.
// Each row: name, ammunition, skin, price, pack price, damage and range ratings, model
// colour, skin colour, thumbnail palette.
// clang-format off
constexpr Gun kGuns[] = {
    {"PISTOL", Ammo::Pistol, false, 0, 500, 0.25f, 0.35f, Rgb(0.3f, 0.3f, 0.32f), {}, kPlain},
    {"ASSAULT RIFLE", Ammo::Rifle, false, 15000, 1000, 0.45f, 0.6f, Rgb(0.25f, 0.22f, 0.18f), {}, kPlain},
    {"SHOTGUN", Ammo::Shotgun, false, 25000, 1000, 0.7f, 0.3f, Rgb(0.45f, 0.3f, 0.18f), {}, kPlain},
    {"SNIPER RIFLE", Ammo::Sniper, false, 40000, 1500, 0.85f, 1.0f, Rgb(0.2f, 0.25f, 0.2f), {}, kPlain},
    {"ROCKET LAUNCHER", Ammo::Rocket, false, 60000, 2000, 1.0f, 0.75f, Rgb(0.3f, 0.35f, 0.25f), {}, kPlain},
    {"GOLDEN PISTOL", Ammo::Pistol, true, 8000, 500, 0.3f, 0.4f, Rgb(0.3f, 0.3f, 0.32f), Rgb(0.95f, 0.78f, 0.2f),
     kGold},
    {"CAMO RIFLE", Ammo::Rifle, true, 12000, 1000, 0.5f, 0.65f, Rgb(0.25f, 0.22f, 0.18f), Rgb(0.35f, 0.5f, 0.2f),
     kCamouflage},
    {"DRAGON SHOTGUN", Ammo::Shotgun, true, 15000, 1000, 0.75f, 0.35f, Rgb(0.45f, 0.3f, 0.18f),
     Rgb(0.8f, 0.1f, 0.1f), kCrimson},
    {"ARCTIC SNIPER", Ammo::Sniper, true, 18000, 1500, 0.9f, 1.0f, Rgb(0.2f, 0.25f, 0.2f), Rgb(0.85f, 0.92f, 1.0f),
     kIce},
    {"INFERNO LAUNCHER", Ammo::Rocket, true, 20000, 2000, 1.0f, 0.8f, Rgb(0.3f, 0.35f, 0.25f),
     Rgb(1.0f, 0.45f, 0.05f), kNeon},
};
// clang-format on

constexpr Character kCharacters[] = {
    {"RUSTY", 0, Rgb(0.55f, 0.35f, 0.2f), Rgb(0.95f, 0.8f, 0.65f), Rgb(0.25f, 0.2f, 0.15f), false, Rgb(.3f, .2f, .12f),
     Hair::Short},
    {"NOVA", 10000, Rgb(0.2f, 0.45f, 0.9f), Rgb(0.9f, 0.75f, 0.6f), Rgb(0.1f, 0.15f, 0.35f), false, Rgb(.12f, .1f, .1f),
     Hair::Cap},
    {"TANK", 15000, Rgb(0.3f, 0.5f, 0.25f), Rgb(0.75f, 0.55f, 0.4f), Rgb(0.2f, 0.25f, 0.1f), false, Rgb(.9f, .75f, .3f),
     Hair::Long},
    {"VIPER", 20000, Rgb(0.1f, 0.7f, 0.45f), Rgb(0.85f, 0.7f, 0.55f), Rgb(0.05f, 0.25f, 0.15f), false,
     Rgb(.35f, .42f, .28f), Hair::Helmet},
    {"BLAZE", 25000, Rgb(0.9f, 0.35f, 0.1f), Rgb(0.95f, 0.8f, 0.65f), Rgb(0.4f, 0.1f, 0.05f), false,
     Rgb(.8f, .15f, .2f), Hair::Mohawk},
    {"GHOST", 30000, Rgb(0.85f, 0.85f, 0.9f), Rgb(0.7f, 0.7f, 0.75f), Rgb(0.4f, 0.4f, 0.45f), false, Rgb(.2f, .2f, .2f),
     Hair::Bald},
    {"TITAN", 40000, Rgb(0.6f, 0.15f, 0.6f), Rgb(0.6f, 0.45f, 0.35f), Rgb(0.9f, 0.75f, 0.1f), false,
     Rgb(.45f, .25f, .1f), Hair::Long},
    {"SHADOW", 50000, Rgb(0.15f, 0.15f, 0.18f), Rgb(0.5f, 0.4f, 0.35f), Rgb(0.8f, 0.1f, 0.15f), true,
     Rgb(.6f, .6f, .62f), Hair::Helmet},
};

// For Gun and Character sectors the value is a 0-based table index: Gun 3 is the SNIPER RIFLE,
// Character 2 is TANK. Reordering those tables changes the prizes. Only coin sectors carry a
// suffix; the others hold null, so check the kind before using it.
constexpr WheelSector kWheel[] = {
    {WheelSector::Coins, 50, " KEEP PLAYING THE GAME"},        {WheelSector::Gun, 3, nullptr},
    {WheelSector::Coins, 400, " COINS KEEP PLAYING THE GAME"}, {WheelSector::Character, 2, nullptr},
    {WheelSector::Coins, 100, " COINS KEEP PLAYING THE GAME"}, {WheelSector::Character, 1, nullptr},
    {WheelSector::Coins, 200, " COINS KEEP PLAYING THE GAME"}, {WheelSector::Gun, 1, nullptr},
};

// clang-format off
constexpr PowerUp kPowerUps[] = {
    {PowerUp::Speed, "SpeedBtn", "speed", "SPEED", "Speed_GP_RV", "SPEED x3", "SpeedEffect", {0.2f, 0.6f, 1.0f, 1.0f}},
    {PowerUp::Damage, "DamageBtn", "damage", "DAMAGE", "Damage_GP_RV", "DAMAGE 100", "DamageEffect",
     {0.95f, 0.3f, 0.2f, 1.0f}},
    {PowerUp::Health, "HealthBtn", "health", "HEALTH", "Health_GP_RV", "+200 HEALTH", "HealthEffect",
     {0.25f, 0.8f, 0.35f, 1.0f}},
};
// clang-format on

}  // namespace

// ---------------------------------------------------------------- guns

std::span<const Gun> Guns() { return kGuns; }
// Taken from the table's size, so a new row is counted without further edits. The cast to int
// keeps comparisons with possibly negative indices signed.
int GunCount() { return static_cast<int>(std::size(kGuns)); }
bool IsGun(int index) { return index >= 0 && index < GunCount(); }
// Row 0 stands in for a bad index, so the result is a valid row: with ten guns, both -1 and 10
// give PISTOL. Callers that must tell a bad index apart have to ask IsGun first.
const Gun& GunAt(int index) { return kGuns[static_cast<size_t>(IsGun(index) ? index : 0)]; }
std::span<const AmmoKind> AmmoKinds() { return kAmmoKinds; }
// The enum value is the array index, with no range check, so Ammo and kAmmoKinds must keep the
// same order and length. A new enumerator without its row would read past the array.
const AmmoKind& KindOf(Ammo ammo) { return kAmmoKinds[static_cast<size_t>(ammo)]; }
// Checks the index itself because GunAt would quietly answer with the pistol. A skin shares its
// base gun's row: gun 7, DRAGON SHOTGUN, gives the same pointer as gun 2.
const AmmoKind* AmmoOf(int gun) { return IsGun(gun) ? &KindOf(GunAt(gun).ammo) : nullptr; }
bool IsSkin(int gun) { return IsGun(gun) && GunAt(gun).skin; }
// Compares row addresses, not contents, so `kind` must be a reference obtained from KindOf, AmmoOf
// or AmmoKinds; a copied AmmoKind matches nothing and yields 0. For the sniper row the search
// stops at gun 3, before it gets to the skin at 8.
int BaseGunOf(const AmmoKind& kind) {
    for (int g = 0; g < GunCount(); ++g)
        if (&KindOf(GunAt(g).ammo) == &kind && !GunAt(g).skin) return g;
    return 0;
}
// Uses the 0-based index and does no range check, so gun 12 would give "gun_12" though no such row
// exists.
std::string GunPicture(int gun) { return "gun_" + std::to_string(gun); }

// ---------------------------------------------------------------- characters

std::span<const Character> Characters() { return kCharacters; }
int CharacterCount() { return static_cast<int>(std::size(kCharacters)); }
bool IsCharacter(int index) { return index >= 0 && index < CharacterCount(); }
// The same fallback as GunAt: with eight characters, index 8 gives RUSTY.
const Character& CharacterAt(int index) { return kCharacters[static_cast<size_t>(IsCharacter(index) ? index : 0)]; }
// Counts from 0, unlike the ownership key: character 2 has the picture "character_2" but the key
// "Character3".
std::string CharacterPicture(int character) { return "character_" + std::to_string(character); }

// ---------------------------------------------------------------- keys

std::string GunOwnedKey(int gun) { return "gun" + std::to_string(int64_t{gun} + 1); }
// The std::string argument selects the string_view overload, so this does not call itself. Gun 5
// gives "gun5skin", while its ownership key is "gun6".
std::string GunSkinKey(int gun) { return GunSkinKey(std::to_string(gun)); }
// The text goes into the key unchecked, so it must be the plain index: "05" would name a different
// key from "5".
std::string GunSkinKey(std::string_view gunNumber) { return "gun" + std::string(gunNumber) + "skin"; }
// Widened to 64 bits before adding 1, so even the largest int does not overflow.
std::string CharacterOwnedKey(int character) { return "Character" + std::to_string(int64_t{character} + 1); }

// The range check comes first, so a bad index never reads a profile key. Only a stored value of
// exactly 1 counts as owned.
bool GunOwned(int gun) { return IsGun(gun) && engine::PlayerPrefs::GetInt(GunOwnedKey(gun)) == 1; }
bool CharacterOwned(int character) {
    return IsCharacter(character) && engine::PlayerPrefs::GetInt(CharacterOwnedKey(character)) == 1;
}

// ---------------------------------------------------------------- wheel and power-ups

std::span<const WheelSector> WheelSectors() { return kWheel; }

std::string WheelLabel(const WheelSector& sector) {
    switch (sector.kind) {
        case WheelSector::Gun: return "GUN";
        case WheelSector::Character: return "HERO";
        default: return std::to_string(sector.value);
    }
}

// Picture names are built from the sector's index, so they follow the same numbering as the gun
// and character tables.
std::string WheelPicture(const WheelSector& sector) {
    switch (sector.kind) {
        case WheelSector::Gun: return GunPicture(sector.value);
        case WheelSector::Character: return CharacterPicture(sector.value);
        default: return "coin";
    }
}

std::span<const PowerUp> PowerUps() { return kPowerUps; }
// Searches by kind, so the order of kPowerUps is free, unlike that of kAmmoKinds.
const PowerUp& PowerUpOf(PowerUp::Kind kind) {
    for (const PowerUp& p : kPowerUps)
        if (p.kind == kind) return p;
    // Reached only by a kind that has no row; it keeps the returned reference valid by giving the
    // first row, Speed.
    return kPowerUps[0];
}

}  // namespace catalogue
