#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/purchase_service.h"

namespace engine {

// What the desktop store and the test store share: the catalogue, the listener behind its
// token, purchases kept until the game grants them, and answers queued for the next Update
// (so the game is never called back from inside its own call).
class LocalStore : public PurchaseService {
  public:
    LocalStore();
    ~LocalStore() override;

    Subscription Initialize(std::vector<ProductDefinition> products,
                            StoreListener listener) override;
    bool initialized() const override { return initialized_; }
    const Product* WithId(std::string_view id) const override;
    std::vector<Product> products() const override { return catalogue_; }
    void InitiatePurchase(std::string_view id) override;
    void ConfirmPendingPurchase(std::string_view id) override;
    void Update(float unscaledDt) override;

    // Purchases paid for but not yet granted by the game (processPurchase answered Pending,
    // or no listener was there); handed over again after the next successful start.
    const std::vector<Product>& pending() const { return pending_; }
    // The purchase waiting for its outcome, if any.
    const std::optional<std::string>& purchasing() const { return purchasing_; }

  protected:
    // The store's view of a declared product (price text, availability).
    virtual Product Describe(const ProductDefinition& definition) const = 0;
    // Initialize was called; answer with AnswerInitialized or AnswerInitializeFailed.
    virtual void OnInitializeRequested() = 0;
    // A known, available product is to be bought; answer with Paid or Refused.
    virtual void OnPurchaseRequested(const Product& product) = 0;

    // Queue answers for the next Update.
    void AnswerInitialized();
    void AnswerInitializeFailed(InitializationFailureReason reason);
    void Paid(const std::string& id);
    void Refused(const std::string& id, PurchaseFailureReason reason);

  private:
    struct Listener;
    std::optional<StoreListener> Callbacks() const;
    void Queue(std::function<void()> answer);
    void Deliver(Product product);
    Product Known(const std::string& id) const;

    std::shared_ptr<Listener> listener_;
    std::vector<ProductDefinition> definitions_;
    std::vector<Product> catalogue_;
    std::vector<Product> pending_;
    std::vector<std::function<void()>> answers_;
    std::optional<std::string> purchasing_;
    bool initialized_ = false;
    unsigned lastTransaction_ = 0;
};

}  // namespace engine
