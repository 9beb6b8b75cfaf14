#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kLog = "PrefsStore: ";

std::string Quoted(const fs::path& p) {
    std::string out = p.string();
    out.insert(out.begin(), '"');
    out += '"';
    return out;
}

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

// ReadOnly: the values could be read, but SQLite refuses to write the file.
enum class Status { Ok, Bad, Failed, ReadOnly };

struct Problem {
    Status status = Status::Ok;
    std::string text;
};

// `what` names the step for messages; empty when SQLite's own words say it all.
Problem FromSqlite(sqlite3* db, int rc, std::string_view what) {
    std::string text = what.empty() ? "" : std::string(what) + ": ";
    text += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // "disk I/O error" alone does not tell a full disk from a missing folder.
    if (int err = db ? sqlite3_system_errno(db) : 0; err != 0)
        text += " (" + std::generic_category().message(err) + ")";
    // A header naming a file format no SQLite reads is as unreadable as a damaged one: left in
    // place, no progress of this or any later run would ever be saved.
    const bool unreadable = db && std::string_view(sqlite3_errmsg(db)) == "unsupported file format";
    return {IsDamage(rc) || unreadable ? Status::Bad : Status::Failed, std::move(text)};
}

// The integrity report comes as several lines; the log wants one.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// Runs a statement that yields at most one interesting text (a pragma's answer).
Problem QueryText(sqlite3* db, const char* sql, std::string& answer, std::string_view what = {}) {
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
    return FromSqlite(db, rc, what);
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

fs::path WithSuffix(const fs::path& p, std::string_view suffix) { return fs::path(p.string() + std::string(suffix)); }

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
    Stmt begin, commit, rollback, upsert;
    bool syncIsFull = false;
    dev_t device = 0;
    ino_t inode = 0;
    int failedFlushes = 0;

    explicit Db(fs::path f) : file(std::move(f)) {}
    ~Db() { Close(true); }

    // Without the checkpoint the -wal stays as it is: used when the file is bad or was
    // replaced, so nothing is written into (or deleted beside) a file that is not ours.
    void Close(bool checkpoint) {
        for (Stmt* s : {&begin, &commit, &rollback, &upsert}) s->Reset();
        if (!conn) return;
        if (!checkpoint) sqlite3_db_config(conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(conn);
        conn = nullptr;
    }

    bool StillAtPath() const {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
    }

    Problem Exec(Stmt& st, std::string_view what) {
        int rc = sqlite3_step(st.get());
        sqlite3_reset(st.get());
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return {};
        return FromSqlite(conn, rc, what);
    }

    Problem Connect(Map& into);
    Problem CreateWhole();
    Problem CheckTable(bool& exists);
    Problem CreateTable();
    Problem Load(Map& into);
    Problem Prepare();
    std::string ConnectOrRecover(Map& into, Map& carried);
};

Problem PrefsStore::Db::Connect(Map& into) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return {Status::Failed, "cannot create its folder: " + ec.message()};
    }
    // SQLite takes a 0-byte (and even a 1-byte) file for a new database; for us it is a profile
    // that was lost. No database is shorter than its smallest page, 512 bytes.
    if (fs::is_regular_file(file, ec)) {
        uintmax_t size = fs::file_size(file, ec);
        if (!ec && size == 0) return {Status::Bad, "the file is empty"};
        if (!ec && size < 512) return {Status::Bad, "the file is too short (" + std::to_string(size) + " bytes)"};
    } else if (!Exists(file)) {
        if (Problem p = CreateWhole(); p.status != Status::Ok) return p;
    }

    int rc = sqlite3_open_v2(file.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    Problem p;
    if (rc != SQLITE_OK) {
        p = FromSqlite(conn, rc, "open");
    } else {
        sqlite3_extended_result_codes(conn, 1);
        // Read-only checks first, so a file that turns out bad is kept aside byte for byte.
        std::string answer;
        bool haveTable = false;
        p = QueryText(conn, "PRAGMA integrity_check(1)", answer);
        if (p.status == Status::Ok && answer != "ok") p = {Status::Bad, "integrity check failed: " + OneLine(answer)};
        if (p.status == Status::Ok) p = CheckTable(haveTable);
        // A file SQLite opens read-only (its header forbids writing, or the file's permissions)
        // would take none of this session's progress: read what it holds and move on from it.
        if (p.status == Status::Ok && sqlite3_db_readonly(conn, "main") == 1) {
            if (haveTable) p = Load(into);
            if (p.status == Status::Ok) p = {Status::ReadOnly, "SQLite will only read it"};
        }
        if (p.status == Status::Ok) p = QueryText(conn, "PRAGMA journal_mode=WAL", answer, "set WAL mode");
        if (p.status == Status::Ok && answer != "wal")
            p = {Status::Failed, "cannot use WAL journal mode (got \"" + answer + "\")"};
        if (p.status == Status::Ok) p = QueryText(conn, "PRAGMA synchronous=NORMAL", answer, "set synchronous");
        if (p.status == Status::Ok && !haveTable) p = CreateTable();
        if (p.status == Status::Ok) p = Load(into);
        if (p.status == Status::Ok) p = Prepare();
        struct stat st {};
        if (p.status == Status::Ok && ::stat(file.c_str(), &st) != 0)
            p = {Status::Failed, "the file vanished while opening it"};
        device = st.st_dev;
        inode = st.st_ino;
    }
    if (p.status != Status::Ok) {
        Close(false);
        if (p.status != Status::ReadOnly) into.clear();  // half a profile is worse than a fresh one
    }
    syncIsFull = false;
    return p;
}

