/*
 * Runs SQL on one SQLite handle, which the constructor opens and sets up and the destructor
 * closes. Query prepares, binds, steps through the rows and returns them as text, with a guard
 * that frees the statement on a throw as well. The transaction methods are plain statements sent
 * through Exec. The handle is opened without SQLite's own mutex, so one thread at a time may use
 * it.
 */
#include "server/sqlite_connection.h"

#include <sqlite3.h>

namespace lumen::server {

namespace {

// SQLite leaves the handle null only when it can't allocate one.
std::string ErrorOf(sqlite3* db, std::string_view what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = ErrorOf(db_, "cannot open " + file.string());
        // A failed open usually still yields a handle that must be closed, and the destructor
        // doesn't run when a constructor throws. The message is read first because it lives in the
        // handle.
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(message);
    }
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

SqlRows SqliteConnection::Query(std::string_view sql, const SqlParams& params) {
    Statement s;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &s.stmt, nullptr) !=
        SQLITE_OK)
        throw StoreError(ErrorOf(db_, "cannot prepare a statement"));
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        const SqlValue& v = params[i];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(v)) {
            rc = sqlite3_bind_null(s.stmt, at);
        } else if (auto* n = std::get_if<std::int64_t>(&v)) {
            rc = sqlite3_bind_int64(s.stmt, at, *n);
        } else if (auto* d = std::get_if<double>(&v)) {
            rc = sqlite3_bind_double(s.stmt, at, *d);
        } else {
            const std::string& text = std::get<std::string>(v);
            // TRANSIENT makes SQLite take its own copy, so the binding doesn't depend on the
            // caller's string.
            rc = sqlite3_bind_text(s.stmt, at, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw StoreError(ErrorOf(db_, "cannot bind a parameter"));
    }
    SqlRows rows;
    const int columns = sqlite3_column_count(s.stmt);
    // Statements without rows run here as well: the first step carries out the write and returns
    // DONE.
    for (;;) {
        int rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw StoreError(ErrorOf(db_, "a statement failed"));
        SqlRow row(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(s.stmt, c) == SQLITE_NULL) continue;
            // The text is fetched before its size, so sqlite3_column_bytes measures the converted
            // UTF-8; the explicit length keeps embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c));
            row[static_cast<std::size_t>(c)] =
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, c)));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void SqliteConnection::Begin() {
    // IMMEDIATE takes the write lock now, so two writers wait instead of failing mid-way.
    Exec("BEGIN IMMEDIATE");
}

void SqliteConnection::Commit() {
    Exec("COMMIT");
}

void SqliteConnection::Rollback() {
    Exec("ROLLBACK");
}

}  // namespace lumen::server
