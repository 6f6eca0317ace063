#include "run/tutorial.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace lumen {

engine::CanvasGroup* Tutorial::cg() {
    if (!_cg.id()) _cg = GetComponent<engine::CanvasGroup>();
    return _cg.get();
}

void Tutorial::ResetPanels() {
    if (hold) hold->SetActive(false);
    if (release) release->SetActive(false);
    if (tapAndHold) tapAndHold->SetActive(false);
}

void Tutorial::OnFadeUpdate(float val) {
    if (engine::CanvasGroup* group = cg()) group->alpha = val;
}

}  // namespace lumen
