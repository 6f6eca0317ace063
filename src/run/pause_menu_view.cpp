/*
 * Builds the pause dialog as a tree of widgets under the canvas and wires its buttons to the
 * menu's handlers. The menu component is created before the buttons because they need it as their
 * click target. The finished dialog is left inactive, which is what the menu takes as closed.
 */
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "run/pause_menu.h"
#include "run/run_ui_views.h"
#include "toolkit/panel_widgets.h"

namespace lumen {

namespace {

// A round switch with its icon, the icon kept for the menu to swap.
engine::Image* Switch(engine::Transform* root, const char* name, const char* sprite, float x,
                      PauseMenu* menu, void (PauseMenu::*handler)()) {
    engine::Button* button = widgets::PictureButton(root, name, "UI/btn_blue_round",
                                                    {{0.5f, 0.5f}, {x, 15}, {120, 120}});
    engine::Image* icon = widgets::Picture(button->sceneObject()->transform(), "icon", sprite,
                                           {{0.5f, 0.5f}, {0, 4}, {72, 72}});
    widgets::OnClick(button, menu, handler);
    return icon;
}

}  // namespace

// Registering the returned menu with the UI manager is left to the caller.
PauseMenu* BuildPauseMenu(engine::Transform* canvas) {
    engine::SceneObject* obj = widgets::Fill(canvas, "PauseMenu");
    obj->AddComponent<engine::CanvasGroup>();
    auto* menu = obj->AddComponent<PauseMenu>();
    widgets::Backdrop(obj->transform());
    engine::Transform* root =
        widgets::BuildCard(obj->transform(), "UI/panel", {560, 420}, "lan.paused").root;
    // Buttons 120 wide centred at -80 and 80 span -140 to -20 and 20 to 140, leaving 40 between
    // them. The icons named here are only starting ones; opening the menu sets them from the
    // settings.
    menu->soundIcon =
        Switch(root, "soundBtn", "UI/icon_sound_on", -80, menu, &PauseMenu::OnClickSound);
    menu->musicIcon =
        Switch(root, "musicBtn", "UI/icon_music_on", 80, menu, &PauseMenu::OnClickMusic);
    engine::Button* resume =
        widgets::StyledButton(root, "resumeBtn", {{0.5f, 0.5f}, {0, -120}, {340, 110}},
                              widgets::RunStyle("UI/btn_green", "UI/icon_play", 40), "lan.resume");
    widgets::OnClick(resume, menu, &PauseMenu::OnClickResume);
    obj->SetActive(false);
    return menu;
}

}  // namespace lumen
