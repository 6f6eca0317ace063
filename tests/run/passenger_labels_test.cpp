// The waiting groups' count labels: one per group, clear of one another however the figures
// crowd, and none over the delivered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/world/text_label.h"
#include "rescue_fixture.h"
#include "run/npc.h"
#include "run/passenger_labels.h"

namespace lumen::test {
namespace {

// Checks that count labels are spread sideways until none crowds another, first on plain numbers
// and then in a running level. The first two tests call SpreadCountLabels directly, with worked
// cases and with random crowds. The last one reads the label positions from the waiting groups
// frame by frame, then moves passengers on and looks at the delivered figures. All three share
// this gap and the same pairwise check.
constexpr float kGap = 0.06f;

// No two labels closer than the gap, edge to edge.
void ExpectClear(const std::vector<CountLabelSpan>& labels, const std::vector<engine::Vec2>& at) {
    for (size_t a = 0; a < labels.size(); ++a) {
        for (size_t b = a + 1; b < labels.size(); ++b) {
            // Only x counts: labels at different heights must still be clear side by side.
            // Positions are centres, so two labels 0.3 wide need 0.15 + 0.15 + 0.06 = 0.36 between
            // them.
            const float apart = std::fabs(at[a].x - at[b].x);
            EXPECT_GE(apart + 1e-4f, (labels[a].width + labels[b].width) / 2 + kGap)
                << "labels " << a << " and " << b;
        }
    }
}

TEST(CountLabels, CrowdedLabelsMoveApartAsARowAroundWhereTheyStood) {
    struct Case {
        const char* what;
        std::vector<CountLabelSpan> labels;
        std::vector<engine::Vec2> expected;
    };
    // Results keep the input order, and a row keeps the mean of its labels' centres. In the
    // growing row, the pair at 0 spreads to -0.18 and 0.18, so its left edge at -0.33 meets the
    // label ending at -0.30; all three then centre on (-0.45 + 0 + 0) / 3 = -0.15. For widths 0.5
    // and 0.3 the spacing is 0.46, giving -0.23 and 0.23.
    const Case cases[] = {
        {"apart: each stays over its figure",
         {{-1, 0.1f, 0.3f}, {0, 0.2f, 0.3f}, {1, 0.3f, 0.3f}},
         {{-1, 0.1f}, {0, 0.2f}, {1, 0.3f}}},
        {"on top of each other: side by side around the spot, on the higher line",
         {{0.5f, 0.1f, 0.3f}, {0.5f, 0.4f, 0.3f}},
         {{0.5f - 0.18f, 0.4f}, {0.5f + 0.18f, 0.4f}}},
        {"a crowd of three in any order",
         {{0.1f, 0, 0.3f}, {-0.1f, 0, 0.3f}, {0, 0, 0.3f}},
         {{0.36f, 0}, {-0.36f, 0}, {0, 0}}},
        {"a row that grows into its neighbour takes it in",
         {{-0.45f, 0.2f, 0.3f}, {0, 0, 0.3f}, {0, 0, 0.3f}},
         {{-0.15f - 0.36f, 0.2f}, {-0.15f, 0.2f}, {-0.15f + 0.36f, 0.2f}}},
        {"a wider label keeps its width", {{0, 0, 0.5f}, {0, 0, 0.3f}}, {{-0.23f, 0}, {0.23f, 0}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<engine::Vec2> at = SpreadCountLabels(c.labels, kGap);
        ASSERT_EQ(at.size(), c.expected.size());
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(at[i].x, c.expected[i].x, 1e-4f) << i;
            EXPECT_NEAR(at[i].y, c.expected[i].y, 1e-4f) << i;
        }
        ExpectClear(c.labels, at);
    }
}

TEST(CountLabels, AnyCrowdEndsClearAndInTheFiguresOrder) {
    // The fixed seed repeats the same crowds on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-1.2f, 1.2f);
    for (int round = 0; round < 200; ++round) {
        std::vector<CountLabelSpan> labels(1 + round % 9);
        // The width depends on the round alone, so labels within one crowd are equally wide; mixed
        // widths are covered by the table above.
        for (auto& l : labels) l = {x(random), x(random), CountLabelWidth(1 + round % 12)};
        const std::vector<engine::Vec2> at = SpreadCountLabels(labels, kGap);
        ExpectClear(labels, at);
        for (size_t a = 0; a < labels.size(); ++a) {
            EXPECT_GE(at[a].y, labels[a].y) << "a label moved down onto its figure";
            for (size_t b = 0; b < labels.size(); ++b) {
                // Strictly less: figures at the same x have no order to keep.
                if (labels[a].x < labels[b].x) {
                    EXPECT_LE(at[a].x, at[b].x);
                }
            }
        }
    }
}

class PassengerLabelsTest : public RunFixture {};

TEST_F(PassengerLabelsTest, OneClearLabelPerWaitingGroupAndNoneOverTheDelivered) {
    ShapeLevel(1, 47, 6);  // eight groups crowd the stop
    StartRun();
    // Stops here on a wrong count, since the loops below would pass without checking anything if
    // no group were waiting.
    ASSERT_EQ(repeat().topNPCs.size(), 8u);
    for (int frame = 0; frame < 600; ++frame) {
        game.StepFrames(1);
        std::vector<CountLabelSpan> labels;
        std::vector<engine::Vec2> at;
        for (const auto& ref : repeat().topNPCs) {
            NPC* g = ref.get();
            ASSERT_TRUE(g->text->sceneObject()->activeInHierarchy());
            ASSERT_EQ(g->GetComponentsInChildren<engine::TextLabel>().size(), 2u)
                << "one label and its outline";
            EXPECT_EQ(g->text->text, std::to_string(g->npcCount));
            // ExpectClear takes the positions from the second list and only the width from this
            // one, so x and y stay zero.
            labels.push_back({0, 0, CountLabelWidth(g->npcCount)});
            const engine::Vec3 p = g->text->transform()->position();
            at.push_back({p.x, p.y});
            // Never below its own place over the head.
            EXPECT_GE(p.y + 1e-4f, g->transform()->TransformPoint(g->countAt).y);
        }
        ExpectClear(labels, at);
        // Ends at the first bad frame and names it, instead of repeating the same failure for up
        // to 600 frames.
        if (HasFailure()) {
            ADD_FAILURE() << "at frame " << frame;
            return;
        }
    }

    repeat().TopToCar(6);
    repeat().CarToBottom(6);
    game.StepFrames(2);
    // An empty list would let the loop below pass without looking at a single delivered figure.
    ASSERT_FALSE(repeat().bottomNPCs.empty());
    for (const auto& ref : repeat().bottomNPCs) {
        EXPECT_TRUE(ref->sceneObject()->activeInHierarchy()) << "the figure still stands";
        EXPECT_TRUE(ref->GetComponentsInChildren<engine::TextLabel>().empty())
            << "a delivered group shows a count";
    }
}

}  // namespace
}  // namespace lumen::test
