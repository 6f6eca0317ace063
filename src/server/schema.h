#pragma once

#include "server/database.h"

namespace lumen::server {

// The store's schema version this build writes.
int SchemaVersion();

// Brings the store up to SchemaVersion(), one numbered step at a time, each in its own
// transaction and recorded in "schema_version". The same steps for SQLite and PostgreSQL.
// Throws StoreError when the store is newer than this build.
void Migrate(Connection& c);

}  // namespace lumen::server
