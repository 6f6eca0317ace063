// WebBackend: the browser as the program's screen. PollEvents takes the pointer, key and
// visibility events the page queued since the last frame, then the scripted ones; Present
// hands the frame's draw lists to the page's canvas drawer in one call. The screen is the
// game's fixed 720 x 1280 layout; the page letterboxes and scales it to the viewport.
#pragma once

#include <vector>

#include "platform/backend/host.h"
#include "platform/web/draw_list_encoder.h"

namespace engine::web {

class WebBackend : public HostScreen {
  public:
    WebBackend(int width, int height) : width_(width), height_(height) {}

    std::string_view name() const override { return "web"; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void PollEvents(std::vector<BackendEvent>& out) override;
    void Present(Frame frame) override;

    void Inject(const BackendEvent& event) override { injected_.push_back(event); }
    // Only the number is kept: the page has the pixels.
    const Frame& lastFrame() const override { return last_; }
    bool SavePng(const std::filesystem::path& file, std::string& error) override;

    // The page's codes for its events, five numbers each: kind, pointer, x, y, key.
    enum PageEvent {
        kDown = 0,
        kUp = 1,
        kMove = 2,
        kKeyDown = 3,
        kKeyUp = 4,
        kHide = 5,
        kShow = 6
    };

  private:
    int width_;
    int height_;
    std::vector<BackendEvent> injected_;
    std::vector<float> pageEvents_;
    Frame last_;
    DrawListEncoder encoder_;
};

}  // namespace engine::web
