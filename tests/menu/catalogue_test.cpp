// The catalogue of guns, heroes and wheel prizes is what the menu shows, and the profile keys
// it names are the ones stored profiles already hold.
#include "menu/showcase_models.h"
#include "menu/spin_wheel_manager.h"
#include "menu_fixture.h"
#include "platform/render/sprite_art.h"
#include "platform/ui/image.h"
#include "profile/game_catalogue.h"
#include "profile/preference_manager.h"
#include "profile/prefs_manager.h"
#include "profile/profile_keys.h"

namespace menu_test {
namespace {

using catalogue::Ammo;

// Today's guns as players have them: a stored "gun4" or "gun7skin" means these guns.
struct StoredGun {
    // Compared with the catalogue as text, so spelling and capitals count.
    const char* name;
    Ammo ammo;
    bool skin;
    int price;
    // Counts from 1, so it is one above the row's index.
    const char* ownedKey;
    // Uses the row's index itself: the gun in row 7 is owned as "gun8" but wears its look as
    // "gun7skin".
    const char* skinKey;  // null: not a skin
};
// Written out by hand instead of derived from the catalogue, so that a changed key or price there
// shows up as a failure. The position in the table is the gun's index: 0 to 4 are the base guns,
// and 5 to 9 are skins that repeat their ammunition in the same order.
const StoredGun kStoredGuns[] = {
    {"PISTOL", Ammo::Pistol, false, 0, "gun1", nullptr},
    {"ASSAULT RIFLE", Ammo::Rifle, false, 15000, "gun2", nullptr},
    {"SHOTGUN", Ammo::Shotgun, false, 25000, "gun3", nullptr},
    {"SNIPER RIFLE", Ammo::Sniper, false, 40000, "gun4", nullptr},
    {"ROCKET LAUNCHER", Ammo::Rocket, false, 60000, "gun5", nullptr},
    {"GOLDEN PISTOL", Ammo::Pistol, true, 8000, "gun6", "gun5skin"},
    {"CAMO RIFLE", Ammo::Rifle, true, 12000, "gun7", "gun6skin"},
    {"DRAGON SHOTGUN", Ammo::Shotgun, true, 15000, "gun8", "gun7skin"},
    {"ARCTIC SNIPER", Ammo::Sniper, true, 18000, "gun9", "gun8skin"},
    {"INFERNO LAUNCHER", Ammo::Rocket, true, 20000, "gun10", "gun9skin"},
};

TEST(Catalogue, EveryKeyIsTheStoredKeyNameOfOldProfiles) {
    // Runs over the table and not over the catalogue's own count, so a new gun needs a row above
    // to be checked here.
    for (size_t g = 0; g < std::size(kStoredGuns); ++g) {
        const StoredGun& want = kStoredGuns[g];
        const int i = static_cast<int>(g);
        EXPECT_EQ(catalogue::GunOwnedKey(i), want.ownedKey);
        // Base guns have no look key to compare.
        if (want.skinKey) {
            EXPECT_EQ(catalogue::GunSkinKey(i), want.skinKey);
        }
        const catalogue::Gun& gun = catalogue::GunAt(i);
        EXPECT_STREQ(gun.name, want.name);
        EXPECT_EQ(gun.ammo, want.ammo) << want.name;
        EXPECT_EQ(gun.skin, want.skin) << want.name;
        EXPECT_EQ(gun.price, want.price) << want.name;
    }
    EXPECT_EQ(catalogue::GunSkinKey("7"), "gun7skin") << "the variant showcase names its gun as text";
    // Heroes follow the guns' rule for owned keys: hero 0 is "Character1" and hero 7 is
    // "Character8".
    for (int c = 0; c < 8; ++c) EXPECT_EQ(catalogue::CharacterOwnedKey(c), "Character" + std::to_string(c + 1));

    // The ammunition rows, in the order of the kinds.
    const char* const spare[] = {"ExtraAmmoPistol", "ExtraAmmoRifle", "ExtraAmmoShotgun", "ExtraAmmoSniper",
                                 "ExtraAmmoRPG"};
    const char* const mirror[] = {"AmmoPistol", "AmmoRifle", "AmmoShotgun", "AmmoSniper", "AmmoRPG"};
    const int packs[] = {20, 30, 10, 5, 2};
    // An ASSERT because the loop below indexes five rows and would read past the end of a shorter
    // list.
    ASSERT_EQ(catalogue::AmmoKinds().size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        // Compares the text and not the pointers, which may differ for equal strings.
        EXPECT_STREQ(catalogue::AmmoKinds()[k].spareKey, spare[k]);
        EXPECT_STREQ(catalogue::AmmoKinds()[k].mirrorKey, mirror[k]);
        EXPECT_EQ(catalogue::AmmoKinds()[k].packSize, packs[k]);
    }

    // The named keys, spelt as stored.
    const std::pair<const char*, const char*> named[] = {
        {keys::FirstTimeInstallation, "FirstTimeInstallation"},
        {keys::SessionCount, "_SessionCount"},
        {keys::FirstSettings, "FirstSettings"},
        {keys::musicValue, "musicValue"},
        {keys::soundValue, "soundValue"},
        {keys::sensitivityValue, "sensitivityValue"},
        {keys::score, "score"},
        {keys::levelPlayed, "levelPlayed"},
        {keys::selectedLevel, "selectedLevel"},
        {keys::FirstHighScore, "FirstHighScore"},
        {keys::NewHighestScore, "NewHighestScore"},
        {keys::Kills, "Kills"},
        {keys::Levels, "Levels"},
        {keys::Letters, "Letters"},
        {keys::KillsCollected, "KillsCollected"},
        {keys::LevelsCollected, "LevelsCollected"},
        {keys::LettersCollected, "LettersCollected"},
        {keys::selectedWeapon, "selectedWeapon"},
        {keys::selectedPlayer, "selectedPlayer"},
        {keys::CharactersUnlocked, "CharactersUnlocked"},
        {keys::Damage, "Damage"},
        {keys::RewardProgress, "RewardProgress"},
        {keys::BackImgProgress, "BackImgProgress"},
        {keys::FirstClickDailyReward, "FirstClickDailyReward"},
        {keys::NextDay, "NextDay"},
        {keys::DailyRewardDay, "DailyRewardDay"},
        {keys::LastTimeClicked, "LastTimeClicked"},
        {keys::SpinExclamChecker, "SpinExclamChecker"},
        {keys::AdBtn, "AdBtn"},
        {keys::SpecialOfferPanel, "SpecialOfferPanel"},
        {keys::MergerFirstTime, "MergerFirstTime"},
        {keys::coins, "coins"},
        {keys::hero_lvl, "hero_lvl"},
        {keys::hero_generated_count, "hero_generated_count"},
        {PrefsManager::ExtraAmmoRPG, "ExtraAmmoRPG"},
        {PreferenceManager::_sessionCount, "_SessionCount"},
    };
    // A constant may have another name than the key it holds, as SessionCount does with
    // "_SessionCount". Only the string matters: changing it would leave the values in existing
    // profiles unread.
    for (const auto& [key, stored] : named) EXPECT_STREQ(key, stored);
}

// What a player reads in the menu is the catalogue's.
TEST_F(MenuTest, TheShopGunScreenHeroesAndWheelShowTheCatalogue) {
    EnterMenu();
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        const catalogue::Gun& gun = catalogue::GunAt(g);
        const std::string row = "MenuCanvas/ShopPanel/GunRow" + std::to_string(g);
        EXPECT_EQ(TextOf(row + "/Name"), gun.name);
        EXPECT_EQ(TextOf(row + "/BuyBtn"), "$ " + std::to_string(gun.price));
        EXPECT_EQ(TextOf(row + "/AmmoBtn"), "AMMO $ " + std::to_string(gun.bulletPrice));
        EXPECT_EQ(TextOf("MenuCanvas/GunSelection/GunList/GunThumb" + std::to_string(g) + "/Name"), gun.name);
    }
    // One row past the last gun must not exist, which catches a shop built with a fixed number of
    // rows.
    EXPECT_FALSE(Find("MenuCanvas/ShopPanel/GunRow" + std::to_string(catalogue::GunCount())));
    for (int c = 0; c < catalogue::CharacterCount(); ++c) {
        const catalogue::Character& hero = catalogue::CharacterAt(c);
        const std::string entry = "MenuCanvas/CharacterSelection/CharacterGrid/Content/CharacterBtn" +
                                  std::to_string(c);
        EXPECT_EQ(TextOf(entry + "/Unlocked/Name"), hero.name);
        EXPECT_EQ(TextOf(entry + "/Locked/Price"), "$ " + std::to_string(hero.price));
        // The shop lists only the first few heroes, while the hero screen above lists them all.
        if (c < catalogue::kShopCharacterRows) {
            EXPECT_EQ(TextOf("MenuCanvas/ShopPanel/CharacterRow" + std::to_string(c) + "/Price"),
                      "$ " + std::to_string(hero.price));
        }
    }

