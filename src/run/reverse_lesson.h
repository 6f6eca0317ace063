#pragma once
// ReverseLesson: teaches the one control on level 1. When an obstacle is about to cross the
// car's path (or, after a dodge, the way back is clear), the road slows to a stop and the
// tutorial overlay says to release; the run
// goes on at full speed once the player has released. A player who does nothing stays
// stopped, never failed. Once the player has reversed on their own (no prompt showing),
// the lesson is stored as learned and never shows again.

#include <memory>

#include "platform/core/component.h"

namespace engine {
class Prefs;
}  // namespace engine

namespace lumen {

class RescueScene;

class ReverseLesson : public engine::Script {
  public:
    // The preference store entry, 1 once learned.
    static constexpr const char* kLearnedKey = "ReverseLessonLearned";
    // The only level that teaches.
    static constexpr int kLessonLevel = 1;

    // `prefs` is not owned and must outlive the lesson; null keeps the flag in memory.
    explicit ReverseLesson(engine::Prefs* prefs);
    ~ReverseLesson() override;

    // Game seconds ahead the lesson looks for crossings, as a careful player would.
    float lookAhead = 2.0f;
    // Real seconds the road takes to slow to a stop.
    float slowSeconds = 0.05f;

    bool learned() const;
    bool prompting() const { return prompting_; }
    int prompts() const { return prompts_; }

  protected:
    // After the touch service (which reads the release) and the pause (which sets the scale).
    int ExecutionOrder() const override { return -800; }
    void Update() override;

  private:
    // The run of level 1 while it is live, else null.
    RescueScene* LessonRun() const;
    // Whether the car should turn back now: an obstacle is about to cross its path, or it
    // heads away from its goal after a dodge and the way back is clear.
    bool TurnDue(RescueScene& scene) const;
    void Prompt();
    void EndPrompt();

    engine::Prefs* prefs_;
    std::unique_ptr<engine::Prefs> ownPrefs_;
    bool prompting_ = false;
    int prompts_ = 0;
};

}  // namespace lumen
