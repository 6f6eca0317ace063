/*
 * Translates between the page and the engine once a frame: queued page events become
 * BackendEvents, and a finished frame becomes the encoder's two buffers. The event and encoder
 * buffers are members, so they are reused from frame to frame.
 */
#include "platform/web/web_backend.h"

#include "platform/web/web_imports.h"

namespace engine::web {

namespace {

constexpr int kEventNumbers = 5;

BackendEvent FromPage(const float* e) {
    using Kind = BackendEvent::Kind;
    // Stays for kMove and for any code the switch does not know.
    Kind kind = Kind::PointerMove;
    switch (static_cast<int>(e[0])) {
        case WebBackend::kDown:
            kind = Kind::PointerDown;
            break;
        case WebBackend::kUp:
            kind = Kind::PointerUp;
            break;
        case WebBackend::kKeyDown:
            kind = Kind::KeyDown;
            break;
        case WebBackend::kKeyUp:
            kind = Kind::KeyUp;
            break;
        case WebBackend::kHide:
            kind = Kind::Pause;
            break;
        case WebBackend::kShow:
            kind = Kind::Resume;
            break;
        default:
            break;
    }
    BackendEvent event{kind};
    event.pointerId = static_cast<int>(e[1]);
    event.x = e[2];
    event.y = e[3];
    event.key = static_cast<int>(e[4]);
    return event;
}

}  // namespace

void WebBackend::PollEvents(std::vector<BackendEvent>& out) {
    const int count = lumen_web_events(nullptr, 0);
    if (count > 0) {
        // Three events need 15 floats, and the last one starts at index 10.
        pageEvents_.resize(static_cast<size_t>(count) * kEventNumbers);
        const int got = lumen_web_events(pageEvents_.data(), count);
        // Bounded by both numbers, so neither unfilled slots nor floats past the buffer are read.
        for (int i = 0; i < got && i < count; ++i) {
            out.push_back(FromPage(pageEvents_.data() + static_cast<size_t>(i) * kEventNumbers));
        }
    }
    out.insert(out.end(), injected_.begin(), injected_.end());
    // Without this, each injected event would be delivered again at every later poll.
    injected_.clear();
}

void WebBackend::Present(Frame frame) {
    last_.number = frame.number;
    encoder_.Encode(frame.screen, frame.textures);
    // The pointers lead into encoder_'s buffers, which the next Encode overwrites.
    lumen_web_present(encoder_.numbers().data(), static_cast<int>(encoder_.numbers().size()),
                      encoder_.strings().data(), static_cast<int>(encoder_.strings().size()));
}

bool WebBackend::SavePng(const std::filesystem::path&, std::string& error) {
    error = "the browser build takes no screenshots; the page's own can";
    return false;
}

}  // namespace engine::web
