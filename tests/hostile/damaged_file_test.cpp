// Profile files damaged on disk, or not profiles at all. Whatever the file, the game plays a
// whole session and quits cleanly, and the profile it plays with is saved: the next launch
// counts one more session.
#include <fstream>
#include <functional>
#include <random>

#include "hostile_fixture.h"

namespace hostile {
namespace {

// Whether the store finds the file bad, moves it aside and starts a fresh profile. A few
// damages may or may not break what SQLite reads, depending on where they land. A file SQLite
// can read but will not write is moved aside too, its values copied into the new file.
enum class Aside { Yes, No, Either, Copied };

struct Damage {
    std::string name;
    std::function<void(const fs::path& file)> apply;
    Aside aside = Aside::Yes;
};

size_t PageSize(const std::vector<uint8_t>& b) {
    if (b.size() < 18) return 4096;
    size_t p = size_t{b[16]} << 8 | b[17];
    return p == 1 ? 65536 : p;
}

void Truncate(const fs::path& f, size_t at) { fs::resize_file(f, std::min<uintmax_t>(at, fs::file_size(f))); }

// Overwrites [from, to) of the file with what `fill` gives, byte by byte.
template <class Fill>
void Overwrite(const fs::path& f, size_t from, size_t to, Fill fill) {
    auto b = ReadBytes(f);
    for (size_t i = from; i < std::min(to, b.size()); ++i) b[i] = fill(i);
    WriteBytes(f, b);
}

std::vector<Damage> Damages() {
    std::vector<Damage> d;
    for (size_t at : {0, 1, 100, 511, 512, 1024}) {
        d.push_back({"truncated_at_" + std::to_string(at), [at](const fs::path& f) { Truncate(f, at); }});
    }
    d.push_back({"truncated_by_one", [](const fs::path& f) { Truncate(f, fs::file_size(f) - 1); }, Aside::Either});
    d.push_back({"truncated_to_half", [](const fs::path& f) { Truncate(f, fs::file_size(f) / 2); }});
    d.push_back({"truncated_to_its_first_page", [](const fs::path& f) { Truncate(f, PageSize(ReadBytes(f))); }});
    d.push_back({"zeroed", [](const fs::path& f) { Overwrite(f, 0, SIZE_MAX, [](size_t) { return 0; }); }});
    d.push_back({"header_zeroed", [](const fs::path& f) { Overwrite(f, 0, 100, [](size_t) { return 0; }); }});
    d.push_back({"pages_after_the_first_zeroed",
                 [](const fs::path& f) { Overwrite(f, PageSize(ReadBytes(f)), SIZE_MAX, [](size_t) { return 0; }); }});
    // The header names a file format newer than any SQLite reads.
    d.push_back({"header_claims_a_newer_format",
                 [](const fs::path& f) { Overwrite(f, 44, 48, [](size_t i) { return i == 47 ? 9 : 0; }); }});
    // Its write version is one no SQLite writes: readable, but never writable again.
    d.push_back({"header_forbids_writing", [](const fs::path& f) { Overwrite(f, 18, 19, [](size_t) { return 9; }); },
                 Aside::Copied});
    for (unsigned seed : {1u, 2u, 3u}) {
        d.push_back({"random_bytes_" + std::to_string(seed), [seed](const fs::path& f) {
                         std::mt19937 r(seed);
                         Overwrite(f, 0, SIZE_MAX, [&](size_t) { return static_cast<uint8_t>(r()); });
                     }});
        // Random bytes behind a real header: it looks like SQLite until the pages are read.
        d.push_back({"random_pages_" + std::to_string(seed), [seed](const fs::path& f) {
                         std::mt19937 r(seed);
                         Overwrite(f, 100, SIZE_MAX, [&](size_t) { return static_cast<uint8_t>(r()); });
                     }});
        // A few flipped bytes anywhere: most land in the pages, some in the header.
        d.push_back({"bytes_flipped_" + std::to_string(seed),
                     [seed](const fs::path& f) {
                         std::mt19937 r(seed);
                         auto b = ReadBytes(f);
                         for (int n = 0; n < 24; ++n) b[r() % b.size()] ^= static_cast<uint8_t>(1 + r() % 255);
                         WriteBytes(f, b);
                     },
                     Aside::Either});
    }
    d.push_back({"a_text_file", [](const fs::path& f) {
                     std::ofstream(f) << "score=100\nselectedLevel=3\n" << std::string(600, '#');
                 }});
    d.push_back({"a_picture", [](const fs::path& f) {
                     std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
                     png.resize(4096, 0x42);
                     WriteBytes(f, png);
                 }});
    d.push_back({"prefs_table_of_the_wrong_shape", [](const fs::path& f) {
                     RunSql(f,
                            "DROP TABLE prefs; CREATE TABLE prefs(key TEXT, value INTEGER);"
                            "INSERT INTO prefs VALUES('score', 5), ('selectedLevel', 'x');");
                 }});
    d.push_back({"prefs_table_without_its_key", [](const fs::path& f) {
                     RunSql(f,
                            "DROP TABLE prefs; CREATE TABLE prefs(key TEXT, kind TEXT, value);"
                            "INSERT INTO prefs VALUES('score', 'int', 5), ('score', 'text', 'x');");
                 }});
    d.push_back({"prefs_is_a_view", [](const fs::path& f) {
                     RunSql(f, "ALTER TABLE prefs RENAME TO other; CREATE VIEW prefs AS SELECT * FROM other;");
                 }});
    // Not damage: a rubbish journal beside a good file is ignored by SQLite, and the profile stays.
    d.push_back(
        {"garbage_write_ahead_log_beside_it",
         [](const fs::path& f) { std::ofstream(f.string() + "-wal", std::ios::binary) << std::string(5000, '\x7f'); },
         Aside::No});
    return d;
}

// Cases print by name in test output.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedProfile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedProfile, TheGamePlaysAFreshProfileAndSavesIt) {
    const Damage& c = GetParam();
    const fs::path dir = FreshProfileCopy(c.name);
    c.apply(ProfileFile(dir));
    SCOPED_TRACE("profile folder " + dir.string());

