#pragma once
// CanvasGroup: fades and gates a whole subtree of the canvas. Alpha multiplies and the two
// switches combine (all must allow) down the tree, unless a group ignores its parents.
// A non-interactable group still catches pointers (its buttons just do nothing); one that
// does not block raycasts lets pointers through to whatever lies behind.

#include "platform/ui/ui_behaviour.h"

namespace engine {

class SceneObject;

class CanvasGroup : public UiBehaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    Role uiRole() const final { return Role::CanvasGroup; }
};

// What the groups above (and on) an object add up to.
struct UiGroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The state below `group`, given the state above it (an enabled group only).
    UiGroupState Under(const CanvasGroup& group) const;
    // The state of `obj`, from every enabled group on it and its ancestors.
    static UiGroupState Of(const SceneObject& obj);
};

}  // namespace engine
