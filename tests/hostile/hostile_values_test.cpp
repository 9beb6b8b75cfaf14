// A good profile file holding values the game never writes: the wrong kind for the key, or out
// of range. The game plays a whole session on each and quits cleanly.
#include <climits>
#include <cmath>
#include <functional>
#include <set>

#include "hostile_fixture.h"

namespace hostile {
namespace {

using Row = std::tuple<std::string, std::string, Stored>;

// Every key the game reads (grep the game for PlayerPrefs::Get), by the kind it reads.
std::vector<std::string> IntKeys() {
    // These names are fixed, and the loops below add the numbered and per-weapon ones. The split
    // into integer, float and text lists does not reach the sweeps: AllKeys merges the three, and
    // a sweep then writes one kind under the lot, so a text lands on integer keys too.
    std::vector<std::string> keys = {
        "score",
        "coins",
        "levelPlayed",
        "selectedLevel",
        "selectedWeapon",
        "selectedPlayer",
        "FirstTimeInstallation",
        "FirstSettings",
        "FirstHighScore",
        "NewHighestScore",
        "_SessionCount",
        "SpinExclamChecker",
        "FirstClickDailyReward",
        "DailyRewardDay",
        "CharactersUnlocked",
        "RewardProgress",
        "SpecialOfferPanel",
        "AdBtn",
        "Damage",
        "MergerFirstTime",
        "hero_lvl",
        "hero_generated_count",
        "Kills",
        "Levels",
        "Letters",
        "KillsCollected",
        "LevelsCollected",
        "LettersCollected",
    };
    // Two keys come from each weapon word, for example "AmmoPistol" and "ExtraAmmoPistol", so the
    // five words add ten keys.
    for (const char* gun : {"Pistol", "Rifle", "Shotgun", "Sniper", "RPG"}) {
        keys.push_back(std::string("Ammo") + gun);
        keys.push_back(std::string("ExtraAmmo") + gun);
    }
    // Skins count from 0, so this adds eleven keys, "gun0skin" to "gun10skin". The guns and
    // characters below start at 1, and there is no "gun0" or "Character0".
    for (int n = 0; n <= 10; ++n) keys.push_back("gun" + std::to_string(n) + "skin");
    for (int n = 1; n <= 10; ++n) keys.push_back("gun" + std::to_string(n));
    for (int n = 1; n <= 8; ++n) keys.push_back("Character" + std::to_string(n));
    return keys;
}
const std::vector<std::string> kFloatKeys = {"musicValue", "soundValue", "sensitivityValue", "BackImgProgress"};
const std::vector<std::string> kTextKeys = {"NextDay", "LastTimeClicked"};

// Every key above and every key a first launch writes, so a key added to the game later is
// still covered by the sweeps.
std::vector<std::string> AllKeys(const fs::path& file) {
    // A set drops duplicates, so a key that is both listed by name and present in the file gets
    // one row per sweep, and the result comes out in the same sorted order for the same keys.
    std::set<std::string> all;
    for (const auto& k : IntKeys()) all.insert(k);
    for (const auto& k : kFloatKeys) all.insert(k);
    for (const auto& k : kTextKeys) all.insert(k);
    // This reads the file as it stands at the call, so it has to run before the hostile rows are
    // written if it is to add just what the first launch left.
    for (const auto& k : KeysIn(file)) all.insert(k);
    return {all.begin(), all.end()};
}

// The name serves three purposes: it is the test's parameter name, the tag of the profile folder
// and the text printed for the case. It must therefore be unique and hold only letters, digits and
// underscores, as GoogleTest requires. The rows are a function because the full key list is known
// only once the case has its own profile copy, long after the table of cases is built.
struct Hostile {
    std::string name;
    // The rows to write; `keys` is every key (AllKeys) for the sweeps.
    std::function<std::vector<Row>(const std::vector<std::string>& keys)> rows;
};

// One value under every key at once.
Hostile Sweep(std::string name, std::string kind, Stored value) {
    // The kind and value are captured by copy, because the function is called after Sweep has
    // returned and its parameters are gone.
    return {std::move(name), [kind, value](const std::vector<std::string>& keys) {
                std::vector<Row> rows;
                for (const auto& k : keys) rows.emplace_back(k, kind, value);
                return rows;
            }};
}

Hostile One(std::string name, std::string key, std::string kind, Stored value) {
    // The key list is ignored and one row comes back, so the rest of the profile keeps its
    // first-launch values. The copies captured here outlive the call, as in Sweep.
    return {std::move(name), [=](const std::vector<std::string>&) { return std::vector<Row>{{key, kind, value}}; }};
}

std::vector<Hostile> Cases() {
    const double inf = HUGE_VAL;
    // The explicit int64_t and std::string pick the alternative of Stored without relying on
    // conversions. The type also matters for the shift: int64_t{1} << 40 is computed in 64 bits
    // and gives 1099511627776, well past INT32_MAX at 2147483647. Among the texts,
    // 18446744073709551615 is the largest unsigned 64-bit number, and the last case is a string of
    // 200000 nines.
    std::vector<Hostile> c = {
        // Every key at once, for each kind of wrong value.
        Sweep("every_key_minus_one", "int", int64_t{-1}),
        Sweep("every_key_int_max", "int", int64_t{INT32_MAX}),
        Sweep("every_key_int_min", "int", int64_t{INT32_MIN}),
        Sweep("every_key_a_billion", "int", int64_t{1000000000}),
        Sweep("every_key_ninety_nine", "int", int64_t{99}),
        Sweep("every_key_a_float", "float", 2.5),
        Sweep("every_key_an_infinite_float", "float", inf),
        Sweep("every_key_a_huge_negative_float", "float", -3.0e38),
        Sweep("every_key_text", "text", std::string("garbage \xff\"'; DROP TABLE prefs; --")),
        Sweep("every_key_empty_text", "text", std::string()),
        // Rows the store cannot take as they are (it skips them): a real under "int", a number
        // too wide for 32 bits, an unknown kind, a missing value.
        Sweep("every_key_a_real_marked_int", "int", 2.5),
        Sweep("every_key_too_wide_for_32_bits", "int", int64_t{1} << 40),
        Sweep("every_key_of_an_unknown_kind", "bool", int64_t{1}),
        Sweep("every_key_null", "int", Stored{}),
        // Single keys whose values steer the menu and the level.
        One("negative_levelPlayed", "levelPlayed", "int", int64_t{-5}),
        One("huge_levelPlayed", "levelPlayed", "int", int64_t{INT32_MAX}),
        One("negative_selectedLevel", "selectedLevel", "int", int64_t{-5}),
        One("selectedLevel_a_billion", "selectedLevel", "int", int64_t{1000000000}),
        One("huge_selectedWeapon", "selectedWeapon", "int", int64_t{INT32_MAX}),
        One("negative_selectedWeapon", "selectedWeapon", "int", int64_t{-3}),
        One("selectedPlayer_99", "selectedPlayer", "int", int64_t{99}),
        One("negative_selectedPlayer", "selectedPlayer", "int", int64_t{-1}),
        One("negative_score", "score", "int", int64_t{-100}),
        One("score_at_int_max", "score", "int", int64_t{INT32_MAX}),
        One("score_at_int_min", "score", "int", int64_t{INT32_MIN}),
        One("score_as_float", "score", "float", 1e9),
        One("FirstTimeInstallation_7", "FirstTimeInstallation", "int", int64_t{7}),
        One("negative_FirstTimeInstallation", "FirstTimeInstallation", "int", int64_t{-1}),
        One("DailyRewardDay_99", "DailyRewardDay", "int", int64_t{99}),
        One("negative_DailyRewardDay", "DailyRewardDay", "int", int64_t{-1}),
        One("SpinExclamChecker_minus_5", "SpinExclamChecker", "int", int64_t{-5}),
        One("CharactersUnlocked_99", "CharactersUnlocked", "int", int64_t{99}),
        One("huge_CharactersUnlocked", "CharactersUnlocked", "int", int64_t{INT32_MAX}),
        One("RewardProgress_99", "RewardProgress", "int", int64_t{99}),
        One("negative_ammo", "ExtraAmmoPistol", "int", int64_t{-100}),
        One("ammo_at_int_max", "ExtraAmmoRifle", "int", int64_t{INT32_MAX}),
        One("Kills_at_int_max", "Kills", "int", int64_t{INT32_MAX}),
        One("hero_lvl_at_int_max", "hero_lvl", "int", int64_t{INT32_MAX}),
        One("hero_generated_count_at_int_max", "hero_generated_count", "int", int64_t{INT32_MAX}),
        One("negative_musicValue", "musicValue", "float", -1.0),
        One("musicValue_as_text", "musicValue", "text", std::string("loud")),
        One("infinite_soundValue", "soundValue", "float", inf),
        One("zero_sensitivityValue", "sensitivityValue", "float", 0.0),
        One("huge_sensitivityValue", "sensitivityValue", "float", 3.0e38),
        One("negative_BackImgProgress", "BackImgProgress", "float", -5.0),
        One("empty_NextDay", "NextDay", "text", std::string()),
        One("garbage_NextDay", "NextDay", "text", std::string("tomorrow, maybe")),
        One("impossible_NextDay", "NextDay", "text", std::string("2026-02-30 25:61:61")),
        One("far_future_NextDay", "NextDay", "text", std::string("9999-12-31 23:59:59")),
        One("far_past_NextDay", "NextDay", "text", std::string("0001-01-01 00:00:00")),
        One("NextDay_as_int", "NextDay", "int", int64_t{5}),
        One("empty_LastTimeClicked", "LastTimeClicked", "text", std::string()),
        One("garbage_LastTimeClicked", "LastTimeClicked", "text", std::string("yesterday")),
        One("negative_LastTimeClicked", "LastTimeClicked", "text", std::string("-5")),
        One("LastTimeClicked_past_64_bits", "LastTimeClicked", "text", std::string("99999999999999999999999")),
        One("LastTimeClicked_at_64_bit_max", "LastTimeClicked", "text", std::string("18446744073709551615")),
        One("huge_LastTimeClicked_text", "LastTimeClicked", "text", std::string(200000, '9')),
    };
    return c;
}

// Cases print by name in test output.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

class HostileValues : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileValues, TheGamePlaysASessionAndQuitsCleanly) {
    const Hostile& c = GetParam();
    const fs::path dir = FreshProfileCopy(c.name);
    const fs::path file = ProfileFile(dir);
    // The argument is evaluated first, so AllKeys sees the untouched copy and PutRows changes the
    // file only afterwards. The game must not be running yet, since it is to find these rows at
    // its start.
    PutRows(file, c.rows(AllKeys(file)));
    SCOPED_TRACE("profile folder " + dir.string());

    // The returned Session is dropped on purpose: PlaySession reports its own failures, and what
    // score or level a hostile value leads to is not checked here.
    PlaySession(dir);
    bool kept = false;
    // A file name beginning with this prefix is taken as the sign that the profile was set aside
    // as damaged. The flag stays true once one is found, whatever order the folder is listed in.
    for (const auto& e : fs::directory_iterator(dir))
        kept = kept || e.path().filename().string().starts_with("profile.sqlite.bad-");
    EXPECT_FALSE(kept) << "odd values are not a damaged file";
    // HasFailure also covers what PlaySession reported, so a failed case leaves its folder on disk
    // at the path given by the trace above, and only a passing case removes it.
    if (!HasFailure()) fs::remove_all(dir);
}

// Cases() is evaluated while the tests are being registered, before any of them runs, so it must
// not depend on a profile. The lambda turns the case name into the last part of the test name,
// which allows a single case to be picked with a filter.
INSTANTIATE_TEST_SUITE_P(, HostileValues, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hostile
