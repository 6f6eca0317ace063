/*
 * Folds the enabled canvas groups on an object and its ancestors into one state: Of gathers them
 * from the object up to the root, then feeds them to Under from the root down.
 */
#include "platform/ui/canvas_group.h"

#include <vector>

#include "platform/core/scene_object.h"

namespace engine {

UiGroupState UiGroupState::Under(const CanvasGroup& group) const {
    // Alpha 0.5 below alpha 0.5 gives 0.25, but stays 0.5 when the lower group ignores its
    // parents.
    if (group.ignoreParentGroups) return {group.alpha, group.interactable, group.blocksRaycasts};
    return {alpha * group.alpha, interactable && group.interactable,
            blocksRaycasts && group.blocksRaycasts};
}

UiGroupState UiGroupState::Of(const SceneObject& obj) {
    // Collect upwards, apply downwards, so ignoreParentGroups cuts off what is above it.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = obj.transform(); t; t = t->parent()) {
        const SceneObject* o = t->sceneObject();
        std::vector<CanvasGroup*> own = o->GetComponents<CanvasGroup>();
        // Reversed here and again below, so several groups on one object apply in component order,
        // as in CanvasWalk::Visit.
        for (auto it = own.rbegin(); it != own.rend(); ++it)
            if ((*it)->enabled()) groups.push_back(*it);
    }
    UiGroupState state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = state.Under(**it);
    return state;
}

}  // namespace engine
