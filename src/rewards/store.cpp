/*
 * Connects the game to the purchase service and turns finished purchases into diamonds. Setup
 * creates the store object and registers the declared products, and from then on the service
 * answers through the listener made in Connect. Buy only starts a payment; its outcome comes back
 * in ProcessPurchase or OnPurchaseFailed. A purchase that arrives before the player record is
 * loaded waits in held_ until Update can grant it. The static instance, controller and flags
 * describe the current store and are reset when it is destroyed.
 */
#include "rewards/store.h"

#include <algorithm>

#include "data/data_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/store/application.h"
#include "rewards/get_coin_panel.h"
#include "rewards/products.h"
#include "rewards/reward_widgets.h"
#include "rewards/shop_panel.h"
#include "rewards/top_tips.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace ids = analytics_ids;

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The data manager may exist before its tables and record are loaded; until init is set it counts
// as absent here.
DataManager* LoadedData() {
    DataManager* data = DataManager::Instance();
    return data && data->init ? data : nullptr;
}

// An empty transaction id matches nothing, so two purchases without one are treated as separate
// and both are kept.
bool SameTransaction(const engine::Product& a, const engine::Product& b) {
    return a.id == b.id && !a.transactionId.empty() && a.transactionId == b.transactionId;
}

}  // namespace

Store::Store(engine::PurchaseService& service, const engine::Application* application)
    : service_(service), application_(application) {}

Store::~Store() = default;

void Store::Setup(engine::PurchaseService& service, const engine::Application* application) {
    // Does nothing while a live store exists or when the given application is not playing. A null
    // application does not prevent the setup.
    if ((loaded && instance.get()) || (application && !application->isPlaying)) return;
    engine::Log::Info("(STORE) Initializing");
    engine::SceneObject* obj = engine::CreateObject("SYSTEM_OBJECT Store");
    Store* store = obj->AddComponent<Store>(service, application);
    instance = store;

    const std::vector<const ProductDescription*> declared = Products::All();
    engine::Log::Info("(STORE) Found " + std::to_string(declared.size()) + " products declared");
    std::vector<engine::ProductDefinition> catalogue;
    for (const ProductDescription* product : declared) {
        catalogue.push_back({product->ID, product->type});
    }
    engine::Log::Info("(STORE) Configuring the purchase service");
    store->Connect(std::move(catalogue));
    loaded = true;
}

void Store::Connect(std::vector<engine::ProductDefinition> products) {
    // The callbacks hold a Ref and look the store up on each call, because the service can outlive
    // it.
    engine::Ref<Store> self = this;
    engine::StoreListener listener;
    listener.onInitialized = [self] {
        if (Store* s = self.get()) s->OnInitialized();
    };
    listener.onInitializeFailed = [self](engine::InitializationFailureReason reason) {
        if (Store* s = self.get()) s->OnInitializeFailed(reason);
    };
    listener.processPurchase = [self](const engine::Product& product) {
        Store* s = self.get();
        // With the store gone nothing can be granted, so the purchase is left pending instead of
        // being marked as complete.
        return s ? s->ProcessPurchase(product) : engine::PurchaseProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [self](const engine::Product& product,
                                       engine::PurchaseFailureReason reason) {
        if (Store* s = self.get()) s->OnPurchaseFailed(product, reason);
    };
    listener_ = service_.Initialize(std::move(products), std::move(listener));
}

bool Store::IsInitialized() {
    // All three are needed: the service has answered, the controller is set and the store object
    // still exists.
    return initialized && mStoreController && instance.get();
}

void Store::OnInitialized() {
    engine::Log::Info("(STORE) Initialized successfully");
    // The controller is set only here, so Buy and the price lookup cannot reach the service before
    // it is ready.
    mStoreController = &service_;
    initialized = true;
}

void Store::OnInitializeFailed(engine::InitializationFailureReason error) {
    engine::Log::Warning("(STORE) Failed to properly initialize. Reason was " +
                         Quoted(engine::ToString(error)));
}

void Store::OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) {
    engine::Log::Info("(STORE) Failed to buy product " + Quoted(product.storeSpecificId) +
                      " for reason " + Quoted(engine::ToString(reason)));
    HidePaying();
}

engine::PurchaseProcessingResult Store::ProcessPurchase(const engine::Product& product) {
    engine::Log::Info("(STORE) Successfully bought product " + Quoted(product.id));
    DataManager* data = LoadedData();
    if (!data) {
        // Granted once the record is there; the service keeps it until then.
        const bool known = std::any_of(held_.begin(), held_.end(), [&](const engine::Product& p) {
            return SameTransaction(p, product);
        });
        if (!known) held_.push_back(product);
        HidePaying();
        return engine::PurchaseProcessingResult::Pending;
    }
    Grant(product.id);
    // The record is saved and sent before Complete is returned, as the service then regards the
    // purchase as settled.
    data->Save(false);
    data->SaveDataToServer();
    HidePaying();
    return engine::PurchaseProcessingResult::Complete;
}

