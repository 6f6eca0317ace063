#pragma once
// Animation: plays one of its named clips at a time over the objects below it, in game
// time, advanced by the animation system after the tweens. With playAutomatically it plays
// `clip` each time it is enabled; deactivating it stops it (the pose stays as it was).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/world/animation_clip.h"

namespace engine {

class Animation : public Script {
  public:
    std::string clip;  // the clip Play() and playAutomatically use
    bool playAutomatically = true;
    float speed = 1;

    Animation();  // joins the current engine's animation system

    // Adds or replaces (same name) a clip.
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Plays the clip from its start, stopping any other; a clip already playing carries on.
    // A missing clip logs a warning naming it and returns false.
    bool Play();
    bool Play(std::string_view name);
    // Stops playing and rewinds; the objects keep their current pose.
    void Stop();
    void Stop(std::string_view name);  // only if that clip is the one playing
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_ >= 0; }
    float time() const { return time_; }  // seconds into the playing clip

    // Moves the playing clip on by `deltaTime` seconds (times speed), applies the pose and
    // sends the events passed on the way.
    void Advance(float deltaTime);
    // Applies the playing clip's pose at the current time.
    void Sample();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SampleAt(const AnimationClip& c, float clipTime);
    // Events of the playing clip whose times lie in the passage from `from` to `to` seconds
    // of play (unwrapped).
    std::vector<const AnimationEvent*> EventsPassed(const AnimationClip& c, float from,
                                                    float to) const;

    std::vector<AnimationClip> clips_;
    int playing_ = -1;
    float time_ = 0;
    bool firstStep_ = false;  // events at time 0 fire on the first step
    unsigned playCount_ = 0;  // changes on every Play/Stop, so handlers can interrupt
};

}  // namespace engine
