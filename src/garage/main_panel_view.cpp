// The garage's layout: counters across the top with the level bar under them, the income
// ring on the left, a column of round buttons on the right, the start button and the three
// upgrade cards at the bottom. The middle stays clear so the idle road shows through.
#include <string>

#include "garage/garage_views.h"
#include "garage/garage_widgets.h"
#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/animation.h"

namespace lumen {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};

// These buttons are never turned off one by one; only the garage's canvas group stops
// them while a run is starting, and for that second they should not fade to see-through.
void KeepLookWhileStarting(engine::Button* button) {
    button->disabledColor = button->normalColor;
}

// A counter pill: its icon on the left edge, the value, and a "+" when it leads somewhere.
struct Counter {
    engine::SceneObject* icon = nullptr;
    engine::Text* value = nullptr;
    engine::Button* plus = nullptr;
};

Counter BuildCounter(engine::Transform* parent, const std::string& name, float x, const char* icon,
                     bool withPlus) {
    engine::Image* pill = Picture(parent, name, "UI/pill", {kTop, {x, -52}, {214, 62}});
    engine::Transform* t = pill->sceneObject()->transform();
    Counter counter;
    counter.icon = Picture(t, "icon", icon, {kCentre, {-88, 2}, {62, 62}})->sceneObject();
    counter.value = Label(t, "value", "0", {kCentre, {withPlus ? -2.0f : 14.0f, 0}, {120, 50}}, 30);
    if (withPlus) {
        counter.plus =
            PictureButton(t, "plusBtn", "UI/btn_green_round", {kCentre, {84, 0}, {50, 54}});
        KeepLookWhileStarting(counter.plus);
        Picture(counter.plus->sceneObject()->transform(), "icon", "UI/icon_plus",
                {kCentre, {0, 2}, {30, 30}});
    }
    return counter;
}

