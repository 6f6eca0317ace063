#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/crypto/big_integer.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace lumen {

// The reward fly-in: a burst of coin or diamond icons flies from where a reward was won to
// its counter, and the fly-in credits the amount one second after it starts (the only place
// such a reward is paid). A quit or a pause before that second credits it at once, so no
// amount is ever lost or paid twice.
class GetCoinPanel : public engine::Script {
  public:
    static constexpr int kDiamonds = 1;
    static constexpr int kGold = 2;
    // Gold icons for an amount the caller has already credited and saved.
    static constexpr int kGoldCredited = 3;

    engine::Ref<engine::Transform> normalTrans;  // not used
    engine::Prefab diamondIcon;
    engine::Prefab goldIcon;
    int iconCount = 10;
    int goldCount = 10;  // not used
    float radius = 100;  // burst radius in the icons' local units
    // Where the rewards fly to: the garage's gold and diamond counters, and the garage
    // itself, where a reward won on it starts. Set by the garage (MainPanel::AimFlyIns).
    engine::Ref<engine::Transform> goldCounter;
    engine::Ref<engine::Transform> diamondCounter;
    engine::Ref<engine::Transform> home;

    // Starts one fly-in and returns at once. type 1 diamonds, 2 gold (anything else credits
    // nothing); from/to in world positions; icons go under `parent` (null: this panel).
    void Show(const engine::BigInteger& count, int type, engine::Vec3 from, engine::Vec3 to,
              engine::Transform* parent = nullptr);

    // World positions: the counter of `type` (kGold, kDiamonds) and the home. Without a
    // counter the home stands in for it, without a home the screen's centre.
    engine::Vec3 CounterPosition(int type) const;
    engine::Vec3 HomePosition() const;

    // Icon flight steps, called when the previous tween of the icon ends.
    void OnIconMove1(engine::SceneObject* icon, engine::Vec3 to);
    void OnIconMove2(engine::SceneObject* icon);
    void OnScaleTo(engine::SceneObject* icon);

    // Fly-ins started and not finished yet.
    size_t runningCount() const { return flyIns_.size(); }

  protected:
    // Hears quit and pause before the data service saves.
    int ExecutionOrder() const override { return -10; }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;

  private:
    struct FlyIn {
        uint64_t id = 0;
        engine::BigInteger count;
        int type = 0;
        bool credited = false;
        std::vector<engine::Ref<engine::SceneObject>> icons;
    };

    engine::Routine FlyInRoutine(uint64_t id);
    FlyIn* Find(uint64_t id);
    void SpawnIcons(FlyIn& flyIn, engine::Vec3 from, engine::Vec3 to, engine::Transform* parent);
    // Adds the amount to the record once; true when it did.
    static bool Credit(FlyIn& flyIn);
    // Credits every fly-in still owing, then saves once.
    void CreditPending();
    static void DestroyIcons(FlyIn& flyIn);

    std::vector<FlyIn> flyIns_;
    uint64_t nextId_ = 1;
};

// Pays a reward of `type` through the registered fly-in, from `from` to its counter (icons
// under `parent`, null: the fly-in layer). Without a fly-in layer the amount is credited and
// saved at once, so nothing is lost.
void FlyToCounter(const engine::BigInteger& count, int type, engine::Vec3 from,
                  engine::Transform* parent = nullptr);
// Where a reward won on the garage starts: the registered fly-in's home position.
engine::Vec3 FlyInHome();

}  // namespace lumen
