#pragma once
// RescueCar: the player's car on one segment. Shuttles between the drop-off line and the
// pick-up line at the car's speed; a released touch reverses it; an obstacle ends the try.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/sprite.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace lumen {

class RescueScene;

class RescueCar : public engine::Script {
  public:
    static constexpr float CarBottom = -4.22f;  // drop-off line, local y in the segment
    static constexpr float CarTop = 3.18f;      // pick-up line

    engine::Ref<RescueScene> rescueScene;
    bool b2t = true;  // moving up
    bool isFull = false;
    bool IsActive = false;
    engine::Ref<engine::SpriteRenderer> carSR;
    engine::Ref<engine::SpriteRenderer> carShadow;
    int catchNPC = 0;

    void Init(RescueScene* rescueScene);
    // Hides the car; it moves no more.
    void Clear();

  protected:
    void Update() override;
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

  private:
    engine::Routine CrashRoutine();
    void ShowSprites(bool up);
    int Capacity() const;
    void ShowIdleCar();

    engine::Sprite upSprite_, downSprite_;  // loaded once at Init
    bool showingUp_ = false;
    int idleCarId_ = 0;  // the car shown on the idle road
};

}  // namespace lumen
