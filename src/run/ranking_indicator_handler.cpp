/*
 * Pushes one ranking entry into the badge's widgets, skipping any that is not assigned, so a badge
 * may leave out the icon, the number or the bar.
 */
#include "run/ranking_indicator_handler.h"

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

void RankingIndicatorHandler::UpdateRanking(int rank, engine::Color textColor,
                                            const engine::Sprite& carSprite, float progress,
                                            engine::Color progressColor, bool isPlayer) {
    if (carIcon) carIcon->sprite = carSprite;
    if (rankingText) {
        rankingText->color = textColor;
        rankingText->text = std::to_string(rank);
    }
    if (progressImage) {
        progressImage->color = progressColor;
        // The bar gets the value as passed: 0.25 fills a quarter.
        progressImage->fillAmount = progress;
    }
}

}  // namespace lumen
