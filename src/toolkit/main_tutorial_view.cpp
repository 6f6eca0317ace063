/*
 * Builds the guide panel's object tree in code and stores the parts in the MainTutorial
 * component's fields. Node creates a placed object, and Picture and Caption add an image or a text
 * to one, so each step group is a short run of these calls under its own full-size parent.
 * Siblings are created back to front: backdrop, then groups, and within a group shadows before
 * cars. The finished panel is hidden, then registered and returned.
 */
#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "toolkit/main_tutorial.h"
#include "toolkit/main_tutorial_view.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

using engine::Vec2;

constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};
const engine::Color kOutline = engine::Color::Hex("#1b2340");

// Both anchor corners get the same point, so the size is absolute, and with the centre pivot the
// position is the offset of the object's middle from that anchor.
engine::SceneObject* Node(engine::Transform* parent, std::string name, Vec2 anchor, Vec2 at,
                          Vec2 size) {
    engine::SceneObject* obj = engine::CreateUIObject(std::move(name), parent);
    obj->rectTransform()->SetLayout(anchor, anchor, kCentre, at, size);
    return obj;
}

engine::Image* Picture(engine::Transform* parent, std::string name, std::string sprite, Vec2 anchor,
                       Vec2 at, Vec2 size) {
    auto* image = Node(parent, std::move(name), anchor, at, size)->AddComponent<engine::Image>();
    image->sprite.path = std::move(sprite);
    image->preserveAspect = true;
    // Guide pictures take no presses, so they cannot block what lies beneath them.
    image->raycastTarget = false;
    return image;
}

// The text holds the localisation key, not the shown words. The box is anchored to the parent's
// bottom edge whatever the group's other parts use, so the drag group's caption at 820 is measured
// from the bottom while its cars are measured from the centre.
engine::Text* Caption(engine::Transform* parent, std::string name, std::string key, Vec2 at) {
    auto* text =
        Node(parent, std::move(name), kBottom, at, {560, 60})->AddComponent<engine::Text>();
    text->text = std::move(key);
    text->fontSize = 40;
    text->bold = true;
    text->outline = kOutline;
    text->raycastTarget = false;
    return text;
}

}  // namespace

MainTutorial* BuildMainTutorial(engine::Transform* canvas) {
    engine::SceneObject* panel = engine::CreateUIObject("MainTutorial", canvas);
    panel->rectTransform()->Stretch();
    auto* tutorial = panel->AddComponent<MainTutorial>();

    engine::SceneObject* bg = engine::CreateUIObject("bgImg", panel->transform());
    bg->rectTransform()->Stretch();
    tutorial->bgImg = bg->AddComponent<engine::Image>();
    tutorial->bgImg->color = engine::Color(0.05f, 0.07f, 0.16f, 0.6f);

    // Step 1: the first upgrade card at the bottom left.
    engine::SceneObject* tapBuy = Node(panel->transform(), "tapBuy", kBottom, {0, 0}, {0, 0});
    // Stretch replaces the zero size given to Node. With a zero-sized group, all the anchors of
    // its children would fall on one point instead of on the panel's edges and centre.
    tapBuy->rectTransform()->Stretch();
    tutorial->buyCar =
        Picture(tapBuy->transform(), "buyCar", "UI/icon_capacity", kBottom, {-236, 170}, {96, 96});
    Picture(tapBuy->transform(), "hand", "UI/hand", kBottom, {-190, 110}, {110, 110});
    tutorial->goldText = Caption(tapBuy->transform(), "goldText", "lan.guideBuy", {0, 330});
    tutorial->tapBuy = tapBuy;

    // Step 2: a new car, its shadow under it, and the one it joins.
    engine::SceneObject* drag = Node(panel->transform(), "drag2Merge", kCentre, {0, 0}, {0, 0});
    drag->rectTransform()->Stretch();
    // The shadow is the car's own sprite tinted black at 35% and set 12 units lower. It is created
    // before the car so that it lies beneath it.
    tutorial->car1Shadow =
        Picture(drag->transform(), "car1Shadow", "Car/car01", kCentre, {-120, -12}, {90, 180});
    tutorial->car1Shadow->color = engine::Color(0, 0, 0, 0.35f);
    tutorial->car1 = Picture(drag->transform(), "car1", "Car/car01", kCentre, {-120, 0}, {90, 180});
    tutorial->car2Shadow =
        Picture(drag->transform(), "car2Shadow", "Car/car02", kCentre, {120, -12}, {90, 180});
    tutorial->car2Shadow->color = engine::Color(0, 0, 0, 0.35f);
    tutorial->car2 = Picture(drag->transform(), "car2", "Car/car02", kCentre, {120, 0}, {90, 180});
    Picture(drag->transform(), "hand", "UI/hand", kCentre, {-70, -90}, {110, 110});
    Caption(drag->transform(), "tips", "lan.guideCar", {0, 820});
    tutorial->drag2Merge = drag;

    // Step 3: the start button.
    engine::SceneObject* start = Node(panel->transform(), "tap2Start", kBottom, {0, 0}, {0, 0});
    start->rectTransform()->Stretch();
    Picture(start->transform(), "hand", "UI/hand", kBottom, {90, 350}, {110, 110});
    tutorial->startText = Caption(start->transform(), "startText", "lan.guideStart", {0, 520});
    tutorial->tap2Start = start;

    // The steps show nothing yet, so the panel starts hidden and stays so.
    drag->SetActive(false);
    start->SetActive(false);
    // tapBuy keeps its own active flag, unlike the other two groups, so switching the panel on by
    // itself would show the backdrop and step 1.
    panel->SetActive(false);
    // Without a UIManager the panel is still built, and the caller can reach it through the
    // returned pointer.
    if (UIManager* ui = UIManager::Instance()) ui->mainTutorial = tutorial;
    return tutorial;
}

}  // namespace lumen
