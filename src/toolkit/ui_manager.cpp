#include "toolkit/ui_manager.h"

namespace lumen {

void UIManager::Init() {
    SceneSingleton<UIManager>::Init();
}

}  // namespace lumen