// A new profile is made under another name and renamed into place once it holds its table:
// SQLite writes a new file's first page only with its first transaction, and a launch killed
// before that would leave an empty file, which the next launch must take for a lost profile.
Problem PrefsStore::Db::CreateWhole() {
    const fs::path fresh = WithSuffix(file, ".new");
    std::error_code ec;
    auto removeFresh = [&] {
        fs::remove(fresh, ec);
        for (const char* side : kSideFiles) fs::remove(WithSuffix(fresh, side), ec);
    };
    removeFresh();  // what a launch killed while making one left behind
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                          "kind TEXT NOT NULL, value) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
    Problem p = rc == SQLITE_OK ? Problem{} : FromSqlite(db, rc, "create a new profile");
    // Closing checkpoints the log into the file and removes it, so the file alone is the profile.
    if (sqlite3_close(db) != SQLITE_OK && p.status == Status::Ok)
        p = {Status::Failed, "create a new profile: cannot close it"};
    if (p.status == Status::Ok) {
        fs::rename(fresh, file, ec);
        if (ec) p = {Status::Failed, "cannot move the new profile into place: " + ec.message()};
    }
    if (p.status != Status::Ok) {
        p.status = Status::Failed;  // nothing of the player's is at stake: never move anything aside
        removeFresh();
    }
    return p;
}

Problem PrefsStore::Db::CheckTable(bool& exists) {
    std::string type;
    Problem p = QueryText(conn, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", type,
                          "read schema");
    exists = !type.empty();
    if (p.status != Status::Ok || !exists) return p;
    if (type != "table") return {Status::Bad, "\"prefs\" is a " + type + ", not a table"};

    // Exactly (key primary key, kind, value): anything else was not written by this store.
    Stmt st;
    int rc = sqlite3_prepare_v2(conn, "SELECT name, pk FROM pragma_table_info('prefs')", -1, st.out(), nullptr);
    if (rc != SQLITE_OK) return FromSqlite(conn, rc, "read table shape");
    const char* expected[] = {"key", "kind", "value"};
    int columns = 0;
    bool shapeOk = true;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        int pk = sqlite3_column_int(st.get(), 1);
        if (columns >= 3 || !name || sqlite3_stricmp(name, expected[columns]) != 0 || pk != (columns == 0 ? 1 : 0))
            shapeOk = false;
        ++columns;
    }
    if (rc != SQLITE_DONE) return FromSqlite(conn, rc, "read table shape");
    if (!shapeOk || columns != 3) return {Status::Bad, "table \"prefs\" has the wrong shape"};
    return {};
}

Problem PrefsStore::Db::CreateTable() {
    char* err = nullptr;
    int rc = sqlite3_exec(conn,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                          "value) WITHOUT ROWID",
                          nullptr, nullptr, &err);
    sqlite3_free(err);
    return rc == SQLITE_OK ? Problem{} : FromSqlite(conn, rc, "create table prefs");
}

