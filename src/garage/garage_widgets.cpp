/*
 * Supplies the shared building blocks of the garage panels: text with a filled-in value, the state
 * of rewarded-video buttons, and builders for nodes, pictures, labels, buttons and dialogs. The
 * builders stack: Node places an object, Picture and Label add a graphic to it, PictureButton
 * makes a picture pressable, and BuildDialog combines them into a hidden panel with backdrop,
 * card, title and close button. Graphics ignore presses unless a builder turns that on, which
 * keeps decoration from blocking the buttons beneath it.
 */
#include "garage/garage_widgets.h"

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"
#include "services/sound_manager.h"

namespace lumen {

std::string LanFormat(std::string_view key, std::string_view arg) {
    DataManager* data = DataManager::Instance();
    // With no DataManager the key itself serves as the text.
    std::string text = data ? data->GetLanByKey(key) : std::string(key);
    static constexpr std::string_view kHole = "{0}";
    // The search resumes behind the inserted text, so an argument that itself contains "{0}" is
    // not filled again and the loop ends.
    for (size_t at = text.find(kHole); at != std::string::npos;
         at = text.find(kHole, at + arg.size()))
        text.replace(at, kHole.size(), arg);
    return text;
}

std::string LanFormat(std::string_view key, int arg) {
    return LanFormat(key, std::to_string(arg));
}

// Can be called repeatedly to keep the button in step with the ad: it is pressable and pulsing
// while the condition holds and a video is ready, otherwise off and still.
void FollowRewardedVideo(engine::Button* button, bool condition) {
    if (!button) return;
    engine::SceneObject* obj = button->sceneObject();
    AdManager* ads = AdManager::Instance();
    if (condition && ads && ads->HasRewardedVideo()) {
        button->interactable = true;
        // Starts the pulse only when the object has no tween, so repeated calls do not pile up
        // animations.
        if (engine::Tween::Count(obj) == 0) {
            engine::TweenArgs pulse;
            pulse.time = 0.25f;
            pulse.ease = EaseCurve::Linear;
            pulse.loop = engine::TweenLoop::PingPong;
            engine::Tween::ScaleTo(obj, {1.1f, 1.1f, 1.1f}, std::move(pulse));
        }
    } else {
        button->interactable = false;
        engine::Tween::Stop(obj);
    }
}

void PlayButtonClick() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
}

engine::SceneObject* Node(engine::Transform* parent, std::string name, Place place) {
    engine::SceneObject* obj = engine::CreateUIObject(std::move(name), parent);
    // Both anchors are the same point, so the size is absolute and the position is the offset of
    // the node's centre from that point.
    obj->rectTransform()->SetLayout(place.anchor, place.anchor, {0.5f, 0.5f}, place.position,
                                    place.size);
    return obj;
}

engine::SceneObject* Fill(engine::Transform* parent, std::string name, float inset) {
    engine::SceneObject* obj = engine::CreateUIObject(std::move(name), parent);
    // The anchors span the parent, so the size is relative to it: an inset of 10 gives -20 on both
    // axes, a margin of 10 on each side.
    obj->rectTransform()->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    return obj;
}

engine::Image* Picture(engine::Transform* parent, std::string name, std::string_view sprite,
                       Place place, engine::Color color) {
    engine::SceneObject* obj = Node(parent, std::move(name), place);
    auto* image = obj->AddComponent<engine::Image>();
    // An empty name leaves the sprite unset for the caller to fill later, as the car shop does for
    // its car images.
    if (!sprite.empty()) image->sprite = engine::Sprite::Load(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::Transform* parent, std::string name, std::string text, Place place,
                    float fontSize, bool dark) {
    engine::SceneObject* obj = Node(parent, std::move(name), place);
    auto* label = obj->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->bold = true;
    label->wrap = false;
    if (dark) {
        label->color = engine::Color::Hex(GaragePalette::kNavy);
    } else {
        label->color = engine::Color::white();
        label->outline = engine::Color::Hex(GaragePalette::kOutline);
    }
    label->raycastTarget = false;
    return label;
}

engine::Button* PictureButton(engine::Transform* parent, std::string name, std::string_view sprite,
                              Place place) {
    engine::Image* image = Picture(parent, std::move(name), sprite, place);
    // Picture switches presses off; without this line the button's graphic would not receive any.
    image->raycastTarget = true;
    auto* button = image->sceneObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

engine::Button* TextButton(engine::Transform* parent, std::string name, std::string_view sprite,
                           Place place, std::string labelKey, float fontSize) {
    engine::Button* button = PictureButton(parent, std::move(name), sprite, place);
    // The label is kept inside the button: a 320 by 104 button gets a text area of 296 by 88.
    engine::Text* label =
        Label(button->sceneObject()->transform(), "label", std::move(labelKey),
              {{0.5f, 0.5f}, {0, 4}, {place.size.x - 24, place.size.y - 16}}, fontSize);
    (void)label;
    return button;
}

// The backdrop is added before the card so that the card is drawn over it. The caller adds its own
// component to dialog.panel and its content to dialog.root, and connects closeBtn, which has no
// handler yet.
Dialog BuildDialog(engine::Transform* canvas, std::string name, std::string titleKey,
                   std::string_view cardSprite, engine::Vec2 cardSize) {
    Dialog dialog;
    dialog.panel = Fill(canvas, std::move(name));
    // The backdrop dims the garage and takes every press meant for it.
    auto* dim = Fill(dialog.panel->transform(), "bg")->AddComponent<engine::Image>();
    dim->color = engine::Color{0.04f, 0.06f, 0.14f, 0.72f};

    engine::Image* card =
        Picture(dialog.panel->transform(), "root", cardSprite, {{0.5f, 0.5f}, {0, 0}, cardSize});
    card->raycastTarget = true;  // presses on the card do not fall through to the backdrop
    dialog.root = card->sceneObject()->transform();

    // Positions count from the card's centre: on a 660 by 1160 card top is 580, and the close
    // button lands at x 302, y 552.
    const float top = cardSize.y / 2;
    Picture(dialog.root, "ribbon", "UI/ribbon", {{0.5f, 0.5f}, {0, top - 4}, {520, 110}});
    dialog.title = Label(dialog.root, "title", std::move(titleKey),
                         {{0.5f, 0.5f}, {0, top + 4}, {460, 70}}, 40);
    dialog.closeBtn = PictureButton(dialog.root, "closeBtn", "UI/btn_red_round",
                                    {{0.5f, 0.5f}, {cardSize.x / 2 - 28, top - 28}, {84, 90}});
    Picture(dialog.closeBtn->sceneObject()->transform(), "icon", "UI/icon_close",
            {{0.5f, 0.5f}, {0, 4}, {44, 44}});
    // Hidden once the parts are in place; the dialog appears when its object is activated, as
    // CarShopPanel::Show does.
    dialog.panel->SetActive(false);
    return dialog;
}

}  // namespace lumen
