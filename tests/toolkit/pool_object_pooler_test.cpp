/*
 * Exercises an object pool from its first build to its clean-up: copies made on the first frame,
 * handed out, refused, grown, picked by key and returned. The tests fill a pooler's item list
 * through the fixture, borrow copies with GetPooledObject and give them back with Deactivate or
 * the cleaner. A copy's isActive flag decides whether it is on offer, and its parent and active
 * state show where it went. Error counts come from a log capture that belongs to the single test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "toolkit/object_pooler.h"
#include "toolkit/object_pooler_cleaner.h"

namespace lumen {
namespace {

// Counts both hooks, so a test can tell a real return, which runs CleanUp, from a copy that was
// merely moved under the pooler.
class Chip : public PoolableObject {
  public:
    void Init() override { ++inits; }
    void CleanUp() override { ++cleanUps; }
    int inits = 0;
    int cleanUps = 0;
};

// Adds no behaviour; what matters is that its class name differs from that of its base.
class BigChip : public Chip {};

// The builder captures the name by value because it runs when the pool makes a copy, by which time
// the parameter may be gone.
engine::Prefab ChipPrefab(const std::string& name) {
    return engine::Prefab(name, [name](engine::Transform* parent) {
        engine::SceneObject* obj = engine::CreateObject(name, parent);
        obj->AddComponent<Chip>();
        return obj;
    });
}

engine::Prefab BigChipPrefab() {
    return engine::Prefab("BigChip", [](engine::Transform* parent) {
        engine::SceneObject* obj = engine::CreateObject("BigChip", parent);
        obj->AddComponent<BigChip>();
        return obj;
    });
}

class PoolTest : public ::testing::Test {
  protected:
    // The items must be in place before the tick, since that frame is when they are read. The
    // scene keeps the pooler; callers get a plain pointer.
    ObjectPooler* MakePooler(std::vector<ObjectPoolItem> items) {
        engine::SceneObject* obj = engine::CreateObject("ObjectPooler");
        auto* pooler = obj->AddComponent<ObjectPooler>();
        pooler->ItemsToPool = std::move(items);
        engine_.Tick();  // Start builds the pool
        return pooler;
    }

    // Declared before the log capture, so it is built first and destroyed last: the capture has
    // ended by the time the engine shuts down.
    engine::Engine engine_;
    engine::LogCapture log_;
};

TEST_F(PoolTest, HandsOutFreeCopiesInOrderAndTakesThemBack) {
    ObjectPooler* pooler = MakePooler({ObjectPoolItem::Of<Chip>(ChipPrefab("Chip"), 2)});
    ASSERT_EQ(pooler->PooledObjects.size(), 2u);
    for (const auto& copy : pooler->PooledObjects) {
        EXPECT_FALSE(copy->sceneObject()->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), pooler->transform());
    }

    // Both copies are taken without a tick between them, so the pool must mark a copy as out
    // inside the call itself.
    Chip* first = pooler->GetPooledObject<Chip>();
    Chip* second = pooler->GetPooledObject<Chip>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);  // the same frame: the first copy is already handed out
    EXPECT_EQ(first, pooler->PooledObjects[0].get());
    EXPECT_TRUE(first->isActive);
    EXPECT_TRUE(first->sceneObject()->activeSelf());
    EXPECT_EQ(first->inits, 1);

    // Exhausted and not allowed to grow.
    EXPECT_EQ(pooler->GetPooledObject<Chip>(), nullptr);
    // This refusal logs the single error that the count at the end of the test allows for.
    EXPECT_TRUE(log_.Contains("Component: Chip does not exist in PooledObject."));
    EXPECT_EQ(pooler->PooledObjects.size(), 2u);

    // Returned copies go back under the pooler, switched off, and are handed out again.
    engine::SceneObject* elsewhere = engine::CreateObject("Elsewhere");
    // Moved away first, so that finding it under the pooler later proves that the return put it
    // back.
    second->transform()->SetParent(elsewhere->transform());
    int returnedCalls = 0;
    // The callback serves one return only: Deactivate calls it and then leaves it empty, so the
    // next borrower starts without one.
    second->OnDeactivate = [&](PoolableObject* p) {
        EXPECT_EQ(p, second);
        ++returnedCalls;
    };
    second->Deactivate();
    EXPECT_EQ(returnedCalls, 1);
    EXPECT_FALSE(second->OnDeactivate);
    EXPECT_EQ(second->cleanUps, 1);
    EXPECT_FALSE(second->isActive);
    EXPECT_FALSE(second->sceneObject()->activeSelf());
    EXPECT_EQ(second->transform()->parent(), pooler->transform());
    // The first copy is still out, which leaves this one as the only possible answer.
    EXPECT_EQ(pooler->GetPooledObject<Chip>(), second);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);  // returning never trips the guard
}

TEST_F(PoolTest, GrowsOnlyForItemsThatMayExpand) {
    // Zero copies up front, no key, and leave to expand: the opposite of the fixed pool of two in
    // the test before.
    ObjectPooler* pooler = MakePooler({ObjectPoolItem::Of<Chip>(ChipPrefab("Chip"), 0, "", true)});
    EXPECT_TRUE(pooler->PooledObjects.empty());
    // The class has its dictionary entry even with no copies, so a request can tell a known class
    // with an empty pool from an unknown one.
    EXPECT_EQ(pooler->PoolDictionary.count(PoolClassName<Chip>()), 1u);

    Chip* made = pooler->GetPooledObject<Chip>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pooler->PooledObjects.size(), 1u);
    // The first copy is still out, so this request makes another and the pool goes from 1 to 2.
    EXPECT_NE(pooler->GetPooledObject<Chip>(), made);
    EXPECT_EQ(pooler->PooledObjects.size(), 2u);
    made->Deactivate();
    EXPECT_EQ(pooler->GetPooledObject<Chip>(), made);  // reuse before growth
    EXPECT_EQ(pooler->PooledObjects.size(), 2u);
}

// The "b" item is listed first on purpose, so that a request for "a" has to pass over a free copy
// with another key.
TEST_F(PoolTest, KeysSelectCopies) {
    ObjectPooler* pooler = MakePooler({
        ObjectPoolItem::Of<Chip>(ChipPrefab("B"), 1, "b"),
        ObjectPoolItem::Of<Chip>(ChipPrefab("A"), 1, " a "),
    });
    ASSERT_EQ(pooler->PooledObjects.size(), 2u);
    EXPECT_EQ(pooler->PooledObjects[1]->Key, "a");  // trimmed when copied

    struct Case {
        const char* key;
        const char* expectName;  // null: none
    };
    // The rows share one pool and run in order, so each depends on those before it: row 1 takes A,
    // row 2 finds no "a", row 3 takes B, and row 4 finds nothing left.
    const Case cases[] = {
        {"a", "A"},         // skips the free "b" copy before it
        {"a", nullptr},     // the only "a" is out; the free "b" copy is not taken
        {"", "B"},          // no key takes the first free copy, whatever its key
        {"  b ", nullptr},  // trimmed request; the only "b" is out now
    };
    for (const Case& c : cases) {
        // Adds the key to any failure message, as the checks in the loop are the same for each
        // row.
        SCOPED_TRACE(std::string("key '") + c.key + "'");
        PoolableObject* got = pooler->GetPooledObject(PoolClassName<Chip>(), c.key);
        if (c.expectName) {
            // Ends the test on null, because the next line reads through the pointer.
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->sceneObject()->name, c.expectName);
        } else {
            EXPECT_EQ(got, nullptr);
        }
    }
    // A class that no item names gives null, just as an exhausted one does.
    EXPECT_EQ(pooler->GetPooledObject("lumen::NoSuchClass", ""), nullptr);
}

TEST_F(PoolTest, ClassNamesMatchExactly) {
    ObjectPooler* pooler = MakePooler({ObjectPoolItem::Of<BigChip>(BigChipPrefab(), 1)});
    // A request for the base class does not find copies of the derived one.
    EXPECT_EQ(pooler->GetPooledObject<Chip>(), nullptr);
    // The message carries the short class name, while the look-up itself goes by the qualified
    // name checked at the end of this test.
    EXPECT_TRUE(log_.Contains("Component: Chip does not exist in PooledObject."));
    BigChip* big = pooler->GetPooledObject<BigChip>();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(PoolClassName<BigChip>(), "lumen::(anonymous namespace)::BigChip");
}

TEST_F(PoolTest, SwitchingACopyOffDirectlyWarnsAndKeepsItOut) {
    ObjectPooler* pooler = MakePooler({ObjectPoolItem::Of<Chip>(ChipPrefab("Chip"), 1)});
    Chip* chip = pooler->GetPooledObject<Chip>();
    ASSERT_NE(chip, nullptr);
    // Goes round Deactivate: the object is switched off, but isActive stays true, and that flag is
    // what the pooler looks at.
    chip->sceneObject()->SetActive(false);
    EXPECT_TRUE(log_.Contains("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!"));
    EXPECT_TRUE(chip->isActive);
    EXPECT_EQ(pooler->GetPooledObject<Chip>(), nullptr);  // not offered while marked out
    // A proper return still works on an object that is already off, and it makes the copy
    // available again.
    chip->Deactivate();
    EXPECT_EQ(pooler->GetPooledObject<Chip>(), chip);
}

TEST_F(PoolTest, CleanerReturnsEveryCopy) {
    ObjectPooler* pooler = MakePooler({ObjectPoolItem::Of<Chip>(ChipPrefab("Chip"), 3)});
    engine::SceneObject* holder = engine::CreateObject("Holder");
    // Gives the later position check its numbers: holder x 5 plus local x 1 is world x 6.
    holder->transform()->SetPosition({5, 0, 0});
    Chip* out1 = pooler->GetPooledObject<Chip>();
    Chip* out2 = pooler->GetPooledObject<Chip>();
    out1->transform()->SetParent(holder->transform(), false);
    out1->transform()->SetLocalPosition({1, 2, 0});
    int returned = 0;
    out1->OnDeactivate = [&](PoolableObject*) { ++returned; };
    out2->OnDeactivate = [&](PoolableObject*) { ++returned; };

    // The returns happen while the component is being added; no tick is needed before the checks.
    engine::CreateObject("Cleaner")->AddComponent<ObjectPoolerCleaner>();
    EXPECT_EQ(returned, 2);
    for (const auto& copy : pooler->PooledObjects) {
        EXPECT_FALSE(copy->isActive);
        EXPECT_FALSE(copy->sceneObject()->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), pooler->transform());
    }
    EXPECT_EQ(out1->transform()->position().x, 6.0f);  // world position kept
    EXPECT_EQ(out1->cleanUps, 1);
    // Two of the three copies were handed out in order, so index 2 was never borrowed. The cast
    // holds because the only item makes Chip copies.
    auto* free = static_cast<Chip*>(pooler->PooledObjects[2].get());
    EXPECT_EQ(free->cleanUps, 0);  // a free copy is only moved, not returned again

    // Already free: only moved under the pooler, keeping local values; nothing is returned
    // a second time.
    pooler->transform()->SetPosition({100, 0, 0});
    // The pooler's move carries its children along, so world x is now 106 while the local x stays
    // at 6.
    ObjectPooler::CallAllPooledObjects(false);
    EXPECT_EQ(returned, 2);
    EXPECT_EQ(out1->cleanUps, 1);
    EXPECT_EQ(out1->transform()->localPosition().x, 6.0f);
    EXPECT_EQ(free->cleanUps, 0);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace lumen
