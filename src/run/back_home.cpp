// UIManager::BackHome: the return from a run to the garage. It belongs to the panel registry
// but reaches the garage and the run, so it is built with the screens.

#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "run/game_panel.h"
#include "run/scene_man.h"
#include "toolkit/ui_manager.h"

namespace lumen {

void UIManager::BackHome(bool success) {
    if (MainPanel* garage = mainPanel.get()) {
        engine::SceneObject* obj = garage->sceneObject();
        if (auto* group = obj->GetComponent<engine::CanvasGroup>()) {
            group->blocksRaycasts = true;
            group->alpha = 1;
            group->interactable = true;
        }
        obj->SetActive(true);
        garage->BackMainUI();
    }
    if (GamePanel* hud = gamePanel.get()) hud->sceneObject()->SetActive(false);
    if (SceneMan* sceneMan = SceneMan::Instance()) sceneMan->GameEndClear(success);
}

}  // namespace lumen
