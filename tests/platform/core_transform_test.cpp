// Transforms: world values through parents, re-parenting, sibling order, activation.
#include <gtest/gtest.h>

#include "platform/core/core.h"

namespace {

using namespace engine;

// Compares each component on its own within eps, because rotations and scales leave small float
// rounding errors.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Two rotations are the same when they turn the axes the same way.
void ExpectSameRotation(Quat a, Quat b) {
    // Comparing turned axes instead of the four numbers matters because q and -q describe the same
    // rotation.
    ExpectNear(a * Vec3::right(), b * Vec3::right());
    ExpectNear(a * Vec3::up(), b * Vec3::up());
    ExpectNear(a * Vec3::forward(), b * Vec3::forward());
}

TEST(CoreTransform, RotationOf180AboutYMirrorsChildrenLeftToRight) {
    Engine engine;
    Transform* car = CreateObject("car")->transform();
    car->SetPosition({10, 5, 0});
    car->SetEulerAngles({0, 180, 0});
    Transform* lamp = CreateObject("lamp", car)->transform();
    lamp->SetLocalPosition({1, 2, 0});
    // Half a turn about Y negates x and z: local (1, 2, 0) becomes (-1, 2, 0), and adding the
    // car's (10, 5, 0) gives (9, 7, 0).
    ExpectNear(lamp->position(), {9, 7, 0});
    ExpectNear(car->right(), {-1, 0, 0});
    ExpectNear(car->InverseTransformPoint({9, 7, 0}), {1, 2, 0});
}

TEST(CoreTransform, ReparentingKeepsWorldPositionRotationAndScale) {
    Engine engine;
    Transform* a = CreateObject("a")->transform();
    a->SetPosition({3, -2, 1});
    a->SetEulerAngles({0, 180, 30});
    a->SetLocalScale({2, 2, 2});
    Transform* b = CreateObject("b")->transform();
    b->SetPosition({-4, 6, 0});
    b->SetEulerAngles({10, 0, -45});

    Transform* item = CreateObject("item")->transform();
    item->SetPosition({1, 1, 1});
    item->SetEulerAngles({0, 0, 90});
    Vec3 worldPos = item->position();
    Quat worldRot = item->rotation();

    // Goes from root to a, to b, back to the root and to a again. Each step is checked against the
    // values read before the loop, so errors can't build up unnoticed.
    for (Transform* parent : {a, b, static_cast<Transform*>(nullptr), a}) {
        item->SetParent(parent);
        ExpectNear(item->position(), worldPos);
        ExpectSameRotation(item->rotation(), worldRot);
        ExpectNear(item->lossyScale(), {1, 1, 1});
    }
    EXPECT_EQ(item->parent(), a);
    // The parent's scale is 2 and the world scale stayed 1, so the local scale has to be 1 / 2.
    ExpectNear(item->localScale(), {0.5f, 0.5f, 0.5f});

    // Without keeping, the local values stay and the world moves with the new parent.
    Vec3 local = item->localPosition();
    item->SetParent(b, false);
    ExpectNear(item->localPosition(), local);
    ExpectNear(item->position(), b->TransformPoint(local));
}

TEST(CoreTransform, MovingAParentMovesItsChildren) {
    Engine engine;
    Transform* road = CreateObject("road")->transform();
    Transform* gem = CreateObject("gem", road)->transform();
    gem->SetLocalPosition({0, 3, 0});
    ExpectNear(gem->position(), {0, 3, 0});
    road->SetPosition({5, 0, 0});
    ExpectNear(gem->position(), {5, 3, 0});
    road->SetLocalScale({2, 2, 1});
    // The child's offset is scaled before the parent's position is added: 3 * 2 + 0 = 6 in y,
    // while x stays 5.
    ExpectNear(gem->position(), {5, 6, 0});
    gem->SetPosition({0, 0, 0});
    // Setting a world position solves for the local one: (0 - 5) / 2 = -2.5 in x.
    ExpectNear(gem->localPosition(), {-2.5f, 0, 0});
}

TEST(CoreTransform, SiblingOrderAndCycles) {
    Engine engine;
    Transform* list = CreateObject("list")->transform();
    Transform* a = CreateObject("a", list)->transform();
    Transform* b = CreateObject("b", list)->transform();
    Transform* c = CreateObject("c", list)->transform();
    c->SetAsFirstSibling();
    EXPECT_EQ(list->GetChild(0), c);
    // The order is now c, a, b.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, which gives c, b, a.
    a->SetSiblingIndex(99);
    EXPECT_EQ(list->GetChild(2), a);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // Three children use indexes 0 to 2; one past them gives null.
    EXPECT_EQ(list->GetChild(3), nullptr);

    list->SetParent(a);  // would make a cycle: refused
    EXPECT_EQ(list->parent(), nullptr);
    EXPECT_TRUE(a->IsChildOf(list));
}

struct Counter : Script {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { --disables; }
};

TEST(CoreTransform, ReparentingUnderAnInactiveObjectDeactivates) {
    Engine engine;
    SceneObject* shelf = CreateObject("shelf");
    shelf->SetActive(false);
    SceneObject* item = CreateObject("item");
    auto* c = item->AddComponent<Counter>();
    item->transform()->SetParent(shelf->transform());
    // An object keeps its own active flag; only the state that also counts its parents changes.
    EXPECT_TRUE(item->activeSelf());
    EXPECT_FALSE(item->activeInHierarchy());
    EXPECT_EQ(c->disables, -1);
    item->transform()->SetParent(nullptr);
    EXPECT_TRUE(item->activeInHierarchy());
    // No tick runs in this test, so the enable callbacks come from inside the calls above: one for
    // the first activation and one for leaving the inactive parent.
    EXPECT_EQ(c->enables, 2);
}

}  // namespace
