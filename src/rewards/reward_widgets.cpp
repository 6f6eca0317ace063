#include "rewards/reward_widgets.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "data/data_manager.h"
#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "platform/core/tween.h"
#include "platform/store/application.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel.h"
#include "services/ad_manager.h"
#include "services/sound_manager.h"
#include "toolkit/ui_manager.h"

namespace lumen::rewards {

namespace {

constexpr const char* kPulseName = "videoPulse";

engine::Vec3 ScreenCenter() {
    return {360, 640, 0};
}

MainPanel* Garage() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->mainPanel.get() : nullptr;
}

}  // namespace

std::string Lan(std::string_view key) {
    DataManager* data = DataManager::Instance();
    return data ? data->GetLanByKey(key) : std::string(key);
}

std::string LanFormat(std::string_view key, std::string_view arg) {
    std::string text = Lan(key);
    static constexpr std::string_view kHole = "{0}";
    for (size_t at = text.find(kHole); at != std::string::npos;
         at = text.find(kHole, at + arg.size())) {
        text.replace(at, kHole.size(), arg);
    }
    return text;
}

std::string LanFormat(std::string_view key, int arg) {
    return LanFormat(key, std::to_string(arg));
}

void FollowRewardedVideo(engine::Button* button, bool condition) {
    if (!button) return;
    engine::SceneObject* obj = button->sceneObject();
    AdManager* ads = AdManager::Instance();
    if (condition && ads && ads->HasRewardedVideo()) {
        button->interactable = true;
        if (engine::Tween::Count(obj) == 0) {
            engine::TweenArgs pulse;
            pulse.time = 0.25f;
            pulse.ease = EaseCurve::Linear;
            pulse.loop = engine::TweenLoop::PingPong;
            pulse.ignoreTimeScale = true;
            pulse.name = kPulseName;
            engine::Tween::ScaleTo(obj, {1.1f, 1.1f, 1.1f}, std::move(pulse));
        }
    } else {
        button->interactable = false;
        engine::Tween::Stop(obj);
    }
}

void PlayClick() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
}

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

engine::SceneObject* Node(engine::Transform* parent, std::string name, Place place) {
    engine::SceneObject* obj = engine::CreateUIObject(std::move(name), parent);
    obj->rectTransform()->SetLayout(place.anchor, place.anchor, {0.5f, 0.5f}, place.position,
                                    place.size);
    return obj;
}

engine::Image* Picture(engine::Transform* parent, std::string name, std::string_view sprite,
                       Place place, engine::Color color) {
    engine::SceneObject* obj = Node(parent, std::move(name), place);
    auto* image = obj->AddComponent<engine::Image>();
    if (!sprite.empty()) image->sprite = engine::Sprite::Load(std::string(sprite));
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
    label->raycastTarget = false;
    if (dark) {
        label->color = engine::Color::Hex(palette::kNavy);
    } else {
        label->color = engine::Color::white();
        label->outline = engine::Color::Hex(palette::kOutline);
    }
    return label;
}

engine::Button* PictureButton(engine::Transform* parent, std::string name, std::string_view sprite,
                              Place place, std::string label, float fontSize) {
    engine::SceneObject* obj = Node(parent, std::move(name), place);
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Load(std::string(sprite));
    auto* button = obj->AddComponent<engine::Button>();
    button->targetGraphic = image;
    if (!label.empty()) {
        // Above the picture's lip, which takes the bottom tenth.
        Label(obj->transform(), "Text", std::move(label),
              {{0.5f, 0.55f}, {0, 0}, {place.size.x - 24, place.size.y * 0.8f}}, fontSize);
    }
    return button;
}

engine::Button* VideoButton(engine::Transform* parent, std::string name, Place place,
                            std::string label, float fontSize) {
    engine::Button* button = PictureButton(parent, std::move(name), "UI/btn_blue", place);
    engine::Transform* t = button->transform();
    const float icon = place.size.y * 0.56f;
    Picture(t, "icon", "UI/icon_play", {{0, 0.55f}, {24 + icon / 2, 0}, {icon, icon}});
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
    dim->color = engine::Color::Hex(palette::kDim);  // also catches every press behind it

    d.root = Node(d.panel->transform(), "root", {{0.5f, 0.5f}, {0, 0}, cardSize})->transform();
    engine::SceneObject* bg = engine::CreateUIObject("bg", d.root);
    bg->rectTransform()->Stretch();
    d.card = bg->AddComponent<engine::Image>();
    d.card->sprite = engine::Sprite::Load(std::string(cardSprite));

    engine::Image* ribbon = Picture(d.root, "title", "UI/ribbon", {{0.5f, 1}, {0, 10}, {480, 102}});
    d.title = Label(ribbon->transform(), "Text", std::move(titleKey),
                    {{0.5f, 0.58f}, {0, 0}, {380, 70}}, 38);
    d.title->wrap = false;

    d.closeBtn = PictureButton(d.root, "closeBtn", "UI/icon_close", {{1, 1}, {-18, -18}, {84, 84}});
    d.panel->SetActive(false);
    return d;
}

}  // namespace lumen::rewards
