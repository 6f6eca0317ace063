#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class TextLabel;
class Transform;
}  // namespace engine

namespace lumen {

// A "+N" that rises from where passengers boarded or came home and fades out, then removes
// itself. Game time, so a paused run holds it where it is.
class ScorePop : public engine::Script {
  public:
    static constexpr float kLife = 0.8f;   // seconds on screen
    static constexpr float kRise = 0.9f;   // world units it climbs over its life
    static constexpr float kSize = 0.42f;  // line height, world units

    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::TextLabel> shadowText;
    float age = 0;
    engine::Vec3 start;

    // A pop of "+amount" at `localPosition` under `parent`; none for an amount of zero.
    static ScorePop* Spawn(engine::Transform* parent, engine::Vec3 localPosition, int amount);

  protected:
    void Update() override;
};

}  // namespace lumen
