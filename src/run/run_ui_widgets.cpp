#include "run/run_ui_widgets.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen::RunUi {

engine::SceneObject* Node(engine::Transform* parent, std::string name, Place place) {
    engine::SceneObject* obj = engine::CreateUIObject(std::move(name), parent);
    obj->rectTransform()->SetLayout(place.anchor, place.anchor, {0.5f, 0.5f}, place.position,
                                    place.size);
    return obj;
}

engine::SceneObject* Fill(engine::Transform* parent, std::string name) {
    engine::SceneObject* obj = engine::CreateUIObject(std::move(name), parent);
    obj->rectTransform()->Stretch();
    return obj;
}

engine::Image* AddPicture(engine::SceneObject* obj, std::string_view sprite) {
    auto* image = obj->AddComponent<engine::Image>();
    if (!sprite.empty()) image->sprite = engine::Sprite::Load(sprite);
    image->raycastTarget = false;
    return image;
}

engine::Image* Picture(engine::Transform* parent, std::string name, std::string_view sprite,
                       Place place, engine::Color color) {
    engine::Image* image = AddPicture(Node(parent, std::move(name), place), sprite);
    image->color = color;
    return image;
}

engine::Text* AddLabel(engine::SceneObject* obj, std::string text, float fontSize) {
    auto* label = obj->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->bold = true;
    label->wrap = false;
    label->color = engine::Color::white();
    label->outline = engine::Color::Hex(kOutline);
    label->raycastTarget = false;
    return label;
}

engine::Text* Label(engine::Transform* parent, std::string name, std::string text, Place place,
                    float fontSize, bool dark) {
    engine::Text* label = AddLabel(Node(parent, std::move(name), place), std::move(text), fontSize);
    if (dark) {
        label->color = engine::Color::Hex(kNavy);
        label->outline = engine::Color::clear();
    }
    return label;
}

engine::Button* TextButton(engine::Transform* parent, std::string name, std::string_view sprite,
                           Place place, std::string labelKey, std::string_view icon,
                           float fontSize) {
    engine::Image* image = Picture(parent, std::move(name), sprite, place);
    image->raycastTarget = true;
    engine::SceneObject* obj = image->sceneObject();
    auto* button = obj->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The picture's lowest 10 units are its lip: the label sits on the face above it.
    const float faceY = 5 * place.size.y / 100;
    float textX = 0;
    float textWidth = place.size.x - 32;
    if (!icon.empty()) {
        const float iconSize = place.size.y * 0.52f;
        Picture(obj->transform(), "icon", icon,
                {{0, 0.5f}, {20 + iconSize / 2, faceY}, {iconSize, iconSize}});
        textX = iconSize / 2 + 4;
        textWidth -= iconSize + 8;
    }
    Label(obj->transform(), "label", std::move(labelKey),
          {{0.5f, 0.5f}, {textX, faceY}, {textWidth, place.size.y - 24}}, fontSize);
    return button;
}

engine::Image* Backdrop(engine::Transform* parent, std::string name) {
    auto* dim = Fill(parent, std::move(name))->AddComponent<engine::Image>();
    dim->color = engine::Color{0.04f, 0.06f, 0.14f, 0.72f};
    return dim;
}

engine::Transform* Card(engine::Transform* panel, std::string_view sprite, engine::Vec2 size,
                        std::string titleKey, std::string_view ribbon) {
    engine::Image* card = Picture(panel, "root", sprite, {{0.5f, 0.5f}, {0, 0}, size});
    card->raycastTarget = true;  // presses on the card stay on it
    engine::Transform* root = card->sceneObject()->transform();
    const float top = size.y / 2;
    Picture(root, "ribbon", ribbon, {{0.5f, 0.5f}, {0, top - 4}, {520, 110}});
    Label(root, "title", std::move(titleKey), {{0.5f, 0.5f}, {0, top + 4}, {460, 70}}, 40);
    return root;
}

void OnClick(engine::Button* button, std::function<void()> onClick) {
    if (button) button->onClick.AddListener(std::move(onClick));
}

}  // namespace lumen::RunUi
