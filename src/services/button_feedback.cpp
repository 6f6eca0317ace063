/*
 * Plays the shared click cue and keeps a video button's interactable flag and pulse in step with
 * whether a rewarded video is ready, using the tweens on the button's object as the memory between
 * frames.
 */
#include "services/button_feedback.h"

#include <string>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "services/ad_manager.h"
#include "services/sound_manager.h"

namespace lumen {

void PlayButtonClick() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
}

void FollowRewardedVideo(engine::Button* button, bool condition, VideoPulse pulse) {
    if (!button) return;
    engine::SceneObject* obj = button->sceneObject();
    AdManager* ads = AdManager::Instance();
    if (condition && ads && ads->HasRewardedVideo()) {
        button->interactable = true;
        // This runs each frame, so a pulse starts only when the object has no tween; otherwise
        // scale tweens would pile up.
        if (engine::Tween::Count(obj) == 0) {
            engine::TweenArgs args;
            args.time = 0.25f;
            args.ease = engine::EaseCurve::Linear;
            args.loop = engine::TweenLoop::PingPong;
            args.ignoreTimeScale = pulse.ignoreTimeScale;
            args.name = std::string(pulse.name);
            engine::Tween::ScaleTo(obj, {1.1f, 1.1f, 1.1f}, std::move(args));
        }
    } else {
        button->interactable = false;
        engine::Tween::Stop(obj);
    }
}

}  // namespace lumen