    Session s = PlaySession(dir);
    bool kept = false;
    for (const auto& e : fs::directory_iterator(dir))
        kept = kept || e.path().filename().string().starts_with("profile.sqlite.bad-");
    if (c.aside == Aside::Yes || (c.aside == Aside::Either && kept)) {
        EXPECT_TRUE(kept) << "the bad file is kept aside";
        EXPECT_EQ(s.sessionCount, 1) << "a fresh profile";
    } else if (c.aside == Aside::No) {
        EXPECT_FALSE(kept);
        EXPECT_EQ(s.sessionCount, 2) << "the profile is kept";
    } else if (c.aside == Aside::Copied) {
        EXPECT_TRUE(kept) << "the read-only file is kept aside";
        EXPECT_EQ(s.sessionCount, 2) << "its values are carried over";
    }
    // Damage SQLite cannot see may still cost rows the store cannot read (logged and skipped);
    // either way what this session played with must be saved.
    ASSERT_TRUE(s.sessionCount.has_value());
    EXPECT_EQ(SessionCountAtNextLaunch(dir), *s.sessionCount + 1) << "the session's profile was saved";
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(, DamagedProfile, ::testing::ValuesIn(Damages()),
                         [](const auto& info) { return info.param.name; });

// Not a file at all: the store cannot keep a file there, so the run keeps its profile in
// memory and says so; the game still plays.
TEST(NotAProfileFile, AFolderWhereTheFileShouldBe) {
    const fs::path dir = FreshProfileCopy("folder");
    fs::remove(ProfileFile(dir));
    fs::create_directories(ProfileFile(dir) / "inside");
    Session s = PlaySession(dir);
    EXPECT_NE(s.log.find("kept in memory only"), std::string::npos) << s.log;
    EXPECT_TRUE(fs::is_directory(ProfileFile(dir) / "inside")) << "what is there is left alone";
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace hostile
