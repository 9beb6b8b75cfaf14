// Profile store costs: per-frame reads and writes beside a plain hash map doing the same work,
// and the end-of-frame flush to a real file. Flush benchmarks report the median and p99 of
// single flushes (median_us, p99_us), since one slow checkpoint should not hide in a mean.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace {
namespace fs = std::filesystem;
using engine::Durability;
using engine::PrefsStore;

// Keys the main menu and sound service touch every frame.
constexpr std::string_view kFrameKeys[] = {
    "score",           "gun1",         "Character1", "ExtraAmmoPistol", "ExtraAmmoRifle", "ExtraAmmoShotgun",
    "ExtraAmmoSniper", "ExtraAmmoRPG", "AmmoPistol", "AmmoRifle",       "musicValue",     "soundValue",
};
// Signed, so the int index n in the loops below compares with it without a sign conversion.
constexpr int kFrameKeyCount = static_cast<int>(std::size(kFrameKeys));

// A profile of about the size the game builds up.
template <class Set>
void FillProfile(Set set) {
    for (int n = 1; n <= 10; ++n) set("gun" + std::to_string(n), n);
    for (int n = 1; n <= 8; ++n) set("Character" + std::to_string(n), n);
    for (int n = 5; n <= 9; ++n) set("gun" + std::to_string(n) + "skin", 1);
    // Overwrites gun1 and Character1 from the loops above with 10. The profile therefore ends with
    // 45 distinct keys, not 47, and holds every frame key, so reads find a stored value.
    for (auto k : kFrameKeys) set(std::string(k), 10);
    for (const char* k : {"FirstTimeInstallation", "_SessionCount", "levelPlayed", "selectedLevel", "Kills", "Levels",
                          "Letters", "selectedWeapon", "selectedPlayer", "RewardProgress", "DailyRewardDay", "coins"})
        set(k, 3);
}

// Flushes the fill before handing the store over, so the timed loops do not begin with the whole
// profile still pending.
std::unique_ptr<PrefsStore> MemoryProfile() {
    auto store = PrefsStore::InMemory();
    FillProfile([&](const std::string& k, int v) { store->SetInt(k, v); });
    store->Flush(Durability::Normal);
    return store;
}

// Goes through the same FillProfile as the store, so both sides of the comparison hold the same
// keys and values.
std::unordered_map<std::string, int> PlainProfile() {
    std::unordered_map<std::string, int> map;
    FillProfile([&](const std::string& k, int v) { map[k] = v; });
    return map;
}

void BM_StoreRead(benchmark::State& state) {
    auto store = MemoryProfile();
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(kFrameKeys[n]));
        // Wraps the index by comparison, so no division adds to the timed work: after 11 comes 0.
        n = n + 1 == kFrameKeyCount ? 0 : n + 1;
    }
}
BENCHMARK(BM_StoreRead);

// The baseline gets its keys as ready std::strings, its best case.
void BM_PlainMapRead(benchmark::State& state) {
    auto map = PlainProfile();
    std::vector<std::string> keys(std::begin(kFrameKeys), std::end(kFrameKeys));
    int n = 0;
    for (auto _ : state) {
        // find leaves the map unchanged on a miss, where operator[] would insert the key.
        auto it = map.find(keys[n]);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
        n = n + 1 == kFrameKeyCount ? 0 : n + 1;
    }
}
BENCHMARK(BM_PlainMapRead);

void BM_StoreWrite(benchmark::State& state) {
    auto store = MemoryProfile();
    int n = 0, value = 0;
    for (auto _ : state) {
        // The value rises on every write, so from the second pass on a key gets a number 12 above
        // its last one, never a repeat.
        store->SetInt(kFrameKeys[n], ++value);
        n = n + 1 == kFrameKeyCount ? 0 : n + 1;
    }
    benchmark::DoNotOptimize(store->GetInt("score"));
}
BENCHMARK(BM_StoreWrite);

void BM_PlainMapWrite(benchmark::State& state) {
    auto map = PlainProfile();
    std::vector<std::string> keys(std::begin(kFrameKeys), std::end(kFrameKeys));
    int n = 0, value = 0;
    for (auto _ : state) {
        // Every frame key is already in the map from the fill, so this assigns in place and never
        // inserts or rehashes.
        map[keys[n]] = ++value;
        n = n + 1 == kFrameKeyCount ? 0 : n + 1;
    }
    benchmark::DoNotOptimize(map["score"]);
}
BENCHMARK(BM_PlainMapWrite);

void BM_Flush5Keys(benchmark::State& state, Durability durability) {
    // The process id keeps runs in parallel processes apart. Within one process the directory is
    // shared by successive runs, so it is cleared both before and after use.
    const fs::path dir = fs::temp_directory_path() / ("bench_prefs_" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::vector<double> micros;
    {
        // The inner scope destroys the store before its directory is removed.
        auto store = PrefsStore::OpenFile(dir / "profile.db");
        FillProfile([&](const std::string& k, int v) { store->SetInt(k, v); });
        // Writes the fill out untimed, so the first sample covers five changed keys, not the whole
        // profile.
        store->Flush(Durability::Full);
        int value = 0;
        for (auto _ : state) {
            ++value;
            for (int n = 0; n < 5; ++n) store->SetInt(kFrameKeys[n], value);
            // The clock starts after the five writes, so a sample holds the flush alone; the
            // benchmark's own time per iteration includes the writes too.
            auto start = std::chrono::steady_clock::now();
            store->Flush(durability);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        if (store->dirty()) state.SkipWithError("flush failed");
    }
    fs::remove_all(dir);
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    // Integer division keeps the index below the size: 1000 samples give 990, 50 give 49.
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK_CAPTURE(BM_Flush5Keys, Normal, Durability::Normal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Flush5Keys, Full, Durability::Full)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
