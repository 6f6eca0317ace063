#pragma once
// UiFrameSystem: the event-system step of the frame. Right after the input step it lays the
// canvases out for the current screen, sends this frame's touches (or, without touches,
// mouse button 0 and the pointer) to its EventSystem and moves gliding scroll views.

#include "platform/core/frame_system.h"
#include "platform/ui/event_system.h"

namespace engine {

class UiFrameSystem : public FrameSystem {
  public:
    static constexpr int kFrameOrder = -50;  // after InputSystem (-100)
    int frameOrder() const override { return kFrameOrder; }
    void BeginFrame() override;

    EventSystem& eventSystem() { return events_; }

  private:
    EventSystem events_;
};

}  // namespace engine
