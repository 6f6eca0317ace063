#pragma once
// Tweens: timed changes of an object's position, scale or rotation, or of a plain value.
// A tween belongs to its target object: it pauses while the object is inactive in the
// hierarchy and dies with it. Start values are read when the tween starts (after its delay),
// and a move, scale or rotate tween that starts replaces a running one of the same kind on
// that object. Tweens advance at step 8 of the frame, before LateUpdate.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ease.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class SceneObject;

enum class TweenLoop { None, Loop, PingPong };

struct TweenArgs {
    float time = 1;   // seconds for one pass
    float delay = 0;  // seconds before it starts
    EaseCurve ease = EaseCurve::EaseOutExpo;
    TweenLoop loop = TweenLoop::None;
    bool ignoreTimeScale = false;         // real time: runs on at time scale 0
    std::string name;                     // for Stop(obj, name)
    bool isLocal = false;                 // MoveTo/RotateBy/RotateTo in local space
    std::function<void()> onStart;        // once, when the delay is over
    std::function<void(float)> onUpdate;  // every step: the value (ValueTo) or the eased
                                          // fraction of the pass
    std::function<void()> onComplete;     // at the end of each pass
    // Calls by method name through SendMessage; an unset target means the tweened object.
    Ref<SceneObject> onStartTarget;
    std::string onStartMessage;
    Ref<SceneObject> onUpdateTarget;
    std::string onUpdateMessage;  // gets the same argument as onUpdate
    Ref<SceneObject> onCompleteTarget;
    std::string onCompleteMessage;
};

class Tween {
  public:
    static void MoveTo(SceneObject* target, Vec3 position, TweenArgs args = {});
    static void MoveLocalTo(SceneObject* target, Vec3 localPosition, TweenArgs args = {});
    static void ScaleTo(SceneObject* target, Vec3 localScale, TweenArgs args = {});
    // Turns by `turns` full revolutions about each axis (1 = 360 degrees).
    static void RotateBy(SceneObject* target, Vec3 turns, TweenArgs args = {});
    // To the Euler angles given, the short way round on each axis.
    static void RotateTo(SceneObject* target, Vec3 eulerDegrees, TweenArgs args = {});
    // Calls onUpdate (and the update message) with the eased value from `from` to `to`.
    static void ValueTo(SceneObject* target, float from, float to, TweenArgs args = {});

    static void Stop(SceneObject* target);
    static void Stop(SceneObject* target, std::string_view name);
    static int Count(SceneObject* target);
};

// The running tweens of one engine.
class TweenRunner {
  public:
    enum class Kind : uint8_t { Move, Scale, Rotate, Value };

    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void Add(Kind kind, SceneObject* target, Vec3 to, Vec3 from, bool spin, TweenArgs args);
    void Advance(float deltaTime, float unscaledDeltaTime);
    void Stop(ObjectId target);
    void Stop(ObjectId target, std::string_view name);
    int Count(ObjectId target) const;
    size_t size() const;
    void Clear();

  private:
    struct Running;
    void Step(Running& t, float dt);
    void Begin(Running& t);
    void Apply(Running& t, float fraction);
    void Compact();

    std::vector<Running> tweens_;
    std::vector<Running> pending_;  // started while the list was walked
    bool walking_ = false;
};

}  // namespace engine
