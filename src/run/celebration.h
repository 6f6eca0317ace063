#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace lumen {

// The completed panel's cheer: two puffs swell behind the crown while confetti bursts out of
// it, tumbles down and fades. Plays once per Play() in game time and then hides its pieces.
class Celebration : public engine::Script {
  public:
    static constexpr float kLength = 1.6f;  // seconds from the burst to the last piece gone

    struct Piece {
        engine::Ref<engine::Image> image;
        engine::Vec2 velocity;  // UI units per second at the burst
        float spin = 0;         // degrees per second
    };
    std::vector<Piece> confetti;
    std::vector<engine::Ref<engine::Image>> puffs;
    float elapsed = kLength;  // not playing

    bool playing() const { return elapsed < kLength; }
    void Play();

  protected:
    void Update() override;

  private:
    void Place(float t);
};

}  // namespace lumen
