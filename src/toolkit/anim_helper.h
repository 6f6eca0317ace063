#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace lumen {

// The dialog panels' entrance and exit. Both scale the panel's direct child "root" in real
// time, so they run on while the game's time scale is 0.
class AnimHelper {
  public:
    // Pops "root" in from 0.2 to 1 over `time` seconds (EaseOutBack). The caller activates
    // the panel first. Takes over a running out-animation, whose end call then never comes.
    static void PanelInAnim(float time, engine::SceneObject* panel);
    // Shrinks "root" to 0.2 over `time` seconds (EaseInBack), then sends `outFinsh` to the
    // panel's object. The panel takes no presses while it shrinks.
    static void PanelOutAnim(float time, engine::SceneObject* panel, const std::string& outFinsh);
};

}  // namespace lumen
