/*
 * Opens and closes the run's pause dialog and keeps the player's hold on the run in step with it:
 * opening takes the hold, closing lets it go, so the two must stay paired. The switches change the
 * sound service's settings, and the icons are redrawn from those settings, not from state kept
 * here.
 */
#include "run/pause_menu.h"

#include "platform/core/scene_object.h"
#include "platform/core/sprite.h"
#include "platform/ui/image.h"
#include "run/run_pause.h"
#include "services/sound_manager.h"
#include "toolkit/anim_helper.h"
#include "toolkit/ui_manager.h"

namespace lumen {

// The menu is returned while hidden too; null means there is no UI manager or no menu registered.
PauseMenu* PauseMenu::Instance() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->pauseMenu.get() : nullptr;
}

void PauseMenu::Open() {
    // Without this, a second press would call Hold again for a single Let.
    if (IsOpen()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (RunPause* pause = RunPause::Instance()) pause->Hold(PauseReason::Player);
    sceneObject()->SetActive(true);
    // The menu is built with both icons "on", so the real settings are drawn at each opening.
    RefreshSwitches();
    AnimHelper::PanelInAnim(0.3f, sceneObject());
}

bool PauseMenu::IsOpen() const {
    return sceneObject()->activeSelf();
}

void PauseMenu::OnClickResume() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    sceneObject()->SetActive(false);
    if (RunPause* pause = RunPause::Instance()) pause->Let(PauseReason::Player);
}

void PauseMenu::OnClickSound() {
    // Switched before the click, so the click is asked for under the new setting.
    SoundManager::SetSoundDisabled(!SoundManager::IsSoundDisabled());
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    RefreshSwitches();
}

void PauseMenu::OnClickMusic() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    SoundManager::SetMusicDisabled(!SoundManager::IsMusicDisabled());
    SoundManager::RefreshMusic();
    RefreshSwitches();
}

void PauseMenu::RefreshSwitches() {
    if (engine::Image* icon = soundIcon.get())
        icon->sprite = engine::Sprite::Load(SoundManager::IsSoundDisabled() ? "UI/icon_sound_off"
                                                                            : "UI/icon_sound_on");
    if (engine::Image* icon = musicIcon.get())
        icon->sprite = engine::Sprite::Load(SoundManager::IsMusicDisabled() ? "UI/icon_music_off"
                                                                            : "UI/icon_music_on");
}

}  // namespace lumen
