#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kLog = "PrefsStore: ";

// Both a rename and the row reader need the file's own name for messages.
std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

class Stmt {
public:
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { Reset(); }
    void Reset() {
        sqlite3_finalize(s_);
        s_ = nullptr;
    }
    sqlite3_stmt** out() { return &s_; }
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_ = nullptr;
};

// Only these say the file itself is bad; anything else (locked, no permission, I/O error) may
// be a good profile we cannot reach right now, and must not be moved aside.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

enum class Status { Ok, Bad, Failed };

struct Problem {
    Status status = Status::Ok;
    std::string text;
};

Problem FromSqlite(sqlite3* db, int rc, std::string_view what) {
    std::string text = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return {IsDamage(rc) ? Status::Bad : Status::Failed, std::move(text)};
}

// Runs a statement that yields at most one interesting text (a pragma's answer).
Problem QueryText(sqlite3* db, const char* sql, std::string& answer) {
    Stmt st;
    int rc = sqlite3_prepare_v2(db, sql, -1, st.out(), nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st.get(), 0);
        answer = t ? reinterpret_cast<const char*>(t) : "";
        return {};
    }
    answer.clear();
    if (rc == SQLITE_DONE) return {};
    return FromSqlite(db, rc, sql);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Every file SQLite may keep beside the database; a stale one left at the original path
// would be replayed into the fresh profile.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Renames the file and its side files to "<file>.bad-<stamp>[-n]"; returns the new name, or an
// empty path (and `error`) when the original path could not be cleared.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".bad-" + UtcStamp();
    fs::path target;
    for (int n = 1;; ++n) {
        target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        bool taken = Exists(target);
        for (const char* side : kSideFiles) taken = taken || Exists(WithSuffix(target, side));
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot rename it: " + ec.message();
        return {};
    }
    for (const char* side : kSideFiles) {
        fs::path from = WithSuffix(file, side);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, side), ec);
        if (ec) fs::remove(from, ec);
        if (ec) {
            error = "cannot clear " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindText = "text";

}  // namespace

struct PrefsStore::Db {
    fs::path file;
    sqlite3* conn = nullptr;
    Stmt begin, commit, rollback, upsert, syncNormal, syncFull;
    bool syncIsFull = false;
    dev_t device = 0;
    ino_t inode = 0;
    int failedFlushes = 0;

    explicit Db(fs::path f) : file(std::move(f)) {}
    ~Db() { Close(true); }

    // Without the checkpoint the -wal stays as it is: used when the file is bad or was
    // replaced, so nothing is written into (or deleted beside) a file that is not ours.
    void Close(bool checkpoint) {
        for (Stmt* s : {&begin, &commit, &rollback, &upsert, &syncNormal, &syncFull}) s->Reset();
        if (!conn) return;
        if (!checkpoint) sqlite3_db_config(conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(conn);
        conn = nullptr;
    }

    bool StillAtPath() const {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
    }

    Problem Exec(Stmt& st) {
        int rc = sqlite3_step(st.get());
        sqlite3_reset(st.get());
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return {};
        return FromSqlite(conn, rc, sqlite3_sql(st.get()));
    }

    Problem Connect(Map& into);
    Problem CheckTable();
    Problem Load(Map& into);
    Problem Prepare();
    std::string ConnectOrRecover(Map& into);
};

PrefsStore::Problem_unused_guard_never_defined();
