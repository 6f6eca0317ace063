#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/local_store.h"

namespace engine {

// The outcome of one scripted purchase.
struct PurchaseOutcome {
    std::optional<PurchaseFailureReason> failure;  // none: paid
    static PurchaseOutcome Paid() { return {}; }
    static PurchaseOutcome Failed(PurchaseFailureReason reason) { return {reason}; }
};

// The store of tests. Answers arrive on the next Update, as from a real store; what they
// are is scripted: the start succeeds unless initializeFailure is set (or waits for
// FinishInitialize / FailInitialize when autoInitialize is false), and each purchase takes
// the next scripted outcome or, with none left, waits for CompletePurchase / FailPurchase.
class FakePurchaseService : public LocalStore {
  public:
    bool autoInitialize = true;
    std::optional<InitializationFailureReason> initializeFailure;
    std::map<std::string, std::string> prices;  // product id -> price text; missing: empty
    std::set<std::string> unavailable;          // product ids not for sale
    std::deque<PurchaseOutcome> outcomes;

    int initializeCount = 0;
    std::vector<std::string> requests;  // products that reached the store's purchase step

    void FinishInitialize() { AnswerInitialized(); }
    void FailInitialize(InitializationFailureReason reason) { AnswerInitializeFailed(reason); }
    // Ends the purchase under way; false when there is none.
    bool CompletePurchase();
    bool FailPurchase(PurchaseFailureReason reason);
    // The store hands over a purchase the game did not start this session (one paid before
    // a crash, say).
    void ReportPurchase(const std::string& id) { Paid(id); }

  protected:
    Product Describe(const ProductDefinition& definition) const override;
    void OnInitializeRequested() override;
    void OnPurchaseRequested(const Product& product) override;
};

}  // namespace engine
