#include "server/database.h"

#include "server/postgres_connection.h"
#include "server/sqlite_connection.h"

namespace lumen::server {

Database::Database(std::string address) : address_(std::move(address)) {}

bool Database::postgres() const {
    return address_.starts_with("postgresql://") || address_.starts_with("postgres://");
}

std::unique_ptr<Connection> Database::Open() const {
    if (postgres()) return std::make_unique<PostgresConnection>(address_);
    return std::make_unique<SqliteConnection>(address_);
}

std::string Database::Describe() const {
    if (!postgres()) return "SQLite " + address_;
    // postgresql://user:secret@host/db -> postgresql://user@host/db
    std::string shown = address_;
    const std::size_t scheme = shown.find("://") + 3;
    const std::size_t at = shown.find('@', scheme);
    const std::size_t colon = shown.find(':', scheme);
    if (at != std::string::npos && colon != std::string::npos && colon < at)
        shown.erase(colon, at - colon);
    if (std::size_t query = shown.find('?'); query != std::string::npos) shown.erase(query);
    return "PostgreSQL " + shown;
}

}  // namespace lumen::server
