/*
 * Puts each purchase to the player and turns the reply into a store answer. A request gets a new
 * number and goes to the newest presenter as a PurchaseConfirmation; its Buy or Cancel comes back
 * to Answer, which ends the purchase through Paid or Refused of the base store. Confirmations
 * reach the service through a weak pointer to self_, which expires with it.
 */
#include "platform/services/desktop_purchase_service.h"

#include "platform/core/log.h"

namespace engine {

bool PurchaseConfirmation::live() const {
    const auto store = store_.lock();
    return store && (*store)->asking_ && (*store)->lastConfirmation_ == id_;
}

void PurchaseConfirmation::Buy() {
    if (auto store = store_.lock()) (*store)->Answer(id_, std::nullopt);
}

void PurchaseConfirmation::Cancel() {
    if (auto store = store_.lock()) (*store)->Answer(id_, PurchaseFailureReason::UserCancelled);
}

DesktopPurchaseService::DesktopPurchaseService(Settings settings)
    : settings_(std::move(settings)), self_(std::make_shared<DesktopPurchaseService*>(this)) {}

DesktopPurchaseService::~DesktopPurchaseService() = default;

Subscription DesktopPurchaseService::AttachPresenter(PurchasePresenter presenter) {
    return presenters_.Subscribe(std::move(presenter));
}

Product DesktopPurchaseService::Describe(const ProductDefinition& definition) const {
    Product p;
    p.id = definition.id;
    p.storeSpecificId = definition.id;
    p.type = definition.type;
    p.localizedPriceString = settings_.StorePrice(definition.id).value_or("");
    p.availableToPurchase = true;
    return p;
}

void DesktopPurchaseService::OnInitializeRequested() {
    asking_ = false;
    AnswerInitialized();
}

void DesktopPurchaseService::OnPurchaseRequested(const Product& product) {
    // Set before the presenter runs, so an answer given from inside that call is accepted.
    asking_ = true;
    const PurchaseConfirmation confirmation(self_, ++lastConfirmation_, product);
    if (!presenters_.EmitToNewest(confirmation)) {
        Log::Warning("(STORE) Desktop store: no confirmation overlay; purchase of \"" + product.id +
                     "\" refused");
        Answer(lastConfirmation_, PurchaseFailureReason::PurchasingUnavailable);
    }
}

void DesktopPurchaseService::Answer(unsigned id, std::optional<PurchaseFailureReason> failure) {
    // Only the newest question counts: once number 2 is out, an answer to number 1 is dropped.
    if (!asking_ || id != lastConfirmation_ || !purchasing()) return;
    asking_ = false;
    // A copy, because Paid and Refused reset the optional that purchasing() refers to.
    const std::string productId = *purchasing();
    if (failure) {
        Refused(productId, *failure);
    } else {
        Paid(productId);
    }
}

}  // namespace engine
