#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Transform;
}

namespace lumen {

// Three switches: sound effects, music and vibration, each stored at once. Every switch has
// the children "on" and "off", exactly one of them shown. Reached as
// UIManager::Instance()->settingPanel.
class SettingPanel : public engine::Script {
  public:
    engine::Ref<engine::Transform> music;
    engine::Ref<engine::Transform> sound;
    engine::Ref<engine::Transform> shake;

    void Show();
    // Draws the switches from the stored values.
    void Refresh();
    void OnClickSound();
    void OnClickMusic();
    void OnClickShake();
    void OnClickClose();
    void OutFinsh();

  protected:
    void Awake() override;
};

}  // namespace lumen
