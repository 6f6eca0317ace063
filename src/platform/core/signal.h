#pragma once
// Signal<Args...>: the engine's one kind of event (the outside services' callbacks, the
// game's data events, and under UiEvent a button's click). Subscribing returns a
// Subscription; the handler stays connected exactly as long as that token lives, so a
// component that keeps its tokens as fields can never be called after it is gone. Either
// side may die first.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Move-only token of one connection; destroying or resetting it disconnects the handler.
class Subscription {
  public:
    Subscription() = default;
    // Runs `disconnect` once, when the token dies or is reset. It must cope with the other
    // side being gone already (hold it weakly).
    explicit Subscription(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : disconnect_(std::move(other.disconnect_)) {
        other.disconnect_ = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            disconnect_ = std::move(other.disconnect_);
            other.disconnect_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Disconnects now; later calls do nothing.
    void Reset() {
        if (disconnect_) {
            auto disconnect = std::move(disconnect_);
            disconnect_ = nullptr;
            disconnect();
        }
    }
    bool connected() const { return static_cast<bool>(disconnect_); }

  private:
    std::function<void()> disconnect_;
};

// A list of handlers called in the order they subscribed. A handler may subscribe or
// unsubscribe others (or itself) while it runs: one unsubscribed mid-emit is not called
// afterwards, one subscribed mid-emit waits for the next emit.
template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    Signal() : slots_(std::make_shared<Slots>()) {}
    // Handlers still connected are dropped: an emit under way calls no more of them.
    ~Signal() { slots_->list.clear(); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = ++slots_->lastId;
        slots_->list.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<Slots> weak = slots_;
        return Subscription([weak, id] {
            if (auto slots = weak.lock()) slots->Remove(id);
        });
    }

    // Calls every connected handler; returns how many ran.
    int Emit(Args... args) const {
        // Local owners: a handler may even destroy this signal.
        const std::shared_ptr<Slots> slots = slots_;
        const std::vector<Slot> snapshot = slots->list;
        int called = 0;
        for (const Slot& slot : snapshot) {
            if (!slots->Has(slot.id)) continue;
            auto handler = slot.handler;  // keeps it alive should it unsubscribe itself
            (*handler)(args...);
            ++called;
        }
        return called;
    }

    // Calls only the newest connected handler (for hooks that take one answerer, such as an
    // overlay); false when none is connected.
    bool EmitToNewest(Args... args) const {
        if (slots_->list.empty()) return false;
        auto handler = slots_->list.back().handler;
        (*handler)(args...);
        return true;
    }

    bool empty() const { return slots_->list.empty(); }
    size_t size() const { return slots_->list.size(); }

  private:
    struct Slot {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct Slots {
        uint64_t lastId = 0;
        std::vector<Slot> list;
        bool Has(uint64_t id) const {
            for (const Slot& s : list) {
                if (s.id == id) return true;
            }
            return false;
        }
        void Remove(uint64_t id) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->id == id) {
                    list.erase(it);
                    return;
                }
            }
        }
    };

    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
