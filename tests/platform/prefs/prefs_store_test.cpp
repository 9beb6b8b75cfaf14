/*
 * Exercises PrefsStore in memory and against real SQLite files: kinds of value, dirty tracking,
 * survival of a killed process, recovery from bad files and failed writes. The file tests share a
 * fixture that gives each one its own folder. Helpers build, damage or query the profile behind
 * the store's back, as raw bytes or over a separate SQLite connection, and a store opened on the
 * same path shows what was kept. Where log lines are counted, the capture starts after the setup,
 * so the counts cover just the steps under test.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "platform/core/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file, so existence has
// to be checked separately where it matters.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The length comes from the view, so NUL bytes are written like the
// others.
void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Raw SQL against a profile file, as a second process would see it.
void Sql(const fs::path& file, const char* sql) {
    // A failed ASSERT here returns from this helper alone; the caller runs on unless it checks
    // HasFatalFailure.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    // sqlite3_free accepts null, so the success path needs no branch.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Gives the first column of the first row, or -1 when opening, preparing or stepping fails, so
// that a broken query cannot pass for a count of zero.
int64_t SqlCount(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    int64_t n = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    // The statement must go before the connection: sqlite3_close refuses to close while one is
    // still open. Finalizing null does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// "k" + n, written so that GCC 12 raises no false -Wrestrict alarm in release builds.
std::string Numbered(std::string_view prefix, int n) {
    std::string out(prefix);
    out += std::to_string(n);
    return out;
}

// A profile big enough to span several pages, closed cleanly (no -wal left).
void MakeRealProfile(const fs::path& file) {
    auto store = PrefsStore::OpenFile(file);
    // 400 values of 60 bytes are 24,000 bytes before keys and overhead, well over the three
    // 4096-byte pages that the damaged page case asks for.
    for (int n = 0; n < 400; ++n) store->SetString(Numbered("key", n), std::string(60, 'a' + n % 26));
    store->Flush(Durability::Full);
}

// Owns a scratch folder for one test. The profile itself is not created, so a test decides what
// the store finds at the path. SetUp wipes the folder first, which lets a test call TearDown and
// SetUp again to start over.
class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("prefs_test_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "profile.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Lists the databases the store has set aside, sorted by path because directory iteration has
    // no defined order.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            // SQLite's side files can be moved along with their database; counting them would make
            // one bad profile look like two.
            bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with("profile.db.bad-") && !side) out.push_back(e.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir;
    fs::path file;
};

TEST(PrefsStore, MissingKeysReadAsZeroOfEachKind) {
    auto store = PrefsStore::InMemory();
    EXPECT_EQ(store->GetInt("score"), 0);
    EXPECT_EQ(store->GetFloat("musicValue"), 0.0f);
    EXPECT_EQ(store->GetString("NextDay"), "");
    EXPECT_FALSE(store->dirty());
}

TEST(PrefsStore, KeyHoldsOneKindAndAWriteOfAnotherKindReplacesIt) {
    auto store = PrefsStore::InMemory();
    store->SetInt("k", 7);
    EXPECT_EQ(store->GetInt("k"), 7);
    // Reading as another kind does not convert: the stored 7 comes back as 0.0 and as an empty
    // string.
    EXPECT_EQ(store->GetFloat("k"), 0.0f);
    EXPECT_EQ(store->GetString("k"), "");

    store->SetString("k", "hello");
    EXPECT_EQ(store->GetInt("k"), 0);
    EXPECT_EQ(store->GetString("k"), "hello");

    store->SetFloat("k", 0.5f);
    EXPECT_EQ(store->GetString("k"), "");
    EXPECT_EQ(store->GetFloat("k"), 0.5f);

    // Back to int: the old int value must not come back with the kind.
    store->SetInt("k", 0);
    EXPECT_EQ(store->GetInt("k"), 0);
    EXPECT_EQ(store->GetFloat("k"), 0.0f);
}

TEST(PrefsStore, RewritingTheSameValueIsNoChange) {
    auto store = PrefsStore::InMemory();
    store->SetInt("AmmoPistol", 20);
    store->SetFloat("soundValue", 1.0f);
    store->SetString("NextDay", "x");
    EXPECT_TRUE(store->dirty());
    store->Flush(Durability::Normal);
    EXPECT_FALSE(store->dirty());

    store->SetInt("AmmoPistol", 20);
    store->SetFloat("soundValue", 1.0f);
    store->SetString("NextDay", "x");
    EXPECT_FALSE(store->dirty());

    store->SetFloat("AmmoPistol", 20.0f);  // same number, other kind: a change
    EXPECT_TRUE(store->dirty());
}

TEST_F(PrefsFileTest, ValuesAndKindsSurviveReopen) {
    file = dir / "new" / "folder" / "profile.db";  // folders are made on open
    // Spliced unescaped into a statement, this text would end the quoted literal and drop the
    // table. It is used as key and as value, so both paths are covered.
    const std::string sqlish = "it's \"quoted\"'); DROP TABLE prefs; --";
    // The explicit length keeps the NUL; built from the literal alone, the string would stop at
    // "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = PrefsStore::OpenFile(file);
        store->SetInt("min", std::numeric_limits<int32_t>::min());
        store->SetInt("max", std::numeric_limits<int32_t>::max());
        store->SetFloat("pi", 3.14159274f);
        // The extremes can be compared exactly later: SQLite holds reals as doubles, and a float
        // widened to double and narrowed again is unchanged.
        store->SetFloat("tiny", FLT_TRUE_MIN);
        store->SetFloat("big", -FLT_MAX);
        store->SetFloat("inf", std::numeric_limits<float>::infinity());
        store->SetString("empty", "");
        store->SetString("unicode", "Ünïcødé ✓");
        store->SetString(sqlish, sqlish);
        store->SetString(withNul, withNul);
        store->SetInt("changesKind", 5);
        store->Flush(Durability::Normal);
        // The key is already on disk as an int, so this flush has to replace that row, kind
        // included, and not add a second one.
        store->SetString("changesKind", "now text");
        store->Flush(Durability::Full);
        EXPECT_FALSE(store->dirty());
    }
    LogCapture log;
    auto store = PrefsStore::OpenFile(file);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetFloat("pi"), 3.14159274f);
    EXPECT_EQ(store->GetFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(store->GetFloat("big"), -FLT_MAX);
    EXPECT_EQ(store->GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_EQ(store->GetString("unicode"), "Ünïcødé ✓");
    EXPECT_EQ(store->GetString(sqlish), sqlish);
    EXPECT_EQ(store->GetString(withNul), withNul);
    EXPECT_EQ(store->GetInt("changesKind"), 0);
    EXPECT_EQ(store->GetString("changesKind"), "now text");
    // Eleven distinct keys were set; changesKind counts once although it was flushed twice.
    EXPECT_EQ(SqlCount(file, "SELECT count(*) FROM prefs"), 11);
    EXPECT_FALSE(store->dirty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsFileTest, ClosingTheStoreSavesWhatIsStillDirty) {
    // The temporary store is destroyed at the end of the statement without a Flush call, so the
    // destructor has to save before the next line opens the file.
    PrefsStore::OpenFile(file)->SetInt("Kills", 3);
    EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("Kills"), 3);
}

TEST_F(PrefsFileTest, KeyFlushedWithNormalSurvivesSigkill) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test runner. SIGKILL ends it without running
    // destructors, so the store gets no chance to save on close, and _exit is there in case raise
    // comes back.
    if (child == 0) {
        auto store = PrefsStore::OpenFile(file);
        store->SetInt("Kills", 41);
        store->Flush(Durability::Normal);
        store->SetInt("Kills", 42);
        store->SetString("NextDay", "tomorrow");
        store->Flush(Durability::Normal);
        store->SetInt("Kills", 43);  // never flushed: lost with the process
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that failed early and exited normally would prove nothing, so the kill itself is
    // checked before the file is.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_TRUE(fs::exists(fs::path(file.string() + "-wal")));  // it died before any checkpoint

    LogCapture log;
    auto store = PrefsStore::OpenFile(file);
    // 41 would mean the second flush was lost, and 43 that an unflushed value had reached the
    // disk.
    EXPECT_EQ(store->GetInt("Kills"), 42);
    EXPECT_EQ(store->GetString("NextDay"), "tomorrow");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsFileTest, BadFileIsMovedAsideAndPlayGoesOnWithAFreshProfile) {
    // One way to spoil a profile: make leaves a bad file at the given path, and the loop below
    // expects the same recovery from each.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"empty", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"garbage",
         [](const fs::path& f) {
             std::string junk;
             // A fixed formula, so a failure repeats with the same bytes: 0, 138, 25 and so on
             // through the values 0 to 250.
             for (int n = 0; n < 10000; ++n) junk += static_cast<char>(n * 7919 % 251);
             WriteBytes(f, junk);
             // A log left beside the bad file has to move away with it, or it would sit next to
             // the fresh profile under the name SQLite looks for.
             WriteBytes(f.string() + "-wal", "stale wal");
         }},
        {"one byte", [](const fs::path& f) { WriteBytes(f, "S"); }},
        {"short text", [](const fs::path& f) { WriteBytes(f, "hello"); }},
        {"truncated",
         [](const fs::path& f) {
             MakeRealProfile(f);
             // Half of a whole number of 4096-byte pages is a multiple of 2048, so the extra 100
             // bytes make the cut fall inside a page.
             fs::resize_file(f, fs::file_size(f) / 2 + 100);
         }},
        {"damaged page",
         [](const fs::path& f) {
             MakeRealProfile(f);
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Overwrites the start of the third page, bytes 8192 to 8255. The first page with the
             // file header stays intact, so the file still looks like a database and the damage
             // shows only when its content is checked or read.
             for (size_t n = 2 * 4096; n < 2 * 4096 + 64; ++n) bytes[n] = '\x5a';
             WriteBytes(f, bytes);
         }},
        {"wrong table shape", [](const fs::path& f) { Sql(f, "CREATE TABLE prefs(name TEXT, v INTEGER)"); }},
        {"prefs is a view", [](const fs::path& f) { Sql(f, "CREATE VIEW prefs AS SELECT 1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture ran SetUp once for the whole test; a new folder for each case keeps moved
        // files from the last one out of the counts.
        TearDown();
        SetUp();
        c.make(file);
        // An ASSERT that fails inside make leaves only the lambda or helper, so the test has to
        // stop here itself.
        if (HasFatalFailure()) return;
        // Read before the store opens, since opening moves this file away and puts a new one in
        // its place.
        const std::string original = ReadBytes(file);

        LogCapture log;
        {
            auto store = PrefsStore::OpenFile(file);
            // In the truncated and damaged cases key1 had a value, so an empty result shows that
            // nothing is salvaged from the old file.
            EXPECT_EQ(store->GetString("key1"), "");
            store->SetInt("fresh", 1);
            store->Flush(Durability::Normal);
        }
        ASSERT_EQ(log.lines().size(), 1u);
        auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_NE(log.lines()[0].find(moved[0].string()), std::string::npos) << log.lines()[0];
        // Compared inside EXPECT_TRUE, so a mismatch does not print the binary content.
        EXPECT_TRUE(ReadBytes(moved[0]) == original);  // kept byte for byte
        // A -wal file may exist here, as long as it is not the one that belonged to the bad
        // profile.
        EXPECT_FALSE(fs::exists(file.string() + "-wal") && ReadBytes(file.string() + "-wal") == "stale wal");
        if (std::string(c.name) == "garbage") {
            EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "stale wal");
        }

        // The new file at the original path is a working profile.
        log.Clear();
        EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("fresh"), 1);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(PrefsFileTest, SecondBadFileInTheSameSecondGetsACounter) {
    LogCapture log;
    WriteBytes(file, "junk one");
    PrefsStore::OpenFile(file);
    fs::remove(file);
    WriteBytes(file, "junk two");
    PrefsStore::OpenFile(file);
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents{ReadBytes(moved[0]), ReadBytes(moved[1])};
    // Sorting the contents leaves open which of the two names holds which file; what counts is
    // that the second move did not overwrite the first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"junk one", "junk two"}));
}

TEST_F(PrefsFileTest, RowsThatDoNotFitTheirKindAreSkippedOneByOne) {
    // Creates the table and one valid row, so the raw INSERT has the real schema to write into.
    PrefsStore::OpenFile(file)->SetInt("good", 5);
    Sql(file,
        "INSERT INTO prefs VALUES"
        "('bool', 'bool', 1), ('huge', 'int', 4294967296), ('intText', 'int', 'x'),"
        "('floatText', 'float', 'y'), ('floatHuge', 'float', 1e300), ('textNum', 'text', 3),"
        "('nullInt', 'int', NULL), ('wholeFloat', 'float', 2)");
    LogCapture log;
    auto store = PrefsStore::OpenFile(file);
    EXPECT_EQ(store->GetInt("good"), 5);
    // The SQL literal 2 is a whole number, yet it fits a float row and must load.
    EXPECT_EQ(store->GetFloat("wholeFloat"), 2.0f);
    for (const char* key : {"bool", "huge", "intText", "floatText", "floatHuge", "textNum", "nullInt"}) {
        EXPECT_EQ(store->GetInt(key), 0) << key;
        EXPECT_EQ(store->GetFloat(key), 0.0f) << key;
        EXPECT_EQ(store->GetString(key), "") << key;
        // Zero reads alone are not proof: 4294967296 is 2 to the 32nd and would also give 0 if cut
        // to 32 bits. The log line naming the key shows that the row was refused.
        EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << key;
    }
    // One line for each of the seven bad rows and none for good or wholeFloat.
    EXPECT_EQ(log.lines().size(), 7u);
    // Bad rows do not condemn the file: it stays in place with the rows that did load.
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PrefsFileTest, FlushWritesOnlyTheChangedKeys) {
    auto store = PrefsStore::OpenFile(file);
    for (int n = 0; n < 50; ++n) store->SetInt(Numbered("k", n), n);
    store->Flush(Durability::Normal);

    // Another connection records every row the store writes from now on.
    Sql(file,
        "CREATE TABLE written(key TEXT);"
        "CREATE TRIGGER w1 AFTER INSERT ON prefs BEGIN INSERT INTO written VALUES(new.key); END;"
        "CREATE TRIGGER w2 AFTER UPDATE ON prefs BEGIN INSERT INTO written VALUES(new.key); END;");

    store->Flush(Durability::Normal);  // nothing changed: nothing written
    store->SetInt("k3", 3);            // same value: no change
    store->SetInt("k7", 70);
    store->SetFloat("k9", 9.0f);
    store->SetString("new", "n");
    store->SetInt("k7", 71);  // twice in a frame: still one row
    store->Flush(Durability::Normal);
    // Triggers are stored in the database, so they fire for the store's own connection too. k7, k9
    // and new make three rows; k3 kept its value and adds none. The next query rules out three
    // rows of other keys.
    EXPECT_EQ(SqlCount(file, "SELECT count(*) FROM written"), 3);
    EXPECT_EQ(SqlCount(file, "SELECT count(*) FROM written WHERE key IN ('k7', 'k9', 'new')"), 3);
    EXPECT_EQ(SqlCount(file, "SELECT value FROM prefs WHERE key = 'k7'"), 71);
}

TEST_F(PrefsFileTest, RemovedFileIsRewrittenWholeOnTheNextFlush) {
    auto store = PrefsStore::OpenFile(file);
    store->SetInt("score", 100);
    store->Flush(Durability::Normal);
    // The store still has the file open. On POSIX systems a deleted file goes on accepting writes,
    // so a flush could seem to work and leave nothing at the path.
    fs::remove_all(dir);

    LogCapture log;
    store->SetInt("Kills", 2);
    store->Flush(Durability::Normal);
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(log.lines().size(), 1u);
    store.reset();

    auto reopened = PrefsStore::OpenFile(file);
    // score was already clean when the folder vanished, so writing just the dirty keys would have
    // lost it.
    EXPECT_EQ(reopened->GetInt("score"), 100);
    EXPECT_EQ(reopened->GetInt("Kills"), 2);
}

// The file size limit makes every write that grows a file fail, like a full disk.
class FileSizeLimit {
public:
    // Lowers the limit for the whole process until the object is destroyed, so keep its scope down
    // to the calls that should fail.
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ kills the process; with the signal ignored, the write returns an
        // error that SQLite can report.
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit l = previous_;
        // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler, so no write can hit the low limit while the
        // signal is deadly again.
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

TEST_F(PrefsFileTest, FailedFlushKeepsTheChangesAndLaterSucceeds) {
    auto store = PrefsStore::OpenFile(file);
    store->SetInt("score", 1);
    store->Flush(Durability::Normal);

    LogCapture log;
    // 262,144 bytes cannot fit in files that hold a single small row, so saving this value has to
    // grow one of them.
    store->SetString("big", std::string(256 * 1024, 'x'));
    store->SetInt("score", 2);
    {
        // The larger of the two sizes is the limit. file_size throws for a missing file, so this
        // relies on the -wal being there while the store is open after a Normal flush.
        FileSizeLimit full(std::max(fs::file_size(file), fs::file_size(file.string() + "-wal")));
        store->Flush(Durability::Normal);
        EXPECT_TRUE(store->dirty());
        store->Flush(Durability::Full);
        EXPECT_TRUE(store->dirty());
    }
    EXPECT_EQ(log.lines().size(), 1u);  // one line for the whole run of failures
    // score was changed together with big, but the separate connection still sees the old 1: a
    // flush lands as a whole or not at all.
    EXPECT_EQ(SqlCount(file, "SELECT value FROM prefs WHERE key = 'score'"), 1);

    // No value is set again; the retry works from what the failed flushes left dirty.
    store->Flush(Durability::Normal);
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(log.lines().size(), 2u);  // and one when saving works again
    store.reset();

    auto reopened = PrefsStore::OpenFile(file);
    EXPECT_EQ(reopened->GetInt("score"), 2);
    EXPECT_EQ(reopened->GetString("big").size(), 256u * 1024u);
}

TEST_F(PrefsFileTest, UnreachableFileIsNotMovedAsideAndTheRunGoesOnInMemory) {
    fs::create_directories(file);  // a folder where the file should be: cannot be opened
    LogCapture log;
    auto store = PrefsStore::OpenFile(file);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(MovedAside().empty());
    store->SetInt("score", 5);
    EXPECT_EQ(store->GetInt("score"), 5);
    // With no profile file behind the store, a flush still clears the dirty mark, and the values
    // stay readable for the run.
    store->Flush(Durability::Normal);
    EXPECT_FALSE(store->dirty());
}

}  // namespace
}  // namespace engine
