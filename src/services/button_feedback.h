#pragma once
// How the panels' buttons answer a player: the click cue and the pulsing video button.

#include <string_view>

namespace engine {
class Button;
}

namespace lumen {

// The click cue of every button.
void PlayButtonClick();

// How a ready video button pulses: by game time or real time, and the tween's name.
struct VideoPulse {
    bool ignoreTimeScale = false;
    std::string_view name;
};

// The video-button rule of the offer panels, for one frame: interactable while a rewarded
// video is ready (and `condition` holds), pulsing to 1.1 and back; otherwise not
// interactable, the pulse stopped where it was.
void FollowRewardedVideo(engine::Button* button, bool condition = true, VideoPulse pulse = {});

}  // namespace lumen
