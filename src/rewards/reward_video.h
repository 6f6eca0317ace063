#pragma once

#include "platform/core/ref.h"
#include "services/ad_manager.h"

namespace lumen::rewards {

// Asks the ad manager for a rewarded video on behalf of an offer panel: its answer goes to
// the panel's OnVideoWatched, a video that cannot be shown to its OnVideoFailedToShow. A
// panel gone by the time of the answer hears nothing.
template <class Panel>
void AskForVideo(Panel* panel) {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        panel->OnVideoWatched(false);
        return;
    }
    engine::Ref<Panel> self = panel;
    ads->ShowRewardedVideo(
        [self](bool complete) {
            if (Panel* p = self.get()) p->OnVideoWatched(complete);
        },
        [self] {
            if (Panel* p = self.get()) p->OnVideoFailedToShow();
        });
}

}  // namespace lumen::rewards
