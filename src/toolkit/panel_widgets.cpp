/*
 * Builds the common parts of panels, from bare nodes up to whole dialogs, in layers that call each
 * other. Node and Fill place an object, AddPicture and AddLabel put a graphic on it, and Picture,
 * Label and PictureButton join the two. StyledButton lays out an icon and a label from a
 * ButtonStyle filled in by one of the style functions, and BuildDialog stacks backdrop, card and
 * close button. No state is kept here: callers get pointers to the built parts and attach their
 * own handlers.
 */
#include "toolkit/panel_widgets.h"

#include <utility>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen::widgets {

// A null button is ignored. Handlers add up, so calling this twice on one button runs both.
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
    // With the anchors at the parent's corners the size is relative to the parent, so an inset of
    // 10 makes the object 20 smaller each way, 10 on each side.
    obj->rectTransform()->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    return obj;
}

engine::Image* AddPicture(engine::SceneObject* obj, std::string_view sprite) {
    auto* image = obj->AddComponent<engine::Image>();
    // An empty name skips the load and leaves an image without a sprite.
    if (!sprite.empty()) image->sprite = engine::Sprite::Load(sprite);
    // Pictures and labels ignore presses by default, so decoration on a button does not catch what
    // is meant for the button. Callers that need presses turn this back on.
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
    // Dark text is navy with a transparent outline in place of the white, outlined default that
    // AddLabel sets.
    if (dark) {
        label->color = engine::Color::Hex(palette::kNavy);
        label->outline = engine::Color::clear();
    }
    return label;
}

engine::Text* WrapLabel(engine::Transform* parent, std::string name, std::string text, Place place,
                        float fontSize, bool dark) {
    engine::Text* label = Label(parent, std::move(name), std::move(text), place, fontSize, dark);
    // Must follow Label, which switches wrapping off.
    label->wrap = true;
    return label;
}

engine::Button* PictureButton(engine::Transform* parent, std::string name, std::string_view sprite,
                              Place place) {
    engine::Image* image = Picture(parent, std::move(name), sprite, place);
    // Picture has switched this off, and the button needs its graphic to receive presses.
    image->raycastTarget = true;
    auto* button = image->sceneObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

void GreyWhenOff(engine::Button* button) {
    button->disabledColor = engine::Color{0.62f, 0.64f, 0.7f, 1};
}

// The lip is a fixed 8 units here, so the label sits 4 units above the button's middle at any
// height. The run and reward styles use a share of the height instead.
ButtonStyle FaceStyle(std::string_view sprite, float fontSize) {
    ButtonStyle style;
    style.sprite = sprite;
    style.lipUnits = 8;
    style.labelInset = 16;
    style.fontSize = fontSize;
    return style;
}

ButtonStyle RunStyle(std::string_view sprite, std::string_view icon, float fontSize) {
    ButtonStyle style;
    style.sprite = sprite;
    style.lipPercent = 10;
    style.icon = icon;
    // Applies only when the icon name is empty; with an icon StyledButton works out the left edge
    // from the icon's margin, size and gap.
    style.labelLeft = 16;
    style.labelRight = 16;
    style.labelInset = 24;
    style.fontSize = fontSize;
    return style;
}

ButtonStyle RewardStyle(std::string_view sprite, float fontSize) {
    ButtonStyle style;
    style.sprite = sprite;
    style.lipPercent = 10;
    style.labelName = "Text";
    style.labelHeight = 0.8f;
    style.fontSize = fontSize;
    style.wrap = true;
    return style;
}

// Starts from the reward style and adds an icon. On a button 100 high the icon is 56 wide and the
// label starts at 24 + 56 + 16 = 96 from the left.
ButtonStyle VideoStyle(float fontSize) {
    ButtonStyle style = RewardStyle("UI/btn_blue", fontSize);
    style.icon = "UI/icon_play";
    style.iconSize = 0.56f;
    style.iconMargin = 24;
    style.iconGap = 16;
    style.labelRight = 20;
    style.wrap = false;
    return style;
}

// Names just the sprite: CloseButton passes no label, so the label settings are not used.
ButtonStyle CloseStyle() {
    ButtonStyle style;
    style.sprite = "UI/icon_close";
    return style;
}

engine::Button* CloseButton(engine::Transform* card, float inset) {
    // The inset runs from the card's top right corner to the button's centre, not to its edge,
    // because Node uses a centre pivot.
    return StyledButton(card, "closeBtn", {{1, 1}, {-inset, -inset}, {kCloseSize, kCloseSize}},
                        CloseStyle());
}

engine::Button* StyledButton(engine::Transform* parent, std::string name, Place place,
                             const ButtonStyle& style, std::string label) {
    engine::Button* button = PictureButton(parent, std::move(name), style.sprite, place);
    engine::Transform* t = button->sceneObject()->transform();
    // Percent and unit lips add up, and half the sum lifts the content from the button's middle to
    // the middle of the face: height 120 with a 10% lip gives 12 / 2 = 6 units up.
    const float height = place.size.y;
    // The face's centre line, over the lip.
    const float faceY = (static_cast<float>(style.lipPercent) * height / 100 + style.lipUnits) / 2;
    float left = style.labelLeft;
    if (!style.icon.empty()) {
        const float icon = height * style.iconSize;
        Picture(t, "icon", style.icon,
                {{0, 0.5f}, {style.iconMargin + icon / 2, faceY}, {icon, icon}});
        left = style.iconMargin + icon + style.iconGap;
    }
    // Comes after the icon, so a button without a label can still show one.
    if (label.empty()) return button;
    // The box fills the width between left and labelRight. For a width of 300, left 96 and right
    // 20, it is 184 wide and its centre moves (96 - 20) / 2 = 38 to the right.
    const Place box{
        {0.5f, 0.5f},
        {(left - style.labelRight) / 2, faceY},
        {place.size.x - left - style.labelRight, height * style.labelHeight - style.labelInset}};
    engine::Text* text =
        Label(t, std::string(style.labelName), std::move(label), box, style.fontSize);
    text->wrap = style.wrap;
    return button;
}

engine::Image* Backdrop(engine::Transform* parent, std::string name) {
    // The image is added directly instead of through AddPicture, so its raycastTarget keeps the
    // component's default and is not switched off.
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
    // Positions count from the card's centre, so half the height is its top edge. On a card 800
    // high the ribbon is centred at 396 and the title at 404, both straddling that edge, with the
    // title created later to lie on the ribbon.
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
    // The backdrop is made before the card so that it stays behind it.
    Backdrop(dialog.panel->transform());
    const Card card =
        BuildCard(dialog.panel->transform(), cardSprite, cardSize, std::move(titleKey));
    dialog.root = card.root;
    dialog.title = card.title;
    dialog.closeBtn = CloseButton(dialog.root);
    // The dialog is returned hidden, and the caller activates the panel to show it.
    dialog.panel->SetActive(false);
    return dialog;
}

}  // namespace lumen::widgets
