#pragma once
// Small builders shared by the desktop overlays (ads, purchase confirmation).

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {
class SceneObject;
class Transform;
class Image;
class Text;
class Button;
}  // namespace engine

namespace lumen::overlay {

// The localised text of `key`, or `fallback` while the texts are not loaded.
std::string Lan(std::string_view key, std::string_view fallback);

// A root object with its own canvas drawn after every canvas of a lower sorting order,
// scaled like the main canvas.
engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder);

// A UI object centred on its anchor at `position` (canvas units) with `size`.
engine::SceneObject* MakeBox(const std::string& name, engine::Transform* parent,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// An image of a sprite path ("UI/btn_green"), or a flat colour when the path is empty.
engine::Image* AddImage(engine::SceneObject* obj, std::string_view sprite,
                        engine::Color color = engine::Color::white());
engine::Text* AddText(engine::SceneObject* obj, const std::string& text, float fontSize,
                      engine::Color color = engine::Color::white());
// A button with a sprite and a label child "Text" (empty label: none).
engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           engine::Vec2 position, engine::Vec2 size, std::string_view sprite,
                           const std::string& label, std::function<void()> onClick);

}  // namespace lumen::overlay
