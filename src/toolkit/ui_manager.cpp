#include "toolkit/ui_manager.h"

namespace lumen {

// BackHome lives in run/back_home.cpp: it calls into the garage and the run, which this
// library must not depend on.

void UIManager::Init() {
    SceneSingleton<UIManager>::Init();
}

}  // namespace lumen
