#include "platform/store/prefs.h"

#include <sqlite3.h>

#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <variant>

#include "platform/core/log.h"

namespace engine {

namespace {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Folds the write-ahead log into the main file on a connection of its own, so the thread
// that saves never waits for it. Passive: it takes no lock a writer needs, and the log is
// reused from its start (and cut back to its size limit) by the next write after a full fold.
class Checkpointer {
  public:
    explicit Checkpointer(std::filesystem::path file) : file_(std::move(file)) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        if (db_) sqlite3_close(db_);
    }

    void Request(bool wait) {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        const unsigned long ticket = ++requested_;
        wake_.notify_all();
        if (wait) done_.wait(lock, [&] { return finished_ >= ticket || stop_; });
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stop_ || requested_ > finished_; });
            if (stop_) return;
            const unsigned long ticket = requested_;
            lock.unlock();
            Fold();
            lock.lock();
            finished_ = ticket;
            done_.notify_all();
        }
    }

    void Fold() {
        if (!db_) {
            if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
                sqlite3_close(db_);
                db_ = nullptr;
                return;
            }
            sqlite3_busy_timeout(db_, 250);
            // A connection only knows the file is in WAL mode once it has read it.
            sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        }
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // used by the worker only
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::thread thread_;
    unsigned long requested_ = 0;
    unsigned long finished_ = 0;
    bool stop_ = false;
};

// A path as the path part of an SQLite file URI: "%", "?" and "#" escaped.
std::string UriPath(const std::filesystem::path& file) {
    std::string out;
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(file, ec);
    for (char c : (ec ? file : whole).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Commits between two folds asked for by the store itself, so the log stays small even when
// no one calls Save (SQLite's own fold, which would run on the saving thread, is off).
constexpr int kCommitsPerFold = 64;

}  // namespace

struct Prefs::Impl {
    PrefsValues values;
    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    // Keys whose last write did not reach the database, or that an open transaction holds;
    // written at the next commit.
    std::set<std::string, std::less<>> unsaved;
    bool unsavedClear = false;  // a DeleteAll that did not reach the database
    int failures = 0;
    int transactionDepth = 0;
    bool wantedDisk = false;  // a folder was asked for
    int commitsSinceFold = 0;
    std::string lastError;  // why the last open or commit failed (a rollback has its own)
    int lastCode = SQLITE_OK;
    std::unique_ptr<Checkpointer> checkpointer;

    ~Impl() { Close(); }

    void Close() {
        checkpointer.reset();
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        upsert = remove = removeAll = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    std::string DbError() const {
        if (!lastError.empty()) return lastError;
        return db ? sqlite3_errmsg(db) : "out of memory";
    }

    bool Exec(const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    void Open(const std::filesystem::path& folder) {
        wantedDisk = true;
        file = folder / kFileName;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            Log::Error("Prefs: cannot create the folder " + folder.string() + " (" + ec.message() +
                       "); preferences are kept in memory only");
            return;
        }
        if (!OpenFile() && IsDamaged()) {
            // A damaged file is kept for a look by hand, under a name with the time, and a
            // good store starts in its place.
            Close();
            const std::filesystem::path aside = MoveAside();
            if (!aside.empty()) {
                Log::Error("Prefs: " + file.string() + " is damaged (" + DbError() + "); kept as " +
                           aside.filename().string() + ", starting a new store");
                lastError.clear();
                OpenFile();
            }
        }
        if (!db) {
            Log::Error("Prefs: cannot use " + file.string() + " (" + DbError() +
                       "); preferences are kept in memory only");
            ReadOnly();
            return;
        }
        checkpointer = std::make_unique<Checkpointer>(file);
    }

    // Opens, sets up and reads the file; on failure the connection is closed and the reason
    // kept in lastError / lastCode.
    bool OpenFile() {
        const bool ok =
            sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) == SQLITE_OK &&
            Prepare() && Load();
        if (ok) return true;
        lastCode = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
        lastError = db ? sqlite3_errmsg(db) : "out of memory";
        Close();
        return false;
    }

    // A file that cannot be written (a read-only folder) is still read, so the player keeps
    // seeing the progress it holds while nothing new can be saved.
    void ReadOnly() {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return;
        // Immutable: a read-only folder has no room for the log's index either. A log left
        // by a killed run cannot be read this way; the main file still can.
        const std::string uri = "file:" + UriPath(file) + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK &&
            Load()) {
            Log::Warning("Prefs: " + file.string() + " read; changes are kept in memory only");
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    bool IsDamaged() const {
        const int primary = lastCode & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }

    // Renames the file and its log and shared-memory index to "<name>.damaged-<time>";
    // returns the new name of the file, or empty when it cannot be moved.
    std::filesystem::path MoveAside() const {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const std::string base = file.string() + ".damaged-" + stamp;
        std::error_code ec;
        std::filesystem::rename(file, base, ec);
        if (ec) return {};
        for (const char* part : {"-wal", "-shm"}) {
            std::error_code partEc;
            const std::filesystem::path from = file.string() + part;
            if (std::filesystem::exists(from, partEc))
                std::filesystem::rename(from, base + part, partEc);
        }
        return base;
    }

    bool Prepare() {
        sqlite3_busy_timeout(db, 250);
        // In WAL mode a commit with synchronous=NORMAL is on its way to disk once the call
        // returns, so a killed process keeps it; Save() checkpoints and syncs for power loss.
        Statement mode;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr) !=
                SQLITE_OK ||
            sqlite3_step(mode.stmt) != SQLITE_ROW) {
            return false;
        }
        const auto* got = reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0));
        if (!got || std::string_view(got) != "wal") return false;
        // No type on `value`, so each row keeps the storage class it was written with. The
        // log is folded by the checkpointer, never on the saving thread, and cut back after.
        return Exec("PRAGMA synchronous=NORMAL") && Exec("PRAGMA wal_autocheckpoint=0") &&
               Exec("PRAGMA journal_size_limit=262144") &&
               Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)") &&
               sqlite3_prepare_v2(db,
                                  "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                  -1, &upsert, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) ==
                   SQLITE_OK &&
               sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &removeAll, nullptr) == SQLITE_OK;
    }

    bool Load() {
        Statement all;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all.stmt, nullptr) !=
            SQLITE_OK) {
            return false;
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0));
            std::string key(k ? k : "", sqlite3_column_bytes(all.stmt, 0));
            switch (sqlite3_column_type(all.stmt, 1)) {
                case SQLITE_INTEGER:
                    values[key] = static_cast<int>(sqlite3_column_int64(all.stmt, 1));
                    break;
                case SQLITE_FLOAT:
                    values[key] = static_cast<float>(sqlite3_column_double(all.stmt, 1));
                    break;
                case SQLITE_TEXT: {
                    const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 1));
                    values[key] = std::string(v ? v : "", sqlite3_column_bytes(all.stmt, 1));
                    break;
                }
                default:
                    break;  // not written by this store
            }
        }
        if (rc == SQLITE_DONE) return true;
        values.clear();  // half a read is no read
        return false;
    }

    bool Run(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    bool WriteKey(std::string_view key) {
        auto it = values.find(key);
        if (it == values.end()) {
            sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_TRANSIENT);
            return Run(remove);
        }
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const PrefsValue& v = it->second;
        if (const auto* s = std::get_if<std::string>(&v)) {
            sqlite3_bind_text(upsert, 2, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        } else if (const auto* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(upsert, 2, *i);
        } else {
            sqlite3_bind_double(upsert, 2, std::get<float>(v));
        }
        return Run(upsert);
    }

    void Failed(std::string_view what) {
        ++failures;
        // A full or broken disk fails every write; say so without flooding the log.
        if (failures == 1 || failures % 100 == 0) {
            Log::Error("Prefs: cannot write " + std::string(what) + " to " + file.string() + " (" +
                       DbError() + "); kept in memory, will retry (" + std::to_string(failures) +
                       (failures == 1 ? " failure)" : " failures)"));
        }
    }

    // Writes every pending change in one transaction; on failure nothing of it is kept on
    // disk and everything stays pending.
    bool Commit() {
        if (!unsavedClear && unsaved.empty()) return true;
        if (!Exec("BEGIN IMMEDIATE")) return false;
        bool ok = !unsavedClear || Run(removeAll);
        for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) ok = WriteKey(*it);
        if (ok) ok = Exec("COMMIT");
        if (!ok) {
            lastError = sqlite3_errmsg(db);
            // A failed commit may have rolled back already; then this one has nothing to do.
            if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
            return false;
        }
        lastError.clear();
        unsaved.clear();
        unsavedClear = false;
        if (++commitsSinceFold >= kCommitsPerFold) RequestFold(false);
        return true;
    }

    void RequestFold(bool wait) {
        commitsSinceFold = 0;
        if (checkpointer) checkpointer->Request(wait);
    }

    // Commits now, or at the end of the open transaction.
    void Persist(std::string_view what) {
        if (!db || transactionDepth > 0) return;
        if (!Commit()) {
            Failed(what);
            // A full disk is often the log itself: folding it lets the retry find room.
            RequestFold(false);
        }
    }

    void Changed(std::string_view key) {
        if (!db) return;
        unsaved.emplace(key);
        // Appended, not "\"" + ...: GCC 12 -O3 warns falsely about that form.
        std::string what(1, '"');
        what.append(key).push_back('"');
        Persist(what);
    }
};

