#pragma once
// What the desktop overlays (ads, purchase confirmation) add to the shared panel builders:
// their own canvas, pictures that take presses, wrapping texts and a labelled button.

#include <functional>
#include <string>
#include <string_view>

#include "data/lan_text.h"
#include "platform/core/math.h"
#include "toolkit/panel_widgets.h"

namespace engine {
class SceneObject;
class Transform;
class Image;
class Text;
class Button;
}  // namespace engine

namespace lumen::overlay {

// A root object with its own canvas drawn after every canvas of a lower sorting order,
// scaled like the main canvas.
engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder);

// An image of a sprite path ("UI/btn_green"), or a flat colour when the path is empty; it
// takes presses.
engine::Image* AddImage(engine::SceneObject* obj, std::string_view sprite,
                        engine::Color color = engine::Color::white());
// A bold outlined text that wraps onto more lines.
engine::Text* AddText(engine::SceneObject* obj, const std::string& text, float fontSize,
                      engine::Color color = engine::Color::white());
// A button with a sprite and a label child "Text" (empty label: none).
engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           engine::Vec2 position, engine::Vec2 size, std::string_view sprite,
                           const std::string& label, std::function<void()> onClick);

}  // namespace lumen::overlay
