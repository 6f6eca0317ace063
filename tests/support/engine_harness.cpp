/*
 * Owns one engine on a null backend and turns short calls into queued input followed by fixed
 * ticks. The pointer helpers push an event first and then step a frame, so the event is waiting
 * when that tick runs. The last pointer position is remembered because Release takes no
 * coordinates.
 */
#include "support/engine_harness.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/setup/frame_systems.h"
#include "platform/ui/event_system.h"

namespace engine {

EngineHarness::EngineHarness(uint64_t seed, int screenWidth, int screenHeight)
    : log_(false), backend_(screenWidth, screenHeight) {
    // The engine is handed the address of backend_, a member declared before engine_, so the
    // backend is built first and destroyed after it.
    engine_ = std::make_unique<Engine>(&backend_, seed);
    engine_->clock().Set(WallClock::FromCivil(2024, 1, 1, 12));
    engine_->clock().SetMode(WallClock::Mode::Virtual);
    InstallFrameSystems(*engine_);
}

EngineHarness::~EngineHarness() = default;

NullAudioDevice& EngineHarness::audio() {
    return *engine_->FindSystem<AudioSystem>()->nullDevice();
}

void EngineHarness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Tick(kFrameTime);
}

void EngineHarness::Step(float seconds) {
    // A hair of slack so 0.5 s is 30 frames, not 31 from rounding.
    const int frames = static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3f));
    StepFrames(frames < 1 ? 1 : frames);
}

void EngineHarness::Press(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
    backend_.PushPointerDown(x, y);
    StepFrames(1);
}

void EngineHarness::Move(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
    backend_.PushPointerMove(x, y);
    StepFrames(1);
}

void EngineHarness::Release() {
    backend_.PushPointerUp(pointerX_, pointerY_);
    StepFrames(1);
}

void EngineHarness::Tap(float x, float y) {
    Press(x, y);
    Release();
}

bool EngineHarness::Click(std::string_view path) {
    EventSystem* events = EventSystem::current();
    const bool clicked = events && events->ClickPath(path);
    // The frame is stepped even when nothing was clicked.
    StepFrames(1);
    return clicked;
}

}  // namespace engine
