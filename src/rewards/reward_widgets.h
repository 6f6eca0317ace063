#pragma once
// What the reward panels share: the localised texts with their number, the video-button
// rule, the click cue, where rewards fly to on the garage, and the small layout builders
// of their *_view.cpp files.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/crypto/big_integer.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace lumen::rewards {

// The game's palette.
namespace palette {
inline constexpr const char* kOutline = "#1b2340";
inline constexpr const char* kNavy = "#2b3a67";
inline constexpr const char* kGold = "#ffc83d";
inline constexpr const char* kDiamond = "#4fd2ff";
inline constexpr const char* kDim = "#0f142899";  // the backdrop behind a dialog
}  // namespace palette

// --- Run time ----------------------------------------------------------------------------

// The localised text of `key` (the key itself while the texts are not there).
std::string Lan(std::string_view key);
// The text of `key` with every "{0}" replaced by `arg`.
std::string LanFormat(std::string_view key, std::string_view arg);
std::string LanFormat(std::string_view key, int arg);

// The offer panels' video button, for one frame: interactable and pulsing while a rewarded
// video is ready and `condition` holds; otherwise not interactable, its pulse stopped where
// it was.
void FollowRewardedVideo(engine::Button* button, bool condition = true);

// The click cue of the panels' buttons.
void PlayClick();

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

// A button handler that calls `method` on `panel` while the panel lives.
template <class Panel>
std::function<void()> Call(Panel* panel, void (Panel::*method)()) {
    engine::Ref<Panel> ref = panel;
    return [ref, method] {
        if (Panel* p = ref.get()) (p->*method)();
    };
}

// --- Layout ------------------------------------------------------------------------------
// Canvas units of the 720 x 1280 reference. `position` places the centre relative to the
// anchor point (a fraction of the parent's rectangle).

struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size{100, 100};
};

engine::SceneObject* Node(engine::Transform* parent, std::string name, Place place);
// A picture ("UI/panel"); an empty sprite path draws a flat colour. Takes no presses.
engine::Image* Picture(engine::Transform* parent, std::string name, std::string_view sprite,
                       Place place, engine::Color color = engine::Color::white());
// A bold label: white with the dark outline, or navy on light ground when `dark`. The text
// may be a "lan." key; the canvas localises it once the texts are loaded.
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
