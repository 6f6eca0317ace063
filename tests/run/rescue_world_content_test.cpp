// The run's prefabs and scenes against the shipped tables.
#include <gtest/gtest.h>

#include <algorithm>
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

// Adds nothing to the fixture, but relies on it: the constructor makes sure the run world exists
// before a test body instantiates anything, and its TearDown fails the test if any error was
// logged, even when every expectation here passed.
class RunContentTest : public RunFixture {};

TEST_F(RunContentTest, EveryObstacleOfTheTableIsARunnableMultiClipPrefab) {
    int multiPart = 0, patrolling = 0;
    std::set<std::string> seen;
    for (const Obstacle& row : data().obstacles) {
        // Several rows may share one itemid, so each prefab is checked once, and the totals at the
        // end count distinct prefabs, not table rows.
        if (!seen.insert(row.itemid).second) continue;
        SCOPED_TRACE(row.itemid);
        engine::SceneObject* copy = engine::Resources::InstantiateFrom("Obstacle/" + row.itemid);
        ASSERT_NE(copy, nullptr);
        auto* o = copy->GetComponent<run::Obstacle>();
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->moveObject.get(), nullptr);
        engine::Transform* move = o->moveObject->transform();
        ASSERT_GE(move->childCount(), 1);
        multiPart += move->childCount() > 1 ? 1 : 0;
        patrolling += o->isSpecial ? 1 : 0;
        float top = 0;
        for (int i = 0; i < move->childCount(); ++i) {
            engine::SceneObject* part = move->GetChild(i)->sceneObject();
            auto* a = part->GetComponent<engine::Animation>();
            ASSERT_NE(a, nullptr);
            for (const char* clip : {"run", "die", "stop"})
                EXPECT_NE(a->GetClip(clip), nullptr) << clip;
            auto* box = part->GetComponent<engine::BoxCollider2D>();
            ASSERT_NE(box, nullptr);
            // Obstacle boxes are solid while the gem's box, checked further down, is a trigger.
            EXPECT_FALSE(box->isTrigger);
            for (auto* sr : part->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                EXPECT_TRUE(sr->sprite.valid()) << sr->name();
            }
            // Upper edge of the tallest part's box, in the part's own units: an offset of 0.3 with
            // a height of 0.6 gives 0.6. The part's position and scale are not counted.
            top = std::max(top, box->offset.y + box->size.y * 0.5f);
        }
        // Its height in lanes fits the lanes its size may use.
        const float lanes = top / 0.25f;
        // Bigger types are kept to lower lanes (type 1 to 20 of the 24, type 2 to 22, type 3 to
        // all), so they may be taller. A top of 0.6 is 2.4 lanes: fine for type 2, too tall for
        // type 3.
        const float most = row.type == 1 ? 4.5f : row.type == 2 ? 2.5f : 1.5f;
        EXPECT_LE(lanes, most);
        engine::DestroyImmediate(copy);
    }
    EXPECT_GE(multiPart, 4);
    EXPECT_GE(patrolling, 2);
    EXPECT_LE(patrolling, 4);
}

TEST_F(RunContentTest, FiguresAndTheGemAreRegistered) {
    for (int k = 1; k <= 4; ++k) {
        engine::SceneObject* figure =
            engine::Resources::InstantiateFrom("NPC/" + std::to_string(k));
        ASSERT_NE(figure, nullptr);
        auto* npc = figure->GetComponent<NPC>();
        ASSERT_NE(npc, nullptr);
        EXPECT_NE(npc->text.get(), nullptr);
        EXPECT_NE(figure->GetComponentInChildren<engine::Animation>(true)->GetClip("npc1"),
                  nullptr);
    }
    engine::SceneObject* gem = engine::Resources::InstantiateFrom("Gem");
    ASSERT_NE(gem, nullptr);
    auto* box = gem->GetComponentInChildren<engine::BoxCollider2D>(true);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(box->sceneObject()->CompareTag("Gem"));
    EXPECT_EQ(box->transform()->parent(), gem->transform());  // the car collects its parent
}

TEST_F(RunContentTest, EverySceneOfTheTablesHasItsRunSceneWithEnoughTemplates) {
    size_t longest = 0;
    for (const Level& l : data().levels) longest = std::max(longest, l.smalllevel.size());
    // Ids come from both tables, so a scene that only a level names, or that no level uses yet, is
    // still checked.
    std::set<int> used;
    for (const Level& l : data().levels) used.insert(l.scene);
    for (const Scene& s : data().scenes) used.insert(s.id);
    for (int id : used) {
        SCOPED_TRACE(id);
        RescueScene* found = nullptr;
        // The search includes inactive scenes, and a scene is matched by its object name, which
        // must be the id in decimal.
        for (RescueScene* r : man().GetComponentsInChildren<RescueScene>(true))
            if (r->name() == std::to_string(id)) found = r;
        ASSERT_NE(found, nullptr);
        // At least five templates even if all levels are shorter; a longest level of 7 segments
        // raises the minimum to 7.
        EXPECT_GE(found->allRecueRepeat.size(), std::max<size_t>(5, longest));
        ASSERT_NE(found->idleRoad.get(), nullptr);
        for (const engine::Prefab& t : found->allRecueRepeat) {
            engine::SceneObject* copy = engine::Instantiate(t, found->transform());
            auto* r = copy->GetComponent<RescueRepeat>();
            ASSERT_NE(r, nullptr);
            EXPECT_NE(r->car.get(), nullptr);
            EXPECT_NE(r->obstacleRoot.get(), nullptr);
            EXPECT_NE(copy->transform()->Find("Scene/top"), nullptr);
            // From -3.5 to 2.5 is 6 units, which over 24 lanes gives the 0.25 lane height used for
            // obstacle heights above. Moving either end changes that height.
            EXPECT_NEAR(r->lineStart->localPosition().y, -3.5f, 1e-4);
            EXPECT_NEAR(r->lineEnd->localPosition().y, 2.5f, 1e-4);
            // Both stops lie beyond the lines where the car turns.
            EXPECT_GT(r->topTrans->localPosition().y, RescueCar::CarTop);
            EXPECT_LT(r->bottomTrans->localPosition().y, RescueCar::CarBottom);
            engine::DestroyImmediate(copy);
        }
    }
}

}  // namespace
}  // namespace lumen::test