void BuildLevelBar(engine::Transform* parent, MainPanel* panel) {
    engine::Image* bg = Picture(parent, "progressBG", "UI/bar_bg", {kTop, {0, -140}, {270, 66}});
    panel->progressBG = bg;
    engine::Transform* bar = bg->sceneObject()->transform();

    engine::SceneObject* slots = Node(bar, "progressRoot", {kCentre, {0, 0}, {150, 40}});
    panel->progressRoot = slots->transform();
    for (int i = 1; i <= 5; ++i) {
        // Anchored on the left edge, so the slots follow the bar as it is resized.
        engine::SceneObject* slot = engine::CreateUIObject(std::to_string(i), slots->transform());
        slot->rectTransform()->SetLayout({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                         {25.0f + 50.0f * static_cast<float>(i - 1), 0}, {44, 28});
        slot->AddComponent<engine::Image>()->sprite = engine::Sprite::Load("UI/level_slot");
        engine::Image* fill = Picture(slot->transform(), "progress", "UI/level_slot_done",
                                      {kCentre, {0, 0}, {44, 28}});
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillAmount = 0;
    }

    // The level numbers sit on round nodes at the ends of the bar.
    auto node = [bar](const char* name, const char* sprite, float x) {
        engine::SceneObject* obj = Node(bar, name, {kCentre, {x, 0}, {58, 58}});
        obj->AddComponent<engine::Image>()->sprite = engine::Sprite::Load(sprite);
        auto* text = obj->AddComponent<engine::Text>();
        text->text = "1";
        text->fontSize = 26;
        text->bold = true;
        text->wrap = false;
        text->outline = engine::Color::Hex(garage_palette::kOutline);
        text->raycastTarget = false;
        return text;
    };
    panel->curLv = node("curLv", "UI/level_node", -105);
    panel->nextLv = node("nextLv", "UI/level_node_next", 105);
}

void BuildIncome(engine::Transform* parent, MainPanel* panel) {
    engine::Image* ring =
        Picture(parent, "goldProgress", "UI/ring_bg", {kTopLeft, {112, -290}, {164, 164}});
    panel->goldProgress = ring->sceneObject();
    engine::Transform* t = ring->sceneObject()->transform();
    engine::Image* fill = Picture(t, "progress", "UI/ring_fill", {kCentre, {0, 0}, {164, 164}});
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = engine::Image::Origin360::Top;
    fill->fillAmount = 0;
    Picture(t, "coin", "UI/icon_gold", {kCentre, {0, 4}, {62, 62}});
    // The cars' bonus grows past "+1000%" in the long game: it sits on a badge across the
    // ring's lower edge, wider than the disc inside the ring.
    Picture(t, "addRateBg", "UI/pill", {kCentre, {0, -68}, {136, 38}});
    Label(t, "addRate", "+0%", {kCentre, {0, -68}, {130, 34}}, 22);

    engine::Image* rateBack =
        Picture(parent, "goldRate", "UI/pill", {kTopLeft, {112, -420}, {176, 50}});
    panel->goldRateText = Label(rateBack->sceneObject()->transform(), "goldRateText", "0/s",
                                {kCentre, {0, 0}, {170, 44}}, 28);
    panel->goldRateText->color = engine::Color::Hex(garage_palette::kGold);

    // The boost timer under the income while a boost runs.
    engine::Image* speed =
        Picture(parent, "speedGo", "UI/pill", {kTopLeft, {112, -482}, {176, 56}});
    engine::Transform* st = speed->sceneObject()->transform();
    Picture(st, "icon", "UI/icon_speed", {kCentre, {-58, 0}, {46, 46}});
    panel->speedTimeText = Label(st, "speedTimeText", "00:00", {kCentre, {20, 0}, {110, 44}}, 28);
    panel->speedTimeText->color = engine::Color::Hex(garage_palette::kDiamond);
    panel->speedGo = speed->sceneObject();
    panel->speedGo->SetActive(false);

    engine::Image* buff = Picture(parent, "buffGo", "UI/pill", {kTopLeft, {112, -544}, {150, 50}});
    panel->buffText =
        Label(buff->sceneObject()->transform(), "buffText", "", {kCentre, {0, 0}, {140, 44}}, 26);
    panel->buffGo = buff->sceneObject();
    panel->buffGo->SetActive(false);
}

struct SideButton {
    const char* name;
    const char* sprite;
    const char* icon;
    const char* labelKey;
    void (MainPanel::*handler)();
};

void BuildSideColumn(engine::Transform* parent, MainPanel* panel) {
    const SideButton buttons[] = {
        {"carShopBtn", "UI/btn_blue_round", "UI/icon_carshop", "lan.carShop",
         &MainPanel::BtnOnClickCarShop},
        {"shopBtn", "UI/btn_purple_round", "UI/icon_shop", "lan.shop", &MainPanel::BtnOnClickShop},
        {"signBtn", "UI/btn_green_round", "UI/icon_sign", "lan.sign", &MainPanel::BtnOnClickSign},
        {"giftBtn", "UI/btn_orange_round", "UI/icon_gift", "lan.gift", &MainPanel::BtnOnClickGift},
        {"speedX2Btn", "UI/btn_yellow_round", "UI/icon_speed", "lan.speedX2",
         &MainPanel::BtnOnClickSpeedX2},
        {"settingBtn", "UI/btn_grey_round", "UI/icon_settings", "lan.settings",
         &MainPanel::BtnOnClickSetting},
    };
    float y = -272;
    for (const SideButton& b : buttons) {
        engine::Button* button =
            PictureButton(parent, b.name, b.sprite, {kTopRight, {-72, y}, {96, 103}});
        KeepLookWhileStarting(button);
        engine::Transform* t = button->sceneObject()->transform();
        Picture(t, "icon", b.icon, {kCentre, {0, 4}, {58, 58}});
        Label(t, "label", b.labelKey, {kCentre, {0, -58}, {140, 28}}, 22);
        OnClick(button, panel, b.handler);
        const std::string name = b.name;
        if (name == "giftBtn" || name == "signBtn") {
            (name == "giftBtn" ? panel->giftBtn : panel->signBtn) = button->sceneObject();
            Picture(t, "point", "UI/dot_red", {kCentre, {36, 38}, {28, 28}})
                ->sceneObject()
                ->SetActive(false);
        }
        y -= 128;
    }
}

struct UpgradeCard {
    const char* name;
    const char* icon;
    const char* titleKey;
    float x;
    void (MainPanel::*handler)();
};

engine::Button* BuildUpgradeCard(engine::Transform* parent, MainPanel* panel,
                                 const UpgradeCard& card) {
    engine::Button* button =
        PictureButton(parent, card.name, "UI/card", {kBottom, {card.x, 150}, {212, 250}});
    engine::Transform* t = button->sceneObject()->transform();
    // The card's coloured head holds the icon, the name and the level; the white foot below
    // says what the upgrade gives now and after the next buy, over the price.
    Picture(t, "icon", card.icon, {kCentre, {0, 90}, {52, 52}});
    Label(t, "title", card.titleKey, {kCentre, {0, 47}, {196, 28}}, 22);
    Label(t, "lv", "lv.1", {kCentre, {0, 17}, {196, 26}}, 22);
    Label(t, "effect", "", {kCentre, {0, -30}, {200, 28}}, 19, true);
    engine::Image* price = Picture(t, "price", "UI/tag", {kCentre, {0, -82}, {184, 56}},
                                   engine::Color::Hex(garage_palette::kOrange));
    price->raycastTarget = false;
    // The price texts are the button's own children "cost" and "coin", as the refresh finds them.
    Picture(t, "coin", "UI/icon_gold", {kCentre, {-64, -82}, {40, 40}});
    Label(t, "cost", "0", {kCentre, {16, -82}, {128, 44}}, 28);
    GreyWhenOff(button);  // while the gold falls short
    OnClick(button, panel, card.handler);
    return button;
}

// The fuel can that pops out of the start button and rises as the run starts.
engine::SceneObject* BuildFlyGas(engine::Transform* parent) {
    engine::SceneObject* root = Node(parent, "flyGasAnim", {kBottom, {-10, 400}, {100, 100}});
    engine::SceneObject* can =
        Picture(root->transform(), "can", "UI/icon_fuel", {kCentre, {0, 0}, {80, 80}})
            ->sceneObject();
    can->SetActive(false);
    engine::AnimationClip clip("FlyGas");
    clip.SetActive("can", {{0, true}, {0.95f, false}});
    clip.SetLocalPosition("can",
                          {{0, Vec3{0, 0, 0}}, {0.5f, Vec3{0, 150, 0}}, {0.95f, Vec3{0, 230, 0}}});
    clip.SetLocalScale("can", {{0, Vec3{0.3f, 0.3f, 1}},
                               {0.25f, Vec3{1.3f, 1.3f, 1}},
                               {0.5f, Vec3{1, 1, 1}},
                               {0.95f, Vec3{0.3f, 0.3f, 1}}});
    auto* anim = root->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(std::move(clip));
    anim->clip = "FlyGas";
    return root;
}

}  // namespace

