#include "platform/services/local_store.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"

namespace engine {

// Held by the service and, weakly, by the token: resetting the token clears the callbacks.
struct LocalStore::Listener {
    std::optional<StoreListener> callbacks;
};

LocalStore::LocalStore() : listener_(std::make_shared<Listener>()) {}

LocalStore::~LocalStore() = default;

Subscription LocalStore::Initialize(std::vector<ProductDefinition> products,
                                    StoreListener listener) {
    // A new start gets a fresh holder, so an older token cannot clear the new listener.
    listener_ = std::make_shared<Listener>();
    listener_->callbacks = std::move(listener);
    definitions_ = std::move(products);
    catalogue_.clear();
    initialized_ = false;
    purchasing_.reset();
    OnInitializeRequested();
    std::weak_ptr<Listener> weak = listener_;
    return Subscription([weak] {
        if (auto l = weak.lock()) l->callbacks.reset();
    });
}

const Product* LocalStore::WithId(std::string_view id) const {
    auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                           [&](const Product& p) { return p.id == id; });
    return it == catalogue_.end() ? nullptr : &*it;
}

void LocalStore::InitiatePurchase(std::string_view idView) {
    const std::string id(idView);
    const Product* product = WithId(id);
    if (!initialized_) {
        Refused(id, PurchaseFailureReason::PurchasingUnavailable);
    } else if (!product || !product->availableToPurchase) {
        Refused(id, PurchaseFailureReason::ProductUnavailable);
    } else if (purchasing_) {
        // Answered now, without touching the purchase under way.
        Queue([this, id] {
            const auto cb = Callbacks();
            if (cb && cb->onPurchaseFailed) {
                cb->onPurchaseFailed(Known(id), PurchaseFailureReason::ExistingPurchasePending);
            }
        });
    } else {
        purchasing_ = id;
        OnPurchaseRequested(*product);
    }
}

void LocalStore::ConfirmPendingPurchase(std::string_view id) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Product& p) { return p.id == id; });
    if (it != pending_.end()) pending_.erase(it);
}

void LocalStore::Update(float) {
    // Answers queued while these run wait for the next Update.
    auto due = std::move(answers_);
    answers_.clear();
    for (auto& answer : due) answer();
}

std::optional<StoreListener> LocalStore::Callbacks() const {
    // A copy: a callback may start the store again or drop its own token while it runs.
    return listener_->callbacks;
}

void LocalStore::Queue(std::function<void()> answer) {
    answers_.push_back(std::move(answer));
}

void LocalStore::AnswerInitialized() {
    Queue([this] {
        catalogue_.clear();
        for (const auto& d : definitions_) catalogue_.push_back(Describe(d));
        initialized_ = true;
        const auto cb = Callbacks();
        if (cb && cb->onInitialized) cb->onInitialized();
        auto again = std::move(pending_);
        pending_.clear();
        for (auto& p : again) Deliver(std::move(p));
    });
}

void LocalStore::AnswerInitializeFailed(InitializationFailureReason reason) {
    Queue([this, reason] {
        initialized_ = false;
        const auto cb = Callbacks();
        if (cb && cb->onInitializeFailed) cb->onInitializeFailed(reason);
    });
}

void LocalStore::Paid(const std::string& id) {
    Product product = Known(id);
    product.transactionId = "local-" + std::to_string(++lastTransaction_);
    // The purchase ends now, so it cannot be answered twice before the answer goes out.
    if (purchasing_ == id) purchasing_.reset();
    Queue([this, product = std::move(product)]() mutable { Deliver(std::move(product)); });
}

void LocalStore::Refused(const std::string& id, PurchaseFailureReason reason) {
    if (purchasing_ == id) purchasing_.reset();
    Queue([this, id, reason] {
        const auto cb = Callbacks();
        if (cb && cb->onPurchaseFailed) cb->onPurchaseFailed(Known(id), reason);
    });
}

void LocalStore::Deliver(Product product) {
    auto result = PurchaseProcessingResult::Pending;
    const auto cb = Callbacks();
    if (cb && cb->processPurchase) result = cb->processPurchase(product);
    if (result == PurchaseProcessingResult::Pending) {
        // Paid for and not granted: never dropped.
        pending_.push_back(std::move(product));
    }
}

Product LocalStore::Known(const std::string& id) const {
    if (const Product* p = WithId(id)) return *p;
    Product unknown;
    unknown.id = id;
    unknown.storeSpecificId = id;
    return unknown;
}

}  // namespace engine
