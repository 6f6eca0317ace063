/*
 * Pays gold and diamond rewards while icons fly to the counters. FlyToCounter sends a reward to
 * the registered panel, or credits it directly when there is none. Show adds a record to flyIns_,
 * and FlyInRoutine finds it again by id, credits it after one second and removes it after another.
 * The icons' chain of tweens only moves pictures and plays no part in the payment. A pause, a quit
 * or disabling the panel credits pending records early, and the credited flag stops the routine
 * from paying them again.
 */
#include "rewards/get_coin_panel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/data_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/tween.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

// An icon arrives 0.95 to 1.1 seconds after the start (burst 0.15 to 0.3, delay 0.3, flight 0.5),
// so the amount changes about as the icons land.
constexpr float kCreditAfter = 1;
// With the final 0.2 second shrink an icon needs at most 1.3 seconds, so it is done before it is
// destroyed at 2 seconds.
constexpr float kIconsLive = 1;  // after the credit
constexpr float kTwoPi = 6.28f;

int ToInt32(const engine::BigInteger& value) {
    // Limits the total to the int range instead of wrapping: 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<long long>(value.ToLong(), INT_MIN, INT_MAX));
}

constexpr engine::Vec3 kScreenCentre{360, 640, 0};

GetCoinPanel* FlyInLayer() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->getCoinPanel.get() : nullptr;
}

}  // namespace

engine::Vec3 GetCoinPanel::HomePosition() const {
    return home ? home->position() : kScreenCentre;
}

engine::Vec3 GetCoinPanel::CounterPosition(int type) const {
    // Any type but kDiamonds takes the gold counter, so kGoldCredited icons fly there too.
    const engine::Transform* counter = type == kDiamonds ? diamondCounter.get() : goldCounter.get();
    return counter ? counter->position() : HomePosition();
}

void FlyToCounter(const engine::BigInteger& count, int type, engine::Vec3 from,
                  engine::Transform* parent) {
    if (GetCoinPanel* flyIn = FlyInLayer()) {
        flyIn->Show(count, type, from, flyIn->CounterPosition(type), parent);
        return;
    }
    DataManager* data = DataManager::Instance();
    if (!data) return;
    if (type == GetCoinPanel::kGold) {
        data->userData.gold += count;
    } else if (type == GetCoinPanel::kDiamonds) {
        data->userData.diamond = ToInt32(engine::BigInteger(data->userData.diamond) + count);
    } else {
        // A kGoldCredited amount is already in the record, so there is nothing to add or save.
        return;
    }
    data->Save(false);
}

engine::Vec3 FlyInHome() {
    GetCoinPanel* flyIn = FlyInLayer();
    return flyIn ? flyIn->HomePosition() : kScreenCentre;
}

void GetCoinPanel::Show(const engine::BigInteger& count, int type, engine::Vec3 from,
                        engine::Vec3 to, engine::Transform* parent) {
    FlyIn& flyIn = flyIns_.emplace_back();
    flyIn.id = nextId_++;
    flyIn.count = count;
    flyIn.type = type;
    // From here on the id stands for the record, because adding or erasing other fly-ins can move
    // it within the vector and leave a reference dangling.
    const uint64_t id = flyIn.id;
    if (!isActiveAndEnabled()) {
        // Nothing can run its timer: pay now rather than lose the reward.
        engine::Log::Warning("GetCoinPanel: shown while inactive; credited at once");
        // The new record is already in the list, so this pays it together with any others still
        // owing.
        CreditPending();
        flyIns_.erase(std::remove_if(flyIns_.begin(), flyIns_.end(),
                                     [id](const FlyIn& f) { return f.id == id; }),
                      flyIns_.end());
        return;
    }
    SpawnIcons(flyIn, from, to, parent);
    StartCoroutine(FlyInRoutine(id));
}

void GetCoinPanel::SpawnIcons(FlyIn& flyIn, engine::Vec3 from, engine::Vec3 to,
                              engine::Transform* parent) {
    const engine::Prefab& icon = flyIn.type == kDiamonds ? diamondIcon : goldIcon;
    engine::Transform* under = parent ? parent : transform();
    // Tween callbacks may run after the panel or an icon is gone, so they hold Refs and test both
    // before use.
    engine::Ref<GetCoinPanel> self = this;
    for (int i = 0; i < iconCount; ++i) {
        engine::SceneObject* copy = engine::Instantiate(icon, under);
        if (!copy) break;
        engine::Transform* t = copy->transform();
        t->SetPosition(from);
        copy->SetActive(true);
        t->SetLocalEulerAngles({0, 0, engine::Random::Range(0.0f, 360.0f)});
        t->SetLocalScale({1, 1, 1});

        // Read after SetPosition, this is the world start point in the parent's space, the space
        // in which MoveLocalTo and radius work.
        const engine::Vec3 local = t->localPosition();
        const float u1 = engine::Random::value(), u2 = engine::Random::value();
        const float s1 = engine::Random::Range(0.5f, 1.0f), s2 = engine::Random::Range(0.5f, 1.0f);
        // Each axis has its own random angle and strength, so icons scatter over a square, not a
        // ring: a radius of 100 shifts x and y by up to 100 either way.
        const engine::Vec3 burst{radius * std::sin(u1 * kTwoPi) * s1 + local.x,
                                 radius * std::cos(u2 * kTwoPi) * s2 + local.y, 0};
        engine::TweenArgs args;
        args.time = 0.15f + engine::Random::value() * 0.15f;
        args.ease = engine::EaseCurve::Linear;
        engine::Ref<engine::SceneObject> iconRef = copy;
        args.onComplete = [self, iconRef, to] {
            if (self && iconRef) self->OnIconMove1(iconRef.get(), to);
        };
        engine::Tween::MoveLocalTo(copy, burst, std::move(args));
        flyIn.icons.push_back(copy);
    }
}

