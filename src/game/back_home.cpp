/*
 * Switches the player from a run to the garage in three independent steps: a missing panel or
 * SceneMan skips its own step and the rest still go ahead.
 */
#include "game/back_home.h"

#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "run/game_panel.h"
#include "run/scene_man.h"
#include "toolkit/ui_manager.h"

namespace lumen {

void BackHome(UIManager& ui, bool success) {
    if (MainPanel* garage = ui.mainPanel.get()) {
        engine::SceneObject* obj = garage->sceneObject();
        // The group is optional: without one the panel is still activated and BackMainUI still
        // runs.
        if (auto* group = obj->GetComponent<engine::CanvasGroup>()) {
            group->blocksRaycasts = true;
            group->alpha = 1;
            group->interactable = true;
        }
        obj->SetActive(true);
        garage->BackMainUI();
    }
    if (GamePanel* hud = ui.gamePanel.get()) hud->sceneObject()->SetActive(false);
    if (SceneMan* sceneMan = SceneMan::Instance()) sceneMan->GameEndClear(success);
}

}  // namespace lumen
