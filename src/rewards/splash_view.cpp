#include "rewards/splash_view.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/splash.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

constexpr engine::Vec2 kBarAnchor{0.5f, 0.22f};
constexpr engine::Vec2 kBarSize{600, 40};

engine::Image* AddImage(engine::SceneObject* obj, const char* sprite) {
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Load(sprite);
    return image;
}

}  // namespace

Splash* BuildSplash(engine::Transform* canvas) {
    engine::SceneObject* root = engine::CreateUIObject("Splash", canvas);
    root->rectTransform()->Stretch();
    // The backdrop catches every touch: nothing under the splash reacts while it shows.
    AddImage(root, kSplashBackdrop);
    auto* splash = root->AddComponent<Splash>();

    engine::SceneObject* logo = engine::CreateUIObject("logo", root->transform());
    logo->rectTransform()->SetLayout({0.5f, 0.64f}, {0.5f, 0.64f}, {0.5f, 0.5f}, {0, 0},
                                     {600, 240});
    AddImage(logo, "UI/logo_badge")->raycastTarget = false;
    // The name is the same in every language, so it is not a localised label.
    engine::SceneObject* name = engine::CreateUIObject("title", logo->transform());
    name->rectTransform()->Stretch();
    auto* title = name->AddComponent<engine::Text>();
    title->text = "LUMEN ROAD";
    title->fontSize = 66;
    title->wrap = false;
    title->bold = true;
    title->color = engine::Color::white();
    title->outline = engine::Color::Hex("#1b2340");
    title->raycastTarget = false;

    // The bar, its fill and the car are siblings, so the car's local x runs along the bar.
    engine::SceneObject* back = engine::CreateUIObject("progressBg", root->transform());
    back->rectTransform()->SetLayout(kBarAnchor, kBarAnchor, {0.5f, 0.5f}, {0, 0}, kBarSize);
    AddImage(back, "UI/bar_bg")->raycastTarget = false;

    engine::SceneObject* fill = engine::CreateUIObject("progress", root->transform());
    fill->rectTransform()->SetLayout(kBarAnchor, kBarAnchor, {0.5f, 0.5f}, {0, 0}, kBarSize);
    engine::Image* bar = AddImage(fill, "UI/bar_fill_green");
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = engine::Image::OriginHorizontal::Left;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    splash->progress = bar;

    engine::SceneObject* car = engine::CreateUIObject("car", root->transform());
    // Pivot near the wheels: placed at the bar's height, the car sits on the bar.
    car->rectTransform()->SetLayout(kBarAnchor, kBarAnchor, {0.5f, 0.2f}, {0, 0}, {84, 64});
    AddImage(car, "UI/splash_car")->raycastTarget = false;
    splash->car = car;

    engine::SceneObject* note = engine::CreateUIObject("message", root->transform());
    note->rectTransform()->SetLayout({0.5f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.5f}, {0, 0}, {640, 280});
    auto* text = note->AddComponent<engine::Text>();
    text->fontSize = 26;
    text->bold = true;
    text->color = engine::Color::white();
    text->outline = engine::Color::Hex("#1b2340");
    text->raycastTarget = false;
    note->SetActive(false);
    splash->message = text;

    if (UIManager* ui = UIManager::Instance()) ui->splashGo = root;
    return splash;
}

}  // namespace lumen
