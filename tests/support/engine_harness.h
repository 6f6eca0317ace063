#pragma once
// EngineHarness: an engine on the null backend for tests. Seeded random generator, a
// virtual wall clock (2024-01-01 12:00 unless moved), every frame system, the log captured.
// Frames are stepped with a fixed dt of 1/60 s; pointer helpers queue backend events and
// step the frames that deliver them.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/null_audio_device.h"
#include "platform/backend/draw_list.h"
#include "platform/backend/null/null_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

class EngineHarness {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit EngineHarness(uint64_t seed = 1, int screenWidth = 720, int screenHeight = 1280);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    NullBackend& backend() { return backend_; }
    const NullBackend& backend() const { return backend_; }
    LogCapture& log() { return log_; }
    // The silent audio device the sources play through.
    NullAudioDevice& audio();

    void StepFrames(int frames = 1);
    // As many frames as it takes for `seconds` of unscaled time to pass (at least one).
    void Step(float seconds);

    // Finger (pointer 0) helpers, screen pixels from the bottom left. Press and Release step
    // one frame each; Tap presses and releases over two frames.
    void Press(float x, float y);
    void Move(float x, float y);  // steps one frame
    void Release();               // where the finger last was
    void Tap(float x, float y);
    // Clicks the button at a scene path through the event system, then steps one frame.
    // False (and an error in the log) when there is no such clickable button.
    bool Click(std::string_view path);

    // The screen's draw list of the last frame (its named textures: backend().lastFrame()).
    const DrawList& lastFrame() const { return backend_.lastFrame().screen; }

  private:
    LogCapture log_;
    NullBackend backend_;
    std::unique_ptr<Engine> engine_;
    float pointerX_ = 0, pointerY_ = 0;
};

}  // namespace engine
