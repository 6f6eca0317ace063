#pragma once
// FrameSystem: a step of Engine::Tick that belongs to another part of the engine (input,
// event system, trigger contacts, animation clips, rendering). Systems run in ascending
// frameOrder, then in the order they were added.
//
// Tick: 1 time; 2-3 BeginFrame; 4 Start; 5 fixed steps (FixedUpdate, then AfterFixedStep);
//       6 Update; 7 routines; 8 tweens, Animate, LateUpdate; 9 Render, end-of-frame
//       routines, EndFrame, deferred destruction.

namespace engine {

class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual int frameOrder() const { return 0; }
    virtual void BeginFrame() {}      // steps 2-3: backend events -> input, event system
    virtual void AfterFixedStep() {}  // step 5, after each FixedUpdate: trigger contacts
    virtual void Animate(float deltaTime, float unscaledDeltaTime) {}  // step 8, clips
    virtual void Render() {}    // step 9: cameras by depth, then canvases
    virtual void EndFrame() {}  // step 9, after end-of-frame routines
};

}  // namespace engine
