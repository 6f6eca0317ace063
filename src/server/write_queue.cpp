/*
 * Gathers writes from many threads into batches that one background thread commits. Write queues
 * an item with a promise and sleeps on its future; Run takes batches off the queue, and Commit
 * stores each in one transaction before it keeps the promises. When a batch fails, Commit opens a
 * new connection and tries the items singly, so each caller learns the fate of its own item. The
 * mutex guards the queue and the stop flag; once the thread runs, the connection is used by it
 * alone and needs no lock.
 */
#include "server/write_queue.h"

#include <cstdio>
#include <map>

namespace lumen::server {

namespace {

std::int64_t Cars(const UserData& r) {
    return static_cast<std::int64_t>(r.ownCarList.size());
}

// Rows per statement: well under both stores' limits on bound parameters.
constexpr std::size_t kRowsPerStatement = 200;

// Builds the VALUES list, one group per row: 2 rows of 3 columns give "(?, ?, ?), (?, ?, ?)". The
// caller must bind exactly rows times columns parameters, row by row.
std::string Placeholders(std::size_t rows, std::size_t columns) {
    std::string row = "(";
    for (std::size_t i = 0; i < columns; ++i) row += i ? ", ?" : "?";
    row += ")";
    std::string out;
    for (std::size_t r = 0; r < rows; ++r) out += (r ? ", " : "") + row;
    return out;
}

// Many uploads in two statements per chunk: the history rows, then the latest record per id
// (an id twice in one statement would be updated twice, which PostgreSQL refuses; the later
// upload wins, as it would one by one).
void WritePlayers(Connection& c, const std::vector<const PlayerWrite*>& writes) {
    // 450 writes go out in chunks of 200, 200 and 50. An id found in two chunks is updated by
    // both, in queue order, so its later upload still wins.
    for (std::size_t from = 0; from < writes.size(); from += kRowsPerStatement) {
        const std::size_t to = std::min(writes.size(), from + kRowsPerStatement);
        SqlParams history;
        std::map<std::string, std::size_t> latest;  // uuid -> index of its last upload
        for (std::size_t i = from; i < to; ++i) {
            const PlayerWrite& w = *writes[i];
            const UserData& r = w.upload.record;
            history.insert(history.end(), {w.upload.uuid, w.receivedAt, w.upload.platform,
                                           std::int64_t{r.curLvId}, r.gold.ToString(), Cars(r)});
            // Overwriting keeps the highest index. Three uploads, two of them from one id, give
            // three history rows but two rows for players, hence latest.size() in the second
            // statement.
            latest[w.upload.uuid] = i;
        }
        c.Exec("INSERT INTO uploads (uuid, received_at, platform, level, gold, cars) VALUES " +
                   Placeholders(to - from, 6),
               history);
        SqlParams players;
        for (const auto& [uuid, i] : latest) {
            const PlayerWrite& w = *writes[i];
            const UserData& r = w.upload.record;
            // receivedAt is bound twice, for first_seen and updated_at. The conflict clause leaves
            // first_seen out, so a known id keeps the value from its first insert.
            players.insert(players.end(),
                           {uuid, w.upload.platform, std::int64_t{r.curLvId}, r.gold.ToString(),
                            r.gold.ToDouble(), std::int64_t{r.diamond}, Cars(r), r.ToJson(),
                            w.receivedAt, w.receivedAt});
        }
        c.Exec(
            "INSERT INTO players (uuid, platform, level, gold, gold_approx, diamond, cars, "
            "record, first_seen, updated_at) VALUES " +
                Placeholders(latest.size(), 10) +
                " ON CONFLICT (uuid) DO UPDATE SET platform = excluded.platform, "
                "level = excluded.level, gold = excluded.gold, gold_approx = excluded.gold_approx, "
                "diamond = excluded.diamond, cars = excluded.cars, record = excluded.record, "
                "updated_at = excluded.updated_at",
            players);
    }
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
        WritePlayers(c, {p});
    } else {
        WriteEvents(c, std::get<EventWrite>(item));
    }
}

// Events are written as they are met and players are gathered for the end, so order holds within
// each kind but not between the two.
void WriteAll(Connection& c, const std::vector<const WriteItem*>& items) {
    std::vector<const PlayerWrite*> players;
    for (const WriteItem* item : items) {
        if (auto* p = std::get_if<PlayerWrite>(item)) {
            players.push_back(p);
        } else {
            WriteEvents(c, std::get<EventWrite>(*item));
        }
    }
    if (!players.empty()) WritePlayers(c, players);
}

// The connection is opened before the thread starts, so a failure to open throws here and leaves
// no thread behind.
WriteQueue::WriteQueue(const Database& db, std::size_t maxBatch)
    : db_(db), conn_(db.Open()), maxBatch_(maxBatch) {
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
        // Taken under the lock: once it is released, the writer may move this entry away or
        // another thread may add one behind it.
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
        // Runs without the lock, so new writes can queue up meanwhile and form the next batch.
        Commit(batch);
    }
}

void WriteQueue::Commit(std::deque<Pending>& batch) {
    try {
        std::vector<const WriteItem*> items;
        for (const Pending& p : batch) items.push_back(&p.item);
        InTransaction(*conn_, [&] { WriteAll(*conn_, items); });
        for (Pending& p : batch) p.done.set_value(true);
        return;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumenroad-server: a batch of %zu writes failed: %s\n", batch.size(),
                     e.what());
    }
    // The connection may be what broke (a restarted PostgreSQL): go on with a fresh one.
    try {
        // If this throws, conn_ keeps the old connection and the next batch starts with that.
        conn_ = db_.Open();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumenroad-server: cannot reopen the store: %s\n", e.what());
        for (Pending& p : batch) p.done.set_value(false);
        return;
    }
    // One by one, so one bad write does not take the others down with it.
    for (Pending& p : batch) {
        bool ok = false;
        try {
            // Relies on the failed batch having been rolled back; otherwise its rows would go into
            // uploads and events a second time.
            InTransaction(*conn_, [&] { WriteOne(*conn_, p.item); });
            ok = true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lumenroad-server: a write failed: %s\n", e.what());
        }
        p.done.set_value(ok);
    }
}

}  // namespace lumen::server
