/*
 * Flips the sound, music and vibration settings and shows their state. The panel keeps no copy of
 * the values: a click writes the inverse of the current value to its manager, then redraws all
 * three switches from what the managers report.
 */
#include "rewards/setting_panel.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "rewards/reward_widgets.h"
#include "services/haptic_manager.h"
#include "services/sound_manager.h"
#include "toolkit/anim_helper.h"

namespace lumen {

namespace {

void Draw(engine::Transform* toggle, bool disabled) {
    if (!toggle) return;
    if (engine::Transform* on = toggle->Find("on")) on->sceneObject()->SetActive(!disabled);
    if (engine::Transform* off = toggle->Find("off")) off->sceneObject()->SetActive(disabled);
}

}  // namespace

void SettingPanel::Awake() {
    // Closing takes two steps: OnClickClose passes this message name to the out animation, and
    // this handler hides the panel when the message arrives. The two strings must match exactly,
    // spelling included, or the panel stays active.
    OnMessage("OutFinsh", [this] { OutFinsh(); });
}

void SettingPanel::Show() {
    sceneObject()->SetActive(true);
    AnimHelper::PanelInAnim(0.3f, sceneObject());
    Refresh();
}

void SettingPanel::Refresh() {
    Draw(sound, SoundManager::IsSoundDisabled());
    Draw(music, SoundManager::IsMusicDisabled());
    Draw(shake, HapticManager::IsDisabled());
}

void SettingPanel::OnClickSound() {
    // The click plays with the switch as it was: heard when turning sound off, not when on.
    PlayButtonClick();
    SoundManager::SetSoundDisabled(!SoundManager::IsSoundDisabled());
    Refresh();
}

void SettingPanel::OnClickMusic() {
    PlayButtonClick();
    SoundManager::SetMusicDisabled(!SoundManager::IsMusicDisabled());
    // Has to follow the setter, so that it acts on the new value.
    SoundManager::RefreshMusic();
    Refresh();
}

void SettingPanel::OnClickShake() {
    PlayButtonClick();
    HapticManager::SetDisabled(!HapticManager::IsDisabled());
    Refresh();
}

void SettingPanel::OnClickClose() {
    PlayButtonClick();
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void SettingPanel::OutFinsh() {
    sceneObject()->SetActive(false);
}

}  // namespace lumen
