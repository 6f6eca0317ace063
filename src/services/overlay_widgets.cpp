#include "services/overlay_widgets.h"

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "toolkit/canvas_scale.h"

namespace lumen::overlay {

namespace {
const engine::Color kOutline = engine::Color::Hex("#1b2340");
}

std::string Lan(std::string_view key, std::string_view fallback) {
    DataManager* data = DataManager::Instance();
    if (!data || !data->init) return std::string(fallback);
    std::string text = data->GetLanByKey(key);
    return text == key ? std::string(fallback) : text;
}

engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::SceneObject* root = engine::CreateUIObject(name);
    root->AddComponent<engine::CanvasScaler>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    root->AddComponent<CanvasScale>();
    return root;
}

engine::SceneObject* MakeBox(const std::string& name, engine::Transform* parent,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject* obj = engine::CreateUIObject(name, parent);
    obj->rectTransform()->SetLayout(anchor, anchor, {0.5f, 0.5f}, position, size);
    return obj;
}

engine::Image* AddImage(engine::SceneObject* obj, std::string_view sprite, engine::Color color) {
    auto* image = obj->AddComponent<engine::Image>();
    if (!sprite.empty()) image->sprite = engine::Sprite::Load(sprite);
    image->color = color;
    return image;
}

engine::Text* AddText(engine::SceneObject* obj, const std::string& text, float fontSize,
                      engine::Color color) {
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = true;
    label->outline = kOutline;
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           engine::Vec2 position, engine::Vec2 size, std::string_view sprite,
                           const std::string& label, std::function<void()> onClick) {
    engine::SceneObject* obj = MakeBox(name, parent, {0.5f, 0.5f}, position, size);
    AddImage(obj, sprite);
    auto* button = obj->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    if (!label.empty()) {
        engine::SceneObject* text = engine::CreateUIObject("Text", obj->transform());
        text->rectTransform()->Stretch();
        AddText(text, label, 34);
    }
    return button;
}

}  // namespace lumen::overlay
