// WebBackend: the browser as the engine's backend. The page pushes pointer, key and
// visibility events in through the module's exports; Present hands the frame's draw lists
// to the page's canvas drawer in one call. The screen is the game's fixed 720 x 1280
// layout; the page letterboxes and scales it to the viewport.
#pragma once

#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/draw_list.h"
#include "platform/web/draw_list_encoder.h"

namespace engine::web {

class WebBackend : public Backend {
  public:
    WebBackend(int width, int height) : width_(width), height_(height) {}

    std::string_view name() const override { return "web"; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void PollEvents(std::vector<BackendEvent>& out) override;
    void Present(const DrawList& frame) override;

    // Queues an event from the page (or a script); the next PollEvents returns it.
    void Push(const BackendEvent& event) { pending_.push_back(event); }

  private:
    int width_;
    int height_;
    std::vector<BackendEvent> pending_;
    DrawListEncoder encoder_;
};

}  // namespace engine::web
