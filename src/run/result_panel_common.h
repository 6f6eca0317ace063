#pragma once
// Small steps the two reward panels of the end overlay share.

namespace engine {
class Transform;
}

namespace lumen::result_panel {

// The button's scale to zero at once (it pops in later).
void ScaleToZero(engine::Transform* button);
// Pops the button in: scale to 1 over 0.2 s, ease-out-back (game time).
void PopIn(engine::Transform* button);
// The video button for this frame: interactable exactly while a rewarded video is ready,
// pulsing gently once it has popped in; otherwise still and greyed.
void FollowVideo(engine::Transform* button);

}  // namespace lumen::result_panel
