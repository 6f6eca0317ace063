#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/game_panel.h"
#include "run/run_ui_views.h"
#include "toolkit/panel_widgets.h"

namespace lumen {

namespace {

using widgets::Place;

constexpr float kSlotWidth = 50;

// The level bar: the current level's node, one slot per segment, the next level's node.
void BuildLevelBar(GamePanel& hud, engine::Transform* panel) {
    engine::Image* bg =
        widgets::Picture(panel, "progressBG", "UI/page_bar", {{0.5f, 1}, {0, -52}, {370, 66}},
                         engine::Color::Hex(palette::kNavy));
    hud.progressBG = bg;
    engine::Transform* bar = bg->sceneObject()->transform();

    engine::SceneObject* root =
        widgets::Node(bar, "progressRoot", {{0.5f, 0.5f}, {0, 0}, {kSlotWidth * 5, 40}});
    hud.progressRoot = root->transform();
    for (int i = 1; i <= GamePanel::kMaxSlots; ++i) {
        // Slots hang from the bar's left end, so the visible ones always fill it.
        engine::Image* slot =
            widgets::Picture(root->transform(), std::to_string(i), "UI/level_slot",
                             {{0, 0.5f}, {kSlotWidth * (i - 0.5f), 0}, {kSlotWidth - 4, 30}});
        engine::Image* fill =
            widgets::Picture(slot->sceneObject()->transform(), "progress", "UI/level_slot_done",
                             {{0.5f, 0.5f}, {0, 0}, {kSlotWidth - 4, 30}});
        fill->sceneObject()->rectTransform()->Stretch();
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillOrigin = engine::Image::OriginHorizontal::Left;
        fill->fillAmount = 0;
    }

    auto levelNode = [bar](const char* name, const char* sprite) {
        engine::SceneObject* node = widgets::Node(bar, name, {{0.5f, 0.5f}, {0, 0}, {72, 72}});
        widgets::AddPicture(node, sprite);
        return widgets::AddLabel(node, "1", 30);
    };
    hud.curLv = levelNode("curLv", "UI/level_node");
    hud.nextLv = levelNode("nextLv", "UI/level_node_next");
}

// A HUD card in a top corner, clear of the waiting passengers: the card and its icon, and
// the value text the HUD shows and hides.
engine::Text* BuildCard(engine::Transform* panel, const char* card, const char* name,
                        engine::Vec2 anchor, float x, const char* icon) {
    engine::Image* back =
        widgets::Picture(panel, card, "UI/hud_card", {anchor, {x, -124}, {184, 68}});
    engine::Transform* t = back->sceneObject()->transform();
    widgets::Picture(t, "icon", icon, {{0, 0.5f}, {32, 2}, {48, 48}});
    engine::Text* value = widgets::Label(t, name, "", {{0.5f, 0.5f}, {24, 2}, {120, 56}}, 34);
    value->sceneObject()->SetActive(false);
    return value;
}

// The tip shown while the segment counts down: a banner with a pointing hand. It sits
// 800 units from the top, between the countdown and the car waiting at its start line.
engine::SceneObject* BuildGuideTips(engine::Transform* panel) {
    engine::Image* banner =
        widgets::Picture(panel, "guideTips", "UI/tip_banner", {{0.5f, 0.375f}, {0, 0}, {650, 96}});
    engine::Transform* t = banner->sceneObject()->transform();
    // Clear of the hand on the left and of the banner's rounded right end.
    widgets::Label(t, "Text", "lan.guideTips", {{0.5f, 0.5f}, {46, 0}, {500, 80}}, 27);
    widgets::Picture(t, "hand", "UI/hand", {{0, 0.5f}, {40, 10}, {62, 80}});
    banner->sceneObject()->SetActive(false);
    return banner->sceneObject();
}

// Why the run ended, large over the middle of the road while the run stands still.
void BuildFailBanner(GamePanel& hud, engine::Transform* panel) {
    engine::Image* ribbon =
        widgets::Picture(panel, "failBanner", "UI/ribbon", {{0.5f, 0.5f}, {0, 80}, {600, 150}},
                         engine::Color::Hex("#ff5a4f"));
    engine::Transform* t = ribbon->sceneObject()->transform();
    hud.failBannerText =
        widgets::Label(t, "Text", "lan.crashed", {{0.5f, 0.5f}, {0, 8}, {520, 100}}, 56);
    hud.failBanner = ribbon->sceneObject();
    ribbon->sceneObject()->SetActive(false);
}

// The pause button in the top-left corner, clear of the level bar: two bars on a round
// button. The only part of the HUD that takes a touch.
void BuildPauseButton(GamePanel& hud, engine::Transform* panel) {
    engine::Button* button = widgets::PictureButton(panel, "pauseBtn", "UI/btn_blue_round",
                                                    {{0, 1}, {56, -52}, {76, 76}});
    engine::Transform* t = button->sceneObject()->transform();
    for (float x : {-10.0f, 10.0f})
        widgets::Picture(t, x < 0 ? "barL" : "barR", "", {{0.5f, 0.5f}, {x, 4}, {12, 34}});
    engine::Ref<GamePanel> self = &hud;
    widgets::OnClick(button, [self] {
        if (self) self->OnClickPause();
    });
    hud.pauseBtn = button;
}

}  // namespace

GamePanel* BuildGamePanel(engine::Transform* canvas) {
    // Nothing on the HUD takes a touch: every tap on the road must reach the car.
    engine::SceneObject* obj = widgets::Fill(canvas, "GamePanel");
    auto* hud = obj->AddComponent<GamePanel>();
    BuildLevelBar(*hud, obj->transform());
    hud->timeText =
        BuildCard(obj->transform(), "timeCard", "timeText", {0, 1}, 104, "UI/icon_timer");
    hud->npc = BuildCard(obj->transform(), "npcCard", "npc", {1, 1}, -104, "UI/icon_people");
    hud->guideTips = BuildGuideTips(obj->transform());
    BuildFailBanner(*hud, obj->transform());
    BuildPauseButton(*hud, obj->transform());
    obj->SetActive(false);
    return hud;
}

}  // namespace lumen