void GetCoinPanel::OnIconMove1(engine::SceneObject* icon, engine::Vec3 to) {
    engine::Tween::Stop(icon);
    engine::TweenArgs args;
    args.time = 0.5f;
    args.delay = 0.3f;
    args.ease = engine::EaseCurve::Linear;
    engine::Ref<GetCoinPanel> self = this;
    engine::Ref<engine::SceneObject> iconRef = icon;
    args.onComplete = [self, iconRef] {
        if (self && iconRef) self->OnIconMove2(iconRef.get());
    };
    // Unlike the burst, this step uses world coordinates, because the target is a counter
    // elsewhere in the scene.
    engine::Tween::MoveTo(icon, to, std::move(args));
}

void GetCoinPanel::OnIconMove2(engine::SceneObject* icon) {
    engine::Tween::Stop(icon);
    engine::TweenArgs args;
    args.time = 0.2f;
    args.ease = engine::EaseCurve::Linear;
    engine::Ref<GetCoinPanel> self = this;
    engine::Ref<engine::SceneObject> iconRef = icon;
    args.onComplete = [self, iconRef] {
        if (self && iconRef) self->OnScaleTo(iconRef.get());
    };
    engine::Tween::ScaleTo(icon, {0.4f, 0.4f, 0.4f}, std::move(args));
}

void GetCoinPanel::OnScaleTo(engine::SceneObject* icon) {
    // Only hidden here; the object stays in the record until DestroyIcons removes it.
    icon->SetActive(false);
}

engine::Routine GetCoinPanel::FlyInRoutine(uint64_t id) {
    co_await engine::WaitForSeconds(kCreditAfter);
    // Looked up again after each wait, since the record may have moved or gone. If a pause has
    // already credited it, Credit returns false and no second save follows.
    if (FlyIn* flyIn = Find(id)) {
        if (Credit(*flyIn))
            if (DataManager* data = DataManager::Instance()) data->Save(false);
    }
    co_await engine::WaitForSeconds(kIconsLive);
    if (FlyIn* flyIn = Find(id)) DestroyIcons(*flyIn);
    flyIns_.erase(
        std::remove_if(flyIns_.begin(), flyIns_.end(), [id](const FlyIn& f) { return f.id == id; }),
        flyIns_.end());
}

GetCoinPanel::FlyIn* GetCoinPanel::Find(uint64_t id) {
    for (FlyIn& f : flyIns_)
        if (f.id == id) return &f;
    return nullptr;
}

bool GetCoinPanel::Credit(FlyIn& flyIn) {
    if (flyIn.credited) return false;
    DataManager* data = DataManager::Instance();
    if (!data) {
        engine::Log::Error("GetCoinPanel: no data service to credit the reward to");
        // The flag stays false, so a pause, quit or disable that comes before the record is
        // removed can try again.
        return false;
    }
    // Set for every type, so a kGoldCredited record also counts as settled although nothing is
    // added for it.
    flyIn.credited = true;
    if (flyIn.type == kGold) {
        data->userData.gold += flyIn.count;
    } else if (flyIn.type == kDiamonds) {
        // In 64 bits: a large reward must not wrap the 32-bit count.
        data->userData.diamond = ToInt32(engine::BigInteger(data->userData.diamond) + flyIn.count);
    }
    return true;
}

void GetCoinPanel::CreditPending() {
    bool any = false;
    // Credit stands on the left of the or, so it runs for each record even after an earlier one
    // has set the flag.
    for (FlyIn& f : flyIns_) any = Credit(f) || any;
    if (any)
        if (DataManager* data = DataManager::Instance()) data->Save(false);
}

void GetCoinPanel::DestroyIcons(FlyIn& flyIn) {
    for (const auto& icon : flyIn.icons)
        if (icon) engine::Destroy(icon.get());
    flyIn.icons.clear();
}

void GetCoinPanel::OnApplicationPause(bool paused) {
    if (paused) CreditPending();
}

void GetCoinPanel::OnApplicationQuit() {
    CreditPending();
}

void GetCoinPanel::OnDisable() {
    // Switching the panel off ends its routines: pay what they still owed and clear up.
    CreditPending();
    for (FlyIn& f : flyIns_) DestroyIcons(f);
    // Must come after the payment above, because the amounts owed are held in these records.
    flyIns_.clear();
}

}  // namespace lumen
