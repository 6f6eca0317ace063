#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/signal.h"

namespace engine {
namespace {

TEST(Signal, ATokenKeepsItsHandlerConnectedExactlyWhileItLives) {
    Signal<int> signal;
    std::vector<int> seen;
    {
        Subscription token = signal.Subscribe([&](int v) { seen.push_back(v); });
        EXPECT_EQ(signal.Emit(1), 1);
        Subscription moved = std::move(token);  // the connection moves with the token
        EXPECT_FALSE(token.connected());
        EXPECT_EQ(signal.Emit(2), 1);
    }
    EXPECT_EQ(signal.Emit(3), 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    Subscription reset = signal.Subscribe([&](int v) { seen.push_back(-v); });
    reset = Subscription();  // assigning over a token disconnects its old handler
    EXPECT_TRUE(signal.empty());
}

TEST(Signal, ATokenMayOutliveItsSignal) {
    Subscription token;
    {
        Signal<> signal;
        token = signal.Subscribe([] {});
    }
    token.Reset();  // nothing to disconnect from any more; must not touch freed memory
    EXPECT_FALSE(token.connected());
}

TEST(Signal, HandlersMayDisconnectAndConnectWhileItEmits) {
    Signal<> signal;
    std::vector<int> order;
    std::optional<Subscription> second;
    std::optional<Subscription> late;
    Subscription first = signal.Subscribe([&] {
        order.push_back(1);
        second.reset();  // not called in this emit any more
        if (!late) late = signal.Subscribe([&] { order.push_back(3); });
    });
    second = signal.Subscribe([&] { order.push_back(2); });
    Subscription self;
    self = signal.Subscribe([&] {
        order.push_back(4);
        self.Reset();  // a handler dropping its own token finishes safely
    });

    EXPECT_EQ(signal.Emit(), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 4}));
    order.clear();
    signal.Emit();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Signal, EmitToNewestCallsOnlyTheLatestConnection) {
    Signal<int> hook;
    int a = 0;
    int b = 0;
    EXPECT_FALSE(hook.EmitToNewest(1));
    Subscription first = hook.Subscribe([&](int v) { a += v; });
    {
        Subscription second = hook.Subscribe([&](int v) { b += v; });
        EXPECT_TRUE(hook.EmitToNewest(5));
    }
    EXPECT_TRUE(hook.EmitToNewest(7));  // falls back to the older one once the newer is gone
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 5);
}

TEST(Signal, AHandlerMayDestroyTheSignal) {
    auto signal = std::make_unique<Signal<>>();
    int calls = 0;
    Subscription a = signal->Subscribe([&] {
        ++calls;
        signal.reset();
    });
    Subscription b = signal->Subscribe([&] { ++calls; });
    signal->Emit();
    EXPECT_EQ(calls, 1);  // the second handler went with the signal
}

}  // namespace
}  // namespace engine
