#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"
#include "platform/services/desktop_purchase_service.h"

namespace engine {
class Text;
class SceneObject;
}  // namespace engine

namespace lumen {

// The desktop store's payment sheet: a confirmation over every canvas naming the pack and
// its price, with Buy and Cancel. Nothing is charged; Buy completes the purchase.
class DesktopPurchaseOverlay : public engine::Script {
  public:
    static constexpr int kSortingOrder = 1001;

    void Present(engine::PurchaseConfirmation confirmation);
    bool presenting() const { return confirmation_.has_value(); }

    void OnClickBuy();
    void OnClickCancel();

  protected:
    void OnDisable() override;

  private:
    friend DesktopPurchaseOverlay* BuildDesktopPurchaseOverlay(
        engine::DesktopPurchaseService& store);

    void Hide();

    std::optional<engine::PurchaseConfirmation> confirmation_;
    engine::Subscription presenter_;
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> pack_;
    engine::Ref<engine::Text> price_;
    engine::Ref<engine::Text> note_;
    engine::Ref<engine::Text> buyLabel_;
    engine::Ref<engine::Text> cancelLabel_;
};

// Builds the sheet as a root canvas of its own (hidden until a purchase asks) and makes it
// the store's confirmation while it lives.
DesktopPurchaseOverlay* BuildDesktopPurchaseOverlay(engine::DesktopPurchaseService& store);

}  // namespace lumen
