#pragma once
// NullBackend: no window, no sound card. A fixed screen size, an event queue that tests
// push into, and the last frame it was handed (kept unless told otherwise).

#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/frame.h"

namespace engine {

class NullBackend : public Backend {
  public:
    explicit NullBackend(int width = 720, int height = 1280);

    std::string_view name() const override { return "null"; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void PollEvents(std::vector<BackendEvent>& out) override;
    bool WantsFrame() const override { return keepFrames_; }
    void Present(Frame frame) override;
    // Off: frames are not built at all, as nothing looks at them (simulation-only runs).
    void KeepFrames(bool keep) { keepFrames_ = keep; }

    void SetScreenSize(int width, int height);

    // Queued for the next frame's input step, in order.
    void Push(const BackendEvent& event) { queue_.push_back(event); }
    void PushPointerDown(float x, float y, int pointerId = 0);
    void PushPointerMove(float x, float y, int pointerId = 0);
    void PushPointerUp(float x, float y, int pointerId = 0);
    void PushKeyDown(int key);
    void PushKeyUp(int key);
    void PushWheel(float steps);
    void PushPause(bool paused);
    void PushQuit();
    size_t pendingEvents() const { return queue_.size(); }

    const Frame& lastFrame() const { return last_; }
    int framesPresented() const { return presented_; }

  private:
    int width_;
    int height_;
    std::vector<BackendEvent> queue_;
    Frame last_;
    int presented_ = 0;
    bool keepFrames_ = true;
};

}  // namespace engine
