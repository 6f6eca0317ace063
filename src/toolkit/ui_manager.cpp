/*
 * Forwards the outcome of a run to the stored garage callback, or logs a warning without one.
 */
#include "toolkit/ui_manager.h"

#include "platform/core/log.h"

namespace lumen {

void UIManager::BackHome(bool success) {
    if (!backHome) {
        engine::Log::Warning("UIManager: no way back to the garage was set");
        return;
    }
    backHome(success);
}

void UIManager::Init() {
    SceneSingleton<UIManager>::Init();
}

}  // namespace lumen
