/*
 * Keeps everything in memory: pushed events wait in one queue, in push order, until a PollEvents
 * call hands them over and empties it, and Present replaces the kept frame while counting each one
 * it gets. The pointer, key, wheel, pause and quit helpers fill in an event and go through Push.
 */
#include "platform/backend/null/null_backend.h"

#include <algorithm>
#include <utility>

namespace engine {

NullBackend::NullBackend(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

// Sizes below 1 become 1, as in the constructor: 0 by -5 reads back as 1 by 1.
void NullBackend::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// Appends to `out`, so events already in it stay ahead of these.
void NullBackend::PollEvents(std::vector<BackendEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

void NullBackend::Present(Frame frame) {
    last_ = std::move(frame);
    ++presented_;
}

void NullBackend::PushPointerDown(float x, float y, int pointerId) {
    Push({BackendEvent::Kind::PointerDown, pointerId, x, y});
}

void NullBackend::PushPointerMove(float x, float y, int pointerId) {
    Push({BackendEvent::Kind::PointerMove, pointerId, x, y});
}

void NullBackend::PushPointerUp(float x, float y, int pointerId) {
    Push({BackendEvent::Kind::PointerUp, pointerId, x, y});
}

void NullBackend::PushKeyDown(int key) {
    BackendEvent e{BackendEvent::Kind::KeyDown};
    e.key = key;
    Push(e);
}

void NullBackend::PushKeyUp(int key) {
    BackendEvent e{BackendEvent::Kind::KeyUp};
    e.key = key;
    Push(e);
}

void NullBackend::PushWheel(float steps) {
    BackendEvent e{BackendEvent::Kind::Wheel};
    e.wheelY = steps;
    Push(e);
}

void NullBackend::PushPause(bool paused) {
    Push({paused ? BackendEvent::Kind::Pause : BackendEvent::Kind::Resume});
}

void NullBackend::PushQuit() {
    Push({BackendEvent::Kind::Quit});
}

}  // namespace engine
