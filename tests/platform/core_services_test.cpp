// The engine's small services: random numbers, the wall clock, time and the log.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/core.h"

namespace {

using namespace engine;

// 2000 draws over five possible values make it practically certain that each one turns up, so
// comparing the set checks both that -2 is reachable and that 3 is not.
TEST(CoreRandom, IntegerRangesExcludeTheUpperBound) {
    RandomGenerator rng(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(rng.Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(rng.Range(5, 1), 5);
    // The width of this range does not fit in an int, so the generator must not compute it in that
    // type.
    int wide = rng.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(CoreRandom, FloatRangesAndValuesStayWithinBothEnds) {
    RandomGenerator rng(11);
    // Both start at the opposite end, so the draws pull lo down and hi up.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = rng.Range(-3.0f, -1.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, -1.0f);
        ASSERT_LE(rng.insideUnitCircle().magnitude(), 1.0f);
        ASSERT_LE(rng.insideUnitSphere().magnitude(), 1.0f);
    }
    // With 5000 draws, missing the lowest or highest hundredth is vanishingly unlikely, and the
    // fixed seed makes the outcome repeatable.
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_FLOAT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
}

TEST(CoreRandom, SameSeedSameSequenceThroughTheEngine) {
    std::vector<int> first, second;
    {
        // The seed goes in through the constructor here and through InitState below, where it must
        // fully replace the state left by seed 1. The scopes end one engine before the next
        // begins.
        Engine engine(nullptr, 42);
        for (int i = 0; i < 8; ++i) first.push_back(Random::Range(0, 1000));
    }
    {
        Engine engine(nullptr, 1);
        Random::InitState(42);
        for (int i = 0; i < 8; ++i) second.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    RandomGenerator other(43);
    std::vector<int> third;
    for (int i = 0; i < 8; ++i) third.push_back(other.Range(0, 1000));
    EXPECT_NE(first, third);
}

TEST(CoreClock, CivilDatesAndParsing) {
    EXPECT_EQ(WallClock::FromCivil(1970, 1, 1), 0);
    // 19782 days of 86400 s plus 45015 s for 12:30:15 give this value, with no time zone offset
    // applied. Dates before 1970 come out negative, as in the next check.
    EXPECT_EQ(WallClock::FromCivil(2024, 2, 29, 12, 30, 15), 1709209815);
    EXPECT_EQ(WallClock::FromCivil(1969, 12, 31, 23), -3600);
    EXPECT_EQ(WallClock::Parse("2024-02-29T12:30:15"), 1709209815);
    EXPECT_EQ(WallClock::Parse("2024-02-29 12:30:15"), 1709209815);
    // Parsing is strict: real calendar dates, two-digit fields, hours below 24, a time part, and
    // nothing after the seconds.
    for (const char* bad :
         {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-1-01T00:00:00", "2024-01-01T24:00:00",
          "2024-01-01", "2024-01-01T00:00:00Z", "", "abcd-ef-ghTij:kl:mn"})
        EXPECT_FALSE(WallClock::Parse(bad)) << bad;
}

TEST(CoreClock, VirtualClockMovesWithFramesAndJumps) {
    Engine engine;
    engine.clock().SetMode(WallClock::Mode::Virtual);
    double start = WallClock::FromCivil(2025, 3, 1, 8);
    Clock::Set(start);
    // 60 steps of 0.5 s move the clock by 30 s. Each step is longer than the third of a second
    // that game time is capped at, so the clock must follow the uncapped frame time; capped steps
    // would give only 20 s.
    for (int i = 0; i < 60; ++i) engine.Tick(0.5f);
    EXPECT_DOUBLE_EQ(Clock::Now(), start + 30);
    Clock::Advance(86400);
    EXPECT_DOUBLE_EQ(Clock::Now(), start + 30 + 86400);
    // The day added by Advance shifts the date but not the time since startup.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 30) << "virtual clock: real time is frame time";

    // A system clock keeps a set offset.
    WallClock system;
    system.Set(start);
    // The tolerance allows for the real time that passes between the two calls.
    EXPECT_NEAR(system.Now(), start, 5);
    system.SetMode(WallClock::Mode::Virtual);
    // Switching modes must carry on from the current reading, offset included.
    EXPECT_NEAR(system.Now(), start, 5);
}

TEST(CoreTime, DeltaTimeIsCappedAndScaledAndFixedStepsFollowGameTime) {
    struct Fixed : Script {
        int steps = 0;
        float dtInFixed = 0;
        void FixedUpdate() override {
            ++steps;
            dtInFixed = Time::deltaTime();
        }
    };
    Engine engine;
    auto* f = CreateObject("physics")->AddComponent<Fixed>();
    // The capped delta is 0.333 s, which holds 16 whole steps of 0.02 s (0.32 s); a seventeenth
    // would need 0.34 s.
    engine.Tick(1.0f);  // a long hitch counts as a third of a second
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_EQ(f->steps, 16);  // 0.333 s of 0.02 s steps
    // Inside FixedUpdate deltaTime reports the fixed step, yet after the tick it reads as the
    // frame's delta again, as checked above.
    EXPECT_FLOAT_EQ(f->dtInFixed, 0.02f);

    Time::SetTimeScale(0.5f);
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    // Game time adds the capped 1/3 to the halved 0.05, while unscaled time adds the raw 1.0 and
    // 0.1.
    EXPECT_NEAR(Time::time(), 1.0f / 3 + 0.05f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 1.1f, 1e-6f);
    // A negative scale is clamped to zero, so game time cannot run backwards.
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST(CoreLog, CaptureCountsAndTheRingKeepsTheLastLines) {
    LogCapture log;
    // The ring is limited separately from captures: the capture holds all four lines while the
    // ring has already dropped "one".
    Log::SetRingCapacity(3);
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Info("four");
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("hre"));
    EXPECT_FALSE(log.Contains("five"));
    // Asking for more lines than the ring holds returns what there is, oldest first.
    auto recent = Log::Recent(10);
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent.front().text, "two");
    EXPECT_EQ(recent.back().text, "four");
    // The capacity belongs to the shared log, so it is raised again before other tests run.
    Log::SetRingCapacity(256);
    {
        // Captures can nest. The inner one sees only lines logged during its life, and the outer
        // one receives them as well, which takes it from 4 to 5.
        LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    EXPECT_EQ(log.lines().size(), 5u);
}

}  // namespace
