#pragma once
// Small builders shared by the garage's layouts (the *_view.cpp files) and the few helpers
// the garage panels share at run time: a localised text with its number, the pulsing video
// button and the button click cue.

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace lumen {

// The game's palette (ART.md).
namespace GaragePalette {
inline constexpr const char* kOutline = "#1b2340";
inline constexpr const char* kNavy = "#2b3a67";
inline constexpr const char* kGold = "#ffc83d";
inline constexpr const char* kDiamond = "#4fd2ff";
inline constexpr const char* kFuel = "#ff5a4f";
inline constexpr const char* kGreen = "#3ccf6e";
inline constexpr const char* kOrange = "#ff9f1a";
inline constexpr const char* kBlue = "#3aa0ff";
}  // namespace GaragePalette

// The text of `key` with its "{0}" replaced by `arg` (every occurrence).
std::string LanFormat(std::string_view key, std::string_view arg);
std::string LanFormat(std::string_view key, int arg);

// The video-button rule of the offer panels, for one frame: interactable while a rewarded
// video is ready (and `condition` holds), pulsing to 1.1 and back; otherwise not
// interactable, the pulse stopped where it was.
void FollowRewardedVideo(engine::Button* button, bool condition = true);

// The click cue of every button.
void PlayButtonClick();

// Binds a button to a handler of `target`; a press after the target is gone does nothing.
template <class T>
void OnClick(engine::Button* button, T* target, void (T::*handler)()) {
    button->onClick.AddListener([ref = engine::Ref<T>(target), handler] {
        if (T* t = ref.get()) (t->*handler)();
    });
}

// --- Layout ------------------------------------------------------------------------------
// Positions are canvas units of the 720 x 1280 reference; a node's anchored position is
// relative to its anchor point (`anchor`, a fraction of the parent) and places its centre.

struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size{100, 100};
};

// An empty UI object placed by `place`.
engine::SceneObject* Node(engine::Transform* parent, std::string name, Place place);
// An object stretched over its parent, `inset` units in from every edge.
engine::SceneObject* Fill(engine::Transform* parent, std::string name, float inset = 0);
// A picture ("UI/panel"); with an empty sprite path a flat colour.
engine::Image* Picture(engine::Transform* parent, std::string name, std::string_view sprite,
                       Place place, engine::Color color = engine::Color::white());
// A label: bold, white with the dark outline unless `dark` (navy text on light ground).
engine::Text* Label(engine::Transform* parent, std::string name, std::string text, Place place,
                    float fontSize, bool dark = false);
// A button drawn by its own picture.
engine::Button* PictureButton(engine::Transform* parent, std::string name, std::string_view sprite,
                              Place place);
// A button with a centred label (a key, localised with the canvas).
engine::Button* TextButton(engine::Transform* parent, std::string name, std::string_view sprite,
                           Place place, std::string labelKey, float fontSize = 36);

// A dialog: a full-screen panel with a dimmed backdrop that takes every press, and its
// content card "root" in the centre (`cardSprite`, `cardSize`), a title ribbon at the top of
// the card and a round close button "closeBtn" on its top-right corner. The panel starts
// inactive.
struct Dialog {
    engine::SceneObject* panel = nullptr;
    engine::Transform* root = nullptr;
    engine::Text* title = nullptr;
    engine::Button* closeBtn = nullptr;
};
Dialog BuildDialog(engine::Transform* canvas, std::string name, std::string titleKey,
                   std::string_view cardSprite, engine::Vec2 cardSize);

}  // namespace lumen
