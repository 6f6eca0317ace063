#pragma once
// The garage's layouts (the *_view.cpp files) and panels speak of the shared panel builders,
// texts and button feedback by their short names.

#include "data/lan_text.h"
#include "platform/ui/button.h"
#include "services/button_feedback.h"
#include "toolkit/panel_widgets.h"

namespace lumen {

namespace garage_palette {
using namespace palette;
inline constexpr const char* kFuel = palette::kRed;
}  // namespace garage_palette

using widgets::BuildDialog;
using widgets::ButtonStyle;
using widgets::Dialog;
using widgets::FaceStyle;
using widgets::Fill;
using widgets::GreyWhenOff;
using widgets::Label;
using widgets::Node;
using widgets::OnClick;
using widgets::Picture;
using widgets::PictureButton;
using widgets::Place;
using widgets::StyledButton;

}  // namespace lumen
