#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "server/database.h"
#include "server/records.h"

namespace lumen::server {

// The one writer of the store. Request threads hand it their writes and wait; it commits
// everything queued in one transaction (so a sync to disk serves many requests) and only
// then lets them answer, so every answered write is in the store.
class WriteQueue {
  public:
    explicit WriteQueue(const Database& db, std::size_t maxBatch = 1024);
    ~WriteQueue();  // Stop()
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Blocks until `item` is committed: true; false when the store refused it or the queue
    // has stopped (nothing was written).
    bool Write(WriteItem item);

    // Commits what is queued, then ends the writer. Later writes are refused.
    void Stop();

  private:
    struct Pending {
        WriteItem item;
        std::promise<bool> done;
    };
    void Run();
    void Commit(std::deque<Pending>& batch);

    const Database db_;
    std::unique_ptr<Connection> conn_;
    const std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    std::thread writer_;
};

// The statements of one write, or of many, in the caller's transaction.
void WriteOne(Connection& c, const WriteItem& item);
void WriteAll(Connection& c, const std::vector<const WriteItem*>& items);

}  // namespace lumen::server
