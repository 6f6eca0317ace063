/*
 * Runs one scripted object through its life: ten 1/60 s ticks (about 0.167 s) outlast the
 * routine's 0.1 s wait, and a destroyed object stays reachable until the next tick removes it.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"

namespace {

using namespace engine;

class Ticker : public Script {
  public:
    int updates = 0;
    bool resumed = false;
    Routine Later() {
        co_await WaitForSeconds(0.1f);
        resumed = true;
    }

  protected:
    void Start() override { StartCoroutine(Later()); }
    void Update() override { ++updates; }
};

TEST(CoreSmoke, ObjectScriptRoutineAndDestroy) {
    Engine engine;
    SceneObject* obj = CreateObject("car");
    auto* ticker = obj->AddComponent<Ticker>();
    // Turns false once the component is gone, which the raw pointer can't show.
    Ref<Ticker> ref = ticker;
    for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 60);
    EXPECT_EQ(ticker->updates, 10);
    EXPECT_TRUE(ticker->resumed);
    Destroy(obj);
    EXPECT_TRUE(ref);
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

}  // namespace
