#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/world/box_collider_2d.h"
#include "platform/world/rigidbody_2d.h"
#include "support/engine_harness.h"

namespace engine {
namespace {

class ContactLog : public Script {
  public:
    std::vector<std::string> touched;  // names of the other objects, in order

  protected:
    void OnTriggerEnter2D(BoxCollider2D& other) override { touched.push_back(other.name()); }
};

struct Body {
    SceneObject* obj;
    BoxCollider2D* box;
    ContactLog* log;
};

Body MakeBody(EngineHarness& h, const std::string& name, Vec3 at, bool trigger) {
    SceneObject* obj = h.scene().CreateObject(name);
    obj->transform()->SetPosition(at);
    auto* box = obj->AddComponent<BoxCollider2D>();
    box->isTrigger = trigger;
    return {obj, box, obj->AddComponent<ContactLog>()};
}

TEST(WorldTriggers, EnterIsReportedOncePerBeginningToBothSides) {
    EngineHarness h;
    Body car = MakeBody(h, "car", {-3, 0, 0}, true);
    Body gem = MakeBody(h, "gem", {0, 0, 0}, false);

    h.StepFrames(3);
    EXPECT_TRUE(car.log->touched.empty());

    car.obj->transform()->SetPosition({-0.5f, 0, 0});
    h.Step(0.2f);  // many fixed steps while the boxes stay overlapping
    EXPECT_EQ(car.log->touched, (std::vector<std::string>{"gem"}));
    EXPECT_EQ(gem.log->touched, (std::vector<std::string>{"car"}));

    car.obj->transform()->SetPosition({-3, 0, 0});
    h.StepFrames(2);
    car.obj->transform()->SetPosition({0.5f, 0.5f, 0});
    h.StepFrames(2);
    EXPECT_EQ(car.log->touched.size(), 2u);
    EXPECT_EQ(gem.log->touched.size(), 2u);
}

TEST(WorldTriggers, PairsNeedATriggerAndEnabledColliders) {
    EngineHarness h;
    Body a = MakeBody(h, "a", {0, 0, 0}, false);
    Body b = MakeBody(h, "b", {0.2f, 0, 0}, false);
    h.StepFrames(3);
    EXPECT_TRUE(a.log->touched.empty());

    // A disabled trigger touches nothing; enabled while overlapping, it begins to touch.
    b.box->isTrigger = true;
    b.box->SetEnabled(false);
    h.StepFrames(3);
    EXPECT_TRUE(a.log->touched.empty());
    b.box->SetEnabled(true);
    h.StepFrames(2);
    EXPECT_EQ(a.log->touched, (std::vector<std::string>{"b"}));

    // Switched off and on again while overlapping counts as a new beginning.
    b.obj->SetActive(false);
    h.StepFrames(2);
    b.obj->SetActive(true);
    h.StepFrames(2);
    EXPECT_EQ(a.log->touched.size(), 2u);
}

TEST(WorldTriggers, BoxesFollowScaleRotationAndOffset) {
    EngineHarness h;
    Body wide = MakeBody(h, "wide", {0, 0, 0}, true);
    wide.box->size = {1, 0.2f};
    wide.obj->transform()->SetLocalScale({4, 1, 1});  // reaches x = +-2
    Body post = MakeBody(h, "post", {1.8f, 0, 0}, false);
    h.StepFrames(2);
    EXPECT_EQ(wide.log->touched.size(), 1u);

    // Turned a quarter the long side points up and misses the post; an offset brings it back.
    wide.obj->transform()->SetLocalEulerAngles({0, 0, 90});
    h.StepFrames(2);
    const Rect turned = wide.box->bounds();
    EXPECT_NEAR(turned.height, 4, 1e-4);
    EXPECT_NEAR(turned.width, 0.2f, 1e-4);
    wide.box->offset = {0, -1.8f};  // local -y is world +x after the turn
    h.StepFrames(2);
    EXPECT_EQ(wide.log->touched.size(), 2u);
    EXPECT_EQ(post.log->touched.size(), 2u);
}

TEST(WorldTriggers, HandlerDestroyingTheOtherIsSafe) {
    EngineHarness h;
    class Eater : public Script {
      protected:
        void OnTriggerEnter2D(BoxCollider2D& other) override {
            DestroyImmediate(other.sceneObject());
        }
    };
    Body car = MakeBody(h, "car", {0, 0, 0}, true);
    car.obj->AddComponent<Eater>();
    MakeBody(h, "gem1", {0.1f, 0, 0}, false);
    MakeBody(h, "gem2", {-0.1f, 0, 0}, false);
    h.StepFrames(2);
    EXPECT_EQ(car.log->touched.size(), 2u);
    EXPECT_EQ(FindObject("gem1"), nullptr);
    EXPECT_EQ(FindObject("gem2"), nullptr);
}

TEST(WorldBodies, DynamicFallsKinematicGlidesStaticStays) {
    EngineHarness h;
    auto make = [&](const char* name, RigidbodyType2D type) {
        SceneObject* o = h.scene().CreateObject(name);
        auto* body = o->AddComponent<Rigidbody2D>();
        body->bodyType = type;
        body->velocity = {1, 0};
        return body;
    };
    Rigidbody2D* dynamic = make("dynamic", RigidbodyType2D::Dynamic);
    Rigidbody2D* kinematic = make("kinematic", RigidbodyType2D::Kinematic);
    Rigidbody2D* still = make("static", RigidbodyType2D::Static);
    h.Step(1.0f);
    // 50 fixed steps of 0.02 s, velocity updated before the move (semi-implicit Euler).
    EXPECT_NEAR(dynamic->transform()->position().x, 1, 1e-3);
    EXPECT_NEAR(dynamic->velocity.y, -9.81f, 1e-3);
    EXPECT_NEAR(dynamic->transform()->position().y, -9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-2);
    EXPECT_EQ(kinematic->transform()->position(),
              (Vec3{kinematic->transform()->position().x, 0, 0}));
    EXPECT_NEAR(kinematic->transform()->position().x, 1, 1e-3);
    EXPECT_EQ(still->transform()->position(), Vec3{});

    // A force acts over one step; an impulse changes the velocity at once.
    dynamic->gravityScale = 0;
    dynamic->velocity = {};
    dynamic->AddForce({0, 10}, ForceMode2D::Impulse);
    EXPECT_EQ(dynamic->velocity, (Vec2{0, 10}));
    dynamic->mass = 2;
    dynamic->AddForce({0, 100});
    h.StepFrames(2);  // one fixed step falls due
    EXPECT_NEAR(dynamic->velocity.y, 10 + 50 * 0.02f, 1e-4);
}

}  // namespace
}  // namespace engine
