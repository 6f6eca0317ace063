#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/signal.h"

namespace engine {

enum class ProductType { Consumable, NonConsumable, Subscription };

// A product the game declares: its store id and type.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product as the store knows it once initialised.
struct Product {
    std::string id;
    std::string storeSpecificId;  // the id inside the store (the same on the desktop)
    ProductType type = ProductType::Consumable;
    std::string localizedPriceString;  // may be empty
    bool availableToPurchase = false;
    std::string transactionId;  // set on the product handed to processPurchase
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// The reason's own name ("UserCancelled"), as the logs show it.
std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);

enum class PurchaseProcessingResult {
    Complete,  // granted: the store forgets the purchase
    Pending,   // not granted yet: the store keeps it and hands it over again at the next start
};

// The game's side of the store. Each runs on the main loop, on a frame after the call that
// led to it; a missing function counts as doing nothing (and as Pending for processPurchase).
struct StoreListener {
    std::function<void()> onInitialized;
    std::function<void(InitializationFailureReason)> onInitializeFailed;
    std::function<PurchaseProcessingResult(const Product&)> processPurchase;
    std::function<void(const Product&, PurchaseFailureReason)> onPurchaseFailed;
};

// An in-app purchase service for the game's products.
class PurchaseService {
  public:
    virtual ~PurchaseService() = default;

    // Starts the store with the catalogue; the answer comes through onInitialized or
    // onInitializeFailed. The listener is called only while the returned token lives.
    // A second Initialize replaces the listener and the catalogue.
    [[nodiscard]] virtual Subscription Initialize(std::vector<ProductDefinition> products,
                                                  StoreListener listener) = 0;
    virtual bool initialized() const = 0;

    // The product with this id, null when the store does not know it (or is not started).
    virtual const Product* WithId(std::string_view id) const = 0;
    virtual std::vector<Product> products() const = 0;

    // Starts buying a known, available product; the result comes through processPurchase
    // or onPurchaseFailed.
    virtual void InitiatePurchase(std::string_view id) = 0;

    // Tells the store that a purchase left pending has now been granted.
    virtual void ConfirmPendingPurchase(std::string_view id) = 0;

    // Delivers due answers; once per frame.
    virtual void Update(float unscaledDt) {}
};

}  // namespace engine
