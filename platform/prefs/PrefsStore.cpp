/*
 * Keeps typed key/value settings in memory and mirrors changes to a SQLite file, prefs.db in the
 * data folder. Opening identifies the file, moves a damaged or foreign one aside, and loads its
 * rows into a cache that the getters read without touching the file. A set or delete tries the
 * file first and then updates the cache; what the file refuses waits in a queue that endOfFrame
 * retries, about a second apart, in one transaction. Opening may run on its own thread, so public
 * methods join that thread before they touch the shared state.
 */
#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/prefs/DurableStorage.h"

namespace fs = std::filesystem;

namespace mr {
namespace {

// Stamped into the file header so a database of another program is never mistaken for a save.
constexpr int kApplicationId = 0x4D525046;   // "MRPF"
constexpr int kSessionBusyTimeoutMs = 0;     // a held lock fails the write at once: no frame waits on it
constexpr int kShutdownBusyTimeoutMs = 500;  // the last try at quitting may wait a little
constexpr auto kRetryEvery = std::chrono::seconds(1);

// The numbers are stored in the type column and must equal the alternative's index in Value,
// because bindAndRun writes value->index() and load compares with Kind. Reordering either one
// makes existing saves read as defaults.
enum class Kind : int { Int = 0, Float = 1, String = 2 };
using Value = std::variant<int, float, std::string>;

// Decides what openNow does next: Damaged and Foreign files are moved aside and replaced, Busy
// keeps the rows already read, Failed drops them.
enum class Outcome { Ok, Damaged, Foreign, Busy, Failed };

// Extended result codes carry the primary code in their low byte, so the mask folds the variants
// together: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
Outcome classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Outcome::Ok;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Outcome::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::Busy;
        default:
            return Outcome::Failed;
    }
}

// UTC, to the second, with no character that a file name would refuse. Two calls within one second
// return the same text, which is why setAside also counts.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A prepared statement that lives as long as the connection.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { finalize(); }
    // Finalizing a null statement does nothing, so this may be called repeatedly and before the
    // first prepare.
    void finalize() {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    // Drops an earlier statement first, so the same object can be prepared again when the store is
    // reopened.
    int prepare(sqlite3* db, const char* sql) {
        finalize();
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    }
    // Runs to completion and readies the statement for the next use.
    int run() {
        int rc = sqlite3_step(stmt);
        while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
        // The step's code is kept in rc and returned, so callers compare with SQLITE_DONE.
        // Clearing the bindings matters because text is bound without a copy and the caller's
        // strings may be gone after this call.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc;
    }
};

}  // namespace

// The cache holds what the game sees, and pending holds what the file still lacks. There is no
// lock: settle() joins the opening thread before the caller goes on, and that join is the only
// synchronization.
struct PrefsStore::Impl {
    sqlite3* db = nullptr;
    Statement upsert, remove, removeAll;
    // Takes every set even when no file is open, so the getters return the newest value whether or
    // not it was saved.
    std::unordered_map<std::string, Value> cache;
    std::string file;
    std::string warning;
    std::string lastError;
    int openBusyTimeoutMs = 2000;
    // True from a successful opening until close(). While it is false the prepared statements may
    // be null, so write and writeDeleteAll return before using them.
    bool saving = false;
    int failedWrites = 0;
    // Values the file refused (disk full, another writer holding the lock), newest per key; nullopt
    // is a deletion. They are written, oldest state first, once the file takes writes again.
    std::map<std::string, std::optional<Value>> pending;
    // A clear that comes before everything in pending: writeDeleteAll empties the map when it sets
    // this, so entries found there later were set after the clear.
    bool pendingDeleteAll = false;
    bool noticeDue = false;  // the player has not been told about this run of failures yet
    bool committed = false;  // this frame wrote to the file: durable storage gets a copy at its end
    bool durableFailing = false;
    std::chrono::steady_clock::time_point nextRetry{};
    std::thread opener;  // a background opening under way; nothing else touches the store meanwhile

    ~Impl() {
        // The opener works on this object, and destroying a std::thread that is still joinable
        // ends the program, so the join comes first.
        settle();
        shutdown();
    }

    // Waits for a background opening to finish.
    void settle() {
        // After the join the thread is no longer joinable, so later calls return at once. It must
        // not be called from openNow, which may be running on that very thread and would join
        // itself.
        if (opener.joinable()) opener.join();
    }

