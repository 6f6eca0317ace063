// Plays an --input script into a running game: taps and presses become pointer events of
// the backend, clicks go to the event system by scene path, clock lines move the wall clock
// and quit ends the run the way closing the window does.
#pragma once

#include <functional>
#include <vector>

#include "game/cli.h"
#include "platform/backend/backend.h"
#include "platform/core/math.h"

namespace engine {
class Engine;
}

namespace lumen {

class InputScriptPlayer {
  public:
    using Inject = std::function<void(const engine::BackendEvent&)>;

    // Script positions are pixels of the 720 x 1280 reference screen; screenScale maps them
    // to the real screen (1 offscreen).
    InputScriptPlayer(std::vector<InputAction> actions, Inject inject);

    // Before a frame that starts at `now` seconds of run time: applies every action due by
    // then, in script order. A tap is a press and a release together; the input step spreads
    // them over two frames, as a finger would.
    void Apply(double now, engine::Engine& engine, engine::Vec2 screenScale = {1, 1});

    bool finished() const { return next_ >= actions_.size(); }
    // The time of the next action not yet applied; negative when none is left.
    double nextTime() const;

  private:
    void Pointer(engine::BackendEvent::Kind kind, engine::Vec2 at);
    void Run(const InputAction& action, engine::Engine& engine, engine::Vec2 screenScale);

    std::vector<InputAction> actions_;
    Inject inject_;
    size_t next_ = 0;
    bool held_ = false;
    engine::Vec2 pointer_;
};

}  // namespace lumen
