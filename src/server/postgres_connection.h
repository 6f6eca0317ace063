#pragma once

#include <memory>
#include <string>

#include "server/database.h"

namespace lumen::server {

// A PostgreSQL connection (libpqxx). "?" placeholders become $1, $2, ...; every value is
// sent as a bound parameter.
class PostgresConnection : public Connection {
  public:
    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection() override;

    SqlRows Query(std::string_view sql, const SqlParams& params) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    std::string_view dialect() const override { return "postgresql"; }

    // "?" -> "$n", outside quoted literals.
    static std::string Numbered(std::string_view sql);

  private:
    struct Impl;  // libpqxx's connection and open transaction
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumen::server
