/*
 * Runs one flight of a tappable gift across the garage. Show starts a linear tween, and the flight
 * ends either when the tween's completion message reaches MoveEnd or when a tap reaches
 * OnClickFly. Both endings hide the gift and stop its tween, but a tap calls onGone only if there
 * is no panel to show.
 */
#include "rewards/fly_gift.h"

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/tween.h"
#include "rewards/fly_gift_panel.h"
#include "toolkit/ui_manager.h"

namespace lumen {

void FlyGift::Awake() {
    OnMessage("MoveEnd", [this] { MoveEnd(); });
}

void FlyGift::Show() {
    engine::SceneObject* gift = root.get();
    if (!gift) return;
    gift->SetActive(true);
    engine::Tween::Stop(gift);
    gift->transform()->SetLocalPosition({kStartX, kHeight, 0});
    DataManager* data = DataManager::Instance();
    engine::TweenArgs flight;
    flight.time = data ? data->baseConfig.flyGiftMoveTime : 20.0f;
    flight.ease = engine::EaseCurve::Linear;
    flight.ignoreTimeScale = true;  // the garage times its gifts in real time too
    flight.onCompleteTarget = sceneObject();
    flight.onCompleteMessage = "MoveEnd";
    engine::Tween::MoveLocalTo(gift, {kEndX, kHeight, 0}, std::move(flight));
}

void FlyGift::MoveEnd() {
    if (engine::SceneObject* gift = root.get()) {
        gift->SetActive(false);
        engine::Tween::Stop(gift);
    }
    if (onGone) onGone();
}

void FlyGift::OnClickFly() {
    if (engine::SceneObject* gift = root.get()) {
        gift->SetActive(false);
        // Stopping the tween keeps a tapped flight from also ending in MoveEnd, which would call
        // onGone while the offer is open.
        engine::Tween::Stop(gift);
    }
    UIManager* ui = UIManager::Instance();
    if (FlyGiftPanel* offer = ui ? ui->flyGiftPanel.get() : nullptr) {
        offer->Show();
    } else if (onGone) {
        onGone();  // no offer to wait for: the timer goes on
    }
}

}  // namespace lumen
