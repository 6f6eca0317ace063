/*
 * Checks scene services that are reached through a static Instance(), then a component base with
 * scale tweens and cached look-ups. A service registers either when a look-up finds it in the
 * scene or in its own creation step, and Init must run once per registered object whichever comes
 * first. The registration is static and kept per class, so destruction and quit have to clear it.
 * The last two tests cover the component base.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/cached_behaviour.h"
#include "toolkit/scene_singleton.h"

namespace lumen {
namespace {

// A service that registers only through the look-up (no creation step of its own), one that
// runs the base creation step, and a second kind to show the storage is per class.
class LookedUp : public SceneSingleton<LookedUp> {
  public:
    // Static, so it outlives a single test; SetUp sets it back to zero.
    inline static int inits = 0;

  protected:
    void Init() override { ++inits; }
    void Awake() override {}
};

class Guarded : public SceneSingleton<Guarded> {
  public:
    inline static int inits = 0;

  protected:
    void Init() override { ++inits; }
};

// No test puts one in a scene, so its flag must stay false while another class is registered.
class Other : public SceneSingleton<Other> {
  protected:
    void Awake() override {}
};

// Reaches Guarded::Instance() from its own creation step, before Guarded's has run.
class EarlyCaller : public engine::Script {
  public:
    // Stays null if the look-up found nothing, which is how the test tells that the early call
    // succeeded.
    Guarded* seen = nullptr;

  protected:
    void Awake() override { seen = Guarded::Instance(); }
};

class SceneSingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LookedUp::inits = 0;
        Guarded::inits = 0;
    }
    engine::Engine engine{nullptr};
};

TEST_F(SceneSingletonTest, LookUpFindsRegistersAndInitialisesOnce) {
    // A look-up that finds nothing returns null and leaves no trace: the flag stays false and Init
    // does not run.
    EXPECT_EQ(LookedUp::Instance(), nullptr);
    EXPECT_FALSE(LookedUp::IsInitialized());
    EXPECT_EQ(LookedUp::inits, 0);

    engine::SceneObject* obj = engine::CreateObject("service");
    auto* service = obj->AddComponent<LookedUp>();
    // The first of these calls registers the service and runs Init; the second must return the
    // same object and leave the count at 1.
    EXPECT_EQ(LookedUp::Instance(), service);
    EXPECT_EQ(LookedUp::Instance(), service);
    EXPECT_EQ(LookedUp::inits, 1);
    EXPECT_TRUE(LookedUp::IsInitialized());
    EXPECT_FALSE(Other::IsInitialized()) << "each class has its own storage";
}

TEST_F(SceneSingletonTest, InactiveObjectsAreNotFound) {
    engine::SceneObject* obj = engine::CreateObject("service");
    obj->AddComponent<LookedUp>();
    // Adding the component registered nothing, as its creation step is empty. The look-up
    // therefore has to search the scene, and it passes over inactive objects.
    obj->SetActive(false);
    EXPECT_EQ(LookedUp::Instance(), nullptr);
    EXPECT_EQ(LookedUp::inits, 0);
}

TEST_F(SceneSingletonTest, DestructionClearsTheFlagAndTheNextLookUpInitialisesAgain) {
    engine::SceneObject* first = engine::CreateObject("first");
    first->AddComponent<LookedUp>();
    ASSERT_TRUE(LookedUp::Instance());
    engine::DestroyImmediate(first);
    // The flag drops as part of the destruction, before another look-up or frame.
    EXPECT_FALSE(LookedUp::IsInitialized());

    auto* second = engine::CreateObject("second")->AddComponent<LookedUp>();
    EXPECT_EQ(LookedUp::Instance(), second);
    // One run for each of the two objects.
    EXPECT_EQ(LookedUp::inits, 2);
}

TEST_F(SceneSingletonTest, BaseCreationStepRegistersAndGuardsAgainstADuplicate) {
    engine::LogCapture log;
    engine::SceneObject* a = engine::CreateObject("a");
    // The creation step runs inside AddComponent, so Init has been counted by the next line.
    auto* first = a->AddComponent<Guarded>();
    EXPECT_EQ(Guarded::inits, 1);
    EXPECT_TRUE(Guarded::IsInitialized());

    engine::SceneObject* b = engine::CreateObject("b");
    b->AddComponent<Guarded>();
    // The duplicate is checked for only after a full frame, so its removal has had time to take
    // effect.
    engine::Engine::Current().Tick();
    EXPECT_TRUE(log.Contains("Another instance of Guarded is already exist! Destroying self..."));
    EXPECT_EQ(b->GetComponent<Guarded>(), nullptr) << "the duplicate component is gone";
    EXPECT_FALSE(b->destroyed()) << "its object stays";
    EXPECT_EQ(Guarded::Instance(), first);
    EXPECT_EQ(Guarded::inits, 1);
}

TEST_F(SceneSingletonTest, InitRunsOnceWhenALookUpComesBeforeTheCreationStep) {
    engine::SceneObject* obj = engine::CreateObject("service");
    {
        // While a build scope is open, creation steps wait: the caller's runs first.
        engine::Scene::BuildScope scope(engine.scene());
        // The order of these two lines sets the order of the creation steps. The caller's look-up
        // registers Guarded and runs Init; Guarded's own step then finds itself registered and
        // must neither run Init again nor take itself for a duplicate.
        obj->AddComponent<EarlyCaller>();
        obj->AddComponent<Guarded>();
    }
    // Leaving the block closed the scope and ran both steps.
    EXPECT_NE(obj->GetComponent<EarlyCaller>()->seen, nullptr);
    EXPECT_EQ(Guarded::inits, 1);
    EXPECT_EQ(Guarded::Instance(), obj->GetComponent<Guarded>());
}

TEST_F(SceneSingletonTest, QuitClearsTheRegisteredObject) {
    engine::SceneObject* a = engine::CreateObject("a");
    a->AddComponent<Guarded>();
    engine.Quit();
    // A second object now registers without an error: the first was let go at quit.
    engine::LogCapture log;
    // The test never destroys the first object, so only the quit can have freed the place for this
    // one.
    auto* second = engine::CreateObject("b")->AddComponent<Guarded>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Guarded::Instance(), second);
}

class Cached : public CachedBehaviour {};

TEST_F(SceneSingletonTest, ScaleOutTakesOverFromARunningScaleIn) {
    engine::SceneObject* obj = engine::CreateObject("pop");
    obj->transform()->SetLocalScale({0, 0, 0});
    auto* c = obj->AddComponent<Cached>();
    // Linear curves make the midpoint easy to work out: 30 frames of 1/60 s are half of the 1 s
    // tween, so the scale from 0 to 2 stands near 1.
    c->scaleInEase = engine::EaseCurve::Linear;
    c->scaleOutEase = engine::EaseCurve::Linear;
    c->ScaleIn(1.0f, {2, 2, 2});
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60.0f);
    float mid = obj->transform()->localScale().x;
    EXPECT_NEAR(mid, 1.0f, 0.1f);

    c->ScaleOut(1.0f);
    // If the scale-in were still running, there would be two tweens pulling the scale in opposite
    // directions.
    EXPECT_EQ(engine::Tween::Count(obj), 1) << "the scale-in was stopped";
    engine.Tick(1.0f / 60.0f);
    EXPECT_LT(obj->transform()->localScale().x, mid) << "shrinks from where it was";
    // One linear frame takes off about 1/60 of the scale, far less than a tenth. A restart from
    // the full size of 2 would fail the check above.
    EXPECT_GT(obj->transform()->localScale().x, mid * 0.9f);
    // With the frame before, 71 frames have passed, well over the 60 that the scale-out lasts.
    for (int i = 0; i < 70; ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 0.0f);
    EXPECT_EQ(engine::Tween::Count(obj), 0);
}

TEST_F(SceneSingletonTest, CachedLookUpsFetchUntilFoundThenKeepTheReference) {
    engine::SceneObject* obj = engine::CreateUIObject("ui");
    auto* c = obj->AddComponent<Cached>();
    EXPECT_NE(c->rectTransform(), nullptr);
    EXPECT_EQ(c->rectTransform(), obj->rectTransform());
    EXPECT_EQ(c->image(), nullptr);  // none yet: fetched again next time
    auto* image = obj->AddComponent<engine::Image>();
    // Found because the earlier empty result was not kept.
    EXPECT_EQ(c->image(), image);
    engine::DestroyImmediate(image);
    EXPECT_EQ(c->image(), nullptr) << "a destroyed component reads none";
    // The object has a live image again, but the accessor stays empty: having once found a
    // component, it does not search anew when that one is destroyed.
    obj->AddComponent<engine::Image>();
    EXPECT_EQ(c->image(), nullptr) << "the cache holds the destroyed one, no new fetch";
}

}  // namespace
}  // namespace lumen
