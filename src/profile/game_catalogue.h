// The game's facts in one place: the guns, what each ammunition kind is in the hand and in a
// bought pack, the characters, the lucky wheel's sectors and the in-level power-ups. The menu,
// the level, the panels and the scene builders all read these tables, and every count and
// per-index profile key comes from here, so a new gun is one row below.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/renderers.h"
#include "platform/core/transform.h"

namespace catalogue {

using engine::Color;
using engine::Vec3;

// ---------------------------------------------------------------- ammunition kinds

// One per ammunition: every gun fires one of these, skins fire their base gun's.
enum class Ammo { Pistol, Rifle, Shotgun, Sniper, Rocket };

struct AmmoKind {
    // In the level: the inventory item the weapon manager equips and the rounds it takes.
    const char* item;
    const char* ammoName;  // ammunition name and id in the shooter's store
    int32_t ammoId;
    int32_t fixedStartRounds;   // above 0: every level starts with this many, not the reserve
    int32_t fixedRewardRounds;  // above 0: a rewarded top-up adds this many instead of doubling
    // In the profile: the bought bullets and the level-start reserve the menu keeps equal to them.
    const char* spareKey;
    const char* mirrorKey;
    // A bullet pack bought in the menu.
    int32_t packSize;
    const char* packMessage;
    // The gun in the player's hand.
    int32_t damage;
    float fireRate;  // shots a second
    int32_t clip;
    int32_t pellets;
    float spread;  // degrees
    float range;
    float reloadTime;
    int32_t shotSound;
    bool rockets;  // fires rockets instead of bullets
    Vec3 handSize;
    Color handColor;
};

// ---------------------------------------------------------------- guns

// The thumbnail's palette; the silhouette is the ammunition kind's.
struct GunPaint {
    Color body, accent, wood;
};

struct Gun {
    const char* name;
    Ammo ammo;
    bool skin;            // a skinned look of its kind's gun: selecting it raises the skin flags
    int32_t price;        // coins; the first gun is owned from the start
    int32_t bulletPrice;  // coins for one pack of its ammunition
    float damageRating;   // bar fills 0..1
    float rangeRating;
    Color model;      // the showcase model
    Color skinColor;  // the skin's material once unlocked (skins only)
    GunPaint picture;
};

std::span<const Gun> Guns();
int GunCount();
bool IsGun(int index);
// The row of an index; the first gun's for an index outside the catalogue.
const Gun& GunAt(int index);
const AmmoKind& KindOf(Ammo ammo);
std::span<const AmmoKind> AmmoKinds();
// The ammunition row of a gun; null outside the catalogue.
const AmmoKind* AmmoOf(int gun);
bool IsSkin(int gun);
// The first gun of a kind that is not a skin: the one whose picture stands for the kind.
int BaseGunOf(const AmmoKind& kind);
// The picture a scene shows for a gun ("gun_3").
std::string GunPicture(int gun);

// ---------------------------------------------------------------- characters

// What a character wears on its head.
enum class Hair { Short, Long, Cap, Helmet, Mohawk, Bald };

// A character's looks; its model and its portrait are both made from these
// (menu/character_figure.h).
struct Character {
    const char* name;
    int32_t price;  // coins; the first character is owned from the start
    Color body, head;
    Color accent;   // belt and boots; the alternate skin's colour for a character with two looks
    bool twoLooks;  // changes into its alternate look once it is in a level
    Color hair;     // or the cap or helmet
    Hair hairStyle;
};

std::span<const Character> Characters();
int CharacterCount();
bool IsCharacter(int index);
const Character& CharacterAt(int index);
std::string CharacterPicture(int character);
// The shop lists the first few characters only.
inline constexpr int kShopCharacterRows = 5;

// ---------------------------------------------------------------- per-index profile keys

// 1 when the gun is owned: "gun" + (index + 1).
std::string GunOwnedKey(int gun);
// 1 when the skin is unlocked: "gun" + index + "skin" (the 0-based index, unlike ownership).
std::string GunSkinKey(int gun);
// The same key from a scene's gun text, as the variant showcase names its gun.
std::string GunSkinKey(std::string_view gunNumber);
// 1 when the character is owned: "Character" + (index + 1).
std::string CharacterOwnedKey(int character);

// Ownership as stored; the first gun and character are rewritten to owned at every menu start.
bool GunOwned(int gun);
bool CharacterOwned(int character);

// ---------------------------------------------------------------- lucky wheel

struct WheelSector {
    enum Kind { Coins, Gun, Character } kind;
    int32_t value;       // coins, or the gun / character index
    const char* suffix;  // coin message ending; the first sector's lacks the word COINS
};

std::span<const WheelSector> WheelSectors();
// What the sector's artwork says: the coins, "GUN" or "HERO".
std::string WheelLabel(const WheelSector& sector);
// The sector's picture: a coin, the gun's or the character's.
std::string WheelPicture(const WheelSector& sector);

// ---------------------------------------------------------------- power-ups

struct PowerUp {
    enum Kind { Speed, Damage, Health } kind;
    const char* button;  // the level screen's button
    const char* picture;
    const char* caption;
    const char* placement;     // rewarded-video placement
    const char* offerCaption;  // the special offer's line for it
    const char* effectName;    // the flash at the player's feet when it starts
    Color effect;
};

std::span<const PowerUp> PowerUps();
const PowerUp& PowerUpOf(PowerUp::Kind kind);
inline constexpr int32_t kBoostSeconds = 60;

}  // namespace catalogue
