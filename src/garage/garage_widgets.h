#pragma once
// The garage's layouts (the *_view.cpp files) and panels speak of the shared panel builders,
// texts and button feedback by their short names.

#include "data/lan_text.h"
#include "platform/ui/button.h"
#include "services/button_feedback.h"
#include "toolkit/panel_widgets.h"

namespace lumen {

namespace GaragePalette {
using namespace palette;
inline constexpr const char* kFuel = palette::kRed;
}  // namespace GaragePalette

// Greyed, not see-through, while a button is off: a faded button shows the road or the card
// through it and reads as broken rather than unavailable.
inline void GreyWhenOff(engine::Button* button) {
    button->disabledColor = engine::Color{0.62f, 0.64f, 0.7f, 1};
}

using widgets::BuildDialog;
using widgets::Dialog;
using widgets::Fill;
using widgets::Label;
using widgets::Node;
using widgets::OnClick;
using widgets::Picture;
using widgets::PictureButton;
using widgets::Place;
using widgets::TextButton;

}  // namespace lumen
