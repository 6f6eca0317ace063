/*
 * Answers store requests from scripted fields, or leaves them open until a test ends them by hand.
 * Either way the outcome passes through the base store's Paid, Refused or initialize answers,
 * which queue it for Update.
 */
#include "platform/services/fake_purchase_service.h"

namespace engine {

bool FakePurchaseService::CompletePurchase() {
    if (!purchasing()) return false;
    // A copy: answering clears the purchase under way, which the id would otherwise alias.
    const std::string id = *purchasing();
    Paid(id);
    return true;
}

bool FakePurchaseService::FailPurchase(PurchaseFailureReason reason) {
    if (!purchasing()) return false;
    const std::string id = *purchasing();
    Refused(id, reason);
    return true;
}

Product FakePurchaseService::Describe(const ProductDefinition& definition) const {
    Product p;
    p.id = definition.id;
    p.storeSpecificId = definition.id;
    p.type = definition.type;
    auto price = prices.find(definition.id);
    if (price != prices.end()) p.localizedPriceString = price->second;
    p.availableToPurchase = !unavailable.contains(definition.id);
    return p;
}

void FakePurchaseService::OnInitializeRequested() {
    // Counted before the autoInitialize check, so a start left waiting is included.
    ++initializeCount;
    if (!autoInitialize) return;
    if (initializeFailure) {
        AnswerInitializeFailed(*initializeFailure);
    } else {
        AnswerInitialized();
    }
}

void FakePurchaseService::OnPurchaseRequested(const Product& product) {
    // Recorded before an outcome is looked for, so purchases left waiting are listed too.
    requests.push_back(product.id);
    if (outcomes.empty()) return;
    // Copied out, since pop_front destroys the element that front() refers to.
    const PurchaseOutcome outcome = outcomes.front();
    outcomes.pop_front();
    if (outcome.failure) {
        Refused(product.id, *outcome.failure);
    } else {
        Paid(product.id);
    }
}

}  // namespace engine
