#pragma once

#include <filesystem>

#include "server/database.h"

struct sqlite3;

namespace lumen::server {

// An SQLite connection in WAL mode with full sync, so an answered write survives a crash of
// the process or the machine. Busy waits up to five seconds for another writer.
class SqliteConnection : public Connection {
  public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlRows Query(std::string_view sql, const SqlParams& params) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    std::string_view dialect() const override { return "sqlite"; }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace lumen::server