    void shutdown() {
        // A second call finds db null and does nothing, so the destructor may follow an explicit
        // close().
        if (db && behind()) {
            sqlite3_busy_timeout(db, kShutdownBusyTimeoutMs);
            if (!flush())
                MR_LOG_WARN("PREFS: %zu values could not be saved to %s before quitting (%s)", pending.size(),
                            file.c_str(), lastError.c_str());
        }
        close();
    }

    bool behind() const { return !pending.empty() || pendingDeleteAll; }

    void close() {
        // The statements go before the connection: sqlite3_close_v2 with statements left would
        // keep the connection alive until the last one is finalized. The cache and pending stay as
        // they are.
        upsert.finalize();
        remove.finalize();
        removeAll.finalize();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        saving = false;
    }

    // Leaves a file we refuse exactly as it was: no checkpoint of its journal into it on close.
    void closeUntouched() {
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        close();
    }

    Outcome fail(int rc) {
        // A failed sqlite3_open_v2 usually still hands back a connection that holds the message,
        // and which close() must release; db is null only when not even that could be allocated.
        lastError = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return classify(rc);
    }

    Outcome exec(const char* sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) lastError = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        return classify(rc);
    }

    // Runs a one-row query and hands back its first column as text.
    Outcome queryText(const char* sql, std::string& out) {
        Statement q;
        int rc = q.prepare(db, sql);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(q.stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(q.stmt, 0);
            // Copied before q goes out of scope, because SQLite owns the text and frees it with
            // the statement.
            out = text ? reinterpret_cast<const char*>(text) : "";
            return Outcome::Ok;
        }
        // These queries should return a row in any healthy database, so ending without one counts
        // as damage.
        return fail(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    }

    // Leaves db set on failure as well, so the caller has to close it before trying again. The
    // steps run from reading to writing: identify, check, switch the journal, create the table,
    // load, prepare.
    Outcome tryOpen() {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, openBusyTimeoutMs);

        // Identify the file before changing anything in it.
        std::string appId, tables;
        if (Outcome o = queryText("PRAGMA application_id", appId); o != Outcome::Ok) return o;
        if (Outcome o = queryText("SELECT count(*) FROM sqlite_schema", tables); o != Outcome::Ok) return o;
        const bool ours = appId == std::to_string(kApplicationId);
        if (!ours && tables != "0") return Outcome::Foreign;
        if (ours) {
            std::string check;
            if (Outcome o = queryText("PRAGMA quick_check", check); o != Outcome::Ok) return o;
            if (check != "ok") {
                lastError = check;
                return Outcome::Damaged;
            }
        }

        std::string mode;
        // This can change the file itself, so it must stay behind the foreign and damage checks.
        if (Outcome o = queryText("PRAGMA journal_mode=WAL", mode); o != Outcome::Ok) return o;
        // With a write-ahead log, NORMAL does not sync the disk at each commit. A power cut may
        // lose the last commits but leaves the database consistent.
        if (Outcome o = exec("PRAGMA synchronous=NORMAL"); o != Outcome::Ok) return o;
        if (!ours) {
            // One transaction, so a kill half-way leaves an empty file that the next start sets up again.
            const std::string setup =
                "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(kApplicationId) +
                "; CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                "type INTEGER NOT NULL, value) WITHOUT ROWID; COMMIT;";
            if (Outcome o = exec(setup.c_str()); o != Outcome::Ok) {
                // sqlite3_exec stops at the first statement that fails, which can leave the
                // transaction open.
                exec("ROLLBACK");
                return o;
            }
        }
        if (Outcome o = load(); o != Outcome::Ok) return o;

        rc = upsert.prepare(db,
                            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        if (rc == SQLITE_OK) rc = remove.prepare(db, "DELETE FROM prefs WHERE key = ?1");
        if (rc == SQLITE_OK) rc = removeAll.prepare(db, "DELETE FROM prefs");
        if (rc != SQLITE_OK) return fail(rc);
        // Only the opening may wait for a lock; from here on a write made during a frame fails at
        // once and is queued.
        sqlite3_busy_timeout(db, kSessionBusyTimeoutMs);
        return Outcome::Ok;
    }

    // A row is accepted only if its type number and its SQLite storage class agree. The value
    // column has no declared type, so SQLite keeps what was bound: the float 2.0 comes back as
    // SQLITE_FLOAT, not as an integer.
    Outcome load() {
        cache.clear();
        Statement q;
        int rc = q.prepare(db, "SELECT key, type, value FROM prefs");
        if (rc != SQLITE_OK) return fail(rc);
        int skipped = 0;
        while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
            // Built from the byte count, so a key with a zero byte inside survives. The count is
            // asked for after the text, since reading the text may convert it.
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0)));
            const int type = sqlite3_column_int(q.stmt, 1);
            const int storage = sqlite3_column_type(q.stmt, 2);
            if (type == static_cast<int>(Kind::Int) && storage == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(q.stmt, 2);
                // An integer such as 3000000000 does not fit an int; it falls through to the
                // skipped count instead of being cut to a wrong value.
                if (v >= INT32_MIN && v <= INT32_MAX) {
                    cache[std::move(key)] = static_cast<int>(v);
                    continue;
                }
            } else if (type == static_cast<int>(Kind::Float) && storage == SQLITE_FLOAT) {
                cache[std::move(key)] = static_cast<float>(sqlite3_column_double(q.stmt, 2));
                continue;
            } else if (type == static_cast<int>(Kind::String) && storage == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 2));
                cache[std::move(key)] = std::string(text ? text : "", sqlite3_column_bytes(q.stmt, 2));
                continue;
            }
            ++skipped;
        }
        if (rc != SQLITE_DONE) return fail(rc);
        if (skipped > 0)
            MR_LOG_WARN("PREFS: %d entries of %s have an unknown type and read as defaults", skipped,
                        file.c_str());
        return Outcome::Ok;
    }

    // Moves the file and its journal files out of the way; returns where the main file went.
    std::string setAside(const char* reason) {
        // Gives prefs.db.damaged-STAMP, then prefs.db.damaged-STAMP-2 if that name is taken. The
        // connection must be closed before this runs; an empty result means the file is still in
        // place.
        std::string target = file + "." + reason + "-" + timeStamp();
        for (int n = 2; fs::exists(target); ++n)
            target = file + "." + reason + "-" + timeStamp() + "-" + std::to_string(n);
        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec) return {};
        for (const char* side : {"-wal", "-shm"}) {
            std::error_code sideEc;
            // The log may hold commits that are not in the main file yet, so it has to travel
            // under the matching name. Left behind, it would lie next to the new prefs.db.
            if (fs::exists(file + side, sideEc)) fs::rename(file + side, target + side, sideEc);
        }
        return target;
    }

    void warn(std::string message) {
        MR_LOG_WARN("%s", message.c_str());
        warning = std::move(message);
    }

    // Writes one key, or deletes it when value is empty, and returns SQLITE_DONE on success;
    // deleting a missing key succeeds too. SQLITE_STATIC is enough because key and value outlive
    // run(), which clears the bindings.
    int bindAndRun(const std::string& key, const std::optional<Value>& value) {
        if (!value) {
            sqlite3_bind_text(remove.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            return remove.run();
        }
        sqlite3_stmt* st = upsert.stmt;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(st, 2, static_cast<int>(value->index()));
        if (const int* i = std::get_if<int>(&*value)) {
            sqlite3_bind_int(st, 3, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            // Widening a float to double is exact, so load's cast back gives the same float.
            sqlite3_bind_double(st, 3, static_cast<double>(*f));
        } else {
            const auto& str = std::get<std::string>(*value);
            sqlite3_bind_text(st, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
        }
        return upsert.run();
    }

    // The file refused a write with nothing waiting before it: a new run of failures. The value
    // waits in memory and the player is told once.
    void refused(const std::string& what) {
        lastError = sqlite3_errmsg(db);
        ++failedWrites;
        MR_LOG_WARN(
            "PREFS: could not save %s to %s (%s); it is kept and saved when the file takes writes again",
            what.c_str(), file.c_str(), lastError.c_str());
        noticeDue = true;
        nextRetry = std::chrono::steady_clock::now() + kRetryEvery;
    }

    // Say the file is locked: setting a key to 5 fails and queues 5; setting it to 7 then skips
    // the file and replaces the 5, so a later flush writes only 7.
    void write(const std::string& key, std::optional<Value> value) {
        if (!saving) return;
        // Behind already: keep the order of changes by queueing behind the ones waiting.
        if (!behind() && bindAndRun(key, value) == SQLITE_DONE) {
            committed = true;
            return;
        }
        // Still not behind here means this very write failed. Later writes of the same run find
        // the queue filled and join it without another warning or notice.
        if (!behind()) refused("'" + key + "'");
        pending[key] = std::move(value);
    }

    void writeDeleteAll() {
        if (!saving) return;
        if (!behind() && removeAll.run() == SQLITE_DONE) {
            committed = true;
            return;
        }
        if (!behind()) refused("the cleared save");
        // Older queued values would be wiped by the clear anyway, and keeping them would bring
        // them back, since flush deletes first and then writes pending.
        pending.clear();
        pendingDeleteAll = true;
    }

    // Writes everything waiting in one transaction; false (all still waiting) when the file refuses.
    bool flush() {
        if (!behind()) return true;
        // Takes the write lock up front, so a locked file is found out before any row is touched.
        // If this fails no transaction is open, hence no rollback.
        if (exec("BEGIN IMMEDIATE") != Outcome::Ok) return false;
        bool ok = !pendingDeleteAll || removeAll.run() == SQLITE_DONE;
        for (auto it = pending.begin(); ok && it != pending.end(); ++it)
            ok = bindAndRun(it->first, it->second) == SQLITE_DONE;
        // The commit can be refused as well, so the queue is emptied only after it succeeds; until
        // then the whole batch can be repeated.
        if (ok) ok = exec("COMMIT") == Outcome::Ok;
        if (!ok) {
            lastError = sqlite3_errmsg(db);
            exec("ROLLBACK");
            return false;
        }
        MR_LOG_INFO("PREFS: the %zu values kept in memory are saved to %s", pending.size(), file.c_str());
        pending.clear();
        pendingDeleteAll = false;
        committed = true;
        return true;
    }

    void set(const std::string& key, Value value) {
        if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
            // SQLite has no NaN; a stored NaN would come back as a missing value.
            MR_LOG_WARN("PREFS: '%s' set to NaN; stored as 0", key.c_str());
            value = 0.0f;
        }
        // Passes a copy, because value itself is moved into the cache below. The cache is updated
        // whatever became of the write.
        write(key, value);
        auto it = cache.find(key);
        if (it != cache.end())
            it->second = std::move(value);
        else
            cache.emplace(key, std::move(value));
    }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
PrefsStore::~PrefsStore() = default;

void PrefsStore::close() {
    impl_->settle();
    impl_->shutdown();
}

// Waits for an opening already under way, so two never run at once.
bool PrefsStore::open(const std::string& dataDir) {
    impl_->settle();
    return openNow(dataDir);
}

void PrefsStore::openInBackground(const std::string& dataDir) {
    impl_->settle();
    if (!kHasWorkerThreads) {
        openNow(dataDir);
        return;
    }
    // dataDir is captured by value because the caller's string may be gone before the thread reads
    // it. The result is dropped here; isOpen() and startupWarning() wait for the thread and report
    // it. Assigning over a joinable thread would end the program, so settle() comes first.
    impl_->opener = std::thread([this, dataDir] { openNow(dataDir); });
}

// Starts from a clean state: values still waiting from an earlier opening are discarded, not
// flushed, so call close() first to give them a last try. Uses m.close() because the public
// close() would settle.
bool PrefsStore::openNow(const std::string& dataDir) {
    Impl& m = *impl_;
    m.close();
    m.cache.clear();
    m.warning.clear();
    m.failedWrites = 0;
    m.pending.clear();
    m.pendingDeleteAll = false;
    m.noticeDue = false;
    m.file = (fs::path(dataDir) / "prefs.db").string();

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        m.warn(
            "PREFS: cannot create the data folder " + dataDir + " (" + ec.message() +
            "); progress will not be saved this session. Check the folder's permissions or pass --data-dir.");
        return false;
    }

    Outcome o = m.tryOpen();
    if (o == Outcome::Damaged || o == Outcome::Foreign) {
        const std::string why = o == Outcome::Damaged ? "is damaged (" + m.lastError + ")"
                                                      : "is not a Morph Rally save (it holds other data)";
        m.closeUntouched();
        // The damage may have shown up halfway through load, so rows may already be in the cache.
        m.cache.clear();
        const std::string moved = m.setAside(o == Outcome::Damaged ? "damaged" : "foreign");
        if (moved.empty()) {
            m.warn("PREFS: " + m.file + " " + why +
                   " and could not be moved aside; progress will not be saved this session. Move or delete "
                   "the file.");
            return false;
        }
        // Set without logging, because it promises a fresh start that the second opening has yet
        // to deliver; if that fails, warn() below replaces the text.
        m.warning =
            "PREFS: " + m.file + " " + why + "; it was moved to " + moved + " and the game starts fresh.";
        o = m.tryOpen();
        if (o == Outcome::Ok) {
            MR_LOG_WARN("%s", m.warning.c_str());
            m.saving = true;
            // Opening can write to the file by itself, for example to create the table, so the
            // next endOfFrame asks for a copy even if no value was set.
            m.committed = true;
            return true;
        }
    }
    if (o == Outcome::Ok) {
        m.saving = true;
        m.committed = true;
        return true;
    }

    // The store keeps whatever it read; sets live in memory until the game quits.
    m.closeUntouched();
    if (o == Outcome::Busy) {
        m.warn("PREFS: " + m.file +
               " is in use by another program (is a second copy of the game running?); progress will not be "
               "saved this session. Close the other program and restart.");
    } else {
        // Unlike the busy case, rows read before the failure are dropped and the getters return
        // their defaults.
        m.cache.clear();
        m.warn("PREFS: cannot open " + m.file + " (" + m.lastError +
               "); progress will not be saved this session. Check the data folder's permissions and free "
               "space.");
    }
    return false;
}

// Stays true while writes are being refused; pendingWrites() tells whether the file is behind.
bool PrefsStore::isOpen() const {
    impl_->settle();
    return impl_->saving;
}
// Takes effect at the next opening, since an open connection already runs with the session's
// timeout.
void PrefsStore::setOpenBusyTimeoutMs(int ms) {
    impl_->settle();
    impl_->openBusyTimeoutMs = ms;
}
// Refers to the store's own string, whose content changes when another folder is opened.
const std::string& PrefsStore::path() const {
    impl_->settle();
    return impl_->file;
}
const std::string& PrefsStore::startupWarning() const {
    impl_->settle();
    return impl_->warning;
}

// Never converts: a key last set as a float gives defaultValue here, although hasKey() says it
// exists.
int PrefsStore::getInt(const std::string& key, int defaultValue) const {
    impl_->settle();
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::getFloat(const std::string& key, float defaultValue) const {
    impl_->settle();
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::getString(const std::string& key, const std::string& defaultValue) const {
    impl_->settle();
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PrefsStore::setInt(const std::string& key, int value) {
    impl_->settle();
    impl_->set(key, value);
}
void PrefsStore::setFloat(const std::string& key, float value) {
    impl_->settle();
    impl_->set(key, value);
}
void PrefsStore::setString(const std::string& key, const std::string& value) {
    impl_->settle();
    impl_->set(key, value);
}

bool PrefsStore::hasKey(const std::string& key) const {
    impl_->settle();
    return impl_->cache.contains(key);
}

// Goes to the file even if the key is not in the cache. When the file refuses, the deletion is
// queued and replaces any value waiting for that key.
void PrefsStore::deleteKey(const std::string& key) {
    impl_->settle();
    Impl& m = *impl_;
    m.write(key, std::nullopt);
    m.cache.erase(key);
}

void PrefsStore::deleteAll() {
    impl_->settle();
    Impl& m = *impl_;
    m.writeDeleteAll();
    m.cache.clear();
}

// Reading clears the flag, so a run of failures yields true once.
bool PrefsStore::takeSaveNotice() {
    impl_->settle();
    return std::exchange(impl_->noticeDue, false);
}

// Counts keys, not calls: three sets of one key count once, and a waiting clear adds one, so a
// clear followed by two new keys gives 3.
size_t PrefsStore::pendingWrites() const {
    impl_->settle();
    return impl_->pending.size() + (impl_->pendingDeleteAll ? 1 : 0);
}

// Tries at once, whatever nextRetry says, and moves the next automatic try a second away. Without
// an open file it can only report whether anything is waiting.
bool PrefsStore::retryPendingWrites() {
    impl_->settle();
    Impl& m = *impl_;
    if (!m.saving) return !m.behind();
    m.nextRetry = std::chrono::steady_clock::now() + kRetryEvery;
    return m.flush();
}

void PrefsStore::endOfFrame() {
    impl_->settle();
    Impl& m = *impl_;
    // Comes before the copy request, because a successful flush sets committed and its values then
    // go out with this frame's copy.
    if (m.saving && m.behind() && std::chrono::steady_clock::now() >= m.nextRetry) retryPendingWrites();
    // One copy per frame, however many writes it committed: a frame never waits for it.
    if (std::exchange(m.committed, false)) durable::storeSaveFolder();
}

void PrefsStore::durableStoreDone(bool ok, const std::string& why) {
    impl_->settle();
    Impl& m = *impl_;
    if (ok) {
        if (std::exchange(m.durableFailing, false))
            MR_LOG_INFO("PREFS: the save is in the device's storage again");
        return;
    }
    // The flag was already set, so this failure belongs to a run that has been reported; the next
    // success ends the run.
    if (std::exchange(m.durableFailing, true)) return;
    MR_LOG_WARN("PREFS: the save could not be copied to the device's storage (%s); retrying", why.c_str());
    m.noticeDue = true;
}

}  // namespace mr
