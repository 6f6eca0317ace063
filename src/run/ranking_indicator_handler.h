#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lumen {

// A small badge: a car icon, a rank number and a progress bar. Offered for a ranking view;
// no screen of the game shows one.
class RankingIndicatorHandler : public CachedBehaviour {
  public:
    engine::Ref<engine::Image> carIcon;
    engine::Ref<engine::Text> rankingText;
    engine::Ref<engine::Image> progressImage;  // filled

    // `isPlayer` has no effect.
    void UpdateRanking(int rank, engine::Color textColor, const engine::Sprite& carSprite,
                       float progress, engine::Color progressColor, bool isPlayer);
};

}  // namespace lumen
