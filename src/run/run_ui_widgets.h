#pragma once
// Small builders for the run's screens and the lucky wheel (the *_view.cpp layouts).
// Positions are canvas units of the 720 x 1280 reference; a node's anchored position is
// relative to its anchor point (a fraction of the parent) and places its centre.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace lumen::RunUi {

// The game's palette.
inline constexpr const char* kOutline = "#1b2340";
inline constexpr const char* kNavy = "#2b3a67";
inline constexpr const char* kGold = "#ffc83d";
inline constexpr const char* kDiamond = "#4fd2ff";
inline constexpr const char* kRed = "#ff5a4f";

struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size{100, 100};
};

// An empty UI object placed by `place`.
engine::SceneObject* Node(engine::Transform* parent, std::string name, Place place);
// An object stretched over its parent.
engine::SceneObject* Fill(engine::Transform* parent, std::string name);
// A picture that lets touches through; an empty sprite path draws a flat colour.
engine::Image* Picture(engine::Transform* parent, std::string name, std::string_view sprite,
                       Place place, engine::Color color = engine::Color::white());
// Adds a picture to an object that has none yet (drawn under the object's later graphics).
engine::Image* AddPicture(engine::SceneObject* obj, std::string_view sprite);
// A bold label, white with the dark outline, or navy on light ground when `dark`. Its text
// may be a "lan." key: the canvas localises it once the texts are loaded.
engine::Text* Label(engine::Transform* parent, std::string name, std::string text, Place place,
                    float fontSize, bool dark = false);
// Adds a bold white outlined text to an object.
engine::Text* AddLabel(engine::SceneObject* obj, std::string text, float fontSize);
// A button drawn by its own picture, with a label (a key) and an optional icon on the left.
engine::Button* TextButton(engine::Transform* parent, std::string name, std::string_view sprite,
                           Place place, std::string labelKey, std::string_view icon = {},
                           float fontSize = 36);
// A dimmed full-screen backdrop that takes every touch meant for what lies below.
engine::Image* Backdrop(engine::Transform* parent, std::string name = "bg");
// The centred dialog card "root" (with a title ribbon) on `panel`.
engine::Transform* Card(engine::Transform* panel, std::string_view sprite, engine::Vec2 size,
                        std::string titleKey, std::string_view ribbon = "UI/ribbon");
// Runs `onClick` on clicks.
void OnClick(engine::Button* button, std::function<void()> onClick);

}  // namespace lumen::RunUi
