#pragma once
// NPC: one waiting or delivered passenger group: a figure walking to and fro that hops now
// and then, with its passenger count on a label above the head.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class TextLabel;
}

namespace lumen {

class NPC : public engine::Script {
  public:
    engine::Ref<engine::TextLabel> text;
    int npcCount = 0;
    float moveX = 1;  // half-width of the walk
    bool isLeft = true;
    bool isRun = true;
    bool isJump = false;
    float jumpTime = 0;
    float runTime = 2;

    engine::Ref<engine::TextLabel> shadowText;  // the count's dark outline, same text
    engine::Vec3 countAt;  // the label's own place over the head (local), before any layout

    // Writes npcCount on the label.
    void ShowCount();
    // Shows or hides the label (with its outline); a delivered group shows none.
    void SetCountShown(bool shown);

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace lumen