    // The wheel's artwork reads its prize table: 50, a gun, 400, a hero, 100, a hero, 200, a gun.
    const char* const labels[] = {"50", "GUN", "400", "HERO", "100", "HERO", "200", "GUN"};
    // Stops here on a different count, since the loop below pairs labels and sectors by index.
    ASSERT_EQ(catalogue::WheelSectors().size(), std::size(labels));
    for (size_t i = 0; i < std::size(labels); ++i)
        EXPECT_EQ(TextOf("MenuCanvas/SpinWheelPanel/Window/Wheel/Sector" + std::to_string(i) + "/Prize"), labels[i]);
    // The wheel keeps its own count of prizes, which has to agree with the sectors drawn on it.
    EXPECT_EQ(menu()->SpinWheelManager->numberOfGifts, static_cast<int>(std::size(labels)));
}

TEST_F(MenuTest, EveryGunAndHeroHasItsOwnPicture) {
    EnterMenu();  // the scenes register the game's pictures
    using engine::render::SpriteArt;
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        const auto pic = SpriteArt::Draw(catalogue::GunPicture(g));
        ASSERT_TRUE(pic) << g;
        EXPECT_EQ(pic->width, 2 * pic->height) << "guns are wide pictures";
        // Each picture is compared with the one before it, so the first has no partner.
        if (g > 0) {
            EXPECT_NE(pic->rgba, SpriteArt::Draw(catalogue::GunPicture(g - 1))->rgba) << g;
        }
    }
    EXPECT_FALSE(SpriteArt::Draw(catalogue::GunPicture(catalogue::GunCount())));
    for (int c = 1; c < catalogue::CharacterCount(); ++c)
        EXPECT_NE(SpriteArt::Draw(catalogue::CharacterPicture(c))->rgba,
                  SpriteArt::Draw(catalogue::CharacterPicture(c - 1))->rgba);
    EXPECT_TRUE(SpriteArt::Draw("icon_gun_unlocked"));
    EXPECT_TRUE(SpriteArt::Draw("icon_hero_unlocked"));
}

