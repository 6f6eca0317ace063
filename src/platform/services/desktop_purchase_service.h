#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/local_store.h"
#include "platform/store/settings.h"

namespace engine {

class DesktopPurchaseService;

// One purchase waiting for the player's answer in the confirmation overlay. Answers after
// the first, or after the store is gone, are ignored.
class PurchaseConfirmation {
  public:
    const Product& product() const { return product_; }
    bool live() const;
    void Buy();
    void Cancel();

  private:
    friend class DesktopPurchaseService;
    PurchaseConfirmation(std::weak_ptr<DesktopPurchaseService*> store, unsigned id, Product product)
        : store_(std::move(store)), id_(id), product_(std::move(product)) {}

    std::weak_ptr<DesktopPurchaseService*> store_;
    unsigned id_;
    Product product_;
};

// Shows the Buy / Cancel overlay for one purchase (built by the UI).
using PurchasePresenter = std::function<void(PurchaseConfirmation confirmation)>;

// The desktop store: every declared product is on sale at the price text of the settings
// (storePrices; empty when it has none); the store starts on the first Update after
// Initialize; a purchase is paid or cancelled in the confirmation overlay. With no
// overlay attached, purchases are refused as unavailable.
class DesktopPurchaseService : public LocalStore {
  public:
    explicit DesktopPurchaseService(Settings settings);
    ~DesktopPurchaseService() override;

    // The newest attached presenter asks every purchase while its token lives.
    [[nodiscard]] Subscription AttachPresenter(PurchasePresenter presenter);

  protected:
    Product Describe(const ProductDefinition& definition) const override;
    void OnInitializeRequested() override;
    void OnPurchaseRequested(const Product& product) override;

  private:
    friend class PurchaseConfirmation;
    void Answer(unsigned id, std::optional<PurchaseFailureReason> failure);

    Settings settings_;
    Signal<PurchaseConfirmation> presenters_;
    std::shared_ptr<DesktopPurchaseService*> self_;
    unsigned lastConfirmation_ = 0;
    bool asking_ = false;
};

}  // namespace engine
