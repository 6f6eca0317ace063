/*
 * Runs small helpers against an engine whose screen size or random seed is fixed by the test. A
 * stub backend supplies the screen for the canvas scaling and tall-screen checks, and seeded
 * engines make the weighted draws repeatable. The helpers take no engine argument, so each test
 * keeps one alive while it calls those that depend on screen or random state. Colour conversion is
 * plain arithmetic and needs none.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/frame.h"
#include "platform/core/core.h"
#include "platform/ui/canvas_scaler.h"
#include "toolkit/canvas_scale.h"
#include "toolkit/helper_utils.h"

namespace lumen {
namespace {

// A backend that only has a screen size.
class ScreenOnly : public engine::Backend {
  public:
    // Engines in these tests read the size through this object, so it is declared before the
    // engine and outlives it.
    ScreenOnly(int w, int h) : w_(w), h_(h) {}
    std::string_view name() const override { return "screen-only"; }
    int screenWidth() const override { return w_; }
    int screenHeight() const override { return h_; }
    void PollEvents(std::vector<engine::BackendEvent>&) override {}
    void Present(engine::Frame) override {}

  private:
    int w_, h_;
};

// The limit is a height to width ratio of 1.4, which itself still matches height: 1400 / 1000
// gives 1, 1401 / 1000 gives 0.
TEST(CanvasScale, MatchesWidthOnTallScreensOnceBeforeTheFirstFrame) {
    struct Case {
        int w, h;
        float match;
    };
    const Case cases[] = {{1080, 1920, 0}, {1536, 2048, 1}, {1000, 1400, 1}, {1000, 1401, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ScreenOnly screen(c.w, c.h);
        engine::Engine engine(&screen);
        engine::SceneObject* canvas = engine::CreateObject("Canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        // Neither expected result is 0.5, so a pass shows that the component wrote the value.
        scaler->matchWidthOrHeight = 0.5f;
        canvas->AddComponent<CanvasScale>();
        engine.Tick();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    }
}

// The ratio must exceed 2: 2436 / 1125 is about 2.17, while 2160 / 1080 is exactly 2 and does not
// count.
TEST(HelperUtils, IsIPhoneXOnScreensTallerThanTwoToOne) {
    struct Case {
        int w, h;
        bool notched;
    };
    for (Case c : {Case{1125, 2436, true}, Case{1080, 2160, false}, Case{720, 1280, false}}) {
        ScreenOnly screen(c.w, c.h);
        engine::Engine engine(&screen);
        EXPECT_EQ(Helper::IsIPhoneX(), c.notched) << c.w << "x" << c.h;
    }
}

// The draw runs from 0 to the sum with both ends included. Weights 60, 30, 10 give 101 values:
// index 0 takes 0 to 60, index 1 takes 61 to 90 and index 2 takes 91 to 100.
TEST(HelperUtils, WeightedPickFrequencies) {
    engine::Engine engine(nullptr, 12345);
    struct Case {
        std::vector<int> weights;
        std::vector<double> share;  // expected share of each index
    };
    const Case cases[] = {
        {{60, 30, 10}, {61.0 / 101, 30.0 / 101, 10.0 / 101}},
        {{0, 10}, {1.0 / 11, 10.0 / 11}},  // entry 0 also takes the draw 0
        {{5}, {1.0}},
    };
    const int draws = 200000;
    for (const Case& c : cases) {
        std::vector<int> counts(c.weights.size(), 0);
        for (int i = 0; i < draws; ++i) {
            int pick = Helper::GetPriorityRandomIndex(c.weights);
            // Stops the test before a -1 could be cast to a huge index.
            ASSERT_GE(pick, 0);
            ++counts[static_cast<std::size_t>(pick)];
        }
        // With 200000 draws the standard deviation of a share is at most about 0.0011, so 0.005
        // leaves more than four of them.
        for (std::size_t i = 0; i < counts.size(); ++i)
            EXPECT_NEAR(static_cast<double>(counts[i]) / draws, c.share[i], 0.005) << i;
    }
}

TEST(HelperUtils, WeightedPickOfNothingOrNegativeSums) {
    engine::Engine engine(nullptr, 1);
    EXPECT_EQ(Helper::GetPriorityRandomIndex({}), -1);
    const std::array<int, 2> negative{-5, 2};
    // Puts the generator in a known state, so that a draw made by the next call would show.
    engine::Random::InitState(1);
    EXPECT_EQ(Helper::GetPriorityRandomIndex(negative), -1);
    // No draw was made: the generator is where a fresh one starts.
    const std::uint32_t next = engine::Random::generator().NextU32();
    engine::Random::InitState(1);
    EXPECT_EQ(engine::Random::generator().NextU32(), next);
    EXPECT_EQ(Helper::Sum(negative), -3);
    EXPECT_EQ(Helper::Sum({}), 0);
    // A sum of zero draws r = 0 and the first index takes it.
    const std::array<int, 3> zero{0, 0, 0};
    EXPECT_EQ(Helper::GetPriorityRandomIndex(zero), 0);
}

TEST(HelperUtils, ToColorReadsRrGgBbAa) {
    struct Case {
        std::uint32_t code;
        engine::Color color;
    };
    // The last row has a different value in each byte, so swapped channels would be noticed.
    const Case cases[] = {
        {0x00FF00FFu, {0, 1, 0, 1}},
        {0xFFFFFF00u, {1, 1, 1, 0}},
        {0xFF000080u, {1, 0, 0, 128.0f / 255}},
        {0x11223344u, {17.0f / 255, 34.0f / 255, 51.0f / 255, 68.0f / 255}},
    };
    for (const Case& c : cases) {
        engine::Color got = ExtensionMethods::ToColor(c.code);
        EXPECT_FLOAT_EQ(got.r, c.color.r);
        EXPECT_FLOAT_EQ(got.g, c.color.g);
        EXPECT_FLOAT_EQ(got.b, c.color.b);
        EXPECT_FLOAT_EQ(got.a, c.color.a);
    }
    // As an int this code is negative, and the sign must not leak into the channels.
    EXPECT_FLOAT_EQ(ExtensionMethods::ToColor(static_cast<int>(0xFF000080u)).a, 128.0f / 255);
    engine::Color faded = ExtensionMethods::ChangeAlpha({0.2f, 0.4f, 0.6f, 1}, 0.25f);
    EXPECT_FLOAT_EQ(faded.g, 0.4f);
    EXPECT_FLOAT_EQ(faded.a, 0.25f);
}

}  // namespace
}  // namespace lumen
