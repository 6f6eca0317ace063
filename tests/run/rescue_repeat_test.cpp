// The road segment: passenger groups, lanes, draw order and gems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/world/animation.h"
#include "platform/world/box_collider_2d.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/text_label.h"
#include "rescue_fixture.h"
#include "run/npc.h"
#include "run/obstacle.h"

namespace lumen::test {
namespace {

class RescueRepeatTest : public RunFixture {
  protected:
    static std::multiset<int> Counts(const std::vector<engine::Ref<NPC>>& groups) {
        std::multiset<int> out;
        for (const auto& g : groups) {
            if (!g.get() || g->destroyed()) continue;
            out.insert(g->npcCount);
            EXPECT_EQ(g->text->text, std::to_string(g->npcCount));
        }
        return out;
    }
    const Obstacle& RowOfType(int type) {
        for (const Obstacle& o : data().obstacles)
            if (o.type == type) return o;
        return data().obstacles.front();
    }
};

TEST_F(RescueRepeatTest, PassengersStandInGroupsOfAtMostTheGroupSize) {
    ShapeLevel(1, 7, 3);
    StartRun();
    EXPECT_EQ(Counts(repeat().topNPCs), (std::multiset<int>{3, 3, 1}));
    for (const auto& g : repeat().topNPCs) {
        const engine::Vec3 p = g->transform()->localPosition();
        EXPECT_LE(std::fabs(p.x), 1.0f);
        EXPECT_LE(std::fabs(p.y), 0.5f);
        // Not in the stop's upper edge, where the count would touch the HUD's level bar.
        EXPECT_LE(p.y, 0.1f);
    }

    // A pick-up of four leaves one group of 3, or a group of 2 and the group of 1.
    repeat().TopToCar(4);
    const std::multiset<int> left = Counts(repeat().topNPCs);
    EXPECT_TRUE(left == (std::multiset<int>{3}) || left == (std::multiset<int>{2, 1}));
    // Asking for more than wait only empties the top.
    repeat().TopToCar(9);
    EXPECT_TRUE(Counts(repeat().topNPCs).empty());
}

TEST_F(RescueRepeatTest, DropOffsFillTheLastGroupBeforeMakingANewOne) {
    ShapeLevel(1, 7, 3);
    StartRun();
    repeat().CarToBottom(2);
    EXPECT_EQ(Counts(repeat().bottomNPCs), (std::multiset<int>{2}));
    repeat().CarToBottom(2);
    EXPECT_EQ(Counts(repeat().bottomNPCs), (std::multiset<int>{3, 1}));
    repeat().CarToBottom(7);
    EXPECT_EQ(Counts(repeat().bottomNPCs), (std::multiset<int>{3, 3, 3, 2}));
    repeat().ClearNPC();
    game.StepFrames(1);
    EXPECT_TRUE(repeat().bottomNPCs.empty());
    EXPECT_TRUE(repeat().bottomTrans->GetComponentsInChildren<NPC>().empty());
}

TEST_F(RescueRepeatTest, ObstaclesTakeFreeLanesByTheirSize) {
    ShapeLevel(1, 3, 2);
    StartRun();
    RescueRepeat& r = repeat();
    EXPECT_NEAR(r.lineHeight, 0.25f, 1e-5);
    for (const auto& [type, allowed] : {std::pair{1, 20}, std::pair{2, 22}, std::pair{3, 24}}) {
        const Obstacle& row = RowOfType(type);
        // Fill every lane the size allows, one draw at a time.
        std::set<int> lanes;
        for (int i = 0; i < allowed; ++i) {
            engine::SceneObject* copy = r.CreateObstacle(row, -1);
            ASSERT_NE(copy, nullptr);
            const int lane = copy->GetComponent<run::Obstacle>()->line;
            EXPECT_LT(lane, allowed) << "type " << type;
            EXPECT_TRUE(lanes.insert(lane).second) << "lane " << lane << " taken twice";
            EXPECT_NEAR(copy->transform()->localPosition().y, r.LaneY(lane), 1e-5);
            EXPECT_EQ(r.lines[static_cast<size_t>(lane)], row.id);
        }
        EXPECT_EQ(r.obstacleCount, allowed);
        // A full band refuses instead of drawing forever.
        EXPECT_EQ(r.CreateObstacle(row, -1), nullptr);
        // Lanes free up as their obstacles leave.
        for (run::Obstacle* o :
             r.obstacleRoot->transform()->GetComponentsInChildren<run::Obstacle>()) {
            o->endCallBack(o->line);
            engine::Destroy(o->sceneObject());
        }
        game.StepFrames(1);
        EXPECT_EQ(r.obstacleCount, 0);
        EXPECT_TRUE(std::all_of(r.lines.begin(), r.lines.end(), [](int id) { return id == 0; }));
    }
}

TEST_F(RescueRepeatTest, LowerLanesDrawInFrontAndPartsInChildOrderShadowsAlone) {
    ShapeLevel(1, 3, 2);
    StartRun();
    Obstacle ducks = RowOfType(3);
    ducks.itemid = "ducks";  // four parts
    engine::SceneObject* copy = repeat().CreateObstacle(ducks, -1);
    ASSERT_NE(copy, nullptr);
    const int lane = copy->GetComponent<run::Obstacle>()->line;
    engine::Transform* move = copy->GetComponent<run::Obstacle>()->moveObject->transform();
    ASSERT_EQ(move->childCount(), 4);
    for (int i = 0; i < move->childCount(); ++i) {
        for (auto* sr : move->GetChild(i)->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (sr->name() == "shadow") {
                EXPECT_EQ(sr->sortingOrder, 0);
            } else {
                EXPECT_EQ(sr->sortingLayerName, "Scene");
                const int own = sr->name() == "crash" ? 5 : 0;
                EXPECT_EQ(sr->sortingOrder, (24 - lane) * 100 + i * 10 + own) << sr->name();
            }
        }
    }

    // Scenery of the top strip sorts like an obstacle of the lane at its height.
    engine::Transform* top = repeat().transform()->Find("Scene/top");
    ASSERT_NE(top, nullptr);
    const auto scenery = top->GetComponentsInChildren<engine::SpriteRenderer>();
    ASSERT_FALSE(scenery.empty());
    for (auto* sr : scenery) {
        const float y = sr->transform()->localPosition().y;
        const int q = static_cast<int>(std::trunc((y + 3.5f) * 100)) / 25;
        EXPECT_EQ(sr->sortingOrder, (24 - q) * 100) << sr->name();
        EXPECT_EQ(sr->sortingLayerName, "Scene");
    }
}

TEST_F(RescueRepeatTest, BandOfNoHeightLeavesTheSceneryAsMade) {
    ShapeLevel(1, 3, 2);
    StartRun();
    // A copy whose lane band has no height: the scenery sort would divide by zero.
    engine::SceneObject* copy = engine::Instantiate(scene().allRecueRepeat[1], scene().transform());
    auto* r = copy->GetComponent<RescueRepeat>();
    r->lineEnd->SetLocalPosition(r->lineStart->localPosition());
    r->Init(&scene());
    EXPECT_EQ(r->lineHeight, 0.0f);
    for (auto* sr :
         copy->transform()->Find("Scene/top")->GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_EQ(sr->sortingOrder, 0) << sr->name();
}

TEST_F(RescueRepeatTest, GemsAppearOnlyOnTheFifthSegmentAtMostThreeAndAreTakenOnce) {
    ShapeLevel(5, 3, 2);
    StartRun();
    for (int seg = 1; seg <= 4; ++seg) {
        GoLive();
        game.Step(4);
        EXPECT_TRUE(repeat().gems.empty()) << "segment " << seg;
        DeliverAll();
        if (scene().waitingAtWheel) man().ToNextLevel();
    }
    GoLive();
    car().IsActive = false;  // parked, so it collects none of the gems on its path
    game.StepFrames(1);
    EXPECT_EQ(repeat().gems.size(), 1u);  // the first one on the first live frame
    game.Step(1.02f);
    EXPECT_EQ(repeat().gems.size(), 2u);
    game.Step(6);
    ASSERT_EQ(repeat().gems.size(), 3u);
    for (const auto& gem : repeat().gems) {
        EXPECT_EQ(gem->transform()->parent(), repeat().lineStart->parent());
        const float lanes = (gem->transform()->localPosition().y + 3.5f) / 0.25f;
        EXPECT_NEAR(lanes, std::round(lanes), 1e-3);
    }

    engine::Ref<engine::SceneObject> gem = repeat().gems.front();
    repeat().RemoveGem(gem.get());
    auto* box = gem->GetComponentInChildren<engine::BoxCollider2D>(true);
    EXPECT_FALSE(box->enabled());  // cannot be touched a second time
    game.Step(0.17f);
    ASSERT_NE(gem.get(), nullptr);
    EXPECT_LT(gem->transform()->localScale().x, 0.8f);
    game.Step(0.1f);
    EXPECT_EQ(gem.get(), nullptr);
    EXPECT_LE(repeat().gems.size(), 3u);
}

}  // namespace
}  // namespace lumen::test
