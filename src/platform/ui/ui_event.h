#pragma once
// UiEvent<Args...>: a list of listeners called in the order they were added (a button's
// onClick, a scroll view's onValueChanged). Subscribe returns a token that removes the
// listener when it dies; AddListener keeps it for as long as the event lives.
// Listeners may add or remove listeners, or destroy the event's owner, while it is invoked:
// the call works on a snapshot and skips listeners removed meanwhile.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Removes its listener when destroyed or reset. Move-only; empty when default-made.
class UiSubscription {
  public:
    UiSubscription() = default;
    UiSubscription(std::function<void()> remove) : remove_(std::move(remove)) {}  // NOLINT
    ~UiSubscription() { Reset(); }
    UiSubscription(UiSubscription&& o) noexcept : remove_(std::exchange(o.remove_, {})) {}
    UiSubscription& operator=(UiSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            remove_ = std::exchange(o.remove_, {});
        }
        return *this;
    }
    UiSubscription(const UiSubscription&) = delete;
    UiSubscription& operator=(const UiSubscription&) = delete;

    void Reset() {
        if (auto r = std::exchange(remove_, {})) r();
    }
    explicit operator bool() const { return static_cast<bool>(remove_); }

  private:
    std::function<void()> remove_;
};

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    UiEvent() : state_(std::make_shared<State>()) {}
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    // Kept until RemoveAllListeners or the event dies.
    void AddListener(Listener fn) { Add(std::move(fn)); }
    // Kept while the returned token lives.
    [[nodiscard]] UiSubscription Subscribe(Listener fn) {
        uint64_t id = Add(std::move(fn));
        std::weak_ptr<State> weak = state_;
        return UiSubscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }
    void RemoveAllListeners() {
        for (auto& e : state_->entries) e->alive = false;
        state_->entries.clear();
    }
    int listenerCount() const { return static_cast<int>(state_->entries.size()); }

    void Invoke(Args... args) const {
        // Copy the entries and keep the state alive: a listener may destroy our owner.
        std::shared_ptr<State> keep = state_;
        auto snapshot = keep->entries;
        for (auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }

  private:
    struct Entry {
        uint64_t id;
        Listener fn;
        bool alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        uint64_t nextId = 1;
        void Remove(uint64_t id) {
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i]->id == id) {
                    entries[i]->alive = false;
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
        }
    };

    uint64_t Add(Listener fn) {
        uint64_t id = state_->nextId++;
        state_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(fn)}));
        return id;
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
