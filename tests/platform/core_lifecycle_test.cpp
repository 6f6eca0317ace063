// Lifecycle order, execution order, destruction and messages of scene objects and scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace {

using namespace engine;
using Calls = std::vector<std::string>;

// Writes "<tag>:<hook>" for every hook into a shared list.
class Recorder : public Script {
  public:
    // The list is borrowed and must outlive the script, since OnDisable and OnDestroy write to it
    // during teardown. Scripts that share one list have their calls interleaved in the order they
    // happened.
    Recorder(Calls* calls, std::string tag, int order = 0)
        : calls_(calls), tag_(std::move(tag)), order_(order) {}
    // Stays at -1 until Awake runs, then holds what value was at that moment.
    int valueSeenInAwake = -1;
    int value = 0;

  protected:
    void Awake() override {
        valueSeenInAwake = value;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    // Lower numbers run earlier; the tests pass the order in through the constructor.
    int ExecutionOrder() const override { return order_; }

    void Note(const char* hook) { calls_->push_back(tag_ + ":" + hook); }

  private:
    Calls* calls_;
    std::string tag_;
    int order_;
};

// A fixed step of 0.02 s per frame gives exactly one FixedUpdate per Tick.
constexpr float kStep = 0.02f;

TEST(CoreLifecycle, HooksRunInTheDocumentedOrder) {
    Calls calls;  // outlives the engine: teardown hooks still write to it
    Engine engine;
    SceneObject* obj = CreateObject("car");
    auto* r = obj->AddComponent<Recorder>(&calls, "a");
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable"})) << "Awake and OnEnable at AddComponent";

    calls.clear();
    // Start is put off until the first frame and comes before that frame's FixedUpdate.
    engine.Tick(kStep);
    EXPECT_EQ(calls, (Calls{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));

    calls.clear();
    engine.Tick(kStep);
    EXPECT_EQ(calls, (Calls{"a:FixedUpdate", "a:Update", "a:LateUpdate"})) << "Start only once";

    calls.clear();
    // The enable and disable hooks run inside SetActive and SetEnabled, not at the next frame. The
    // two ticks in between add nothing to the list, which shows that both switches silence the
    // frame hooks.
    obj->SetActive(false);
    engine.Tick(kStep);
    obj->SetActive(true);
    r->SetEnabled(false);
    engine.Tick(kStep);
    r->SetEnabled(true);
    EXPECT_EQ(calls, (Calls{"a:OnDisable", "a:OnEnable", "a:OnDisable", "a:OnEnable"}))
        << "inactive or disabled scripts get no per-frame calls; no second Awake";

    calls.clear();
    Destroy(obj);
    EXPECT_TRUE(calls.empty()) << "Destroy only marks";
    // The marked object still gets its whole frame; OnDisable and OnDestroy follow after
    // LateUpdate.
    engine.Tick(kStep);
    EXPECT_EQ(calls,
              (Calls{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST(CoreLifecycle, AwakeWaitsForActivationAndStartForEnabling) {
    Calls calls;
    Engine engine;
    SceneObject* parent = CreateObject("panel");
    // Switched off before the child exists, so the child's script is added under an inactive
    // parent and does not wake at AddComponent.
    parent->SetActive(false);
    SceneObject* child = CreateObject("button", parent->transform());
    child->AddComponent<Recorder>(&calls, "c");
    engine.Tick(kStep);
    EXPECT_TRUE(calls.empty()) << "nothing runs under an inactive parent";
    EXPECT_FALSE(child->activeInHierarchy());

    // Waking happens inside SetActive. Start is not in the list because no frame has run since.
    parent->SetActive(true);
    EXPECT_EQ(calls, (Calls{"c:Awake", "c:OnEnable"}));
}

TEST(CoreLifecycle, DisabledScriptWakesButDoesNotStart) {
    Calls calls;
    Engine engine;
    SceneObject* obj = CreateObject("obj");
    Recorder* r = nullptr;
    {
        // Without the scope, AddComponent would run Awake and OnEnable at once, before the script
        // could be disabled.
        Scene::BuildScope scope(engine.scene());
        r = obj->AddComponent<Recorder>(&calls, "d");
        r->SetEnabled(false);
    }
    engine.Tick(kStep);
    // Being disabled holds back OnEnable, Start and the frame hooks, but not Awake, which needs
    // just an active object.
    EXPECT_EQ(calls, (Calls{"d:Awake"}));
    calls.clear();
    // OnEnable runs here at once; Start waits for the next tick.
    r->SetEnabled(true);
    engine.Tick(kStep);
    EXPECT_EQ(calls, (Calls{"d:OnEnable", "d:Start", "d:FixedUpdate", "d:Update", "d:LateUpdate"}));
}

TEST(CoreLifecycle, BuildScopeDefersAwakeUntilTheOutermostScopeCloses) {
    Calls calls;
    Engine engine;
    Recorder* r = nullptr;
    {
        Scene::BuildScope outer(engine.scene());
        {
            Scene::BuildScope inner(engine.scene());
            SceneObject* obj = CreateObject("segment");
            r = obj->AddComponent<Recorder>(&calls, "s");
        }
        // Scopes nest, and waking is tied to the outermost one, so a builder can call another
        // builder and still set fields afterwards.
        EXPECT_TRUE(calls.empty()) << "an inner scope does not release";
        r->value = 7;  // a builder sets fields before the script wakes
    }
    EXPECT_EQ(calls, (Calls{"s:Awake", "s:OnEnable"}));
    // Awake saw the 7 that was set after AddComponent; had it run earlier, this would be 0.
    EXPECT_EQ(r->valueSeenInAwake, 7);
}

TEST(CoreLifecycle, ExecutionOrderThenCreationOrderInEveryPhase) {
    Calls calls;
    Engine engine;
    SceneObject* obj = CreateObject("services");
    // Added out of order on purpose, so that plain creation order would fail the check.
    obj->AddComponent<Recorder>(&calls, "late", 10);
    obj->AddComponent<Recorder>(&calls, "first", -5);
    obj->AddComponent<Recorder>(&calls, "zeroA", 0);
    engine.Tick(kStep);  // merges the new scripts into the phase list
    CreateObject("more")->AddComponent<Recorder>(&calls, "zeroB", 0);
    CreateObject("input")->AddComponent<Recorder>(&calls, "input", -100);
    // Takes in the two scripts added after the first merge. The list is then cleared, so the tick
    // that follows is an ordinary frame without their Awake or Start.
    engine.Tick(kStep);
    calls.clear();
    engine.Tick(kStep);
    // Keeps the tags of the Update calls alone: "zeroA:Update" becomes "zeroA".
    Calls updates;
    for (const auto& c : calls)
        if (c.ends_with(":Update")) updates.push_back(c.substr(0, c.find(':')));
    // Sorted by -100, -5, 0, 0, 10. The two zeros keep their creation order, although zeroB was
    // added a frame later and to another object.
    EXPECT_EQ(updates, (Calls{"input", "first", "zeroA", "zeroB", "late"}));
}

TEST(CoreLifecycle, PauseAndQuitReachActiveScriptsOnce) {
    Calls calls;
    Engine engine;
    CreateObject("a")->AddComponent<Recorder>(&calls, "a");
    SceneObject* off = CreateObject("b");
    off->AddComponent<Recorder>(&calls, "b");
    off->SetActive(false);
    // Drops the hooks from setting up, including b's OnDisable.
    calls.clear();
    // Repeating the current state is ignored, so two calls give one Pause; the second Quit below
    // is likewise silent.
    engine.SetPaused(true);
    engine.SetPaused(true);
    engine.SetPaused(false);
    engine.Quit();
    engine.Quit();
    EXPECT_EQ(calls, (Calls{"a:Pause", "a:Resume", "a:Quit"}));
    EXPECT_TRUE(engine.quitRequested());
}

// ---- the frame -----------------------------------------------------------------------------

class SystemRecorder : public FrameSystem {
  public:
    SystemRecorder(Calls* calls, std::string tag, int order)
        : calls_(calls), tag_(std::move(tag)), order_(order) {}
    // Lower numbers run earlier within each phase of the frame, as with scripts.
    int frameOrder() const override { return order_; }
    void BeginFrame() override { Note("BeginFrame"); }
    void AfterFixedStep() override { Note("AfterFixedStep"); }
    void Animate(float, float) override { Note("Animate"); }
    void Render() override { Note("Render"); }
    void EndFrame() override { Note("EndFrame"); }

  private:
    void Note(const char* hook) { calls_->push_back(tag_ + ":" + hook); }
    Calls* calls_;
    std::string tag_;
    int order_;
};

class FrameProbe : public Recorder {
  public:
    using Recorder::Recorder;
    Calls* log = nullptr;
    // Alternates between the two waits without end, so a full frame logs one line of each kind. It
    // stops when its object is destroyed.
    Routine Waits() {
        for (;;) {
            co_await NextFrame();
            log->push_back("routine:NextFrame");
            co_await WaitForEndOfFrame();
            log->push_back("routine:EndOfFrame");
        }
    }
};

TEST(CoreFrame, SystemsAndScriptPhasesRunInFrameOrder) {
    Calls calls;
    Engine engine;
    // Created and added out of order, so the expected order can only come from frameOrder.
    SystemRecorder ui(&calls, "ui", -50), render(&calls, "render", 100),
        input(&calls, "input", -100);
    engine.AddSystem(&ui);
    engine.AddSystem(&render);
    engine.AddSystem(&input);
    auto* probe = CreateObject("probe")->AddComponent<FrameProbe>(&calls, "s");
    probe->log = &calls;
    probe->StartCoroutine(probe->Waits());
    TweenArgs value;
    // Logs each step of the tween, which shows where tweens run between the routines and Animate.
    value.onUpdate = [&](float) { calls.push_back("tween"); };
    Tween::ValueTo(probe->sceneObject(), 0, 1, value);
    // A warm-up frame: it uses up Start and brings the routine and the tween into their steady
    // rhythm before the list is cleared.
    engine.Tick(kStep);
    calls.clear();
    // Only marks the object, so the next tick shows a complete frame with the teardown at its very
    // end, after EndFrame.
    Destroy(probe->sceneObject());
    engine.Tick(kStep);
    EXPECT_EQ(calls, (Calls{"input:BeginFrame",
                            "ui:BeginFrame",
                            "render:BeginFrame",  // 2-3
                            "s:FixedUpdate",
                            "input:AfterFixedStep",
                            "ui:AfterFixedStep",
                            "render:AfterFixedStep",  // 5
                            "s:Update",
                            "routine:NextFrame",
                            "tween",
                            "input:Animate",
                            "ui:Animate",
                            "render:Animate",
                            "s:LateUpdate",  // 6-8
                            "input:Render",
                            "ui:Render",
                            "render:Render",
                            "routine:EndOfFrame",
                            "input:EndFrame",
                            "ui:EndFrame",
                            "render:EndFrame",
                            "s:OnDisable",
                            "s:OnDestroy"}));  // 9

    calls.clear();
    engine.RemoveSystem(&ui);
    engine.Tick(kStep);
    EXPECT_EQ(calls.front(), "input:BeginFrame");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ui:BeginFrame"), 0);
    // The search follows frameOrder: input is found before render, although render was added
    // first.
    EXPECT_EQ(engine.FindSystem<SystemRecorder>(), &input);
}

// ---- destruction ---------------------------------------------------------------------------

class Waiter : public Script {
  public:
    explicit Waiter(int* resumed) : resumed_(resumed) {}
    // The counter moves only if the wait runs to its end, so a routine dropped with its object
    // leaves it unchanged.
    Routine Wait() {
        co_await WaitForSeconds(0.2f);
        ++*resumed_;
    }

  protected:
    void Start() override { StartCoroutine(Wait()); }

  private:
    int* resumed_;
};

TEST(CoreDestroy, RefGoesNullAtTheEndOfTheFrame) {
    Engine engine;
    SceneObject* obj = CreateObject("gem");
    Ref<SceneObject> ref = obj;
    // A handle to a component is followed separately, and must go null together with its object.
    Ref<Transform> tref = obj->transform();
    engine.Tick();
    Destroy(obj);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    // The mark is visible at once, while handles stay valid until the end of the frame. Code that
    // must ignore dying objects cannot rely on the handle alone.
    EXPECT_TRUE(obj->destroyed());
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
    EXPECT_EQ(ref.get(), nullptr);

    // A new object in the freed slot does not revive the old handle.
    SceneObject* fresh = CreateObject("fresh");
    // The old handle must stay null even if the new object takes over the same storage, so
    // comparing addresses would not be enough.
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<SceneObject>(fresh).get(), fresh);
}

TEST(CoreDestroy, ParentTakesChildrenTheirRoutinesAndTweens) {
    Engine engine;
    int resumed = 0;
    SceneObject* parent = CreateObject("segment");
    SceneObject* child = CreateObject("car", parent->transform());
    SceneObject* grandchild = CreateObject("wheel", child->transform());
    child->AddComponent<Waiter>(&resumed);
    grandchild->AddComponent<Waiter>(&resumed);
    // Runs Start on both Waiters, which is what starts their routines.
    engine.Tick();
    Tween::MoveTo(grandchild, {5, 0, 0});
    Tween::ScaleTo(child, {2, 2, 2});
    // Confirms that there is something to clean up; otherwise the zeros below would prove nothing.
    ASSERT_EQ(engine.routines().size(), 2u);
    ASSERT_EQ(engine.tweens().size(), 2u);

    Ref<SceneObject> c = child, g = grandchild;
    // Only the top object is named. Its child and grandchild, their routines and their tweens have
    // to follow.
    Destroy(parent);
    engine.Tick();
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    EXPECT_EQ(engine.routines().size(), 0u);
    EXPECT_EQ(engine.tweens().size(), 0u);
    // Keeps the clock running after the teardown: a wait that had outlived its object would raise
    // the counter once its 0.2 s were up.
    for (int i = 0; i < 30; ++i) engine.Tick();
    EXPECT_EQ(resumed, 0);
}

TEST(CoreDestroy, ATreeIsDisabledWholeBeforeAnythingIsDestroyedAndTheUnwokenHearNothing) {
    Engine engine;
    Calls calls;
    SceneObject* parent = CreateObject("segment");
    SceneObject* child = CreateObject("car", parent->transform());
    SceneObject* asleep = CreateObject("spare", parent->transform());
    // Done before its script is added, so that script never wakes and stays at stage Made.
    asleep->SetActive(false);
    auto* p = parent->AddComponent<Recorder>(&calls, "p");
    child->AddComponent<Recorder>(&calls, "c");
    auto* never = asleep->AddComponent<Recorder>(&calls, "n");
    engine.Tick();
    EXPECT_EQ(p->stage(), Script::Stage::Started);
    EXPECT_EQ(never->stage(), Script::Stage::Made);

    calls.clear();
    // Teardown makes two passes over the tree, OnDisable on parent and child, then OnDestroy on
    // both. A script can therefore still reach the others in its tree while being disabled. The
    // unwoken script gets neither hook, since it had no Awake to undo.
    DestroyImmediate(parent);
    EXPECT_EQ(calls, (Calls{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));

    // A script removed on its own goes the same way.
    SceneObject* lone = CreateObject("lone");
    auto* solo = lone->AddComponent<Recorder>(&calls, "s");
    calls.clear();
    DestroyImmediate(solo);
    EXPECT_EQ(calls, (Calls{"s:OnDisable", "s:OnDestroy"}));
}

TEST(CoreDestroy, DelayedDestroyUsesGameTime) {
    Engine engine;
    Ref<SceneObject> ref = CreateObject("tip");
    Destroy(ref.get(), 0.5f);
    // 29 frames of 1/60 s make 0.483 s, short of the delay; the thirtieth reaches 0.5 s.
    for (int i = 0; i < 29; ++i) engine.Tick(1.0f / 60);
    EXPECT_TRUE(ref);
    engine.Tick(1.0f / 60);
    EXPECT_FALSE(ref);
}

// Destroys its victim's object at once from inside Update.
class Killer : public Script {
  public:
    Ref<SceneObject> victim;
    // Records whether the handle still held right after DestroyImmediate, while the engine was in
    // the middle of its Update pass.
    bool victimAliveDuringWalk = false;

  protected:
    void Update() override {
        // Covers the warm-up frame, where no victim is set yet, and later frames, where the handle
        // has gone null.
        if (!victim) return;
        DestroyImmediate(victim.get());
        victimAliveDuringWalk = static_cast<bool>(victim);
    }
};

TEST(CoreDestroy, DestroyImmediateDuringAWalkSkipsTheVictimAndFreesAfter) {
    Calls calls;
    Engine engine;
    // Created first, so with equal execution order its Update runs before the victim's; the test
    // depends on this.
    SceneObject* killerObj = CreateObject("killer");
    auto* killer = killerObj->AddComponent<Killer>();
    SceneObject* victim = CreateObject("victim");
    victim->AddComponent<Recorder>(&calls, "v");
    engine.Tick(kStep);
    calls.clear();

    killer->victim = victim;
    Ref<SceneObject> ref = victim;
    // The victim has had its FixedUpdate, an earlier phase, when the killer's Update removes it.
    // Its Update and LateUpdate are then skipped, and its memory is released by the time Tick
    // returns.
    engine.Tick(kStep);
    EXPECT_TRUE(killer->victimAliveDuringWalk) << "memory stays valid while the walk runs";
    EXPECT_FALSE(ref);
    // The victim's Update (later in the list) never ran; its teardown did, once.
    EXPECT_EQ(calls, (Calls{"v:FixedUpdate", "v:OnDisable", "v:OnDestroy"}));
}

TEST(CoreDestroy, DestroyImmediateOutsideAWalkAndOfAComponent) {
    Calls calls;
    Engine engine;
    SceneObject* obj = CreateObject("obj");
    auto* r = obj->AddComponent<Recorder>(&calls, "r");
    calls.clear();
    Ref<Recorder> rref = r;
    // With no pass running, the release need not be put off, so the handle is null as soon as the
    // call returns.
    DestroyImmediate(r);
    EXPECT_FALSE(rref);
    EXPECT_EQ(calls, (Calls{"r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);

    LogCapture log;
    // Refused with one error and no change, since an object must keep its transform for as long as
    // it lives.
    DestroyImmediate(obj->transform());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the transform goes only with its object";
    EXPECT_NE(obj->transform(), nullptr);

    Ref<SceneObject> oref = obj;
    DestroyImmediate(obj);
    EXPECT_FALSE(oref);
}

// Spawns a replacement in OnDestroy: a teardown may create objects.
class Respawner : public Script {
  protected:
    // Adds to the scene while the scene is removing objects, so the removal must cope with its
    // object list growing under it.
    void OnDestroy() override { CreateObject("replacement"); }
};

TEST(CoreDestroy, ObjectsCreatedDuringTeardownSurvive) {
    Engine engine;
    SceneObject* obj = CreateObject("old");
    obj->AddComponent<Respawner>();
    Destroy(obj);
    engine.Tick();
    // Just the replacement is left: the old object is gone, and the new one was not swept away
    // with it.
    EXPECT_EQ(engine.scene().objectCount(), 1u);
    EXPECT_NE(FindObject("replacement"), nullptr);
}

// ---- messages and queries ------------------------------------------------------------------

class Listener : public Script {
  public:
    int plain = 0;
    float last = 0;

  protected:
    // Handlers are registered on waking, so a script that has not woken answers no messages. Names
    // are matched as text, and a sender must use exactly the spelling given here.
    void Awake() override {
        OnMessage("OutFinsh", [this] { ++plain; });
        OnMessage("SetValue", [this](float v) { last = v; });
    }
};

// The result tells whether some script answered. One send reaches both listeners on the object, so
// each counter goes up by one, and the value is passed on to the handler.
TEST(CoreMessages, SendMessageReachesEveryAnsweringScriptOfAnActiveObject) {
    Engine engine;
    SceneObject* obj = CreateObject("panel");
    auto* a = obj->AddComponent<Listener>();
    auto* b = obj->AddComponent<Listener>();
    EXPECT_TRUE(obj->SendMessage("OutFinsh"));
    EXPECT_TRUE(obj->SendMessage("SetValue", 0.25f));
    EXPECT_FALSE(obj->SendMessage("NobodyAnswers"));
    EXPECT_EQ(a->plain, 1);
    EXPECT_EQ(b->plain, 1);
    EXPECT_FLOAT_EQ(b->last, 0.25f);

    obj->SetActive(false);
    // An inactive object takes no messages although its handlers are still registered, and the
    // counter stays at 1.
    EXPECT_FALSE(obj->SendMessage("OutFinsh"));
    EXPECT_EQ(a->plain, 1);
}

TEST(CoreQueries, FindAndComponentLookupsFollowHierarchyOrder) {
    Calls calls;
    Engine engine;
    SceneObject* canvas = CreateObject("Canvas");
    SceneObject* panel = CreateObject("MainPanel", canvas->transform());
    SceneObject* btn = CreateObject("startBtn", panel->transform());
    SceneObject* hidden = CreateObject("hidden", canvas->transform());
    auto* inBtn = btn->AddComponent<Recorder>(&calls, "btn");
    auto* inHidden = hidden->AddComponent<Recorder>(&calls, "hidden");
    // Switched off after its script was added, so the script has woken and is left out below
    // purely because its object is inactive.
    hidden->SetActive(false);

    EXPECT_EQ(FindObject("startBtn"), btn);
    // A name with slashes is followed as a path from the root, while a bare name is found at any
    // depth. Either way inactive objects are passed over, and a path with a missing step gives
    // null.
    EXPECT_EQ(FindObject("Canvas/MainPanel/startBtn"), btn);
    EXPECT_EQ(FindObject("hidden"), nullptr);
    EXPECT_EQ(FindObject("Canvas/Nope"), nullptr);
    EXPECT_EQ(btn->transform()->Path(), "Canvas/MainPanel/startBtn");
    EXPECT_EQ(canvas->transform()->Find("MainPanel/startBtn"), btn->transform());

    EXPECT_EQ(FindObjectOfType<Recorder>(), inBtn);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    // Passing true takes in inactive objects as well. The results come in hierarchy order, with
    // the button under the first child before the hidden second child.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{inBtn, inHidden}));
    // The search upwards begins with the object itself, so the button's own transform is returned
    // and not its parent's.
    EXPECT_EQ(inBtn->GetComponentInParent<Transform>(), btn->transform());
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), inBtn);
}

}  // namespace
