#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/database.h"

namespace lumen::server {

// Reading connections for the request threads: one is lent per call and returned after,
// so no two threads share a connection. A connection whose call threw is dropped.
class ConnectionPool {
  public:
    explicit ConnectionPool(const Database& db) : db_(db) {}

    template <class F>
    auto With(F&& body) {
        std::unique_ptr<Connection> c = Take();
        auto result = body(*c);  // a throw drops c: it may be broken
        Give(std::move(c));
        return result;
    }

  private:
    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> c);

    const Database db_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace lumen::server
