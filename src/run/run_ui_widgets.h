#pragma once
// The run's own button look for its screens and the lucky wheel (the *_view.cpp layouts),
// on top of the shared panel builders.

#include <string>
#include <string_view>

#include "toolkit/panel_widgets.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace lumen::RunUi {

// A button drawn by its own picture, with a label (a key) and an optional icon on the left,
// both on the face above the picture's lip.
engine::Button* TextButton(engine::Transform* parent, std::string name, std::string_view sprite,
                           widgets::Place place, std::string labelKey, std::string_view icon = {},
                           float fontSize = 36);

}  // namespace lumen::RunUi
