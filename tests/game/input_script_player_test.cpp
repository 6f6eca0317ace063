// Scripted input: each line at its time, taps as a press and a release, presses held until
// released, positions scaled to the real screen, clock jumps and quit.
#include <gtest/gtest.h>

#include "game/input_script_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace lumen {
namespace {

using Kind = engine::BackendEvent::Kind;

std::vector<InputAction> Script(const char* text) {
    InputScriptResult parsed = ParseInputScript(text, "test.txt");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.actions;
}

TEST(InputScriptPlayer, PlaysEachLineWhenItsTimeComes) {
    engine::Engine engine;
    engine.clock().SetMode(engine::WallClock::Mode::Virtual);
    engine.clock().Set(1000);
    std::vector<engine::BackendEvent> sent;
    InputScriptPlayer player(Script("0.5 tap 100 200\n"
                                    "1 press 10 20\n"
                                    "1.5 press 30 40\n"
                                    "2 release\n"
                                    "2 clock +3600\n"
                                    "3 quit\n"),
                             [&](const engine::BackendEvent& e) { sent.push_back(e); });

    player.Apply(0.4, engine, {2, 1});
    EXPECT_TRUE(sent.empty());
    EXPECT_DOUBLE_EQ(player.nextTime(), 0.5);

    player.Apply(0.5, engine, {2, 1});  // a frame starting exactly at the line's time
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].kind, Kind::PointerDown);
    EXPECT_EQ(sent[1].kind, Kind::PointerUp);
    EXPECT_FLOAT_EQ(sent[0].x, 200);  // scaled to a screen twice as wide
    EXPECT_FLOAT_EQ(sent[0].y, 200);
    EXPECT_EQ(sent[0].pointerId, 0);

    sent.clear();
    player.Apply(2.0, engine, {1, 1});  // several lines due at once, in order
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].kind, Kind::PointerDown);
    EXPECT_EQ(sent[1].kind, Kind::PointerMove);  // pressing again drags there
    EXPECT_FLOAT_EQ(sent[1].x, 30);
    EXPECT_EQ(sent[2].kind, Kind::PointerUp);  // released where the finger was
    EXPECT_FLOAT_EQ(sent[2].x, 30);
    EXPECT_FLOAT_EQ(sent[2].y, 40);
    EXPECT_DOUBLE_EQ(engine.clock().Now(), 1000 + 3600);
    EXPECT_FALSE(engine.quitRequested());

    player.Apply(3.0, engine, {1, 1});
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(player.finished());
    EXPECT_LT(player.nextTime(), 0);
}

TEST(InputScriptPlayer, ReleaseWithoutAPressIsLoggedAndSendsNothing) {
    engine::Engine engine;
    engine::LogCapture log;
    std::vector<engine::BackendEvent> sent;
    InputScriptPlayer player(Script("1 release\n1 click Canvas/x\n"),
                             [&](const engine::BackendEvent& e) { sent.push_back(e); });
    player.Apply(1, engine);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.Contains("input line 1: release without a press"));
    EXPECT_TRUE(log.Contains("Canvas/x"));  // nothing to click it with, and it says so
}

}  // namespace
}  // namespace lumen
