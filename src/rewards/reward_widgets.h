#pragma once
// What the reward panels share: how their video button pulses and the dialog of their
// *_view.cpp files (on top of the shared panel builders).

#include <string>
#include <string_view>

#include "data/lan_text.h"
#include "platform/core/math.h"
#include "platform/crypto/big_integer.h"
#include "services/button_feedback.h"
#include "toolkit/panel_widgets.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace lumen::rewards {

// --- Run time ----------------------------------------------------------------------------

// The offer panels' video button pulses in real time, running on while the game clock
// stands still.
inline constexpr VideoPulse kVideoPulse{true, "videoPulse"};

// The desktop editor on Windows counts a video as watched without showing one.
bool InWindowsEditor();

// --- Layout ------------------------------------------------------------------------------
// Canvas units of the 720 x 1280 reference (see widgets::Place).

using widgets::Place;

// A dialog: a full-screen panel whose dimmed backdrop takes every press, its card "root"
// in the centre (the part that pops in and out) drawn by "root/bg", the title ribbon
// "root/title" over the card's top edge and the round "root/closeBtn" on its top-right
// corner. The panel starts inactive.
struct Dialog {
    engine::SceneObject* panel = nullptr;
    engine::Transform* root = nullptr;
    engine::Image* card = nullptr;
    engine::Text* title = nullptr;
    engine::Button* closeBtn = nullptr;
};
Dialog BuildDialog(engine::Transform* canvas, std::string name, std::string titleKey,
                   engine::Vec2 cardSize, std::string_view cardSprite = "UI/panel");

// A prize as the reward panels show it: its icon "icon" and its amount "count" ("+20") to the
// right, in the prize's colour, centred on `y` of `parent` (the node `name`).
struct PrizeLine {
    engine::SceneObject* node = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* count = nullptr;
};
PrizeLine BuildPrizeLine(engine::Transform* parent, std::string name, float y,
                         std::string_view icon, const char* colour);

}  // namespace lumen::rewards
