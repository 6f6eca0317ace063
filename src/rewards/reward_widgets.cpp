#include "rewards/reward_widgets.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "data/data_manager.h"
#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "platform/store/application.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel.h"
#include "toolkit/ui_manager.h"

namespace lumen::rewards {

namespace {

engine::Vec3 ScreenCenter() {
    return {360, 640, 0};
}

MainPanel* Garage() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->mainPanel.get() : nullptr;
}

}  // namespace

bool InWindowsEditor() {
    DataManager* data = DataManager::Instance();
    const engine::Application* app = data ? data->context().application : nullptr;
    return app && app->platform == engine::RuntimePlatform::WindowsEditor;
}

engine::Vec3 GarageCenter() {
    MainPanel* garage = Garage();
    return garage ? garage->GetCenter() : ScreenCenter();
}

engine::Vec3 GarageGold() {
    MainPanel* garage = Garage();
    return garage ? garage->GetGoldVector3() : ScreenCenter();
}

engine::Vec3 GarageDiamond() {
    MainPanel* garage = Garage();
    return garage ? garage->GetDiamondVector() : ScreenCenter();
}

void FlyIn(const engine::BigInteger& count, int type, engine::Vec3 from, engine::Vec3 to) {
    UIManager* ui = UIManager::Instance();
    if (GetCoinPanel* flyIn = ui ? ui->getCoinPanel.get() : nullptr) {
        flyIn->Show(count, type, from, to, nullptr);
        return;
    }
    DataManager* data = DataManager::Instance();
    if (!data) return;
    if (type == GetCoinPanel::kGold) {
        data->userData.gold += count;
    } else if (type == GetCoinPanel::kDiamonds) {
        data->userData.diamond +=
            static_cast<int>(std::clamp<long long>(count.ToLong(), INT_MIN, INT_MAX));
    } else {
        return;
    }
    data->Save(false);
}

engine::Text* Label(engine::Transform* parent, std::string name, std::string text, Place place,
                    float fontSize, bool dark) {
    engine::Text* label =
        widgets::Label(parent, std::move(name), std::move(text), place, fontSize, dark);
    label->wrap = true;
    return label;
}

engine::Button* PictureButton(engine::Transform* parent, std::string name, std::string_view sprite,
                              Place place, std::string label, float fontSize) {
    engine::Button* button = widgets::PictureButton(parent, std::move(name), sprite, place);
    if (!label.empty()) {
        // Above the picture's lip, which takes the bottom tenth.
        Label(button->transform(), "Text", std::move(label),
              {{0.5f, 0.55f}, {0, 0}, {place.size.x - 24, place.size.y * 0.8f}}, fontSize);
    }
    return button;
}

engine::Button* VideoButton(engine::Transform* parent, std::string name, Place place,
                            std::string label, float fontSize) {
    engine::Button* button = rewards::PictureButton(parent, std::move(name), "UI/btn_blue", place);
    engine::Transform* t = button->transform();
    const float icon = place.size.y * 0.56f;
    widgets::Picture(t, "icon", "UI/icon_play", {{0, 0.55f}, {24 + icon / 2, 0}, {icon, icon}});
    engine::Text* text =
        Label(t, "Text", std::move(label),
              {{0.5f, 0.55f}, {icon / 2 + 10, 0}, {place.size.x - icon - 60, place.size.y * 0.8f}},
              fontSize);
    text->wrap = false;
    return button;
}

Dialog BuildDialog(engine::Transform* canvas, std::string name, std::string titleKey,
                   engine::Vec2 cardSize, std::string_view cardSprite) {
    Dialog d;
    d.panel = engine::CreateUIObject(std::move(name), canvas);
    d.panel->rectTransform()->Stretch();
    auto* dim = d.panel->AddComponent<engine::Image>();
    dim->color = engine::Color::Hex(lumen::palette::kDim);  // also catches every press behind it

    d.root =
        widgets::Node(d.panel->transform(), "root", {{0.5f, 0.5f}, {0, 0}, cardSize})->transform();
    engine::SceneObject* bg = engine::CreateUIObject("bg", d.root);
    bg->rectTransform()->Stretch();
    d.card = bg->AddComponent<engine::Image>();
    d.card->sprite = engine::Sprite::Load(std::string(cardSprite));

    engine::Image* ribbon =
        widgets::Picture(d.root, "title", "UI/ribbon", {{0.5f, 1}, {0, 10}, {480, 102}});
    d.title = Label(ribbon->transform(), "Text", std::move(titleKey),
                    {{0.5f, 0.58f}, {0, 0}, {380, 70}}, 38);
    d.title->wrap = false;

    d.closeBtn =
        rewards::PictureButton(d.root, "closeBtn", "UI/icon_close", {{1, 1}, {-18, -18}, {84, 84}});
    d.panel->SetActive(false);
    return d;
}

}  // namespace lumen::rewards
