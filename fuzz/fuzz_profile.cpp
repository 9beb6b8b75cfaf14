// The profile loader on any file: the input is written as the profile's SQLite file, opened,
// read, written and flushed. Whatever the file holds, opening must give a working store, and
// what was written must read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "profile: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Quiet unless asked: FUZZ_LOG=1 shows the game's log while rerunning one input.
    if (!std::getenv("FUZZ_LOG")) engine::SetLogSink([](std::string_view) {});
    // One folder per process, so parallel fuzzing jobs do not share a file.
    // In memory when the machine has it: every input is written, synced and read back.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    g_dir = base / ("fuzz-profile-" + std::to_string(getpid()));
    fs::remove_all(g_dir);
    fs::create_directories(g_dir);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_dir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A clean folder each time: no -wal, -shm or kept-aside file from the last input.
    for (const auto& e : fs::directory_iterator(g_dir)) fs::remove(e.path());
    const fs::path file = g_dir / "profile.sqlite";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = engine::PrefsStore::OpenFile(file);
        Check(store != nullptr, "OpenFile gave no store");
        // Keys the game reads at launch, as each kind.
        for (const char* key : {"score", "selectedLevel", "musicValue", "NextDay", "gun1"}) {
            (void)store->GetInt(key);
            (void)store->GetFloat(key);
            (void)store->GetString(key);
        }
        store->SetInt("_SessionCount", store->GetInt("_SessionCount") + 1);
        store->SetFloat("musicValue", 0.5f);
        store->SetString("NextDay", "2030-01-01 00:00:00");
        store->Flush(engine::Durability::Normal);
        store->SetInt("score", 7);
        store->Flush(engine::Durability::Full);
        Check(store->GetInt("score") == 7 && store->GetFloat("musicValue") == 0.5f &&
                  store->GetString("NextDay") == "2030-01-01 00:00:00",
              "written values do not read back");
    }
    // What the flush wrote opens again as a profile with those values.
    {
        auto again = engine::PrefsStore::OpenFile(file);
        Check(again->GetInt("score") == 7 && again->GetString("NextDay") == "2030-01-01 00:00:00",
              "the flushed profile does not open with its values");
    }
    return 0;
}
