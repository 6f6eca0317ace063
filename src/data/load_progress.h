#pragma once

#include <string_view>

namespace lumen {

// What the table load shows while it runs: the splash screen implements it, so the data layer
// needs nothing of the screens. Found on the object UIManager::splashGo.
class LoadProgress {
  public:
    virtual ~LoadProgress() = default;
    virtual void Show() = 0;
    virtual void RefreshProgress(float progress) = 0;  // 0 to 1
    // The load stopped on a malformed table; `message` names the table, row, column and cell.
    virtual void ShowLoadError(std::string_view message) = 0;
};

}  // namespace lumen