MainPanel* BuildMainPanel(engine::Transform* canvas) {
    engine::SceneObject* obj = Fill(canvas, "MainPanel");
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    // Hidden until the data is in: the load makes it visible.
    group->alpha = 0;
    group->interactable = false;
    auto* panel = obj->AddComponent<MainPanel>();
    engine::Transform* t = obj->transform();

    // Everything against the top edge is one block, moved down as one on a notched screen.
    engine::SceneObject* top = Fill(t, "top");
    panel->topTransList.push_back(top->rectTransform());
    panel->topTrans = top->transform();
    engine::SceneObject* bottom = Fill(t, "bottom");
    panel->bottomTrans = bottom->transform();

    Counter gold = BuildCounter(top->transform(), "goldPill", -236, "UI/icon_gold", false);
    Counter diamond = BuildCounter(top->transform(), "diamondPill", 0, "UI/icon_diamond", true);
    Counter fuel = BuildCounter(top->transform(), "gasPill", 236, "UI/icon_fuel", true);
    panel->goldIcon = gold.icon;
    panel->goldText = gold.value;
    panel->diamondIcon = diamond.icon;
    panel->diamondText = diamond.value;
    panel->gasText = fuel.value;
    OnClick(diamond.plus, panel, &MainPanel::BtnOnClickShop);
    OnClick(fuel.plus, panel, &MainPanel::BtnOnClickGasAdd);
    panel->gasTimeText =
        Label(top->transform(), "gasTimeText", "", {kTop, {236, -102}, {200, 30}}, 24);
    panel->gasTimeText->color = engine::Color::Hex(garage_palette::kFuel);

    BuildLevelBar(top->transform(), panel);
    BuildIncome(top->transform(), panel);
    BuildSideColumn(top->transform(), panel);

    panel->rateBtn = BuildUpgradeCard(
        bottom->transform(), panel,
        {"rateBtn", "UI/icon_rate", "lan.rescueRate", -236, &MainPanel::OnClickRescueRate});
    panel->capacityBtn = BuildUpgradeCard(
        bottom->transform(), panel,
        {"capacityBtn", "UI/icon_capacity", "lan.capacity", 0, &MainPanel::OnClickCapacity});
    panel->hangUpBtn = BuildUpgradeCard(
        bottom->transform(), panel,
        {"hangUpBtn", "UI/icon_income", "lan.income", 236, &MainPanel::OnClickHangUp});

    // The start button is a direct child of the panel: Canvas/MainPanel/startBtn.
    // The label keeps to the left: the fuel a run costs sits on the right of the face.
    ButtonStyle startStyle = FaceStyle("UI/btn_start", 60);
    startStyle.lipUnits = 16;
    startStyle.labelLeft = 20;
    startStyle.labelRight = 100;
    startStyle.labelInset = 54;
    engine::Button* start =
        StyledButton(t, "startBtn", {kBottom, {-10, 400}, {420, 144}}, startStyle, "lan.start");
    engine::Transform* st = start->sceneObject()->transform();
    Picture(st, "fuelIcon", "UI/icon_fuel", {kCentre, {128, 6}, {48, 48}});
    panel->useGasText = Label(st, "useGasText", "", {kCentre, {172, 6}, {60, 40}}, 30);
    OnClick(start, panel, &MainPanel::OnClickTapToStart);
    panel->startBtn = start;

    panel->flyGasAnim = BuildFlyGas(bottom->transform());
    return panel;
}

}  // namespace lumen
