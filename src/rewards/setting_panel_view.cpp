/*
 * Lays out the settings dialog: three button rows on the shared dialog frame, each bound to a
 * SettingPanel method passed in as a member pointer. The script component is added before the rows
 * because their click handlers need it. Each row's transform is stored in the panel, which later
 * looks up the children "on" and "off" by name, so renaming them here would stop the switches from
 * changing.
 */
#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/reward_views.h"
#include "rewards/reward_widgets.h"
#include "rewards/setting_panel.h"

namespace lumen {

using widgets::Picture;
using widgets::WrapLabel;

namespace {

// One switch row: the whole row is the button; "on" and "off" each hold the row's icon and
// the toggle picture of that state.
engine::Transform* BuildSwitch(SettingPanel* panel, engine::Transform* root, std::string name,
                               const std::string& icon, std::string labelKey, float y,
                               void (SettingPanel::*onClick)()) {
    engine::Button* row = widgets::PictureButton(root, std::move(name), "UI/panel_inset",
                                                 {{0.5f, 0.5f}, {0, y}, {540, 100}});
    row->onClick.AddListener(widgets::Call(panel, onClick));
    engine::Transform* t = row->transform();
    engine::Text* label =
        WrapLabel(t, "label", std::move(labelKey), {{0.5f, 0.5f}, {-30, 0}, {260, 60}}, 32, true);
    // The label's box starts at x = -160, 14 units right of the icon's edge at -174, so left
    // alignment keeps the text next to the icon.
    label->alignment = engine::TextAlign::MiddleLeft;
    // The two groups lie on top of each other and neither is hidden here; SettingPanel::Refresh,
    // run by Show, picks the visible one. The state name also completes the sprite names: icon
    // "sound" in state "on" loads "UI/icon_sound_on" and "UI/toggle_on".
    for (const char* state : {"on", "off"}) {
        engine::SceneObject* group = widgets::Node(t, state, {{0.5f, 0.5f}, {0, 0}, {540, 100}});
        Picture(group->transform(), "icon", "UI/icon_" + icon + "_" + state,
                {{0.5f, 0.5f}, {-210, 0}, {72, 72}});
        Picture(group->transform(), "toggle", std::string("UI/toggle_") + state,
                {{0.5f, 0.5f}, {190, 0}, {120, 59}});
    }
    return t;
}

}  // namespace

SettingPanel* BuildSettingPanel(engine::Transform* canvas) {
    rewards::Dialog d = rewards::BuildDialog(canvas, "SettingPanel", "lan.settingTitle", {620, 520},
                                             "UI/panel_small");
    auto* panel = d.panel->AddComponent<SettingPanel>();
    engine::Transform* root = d.root;
    // Row centres are 115 units apart and rows are 100 high, which leaves gaps of 15.
    panel->sound =
        BuildSwitch(panel, root, "soundBtn", "sound", "lan.sound", 95, &SettingPanel::OnClickSound);
    panel->music = BuildSwitch(panel, root, "musicBtn", "music", "lan.music", -20,
                               &SettingPanel::OnClickMusic);
    panel->shake = BuildSwitch(panel, root, "shakeBtn", "vibration", "lan.vibration", -135,
                               &SettingPanel::OnClickShake);
    d.closeBtn->onClick.AddListener(widgets::Call(panel, &SettingPanel::OnClickClose));
    return panel;
}

}  // namespace lumen
