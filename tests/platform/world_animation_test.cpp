/*
 * Plays keyframed clips and particle bursts by stepping a harness clock, then reads back
 * transforms, colours, messages and particle counts. The animation tests share a rig: an Animation
 * and an event listener on a root object, with a sprite on its child. Curves reach the root by an
 * empty path and the child by its name. Each clip is filled in before it is added, and added
 * before it is played. The particle tests build their own objects and watch how emission and the
 * particles still alive decide whether a system is playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/world/animation.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"
#include "platform/world/sprite_renderer.h"
#include "support/engine_harness.h"

namespace engine {
namespace {

// Answers the clip events and remembers when they came and with what.
class EventLog : public Script {
  public:
    // One received event, stamped with the engine time at which it arrived.
    struct Heard {
        std::string name;
        float parameter;
        float time;
    };
    std::vector<Heard> heard;
    // Call it for each event name before the clip plays. The name is captured by value because the
    // handler outlives the argument.
    void Listen(const std::string& name) {
        OnMessage(name, [this, name](float p) { heard.push_back({name, p, Time::time()}); });
    }
};

// Borrowed pointers: the objects belong to the harness's scene, so a rig is of no use once its
// harness is gone.
struct Rig {
    SceneObject* root;
    SceneObject* body;
    Animation* animation;
    EventLog* events;
};

// The listener sits on the same object as the Animation, which is where clip events are sent.
Rig MakeRig(EngineHarness& h) {
    SceneObject* root = h.scene().CreateObject("npc");
    SceneObject* body = h.scene().CreateObject("body", root->transform());
    body->AddComponent<SpriteRenderer>();
    auto* events = root->AddComponent<EventLog>();
    return {root, body, root->AddComponent<Animation>(), events};
}

TEST(WorldAnimation, KeyframesMoveChildPathsAndOnceKeepsTheLastPose) {
    EngineHarness h;
    Rig rig = MakeRig(h);
    // No length is set on this clip. It ends at 1 s, the time of its last keys.
    AnimationClip hop("hop");
    hop.SetLocalPosition("body", {{0, {0, 0, 0}}, {1, {2, 4, 0}}});
    hop.SetLocalScale("body", {{0, {1, 1, 1}}, {1, {3, 3, 3}}});
    hop.SetColor("body", {{0, Color::white()}, {1, Color{0, 0, 0, 0}}});
    hop.SetCurve("body", AnimatedProperty::RotationZ, {{0, 0}, {1, 90}});
    rig.animation->AddClip(hop);
    ASSERT_TRUE(rig.animation->Play("hop"));

    // Halfway between the two keys each property is at its midpoint: position (1, 2), scale 2,
    // rotation 45, alpha 0.5.
    h.Step(0.5f);
    Transform* body = rig.body->transform();
    EXPECT_TRUE(rig.animation->IsPlaying("hop"));
    EXPECT_NEAR(body->localPosition().x, 1, 1e-4);
    EXPECT_NEAR(body->localPosition().y, 2, 1e-4);
    EXPECT_NEAR(body->localScale().x, 2, 1e-4);
    EXPECT_NEAR(body->localEulerAngles().z, 45, 1e-3);
    EXPECT_NEAR(rig.body->GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-4);

    // Playing the clip that plays carries on; it ends at its length with the last pose.
    rig.animation->Play("hop");
    h.Step(0.5f);
    // Had the second Play started over, the clip would be only halfway through here and still
    // playing.
    EXPECT_FALSE(rig.animation->isPlaying());
    // Compared exactly, since the final pose has to be the last key itself and not the last frame
    // before it.
    EXPECT_EQ(body->localPosition(), (Vec3{2, 4, 0}));
    h.Step(0.5f);
    EXPECT_EQ(body->localPosition(), (Vec3{2, 4, 0}));
}

TEST(WorldAnimation, LoopAndPingPongWrapTheTime) {
    EngineHarness h;
    Rig rig = MakeRig(h);
    AnimationClip spin("spin", WrapMode::Loop);
    spin.SetCurve("", AnimatedProperty::PositionX, {{0, 0}, {1, 10}});
    AnimationClip sway("sway", WrapMode::PingPong);
    sway.SetCurve("", AnimatedProperty::PositionX, {{0, 0}, {1, 10}});
    rig.animation->AddClip(spin);
    rig.animation->AddClip(sway);

    rig.animation->Play("spin");
    h.Step(1.25f);
    EXPECT_TRUE(rig.animation->IsPlaying("spin"));
    // Looping wraps 1.25 s to 0.25 s, and a quarter of 10 is 2.5.
    EXPECT_NEAR(rig.root->transform()->localPosition().x, 2.5f, 1e-3);

    rig.animation->Play("sway");
    // The old clip gives way at once, before any step.
    EXPECT_FALSE(rig.animation->IsPlaying("spin"));
    h.Step(1.25f);
    // On the way back 1.25 s reads as 2 - 1.25 = 0.75 s, giving 7.5. The new clip also has to
    // start from zero: carrying on from the first clip's time would give another value.
    EXPECT_NEAR(rig.root->transform()->localPosition().x, 7.5f, 1e-3);
}

TEST(WorldAnimation, EventsSendTheirMethodOncePerPass) {
    EngineHarness h;
    Rig rig = MakeRig(h);
    rig.events->Listen("Start");
    rig.events->Listen("Mid");
    rig.events->Listen("DeathEnd");
    AnimationClip die("die");
    die.SetCurve("", AnimatedProperty::PositionX, {{0, 0}, {1, 1}});
    // Added out of time order on purpose: they must still be heard as Start, Mid, DeathEnd.
    die.AddEvent(1, "DeathEnd");
    die.AddEvent(0.5f, "Mid", 7);
    die.AddEvent(0, "Start");
    rig.animation->AddClip(die);
    AnimationClip run("run", WrapMode::Loop);
    // With no curves there are no keys to take a length from, so it is set by hand.
    run.length = 1;
    run.AddEvent(0.25f, "Mid", 1);
    rig.animation->AddClip(run);

    rig.animation->Play("die");
    // Runs well past the end at 1 s. The events at time 0 and exactly at the end each have to come
    // once.
    h.Step(2);
    ASSERT_EQ(rig.events->heard.size(), 3u);
    EXPECT_EQ(rig.events->heard[0].name, "Start");
    EXPECT_EQ(rig.events->heard[1].name, "Mid");
    EXPECT_EQ(rig.events->heard[1].parameter, 7);
    // An event can be heard up to one frame late, hence the tolerance of 1/60 s.
    EXPECT_NEAR(rig.events->heard[1].time, 0.5f, 1.0f / 60 + 1e-4);
    EXPECT_EQ(rig.events->heard[2].name, "DeathEnd");

    rig.events->heard.clear();
    rig.animation->Play("run");
    h.Step(2.1f);  // passes at 0.25, 1.25 and 2.25 would be three; 2.1 s holds two
    EXPECT_EQ(rig.events->heard.size(), 2u);
}

TEST(WorldAnimation, AnEndEventMayStartTheNextClip) {
    EngineHarness h;
    Rig rig = MakeRig(h);
    AnimationClip first("first");
    first.length = 0.5f;
    first.AddEvent(0.5f, "Next");
    AnimationClip second("second", WrapMode::Loop);
    second.length = 1;
    rig.animation->AddClip(first);
    rig.animation->AddClip(second);
    // Play is called from inside the first clip's own event. The finishing clip must not then stop
    // the one just started. The rig is captured by reference, so it has to stay alive while the
    // harness steps.
    rig.events->OnMessage("Next", [&] { rig.animation->Play("second"); });
    rig.animation->Play("first");
    h.Step(0.6f);
    EXPECT_TRUE(rig.animation->IsPlaying("second"));
}

TEST(WorldAnimation, ActiveStateMissingClipsAndAutomaticPlay) {
    EngineHarness h;
    Rig rig = MakeRig(h);
    AnimationClip blink("blink");
    // On and off cannot be blended: each key holds until the next one. So 0.25 s is on, 0.75 s is
    // off, and 1.25 s is past the end and keeps the last key.
    blink.SetActive("body", {{0, true}, {0.5f, false}, {1, true}});
    rig.animation->AddClip(blink);
    rig.animation->Play("blink");
    h.Step(0.25f);
    EXPECT_TRUE(rig.body->activeSelf());
    h.Step(0.5f);
    // The Animation is on the root, so switching the child off does not halt the clip that must
    // switch it on again.
    EXPECT_FALSE(rig.body->activeSelf());
    h.Step(0.5f);
    EXPECT_TRUE(rig.body->activeSelf());

    // An unknown clip is refused with false and a log entry that names it.
    EXPECT_FALSE(rig.animation->Play("fly"));
    EXPECT_TRUE(h.log().Contains("fly"));

    // Built like a loaded object: the default clip plays once it wakes, and again on each
    // activation; deactivation stops it.
    Animation* idle = nullptr;
    SceneObject* gem = nullptr;
    {
        // While the scope is open the object does not wake, which leaves time to add the clip and
        // name it as the default. Closing the scope wakes it.
        Scene::BuildScope scope(h.scene());
        gem = h.scene().CreateObject("gem");
        idle = gem->AddComponent<Animation>();
        AnimationClip bob("bob", WrapMode::Loop);
        bob.SetCurve("", AnimatedProperty::PositionY, {{0, 0}, {1, 1}});
        idle->AddClip(bob);
        idle->clip = "bob";
        EXPECT_FALSE(idle->isPlaying());
    }
    EXPECT_TRUE(idle->IsPlaying("bob"));
    gem->SetActive(false);
    EXPECT_FALSE(idle->isPlaying());
    gem->SetActive(true);
    EXPECT_TRUE(idle->IsPlaying("bob"));
}

TEST(WorldParticles, BurstLivesOutItsLifetime) {
    EngineHarness h;
    SceneObject* eye = h.scene().CreateObject("camera");
    eye->transform()->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    SceneObject* obj = h.scene().CreateObject("sparks");
    auto* sparks = obj->AddComponent<ParticleSystem>();
    // Set after the component is added and still respected: two frames later nothing has started.
    sparks->playOnAwake = false;
    sparks->burstCount = 12;
    sparks->startLifetime = 0.5f;
    sparks->duration = 0.5f;
    h.StepFrames(2);
    EXPECT_FALSE(sparks->isPlaying());

    sparks->Play();
    // The burst comes out within Play itself, before any step.
    EXPECT_EQ(sparks->particleCount(), 12);
    h.StepFrames(1);
    ASSERT_EQ(h.lastFrame().items.size(), 1u);
    // Four vertices for each of the 12 particles, all in one draw item.
    EXPECT_EQ(h.lastFrame().items[0].vertices.size(), 48u);
    h.Step(0.5f);
    EXPECT_EQ(sparks->particleCount(), 0);
    // Both the duration and the last particle's lifetime are over by now, so the system counts as
    // finished.
    EXPECT_FALSE(sparks->isPlaying());

    // Looping: bursts every cycle until stopped; Clear takes the flying ones away.
    sparks->loop = true;
    sparks->duration = 0.2f;
    sparks->startLifetime = 5;
    sparks->Play();
    h.Step(0.5f);
    // Bursts at 0, 0.2 and 0.4 s make 3 * 12 = 36, and the 5 s lifetime means none has died yet.
    EXPECT_EQ(sparks->particleCount(), 36);
    sparks->Stop();
    h.Step(0.5f);
    // Stop ends the bursts but leaves living particles alone, and while they fly the system still
    // counts as playing.
    EXPECT_EQ(sparks->particleCount(), 36);
    EXPECT_TRUE(sparks->isPlaying());
    sparks->Clear();
    EXPECT_FALSE(sparks->isPlaying());
}

TEST(WorldParticles, PlayOnAwakeStartsWithEachActivation) {
    EngineHarness h;
    SceneObject* light = h.scene().CreateObject("getLight");
    light->SetActive(false);
    // Added below an inactive parent, so it must wait, although its own object was never switched
    // off.
    auto* child =
        h.scene().CreateObject("glow", light->transform())->AddComponent<ParticleSystem>();
    child->burstCount = 3;
    h.StepFrames(1);
    EXPECT_FALSE(child->isPlaying());
    light->SetActive(true);
    h.StepFrames(1);
    EXPECT_EQ(child->particleCount(), 3);
    light->SetActive(false);
    h.StepFrames(1);
    // Deactivating the parent removes the particles instead of freezing them.
    EXPECT_EQ(child->particleCount(), 0);
}

}  // namespace
}  // namespace engine