Problem PrefsStore::Db::Load(Map& into) {
    Stmt st;
    int rc = sqlite3_prepare_v2(conn, "SELECT key, kind, value FROM prefs", -1, st.out(), nullptr);
    if (rc != SQLITE_OK) return FromSqlite(conn, rc, "read profile");
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = st.get();
        auto text = [s](int col) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
            return std::string_view(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, col)));
        };
        std::string_view key = text(0);
        std::string_view kind = text(1);
        int valueType = sqlite3_column_type(s, 2);
        Entry e;
        std::string why;
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            why = "its key is not text";
        } else if (kind == kKindInt) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max())
                why = "its value is not a 32-bit integer";
            e.kind = Kind::Int;
            e.i = static_cast<int32_t>(v);
        } else if (kind == kKindFloat) {
            double v = sqlite3_column_double(s, 2);
            if ((valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) ||
                (std::isfinite(v) && std::fabs(v) > FLT_MAX))
                why = "its value is not a 32-bit float";
            e.kind = Kind::Float;
            e.f = static_cast<float>(v);
        } else if (kind == kKindText) {
            if (valueType != SQLITE_TEXT) why = "its value is not text";
            e.kind = Kind::Text;
            e.text = text(2);
        } else {
            why = "unknown kind \"" + std::string(kind) + "\"";
        }
        if (!why.empty()) {
            Log(std::string(kLog) + "skipped key \"" + std::string(key) + "\" of " + Quoted(file) + ": " + why);
            continue;
        }
        into.insert_or_assign(std::string(key), std::move(e));
    }
    return rc == SQLITE_DONE ? Problem{} : FromSqlite(conn, rc, "read profile");
}

Problem PrefsStore::Db::Prepare() {
    struct {
        Stmt* st;
        const char* sql;
    } all[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
    };
    for (auto& a : all) {
        int rc = sqlite3_prepare_v3(conn, a.sql, -1, SQLITE_PREPARE_PERSISTENT, a.st->out(), nullptr);
        if (rc != SQLITE_OK) return FromSqlite(conn, rc, a.sql);
    }
    return {};
}

// Opens the file, moving a bad one aside and starting fresh. Returns "" on success, else why the
// profile cannot be kept in a file right now.
// The values of a read-only file come back in `carried`: the caller writes them into the new file.
std::string PrefsStore::Db::ConnectOrRecover(Map& into, Map& carried) {
    Problem p = Connect(into);
    if (p.status == Status::Ok) return {};
    if (p.status == Status::Failed) return "cannot open " + Quoted(file) + " (" + p.text + ")";
    // Kept in memory even if the file cannot be moved: this run still plays with them.
    if (p.status == Status::ReadOnly) carried = std::move(into);
    into.clear();
    std::string error;
    fs::path moved = MoveAside(file, error);
    if (moved.empty()) return Quoted(file) + " is not a usable profile (" + p.text + ") and " + error;
    Problem fresh = Connect(into);
    if (fresh.status != Status::Ok)
        return Quoted(file) + " is not a usable profile (" + p.text + "); moved it to " + Quoted(moved) +
               " but cannot start a new file (" + fresh.text + ")";
    Log(std::string(kLog) + Quoted(file) + " is not a usable profile (" + p.text + "); moved it to " + Quoted(moved) +
        (carried.empty() ? std::string(" and started a fresh profile")
                         : " and copied its " + std::to_string(carried.size()) + " keys into a new file"));
    return {};
}

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    if (db_ && dirty()) Flush(Durability::Full);
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const fs::path& file) {
    auto store = std::unique_ptr<PrefsStore>(new PrefsStore());
    auto db = std::make_unique<Db>(file);
    Map carried;
    std::string failure = db->ConnectOrRecover(store->values_, carried);
    if (failure.empty())
        store->db_ = std::move(db);
    else
        Log(std::string(kLog) + failure + "; this run's profile is kept in memory only");
    if (!carried.empty()) {
        // Set like any change, so the next flush writes them into the new file.
        for (const auto& [key, e] : carried) {
            switch (e.kind) {
                case Kind::Int: store->SetInt(key, e.i); break;
                case Kind::Float: store->SetFloat(key, e.f); break;
                case Kind::Text: store->SetString(key, e.text); break;
            }
        }
        if (store->db_) store->Flush(Durability::Full);
    }
    return store;
}

namespace {
// Read-only lookups need no entry, so a shared empty text stands in for missing keys.
const std::string kNoText;
}  // namespace

int32_t PrefsStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Int ? it->second.i : 0;
}

float PrefsStore::GetFloat(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Float ? it->second.f : 0.0f;
}

const std::string& PrefsStore::GetString(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Text ? it->second.text : kNoText;
}

// Inlined into each setter: a write should cost little more than the hash lookup itself.
[[gnu::always_inline]] inline PrefsStore::Map::value_type& PrefsStore::Node(std::string_view key, Kind kind,
                                                                            bool& changed) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        changed = true;
        Entry e;
        e.kind = kind;
        return *values_.emplace(std::string(key), std::move(e)).first;
    }
    Entry& e = it->second;
    changed = e.kind != kind;
    if (changed) {
        e.kind = kind;
        e.i = 0;
        e.f = 0.0f;
        e.text.clear();
    }
    return *it;
}

