#include "run/run_pause.h"

#include <algorithm>

#include "platform/core/time.h"

namespace lumen {

void RunPause::Hold(PauseReason reason, float slowSeconds) {
    if (Holds(reason)) return;
    const bool wasHeld = IsHeld();
    held_ |= static_cast<unsigned>(reason);
    // A hold without a slow-down stops at once, also when another one is still slowing.
    if (!wasHeld && slowSeconds > 0) {
        slowSeconds_ = slowSeconds;
    } else {
        slowSeconds_ = 0;
        engine::Time::SetTimeScale(0);
    }
}

void RunPause::Let(PauseReason reason) {
    if (!Holds(reason)) return;
    held_ &= ~static_cast<unsigned>(reason);
    if (!IsHeld()) engine::Time::SetTimeScale(1);
}

void RunPause::Update() {
    if (!IsHeld()) return;
    const float scale = engine::Time::timeScale();
    if (scale <= 0) return;
    const float step = slowSeconds_ > 0 ? engine::Time::unscaledDeltaTime() / slowSeconds_ : 1;
    engine::Time::SetTimeScale(std::max(0.0f, scale - step));
}

void RunPause::OnApplicationPause(bool paused) {
    // The record is saved by the data service on the same call; here the game only stops.
    if (paused)
        Hold(PauseReason::Background);
    else
        Let(PauseReason::Background);
}

}  // namespace lumen