Prefs::Prefs() : impl_(std::make_unique<Impl>()) {}

Prefs::Prefs(const std::filesystem::path& folder) : impl_(std::make_unique<Impl>()) {
    impl_->Open(folder);
}

Prefs::~Prefs() = default;
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;

PrefsValues& Prefs::values() {
    return impl_->values;
}

const PrefsValues& Prefs::values() const {
    return impl_->values;
}

void Prefs::Changed(std::string_view key) {
    impl_->Changed(key);
}

void Prefs::DeleteAll() {
    impl_->values.clear();
    impl_->unsaved.clear();
    if (!impl_->db) return;
    impl_->unsavedClear = true;
    impl_->Persist("the deletion of every key");
}

void Prefs::Save(bool wait) {
    if (!impl_->db) return;
    if (impl_->transactionDepth == 0 && !impl_->Commit()) impl_->Failed("earlier changes");
    // Also after a failure: the fold may free the room the retry needs.
    impl_->RequestFold(wait);
}

Prefs::Transaction::Transaction(Prefs& prefs) : prefs_(prefs) {
    ++prefs_.impl_->transactionDepth;
}

Prefs::Transaction::~Transaction() {
    if (--prefs_.impl_->transactionDepth == 0) prefs_.impl_->Persist("a group of changes");
}

bool Prefs::persistent() const {
    return impl_->db != nullptr;
}

bool Prefs::writing() const {
    if (!impl_->wantedDisk) return true;
    return impl_->db && !impl_->unsavedClear && impl_->unsaved.empty();
}

const std::filesystem::path& Prefs::file() const {
    return impl_->file;
}

}  // namespace engine
