#pragma once
// RescueRepeat: one road segment in play: the passenger groups at both ends, the 24 lanes
// obstacles cross on, the draw order of scenery and obstacles, and the gems of the fifth
// small level.

#include <array>
#include <vector>

#include "data/table_rows.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace lumen {

class RescueCar;
class RescueScene;
class NPC;

class RescueRepeat : public engine::Script {
  public:
    static constexpr int LINE_COUNT = 24;

    engine::Ref<RescueCar> car;
    engine::Ref<engine::Transform> lineStart, lineEnd;
    engine::Ref<engine::SceneObject> obstacleRoot;
    std::array<int, LINE_COUNT> lines{};  // 0 free, else the Obstacle row id on it
    engine::Ref<RescueScene> rescueScene;
    bool IsActive = false;
    float lineHeight = 0;
    int obstacleCount = 0;
    engine::Ref<engine::Transform> topTrans, bottomTrans;
    std::vector<engine::Ref<NPC>> topNPCs, bottomNPCs;
    std::vector<engine::Ref<engine::SceneObject>> gems;
    float genGemTime = 1;

    // Once, right after the segment copy is placed.
    void Init(RescueScene* rescueScene);
    void TopToCar(int npcNum);
    void CarToBottom(int npcNum);
    // Places an obstacle of `obstacle`; line -1 picks a free lane. Returns the copy.
    engine::SceneObject* CreateObstacle(const Obstacle& obstacle, int line);
    void ObstacleMoveEnd(int line);
    void Clear();
    void ClearNPC();
    void RemoveGem(engine::SceneObject* gem);
    void ScaleEnd(engine::SceneObject* gem);

    // Local y of lane `lane` (its line).
    float LaneY(int lane) const;
    // Passengers waiting at the top, summed over the groups.
    int TopCount() const;
    int BottomCount() const;

  protected:
    void Update() override;
    // Once the figures have walked: their count labels clear of one another.
    void LateUpdate() override;

  private:
    void CreateNPCObject(int showNPC, bool top);
    void SortTopScenery();
    void SortObstacle(engine::SceneObject* obstacle, int lane);
    void DropGone();
};

}  // namespace lumen
