#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class SceneObject;
}

namespace lumen {

// The tip banner: a short message ("not enough fuel") shown for one and a half seconds.
// Banners are not queued; a second tip shows on top of the first.
class TopTips : public engine::Script {
  public:
    static constexpr float kShowSeconds = 1.5f;

    // One banner; it has a child "Text" with a UI text.
    engine::Prefab tipsItem;

    // Shows one banner with `content` (already localised) and removes it 1.5 s later.
    // `offsetY` moves it from its usual place (up is positive), e.g. off a panel's title.
    void ShowTips(const std::string& content, float offsetY = 0);

  private:
    engine::Routine RemoveLater(engine::Ref<engine::SceneObject> banner);
};

}  // namespace lumen
