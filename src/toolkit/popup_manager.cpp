/*
 * Keeps the list of open popups and puts each under the manager before its entrance. Show lists
 * the popup, hooks its OnClose so that Forget removes it, then shows it at once or through the
 * ShowAfter coroutine. The list holds Refs, so a popup destroyed without closing leaves an empty
 * entry that counting ignores.
 */
#include "toolkit/popup_manager.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "toolkit/popup_base.h"

namespace lumen {

namespace {

constexpr float kEntranceTime = 0.25f;

}  // namespace

void PopupManager::Awake() {
    // On false this component has been destroyed, so not even activePopups may be touched.
    if (!RegisterInstance()) return;
    activePopups.clear();
}

void PopupManager::Show(PopupBase* popup, float delay, bool withoutAnimation) {
    if (!popup) return;
    const bool open = std::any_of(activePopups.begin(), activePopups.end(),
                                  [popup](const engine::Ref<PopupBase>& p) { return p == popup; });
    if (open) return;
    // Listed before any delay, so a second Show during a 2-second wait stops at the check above.
    activePopups.push_back(popup);
    // A manager gone first must not be reached through the popup's callback.
    popup->OnClose.push_back([manager = engine::Ref<PopupManager>(this)](PopupBase* closing) {
        if (PopupManager* m = manager.get()) m->Forget(closing);
    });

    if (withoutAnimation) {
        Place(popup);
        popup->transform()->SetLocalScale(engine::Vec3::one());
        popup->OnPreInit();
        popup->ShowInstantly();
        return;
    }
    StartCoroutine(ShowAfter(popup, delay));
}

engine::Routine PopupManager::ShowAfter(engine::Ref<PopupBase> popup, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    PopupBase* shown = popup.get();
    if (!shown) co_return;  // destroyed while it waited
    Place(shown);
    shown->OnPreInit();
    shown->Show(kEntranceTime);
}

void PopupManager::Place(PopupBase* popup) {
    popup->sceneObject()->SetActive(true);
    popup->transform()->SetParent(transform(), false);
    popup->transform()->SetLocalPosition(engine::Vec3::zero());
}

void PopupManager::Forget(PopupBase* popup) {
    // Each close also sweeps out entries whose popup is already gone.
    std::erase_if(activePopups,
                  [popup](const engine::Ref<PopupBase>& p) { return !p || p.get() == popup; });
}

int PopupManager::ActivePopupCount() const {
    return static_cast<int>(std::count_if(activePopups.begin(), activePopups.end(),
                                          [](const engine::Ref<PopupBase>& p) { return p; }));
}

}  // namespace lumen