void PrefsStore::MarkDirty(Map::value_type& node) {
    if (node.second.dirty) return;
    node.second.dirty = true;
    dirty_.push_back(&node);
}

void PrefsStore::ForgetDirty() {
    for (auto* node : dirty_) node->second.dirty = false;
    dirty_.clear();
}

// Writing the value a key already holds is no change: the menu rewrites the same ammunition keys
// every frame, and that must not cost a transaction per frame.
void PrefsStore::SetInt(std::string_view key, int32_t value) {
    bool changed;
    auto& node = Node(key, Kind::Int, changed);
    if (!changed && node.second.i == value) return;
    node.second.i = value;
    MarkDirty(node);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    bool changed;
    auto& node = Node(key, Kind::Float, changed);
    if (!changed && std::memcmp(&node.second.f, &value, sizeof value) == 0) return;
    node.second.f = value;
    MarkDirty(node);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    bool changed;
    auto& node = Node(key, Kind::Text, changed);
    if (!changed && node.second.text == value) return;
    node.second.text.assign(value);
    MarkDirty(node);
}

void PrefsStore::Flush(Durability durability) {
    if (dirty_.empty()) return;
    if (!db_) {
        ForgetDirty();
        return;
    }
    std::string problem;
    if (WriteDirty(durability, problem)) {
        if (db_->failedFlushes > 0)
            Log(std::string(kLog) + "saved " + Quoted(db_->file) + " again after " +
                std::to_string(db_->failedFlushes) +
                (db_->failedFlushes == 1 ? " failed attempt" : " failed attempts"));
        db_->failedFlushes = 0;
        ForgetDirty();
        return;
    }
    // One line per run of failures: a full disk would otherwise log every frame.
    if (db_->failedFlushes++ == 0)
        Log(std::string(kLog) + "cannot save " + Quoted(db_->file) + " (" + problem +
            "); the changes are kept and saving is retried");
}

bool PrefsStore::WriteDirty(Durability durability, std::string& problem) {
    Db& db = *db_;
    // SQLite keeps writing to a file that was deleted under it, and those writes are lost, so a
    // removed or replaced file is noticed here and the whole profile goes to a new file.
    if (db.conn && !db.StillAtPath()) {
        Log(std::string(kLog) + Quoted(db.file) +
            " was removed or replaced while the game ran; writing the whole profile to a new file");
        db.Close(false);
    }
    if (!db.conn) {
        Map fromDisk, ignored;  // this run's memory is what the player saw; it wins over the file
        problem = db.ConnectOrRecover(fromDisk, ignored);
        if (!problem.empty()) return false;
        for (auto& node : values_) MarkDirty(node);
    }

    bool full = durability == Durability::Full;
    if (full != db.syncIsFull) {
        // Not a kept statement: SQLite applies this pragma when it compiles it, not when it runs.
        std::string ignored;
        Problem p = QueryText(db.conn, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", ignored,
                              "set synchronous");
        if (p.status != Status::Ok) {
            problem = p.text;
            return false;
        }
        db.syncIsFull = full;
    }
    Problem p = db.Exec(db.begin, "begin");
    sqlite3_stmt* up = db.upsert.get();
    for (size_t n = 0; p.status == Status::Ok && n < dirty_.size(); ++n) {
        const auto& [key, e] = *dirty_[n];
        sqlite3_bind_text(up, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        switch (e.kind) {
            case Kind::Int:
                sqlite3_bind_text(up, 2, kKindInt, -1, SQLITE_STATIC);
                sqlite3_bind_int(up, 3, e.i);
                break;
            case Kind::Float:
                sqlite3_bind_text(up, 2, kKindFloat, -1, SQLITE_STATIC);
                sqlite3_bind_double(up, 3, e.f);
                break;
            case Kind::Text:
                sqlite3_bind_text(up, 2, kKindText, -1, SQLITE_STATIC);
                sqlite3_bind_text(up, 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_STATIC);
                break;
        }
        if (int rc = sqlite3_step(up); rc != SQLITE_DONE) p = FromSqlite(db.conn, rc, "write \"" + key + "\"");
        sqlite3_reset(up);
        sqlite3_clear_bindings(up);
    }
    if (p.status == Status::Ok) p = db.Exec(db.commit, "commit");
    if (p.status == Status::Ok) return true;
    problem = p.text;
    if (!sqlite3_get_autocommit(db.conn)) db.Exec(db.rollback, "rollback");
    return false;
}

}  // namespace engine
