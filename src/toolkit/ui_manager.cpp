#include "toolkit/ui_manager.h"

namespace lumen {

void UIManager::BackHome(bool success) {
    if (backHome) backHome(success);
}

void UIManager::Init() {
    SceneSingleton<UIManager>::Init();
}

}  // namespace lumen
