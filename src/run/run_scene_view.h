#pragma once
// Layouts of the run world: the segment templates of each run scene and the 3-2-1 display.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace engine {
class SceneObject;
class TextLabel;
class Transform;
}  // namespace engine

namespace lumen {

// The scene ids that have road art ("Road/<id>/...").
std::vector<int> RunSceneIds();
// Template `index` (0-based) of run scene `sceneId`: road, pick-up and drop-off areas, the
// lane band, the top scenery and the car. Template 0 is the idle road behind the garage.
engine::Prefab SegmentTemplate(int sceneId, int index);
inline constexpr int kSegmentTemplates = 5;

// The 3-2-1 display: shows the number of each beep of the countdown, then "GO!".
class CountDownView : public engine::Script {
  public:
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::TextLabel> outline;
    engine::Ref<engine::SceneObject> burst;

    static constexpr float kDigitSize = 1.5f;  // world units
    static constexpr float kWordSize = 0.95f;  // "GO!" and its translations

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Show(int step);
    float elapsed_ = 0;
    int shown_ = -1;
};

engine::SceneObject* BuildCountDown(engine::Transform* parent);

}  // namespace lumen
