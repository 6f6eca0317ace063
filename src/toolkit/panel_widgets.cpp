#include "toolkit/panel_widgets.h"

#include <utility>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen::widgets {

void OnClick(engine::Button* button, std::function<void()> onClick) {
    if (button) button->onClick.AddListener(std::move(onClick));
}

engine::SceneObject* Node(engine::Transform* parent, std::string name, Place place) {
    engine::SceneObject* obj = engine::CreateUIObject(std::move(name), parent);
    obj->rectTransform()->SetLayout(place.anchor, place.anchor, {0.5f, 0.5f}, place.position,
                                    place.size);
    return obj;
}

engine::SceneObject* Fill(engine::Transform* parent, std::string name, float inset) {
    engine::SceneObject* obj = engine::CreateUIObject(std::move(name), parent);
    obj->rectTransform()->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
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
    label->outline = engine::Color::Hex(palette::kOutline);
    label->raycastTarget = false;
    return label;
}

engine::Text* Label(engine::Transform* parent, std::string name, std::string text, Place place,
                    float fontSize, bool dark) {
    engine::Text* label = AddLabel(Node(parent, std::move(name), place), std::move(text), fontSize);
    if (dark) {
        label->color = engine::Color::Hex(palette::kNavy);
        label->outline = engine::Color::clear();
    }
    return label;
}

engine::Button* PictureButton(engine::Transform* parent, std::string name, std::string_view sprite,
                              Place place) {
    engine::Image* image = Picture(parent, std::move(name), sprite, place);
    image->raycastTarget = true;
    auto* button = image->sceneObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

engine::Button* TextButton(engine::Transform* parent, std::string name, std::string_view sprite,
                           Place place, std::string labelKey, float fontSize) {
    engine::Button* button = PictureButton(parent, std::move(name), sprite, place);
    Label(button->sceneObject()->transform(), "label", std::move(labelKey),
          {{0.5f, 0.5f}, {0, 4}, {place.size.x - 24, place.size.y - 16}}, fontSize);
    return button;
}

engine::Image* Backdrop(engine::Transform* parent, std::string name) {
    auto* dim = Fill(parent, std::move(name))->AddComponent<engine::Image>();
    dim->color = engine::Color{0.04f, 0.06f, 0.14f, 0.72f};
    return dim;
}

Card BuildCard(engine::Transform* panel, std::string_view sprite, engine::Vec2 size,
               std::string titleKey, std::string_view ribbon) {
    engine::Image* card = Picture(panel, "root", sprite, {{0.5f, 0.5f}, {0, 0}, size});
    card->raycastTarget = true;  // presses on the card do not fall through to the backdrop
    Card built;
    built.root = card->sceneObject()->transform();
    const float top = size.y / 2;
    Picture(built.root, "ribbon", ribbon, {{0.5f, 0.5f}, {0, top - 4}, {520, 110}});
    built.title = Label(built.root, "title", std::move(titleKey),
                        {{0.5f, 0.5f}, {0, top + 4}, {460, 70}}, 40);
    return built;
}

Dialog BuildDialog(engine::Transform* canvas, std::string name, std::string titleKey,
                   std::string_view cardSprite, engine::Vec2 cardSize) {
    Dialog dialog;
    dialog.panel = Fill(canvas, std::move(name));
    Backdrop(dialog.panel->transform());
    const Card card =
        BuildCard(dialog.panel->transform(), cardSprite, cardSize, std::move(titleKey));
    dialog.root = card.root;
    dialog.title = card.title;
    const float top = cardSize.y / 2;
    dialog.closeBtn = PictureButton(dialog.root, "closeBtn", "UI/btn_red_round",
                                    {{0.5f, 0.5f}, {cardSize.x / 2 - 28, top - 28}, {84, 90}});
    Picture(dialog.closeBtn->sceneObject()->transform(), "icon", "UI/icon_close",
            {{0.5f, 0.5f}, {0, 4}, {44, 44}});
    dialog.panel->SetActive(false);
    return dialog;
}

}  // namespace lumen::widgets
