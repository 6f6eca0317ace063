#pragma once

namespace lumen {

class UIManager;

// The return from a run to the garage (UIManager::backHome): shows the main panel, hides the
// HUD and tears the run down; `success` from the completed-run panel.
void BackHome(UIManager& ui, bool success);

}  // namespace lumen