// Of a picture's pixels, the share that shows `c` in light or in shade.
float ShareOf(const engine::render::Picture& p, engine::Color c) {
    const glm::vec3 want(c.r, c.g, c.b);
    int hits = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = p.at(x, y);
            const glm::vec3 got = glm::vec3(px[0], px[1], px[2]) / 255.0f;
            // The brightness that brings the wanted colour closest to the pixel. For a wanted
            // (0.8, 0.4, 0.2) and a pixel (0.64, 0.32, 0.16), k = 0.672 / 0.84 = 0.8. The lower
            // bound on the divisor avoids dividing by zero for black, which then gets k = 0 and
            // matches no pixel.
            const float k = glm::dot(got, want) / std::max(glm::dot(want, want), 1e-6f);
            // Counts a fully opaque pixel whose brightness is within a quarter of the wanted one
            // and whose remaining difference in hue is small. In the example above nothing remains
            // after scaling, so the pixel counts.
            hits += px[3] == 255 && k > 0.75f && k < 1.25f && glm::length(got - k * want) < 0.06f;
        }
    // The share is of the whole picture, transparent background included, so even a large part of
    // the body gives a modest number.
    return static_cast<float>(hits) / static_cast<float>(p.width * p.height);
}

TEST_F(MenuTest, AHerosPortraitShowsItsModel) {
    EnterMenu();
    for (int c = 0; c < catalogue::CharacterCount(); ++c) {
        engine::GameObject* model = showcase::BuildCharacterModel(c);
        // The search for parts then starts below this look, so the parts of another look cannot be
        // picked up instead.
        if (engine::GameObject* first = model->Find("Skin1")) model = first;  // the look the menu shows
        const auto portrait = engine::render::SpriteArt::Draw(catalogue::CharacterPicture(c));
        ASSERT_TRUE(portrait) << c;
        struct Part {
            const char* name;
            float share;  // at least this much of the portrait wears its colour
        };
        // The smallest share differs by part: a torso must fill 12 percent of the portrait, a
        // mohawk only half a percent.
        for (const Part part : {Part{"Torso", 0.12f}, Part{"Head", 0.06f}, Part{"Hair", 0.01f}, Part{"Cap", 0.01f},
                                Part{"Helmet", 0.01f}, Part{"Mohawk", 0.005f}}) {
            engine::GameObject* o = model->Find(part.name);
            if (!o) continue;  // not every hero has every part
            const engine::Color colour = o->GetComponent<engine::MeshRenderer>()->material.color;
            EXPECT_GE(ShareOf(*portrait, colour), part.share) << catalogue::CharacterAt(c).name << "'s " << part.name;
        }
    }
    // The menu shows the portraits as painted, untinted, wherever a hero is not locked.
    for (engine::Image* image : world.FindObjectsOfType<engine::Image>(true)) {
        // rfind with position 0 is a test for the prefix. It comes first, so the parent is looked
        // up only for portraits. Those under "Locked" are left out because they may be tinted.
        if (image->sprite.rfind("character_", 0) != 0 || image->gameObject()->parent()->name == "Locked") continue;
        // White is the neutral tint: multiplying by it leaves the painted colours as they are.
        EXPECT_EQ(image->color, engine::Color(1, 1, 1, 1)) << image->gameObject()->parent()->name;
    }
}

}  // namespace
}  // namespace menu_test
