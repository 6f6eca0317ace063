#include "platform/web/web_backend.h"

#include "platform/render/render_system.h"
#include "platform/web/web_imports.h"

namespace engine::web {

void WebBackend::PollEvents(std::vector<BackendEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void WebBackend::Present(const DrawList& frame) {
    static const NamedFrames kNone;
    const RenderSystem* render = RenderSystem::Current();
    encoder_.Encode(frame, render ? render->textures() : kNone);
    lumen_web_present(encoder_.numbers().data(), static_cast<int>(encoder_.numbers().size()),
                      encoder_.strings().data(), static_cast<int>(encoder_.strings().size()));
}

}  // namespace engine::web
