#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "platform/services/purchase_service.h"
#include "rewards/product_description.h"

namespace engine {
struct Application;
}

namespace lumen {

// The door to the platform's in-app purchases: starts the purchase service with the shop's
// products, buys them and grants what the service reports paid. One Store lives on its own
// object, "SYSTEM_OBJECT Store", made by Setup.
//
// A purchase reported before the tables and the player record are loaded is held back: it is
// reported pending (the service keeps it) and granted once they are, so nothing paid is lost.
class Store : public engine::Script {
  public:
    // The purchase service once it is ready (the service has no separate extensions).
    inline static engine::PurchaseService* mStoreController = nullptr;
    inline static bool initialized = false;  // the service is ready
    inline static bool loaded = false;       // Setup has run
    inline static engine::Ref<Store> instance;

    Store(engine::PurchaseService& service, const engine::Application* application);
    ~Store() override;

    // Starts the purchase service once, when the game loads. Neither is owned; both outlive
    // the scene. Nothing happens in an editor's edit mode.
    static void Setup(engine::PurchaseService& service, const engine::Application* application);
    static bool IsInitialized();
    // Starts buying a pack; the answer comes later through ProcessPurchase or
    // OnPurchaseFailed. Refused with a log line while the store is not ready or lacks it.
    static void Buy(const ProductDescription& productDescription);
    // The store's price text of a pack: none before the store knows it, "-,--" when the store
    // gives an empty one.
    static std::optional<std::string> GetLocalizedProductPrice(
        const ProductDescription& productDescription);

    // The purchase service's answers.
    void OnInitialized();
    void OnInitializeFailed(engine::InitializationFailureReason error);
    engine::PurchaseProcessingResult ProcessPurchase(const engine::Product& product);
    void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason);

    // Purchases paid for and waiting for the game to load.
    size_t heldCount() const { return held_.size(); }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Connect(std::vector<engine::ProductDefinition> products);  // to the purchase service
    // Gives the pack's diamonds through the fly-in; false when no shop row sells `id`.
    bool Grant(const std::string& id);
    void GrantHeld();
    engine::Routine ShowThanksLater();
    static void HidePaying();

    engine::PurchaseService& service_;
    const engine::Application* application_;
    engine::Subscription listener_;
    std::vector<engine::Product> held_;
};

}  // namespace lumen
