/*
 * Builds the overlays' UI objects on top of the shared panel builders, then overrides the settings
 * in which an overlay differs. MakeCanvas gives a root, and MakeButton builds under whatever
 * parent it is handed, passing its picture through AddImage and its caption through AddText. No
 * state is kept between calls, so the returned pointer is the caller's handle for later changes.
 */
#include "services/overlay_widgets.h"

#include <utility>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "toolkit/canvas_scale.h"

namespace lumen::overlay {

engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::SceneObject* root = engine::CreateUIObject(name);
    root->AddComponent<engine::CanvasScaler>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    root->AddComponent<CanvasScale>();
    return root;
}

engine::Image* AddImage(engine::SceneObject* obj, std::string_view sprite, engine::Color color) {
    engine::Image* image = widgets::AddPicture(obj, sprite);
    image->color = color;
    // Set after AddPicture so that it holds whatever the builder chose; a flat coloured image then
    // catches presses too.
    image->raycastTarget = true;
    return image;
}

engine::Text* AddText(engine::SceneObject* obj, const std::string& text, float fontSize,
                      engine::Color color) {
    engine::Text* label = widgets::AddLabel(obj, text, fontSize);
    label->color = color;
    label->wrap = true;
    return label;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           engine::Vec2 position, engine::Vec2 size, std::string_view sprite,
                           const std::string& label, std::function<void()> onClick) {
    engine::SceneObject* obj = widgets::Node(parent, name, {{0.5f, 0.5f}, position, size});
    AddImage(obj, sprite);
    auto* button = obj->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    if (!label.empty()) {
        engine::SceneObject* text = engine::CreateUIObject("Text", obj->transform());
        // Stretching ties the text to the button's rectangle, so a long label wraps within the
        // button's width.
        text->rectTransform()->Stretch();
        AddText(text, label, 34);
    }
    return button;
}

}  // namespace lumen::overlay
