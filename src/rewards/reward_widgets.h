#pragma once
// What the reward panels share: how their video button pulses, where rewards fly to on the
// garage, and the labels, buttons and dialog of their *_view.cpp files (on top of the shared
// panel builders).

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

// World positions on the garage: its centre and its gold and diamond counters (the screen
// centre while there is no garage).
engine::Vec3 GarageCenter();
engine::Vec3 GarageGold();
engine::Vec3 GarageDiamond();

// Pays a reward through the fly-in (kind 1 diamonds, 2 gold), which credits it a second
// later. Without a fly-in layer the amount is credited and saved at once, so nothing is lost.
void FlyIn(const engine::BigInteger& count, int type, engine::Vec3 from, engine::Vec3 to);

// --- Layout ------------------------------------------------------------------------------
// Canvas units of the 720 x 1280 reference (see widgets::Place).

using widgets::Place;

// A bold label that wraps onto more lines: white with the dark outline, or navy on light ground
// when `dark`. The text may be a "lan." key; the canvas localises it once the texts are loaded.
engine::Text* Label(engine::Transform* parent, std::string name, std::string text, Place place,
                    float fontSize, bool dark = false);
// A button drawn by its own picture, optionally with a centred label.
engine::Button* PictureButton(engine::Transform* parent, std::string name, std::string_view sprite,
                              Place place, std::string label = {}, float fontSize = 34);
// The blue video button: the play icon on the left of its label.
engine::Button* VideoButton(engine::Transform* parent, std::string name, Place place,
                            std::string label, float fontSize = 34);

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

}  // namespace lumen::rewards
