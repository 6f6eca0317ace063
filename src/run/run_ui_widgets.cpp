/*
 * Lays out a picture button whose icon and label share the face above the lip, all sized from the
 * given place.
 */
#include "run/run_ui_widgets.h"

#include <utility>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace lumen::RunUi {

engine::Button* TextButton(engine::Transform* parent, std::string name, std::string_view sprite,
                           widgets::Place place, std::string labelKey, std::string_view icon,
                           float fontSize) {
    engine::Button* button = widgets::PictureButton(parent, std::move(name), sprite, place);
    engine::Transform* t = button->sceneObject()->transform();
    // The picture's lowest 10 units are its lip: the label sits on the face above it.
    const float faceY = 5 * place.size.y / 100;
    float textX = 0;
    float textWidth = place.size.x - 32;
    // For a 300 by 100 button the icon is 52 wide and spans 20 to 72 from the left edge. The label
    // shifts right by 30 and narrows from 268 to 208, so it spans 76 to 284 and keeps its margin
    // of 16 on the right.
    if (!icon.empty()) {
        const float iconSize = place.size.y * 0.52f;
        widgets::Picture(t, "icon", icon,
                         {{0, 0.5f}, {20 + iconSize / 2, faceY}, {iconSize, iconSize}});
        textX = iconSize / 2 + 4;
        textWidth -= iconSize + 8;
    }
    widgets::Label(t, "label", std::move(labelKey),
                   {{0.5f, 0.5f}, {textX, faceY}, {textWidth, place.size.y - 24}}, fontSize);
    return button;
}

}  // namespace lumen::RunUi
