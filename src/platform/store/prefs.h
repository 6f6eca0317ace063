#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/prefs_values.h"

namespace engine {

// The preference store: strings, ints and floats by key, surviving restarts.
//
// On disk it is an SQLite database "prefs.sqlite" in WAL mode; every Set/Delete is written
// through in its own transaction (or, inside a Transaction, with the others of it), so a
// process killed right after a call returns has lost nothing. Reads come from an in-memory
// copy. When the database cannot be opened or written the store logs an error and goes on
// in memory (a failed write is retried on the next write and on Save), so a broken disk
// never stops the game; writing() says whether writes reach the disk.
//
// Each key holds one type; a getter of another type answers its fallback, as for a key
// that is not there.
class Prefs {
  public:
    // In memory only (tests, or when there is no data folder).
    Prefs();
    // Opens or creates `folder`/prefs.sqlite, creating the folder when missing.
    explicit Prefs(const std::filesystem::path& folder);
    ~Prefs();
    Prefs(Prefs&&) noexcept;
    Prefs& operator=(Prefs&&) noexcept;

    static constexpr const char* kFileName = "prefs.sqlite";

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Groups the sets and deletes made while it lives into one database transaction, so a
    // process killed part way keeps all of them or none. Nests: the outermost one commits.
    class Transaction {
      public:
        explicit Transaction(Prefs& prefs);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        Prefs& prefs_;
    };

    // Retries writes that failed earlier, then asks for the write-ahead log to be folded
    // into the main database file. The fold runs on the store's own worker connection, so
    // the caller never waits for the disk; the game asks after each autosave, on pause and
    // on quit. With `wait` it returns once the fold is done (quit, tests).
    void Save(bool wait = false);

    // True while a database is open (false for an in-memory store and for a database that
    // could not be opened).
    bool persistent() const;
    // True while every change so far has reached the database; false after a write failed
    // until a retry succeeds, and always false when a folder was asked for and could not be
    // used. An in-memory store asked for no disk and answers true.
    bool writing() const;
    // The database file asked for; empty for an in-memory store.
    const std::filesystem::path& file() const;

  private:
    // Given by the storage backend; the typed reads and writes are built on them.
    PrefsValues& values();
    const PrefsValues& values() const;
    void Changed(std::string_view key);
    void Set(std::string_view key, PrefsValue value);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
