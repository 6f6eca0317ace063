/*
 * Reuses the connection returned last and opens a new one when none is idle.
 */
#include "server/connection_pool.h"

namespace lumen::server {

std::unique_ptr<Connection> ConnectionPool::Take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<Connection> c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
    }
    // Opened after the lock is released, so other threads need not wait for it.
    return db_.Open();
}

void ConnectionPool::Give(std::unique_ptr<Connection> c) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(c));
}

}  // namespace lumen::server