bool Store::Grant(const std::string& id) {
    DataManager* data = LoadedData();
    if (!data) return false;
    // The platform only chooses the item type reported to analytics; the diamonds are the same. A
    // null application counts as not Android.
    const bool android = application_ && application_->platform == engine::RuntimePlatform::Android;
    const std::string_view itemType = android ? ids::ItemGooglePlay : ids::ItemIap;
    const std::vector<Shop>& shops = data->shops;
    bool granted = false;
    auto give = [&](const Shop& row) {
        FlyToCounter(row.diamond, GetCoinPanel::kDiamonds, FlyInHome());
        Analytics::SendResourceEvent(engine::ResourceFlow::Source, ids::Diamond,
                                     static_cast<float>(row.diamond), itemType, id);
        granted = true;
    };
    if (!shops.empty() && id == shops[0].id) {
        // Set before the shop is redrawn below, so that Show already sees the pack as bought.
        data->userData.hasBuyFirst = true;
        give(shops[0]);
        StartCoroutine(ShowThanksLater());
        // Redrawn with the pack marked as bought; a purchase granted while the shop is shut
        // (one held back at start) does not open it.
        UIManager* ui = UIManager::Instance();
        ShopPanel* shop = ui ? ui->shopPanel.get() : nullptr;
        if (shop && shop->sceneObject()->activeInHierarchy()) shop->Show();
    }
    // Rows 1 to 4 at most, fewer in a short table: three rows give 1 and 2, an empty table none.
    // The loop does not stop at a match, so ids must differ between rows or one purchase pays
    // several.
    for (size_t row = 1; row < std::min<size_t>(shops.size(), 5); ++row) {
        if (id == shops[row].id) give(shops[row]);
    }
    return granted;
}

void Store::Update() {
    // Checked every frame, so held purchases are granted on the first update after the record has
    // loaded.
    if (!held_.empty() && LoadedData()) GrantHeld();
}

void Store::GrantHeld() {
    DataManager* data = LoadedData();
    // The list is taken out first, so a purchase added to held_ during granting cannot disturb
    // this loop.
    std::vector<engine::Product> due = std::move(held_);
    held_.clear();
    for (const engine::Product& product : due) {
        Grant(product.id);
        // Answers the Pending that ProcessPurchase returned for this product.
        service_.ConfirmPendingPurchase(product.id);
    }
    data->Save(false);
    data->SaveDataToServer();
}

engine::Routine Store::ShowThanksLater() {
    co_await engine::WaitForSeconds(1);
    // Looked up after the wait, since the UI may have changed during that second. Without a tips
    // object nothing is shown.
    UIManager* ui = UIManager::Instance();
    if (TopTips* tips = ui ? ui->topTips.get() : nullptr)
        tips->ShowTips(LanText("lan.getremoveAd"));
}

void Store::Buy(const ProductDescription& productDescription) {
    const std::string& id = productDescription.ID;
    if (!IsInitialized()) {
        engine::Log::Info("(STORE) Cannot buy product " + Quoted(id) +
                          " while the store is not initialized");
        // No payment starts on this path or the next, so no callback would come to take the paying
        // cover down.
        HidePaying();
        return;
    }
    const engine::Product* product = mStoreController->WithId(id);
    if (!product || !product->availableToPurchase) {
        engine::Log::Info("(STORE) Uknown or unavailable product " + Quoted(id));
        HidePaying();
        return;
    }
    engine::Log::Info("(STORE) Purchasing product " + Quoted(id));
    // The cover stays up from here until ProcessPurchase or OnPurchaseFailed hides it.
    mStoreController->InitiatePurchase(id);
}

std::optional<std::string> Store::GetLocalizedProductPrice(
    const ProductDescription& productDescription) {
    // No value means that the store is not ready or does not know the product; "-,--" means that
    // it knows the product but has no price text for it.
    if (!mStoreController || !instance.get()) return std::nullopt;
    const engine::Product* product = mStoreController->WithId(productDescription.ID);
    if (!product) return std::nullopt;
    if (product->localizedPriceString.empty()) return std::string("-,--");
    return product->localizedPriceString;
}

void Store::HidePaying() {
    UIManager* ui = UIManager::Instance();
    ShopPanel* shop = ui ? ui->shopPanel.get() : nullptr;
    if (shop && shop->payingGo) shop->payingGo->SetActive(false);
}

void Store::OnDestroy() {
    // The statics describe this store; a later Setup (a new scene) starts afresh.
    if (instance.get() == this || !instance.get()) {
        instance.Reset();
        mStoreController = nullptr;
        initialized = false;
        loaded = false;
    }
}

}  // namespace lumen
