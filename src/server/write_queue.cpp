#include "server/write_queue.h"

#include <cstdio>

namespace lumen::server {

namespace {

std::int64_t Cars(const UserData& r) {
    return static_cast<std::int64_t>(r.ownCarList.size());
}

void WritePlayer(Connection& c, const PlayerWrite& w) {
    const UserData& r = w.upload.record;
    const std::string gold = r.gold.ToString();
    c.Exec(
        "INSERT INTO uploads (uuid, received_at, platform, level, gold, cars) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {w.upload.uuid, w.receivedAt, w.upload.platform, std::int64_t{r.curLvId}, gold, Cars(r)});
    c.Exec(
        "INSERT INTO players (uuid, platform, level, gold, gold_approx, diamond, cars, record, "
        "first_seen, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (uuid) DO UPDATE SET platform = excluded.platform, level = excluded.level, "
        "gold = excluded.gold, gold_approx = excluded.gold_approx, diamond = excluded.diamond, "
        "cars = excluded.cars, record = excluded.record, updated_at = excluded.updated_at",
        {w.upload.uuid, w.upload.platform, std::int64_t{r.curLvId}, gold, r.gold.ToDouble(),
         std::int64_t{r.diamond}, Cars(r), r.ToJson(), w.receivedAt, w.receivedAt});
}

void WriteEvents(Connection& c, const EventWrite& w) {
    for (const EventRow& e : w.events) {
        c.Exec(
            "INSERT INTO events (uuid, platform, received_at, time, kind, name, status, amount, "
            "item_type, item_id, body) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {w.uuid, w.platform, w.receivedAt, e.time, e.kind, e.name, e.status, e.amount,
             e.itemType, e.itemId, e.body});
    }
}

}  // namespace

void WriteOne(Connection& c, const WriteItem& item) {
    if (auto* p = std::get_if<PlayerWrite>(&item)) {
        WritePlayer(c, *p);
    } else {
        WriteEvents(c, std::get<EventWrite>(item));
    }
}

WriteQueue::WriteQueue(const Database& db, std::size_t maxBatch)
    : conn_(db.Open()), maxBatch_(maxBatch) {
    writer_ = std::thread([this] { Run(); });
}

WriteQueue::~WriteQueue() {
    Stop();
}

bool WriteQueue::Write(WriteItem item) {
    std::future<bool> done;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        queue_.push_back(Pending{std::move(item), {}});
        done = queue_.back().done.get_future();
    }
    wake_.notify_one();
    return done.get();
}

void WriteQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
}

void WriteQueue::Run() {
    for (;;) {
        std::deque<Pending> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and everything queued is written
            while (!queue_.empty() && batch.size() < maxBatch_) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        Commit(batch);
    }
}

void WriteQueue::Commit(std::deque<Pending>& batch) {
    try {
        InTransaction(*conn_, [&] {
            for (const Pending& p : batch) WriteOne(*conn_, p.item);
        });
        for (Pending& p : batch) p.done.set_value(true);
        return;
    } catch (const StoreError& e) {
        std::fprintf(stderr, "lumenroad-server: a batch of %zu writes failed: %s\n", batch.size(),
                     e.what());
    }
    // One by one, so one bad write does not take the others down with it.
    for (Pending& p : batch) {
        bool ok = false;
        try {
            InTransaction(*conn_, [&] { WriteOne(*conn_, p.item); });
            ok = true;
        } catch (const StoreError& e) {
            std::fprintf(stderr, "lumenroad-server: a write failed: %s\n", e.what());
        }
        p.done.set_value(ok);
    }
}

}  // namespace lumen::server
