#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumen::server {

// A bound parameter of a statement. Values never become part of the SQL text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlParams = std::vector<SqlValue>;
// Result cells as text; NULL is none.
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

// A failure of the store (cannot open, a statement failed); the message names the cause.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One connection to the store. Statements are written once, with "?" for each parameter,
// for both SQLite and PostgreSQL; a connection is used by one thread at a time.
class Connection {
  public:
    virtual ~Connection() = default;
    virtual SqlRows Query(std::string_view sql, const SqlParams& params = {}) = 0;
    void Exec(std::string_view sql, const SqlParams& params = {}) { Query(sql, params); }
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // "sqlite" or "postgresql": the few statements that differ (the schema's id column) ask.
    virtual std::string_view dialect() const = 0;
};

// Opens connections to one store: "postgresql://..." addresses PostgreSQL, anything else is
// the path of an SQLite file (WAL mode, created when missing).
class Database {
  public:
    explicit Database(std::string address);
    std::unique_ptr<Connection> Open() const;
    bool postgres() const;
    // The address without a password, for the log.
    std::string Describe() const;

  private:
    std::string address_;
};

// Runs `body` inside a transaction: committed when it returns, rolled back when it throws.
template <class F>
auto InTransaction(Connection& c, F&& body) {
    c.Begin();
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            c.Commit();
        } else {
            auto result = body();
            c.Commit();
            return result;
        }
    } catch (...) {
        try {
            c.Rollback();
        } catch (...) {
        }
        throw;
    }
}

}  // namespace lumen::server
