/*
 * Checks that the static PlayerPrefs calls act on whichever store SetStore last named, and that
 * with none set they read zero and drop writes. That pointer is shared by the tests, so each one
 * sets it first and puts it back to null while its local stores are still alive; otherwise it
 * would dangle into the next test.
 */
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"

namespace engine {
namespace {

TEST(PlayerPrefs, WithoutAStoreReadsAreZeroAndWritesAreDropped) {
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("score", 5);
    PlayerPrefs::SetFloat("musicValue", 1.0f);
    PlayerPrefs::SetString("NextDay", "later");
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("musicValue"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("NextDay"), "");

    // Nothing written while detached shows up in a store set later.
    auto store = PrefsStore::InMemory();
    PlayerPrefs::SetStore(store.get());
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 0);
    EXPECT_FALSE(store->dirty());
    PlayerPrefs::SetStore(nullptr);
}

TEST(PlayerPrefs, ReadsAndWritesGoToTheCurrentStore) {
    auto a = PrefsStore::InMemory();
    auto b = PrefsStore::InMemory();
    PlayerPrefs::SetStore(a.get());
    PlayerPrefs::SetInt("Kills", PlayerPrefs::GetInt("Kills") + 1);
    PlayerPrefs::SetFloat("soundValue", 0.5f);
    PlayerPrefs::SetString("LastTimeClicked", "638400000000000000");
    std::string held = PlayerPrefs::GetString("LastTimeClicked");
    PlayerPrefs::SetString("LastTimeClicked", "1");
    EXPECT_EQ(held, "638400000000000000");  // a copy, not a view into the store

    EXPECT_EQ(a->GetInt("Kills"), 1);
    EXPECT_EQ(a->GetFloat("soundValue"), 0.5f);
    PlayerPrefs::SetStore(b.get());
    // b never saw the write made through a, so the same key reads zero as soon as the pointer
    // moves.
    EXPECT_EQ(PlayerPrefs::GetInt("Kills"), 0);
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace engine
