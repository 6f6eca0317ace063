/*
 * Runs one road segment: passengers are taken from groups at the top and added to groups at the
 * bottom, while obstacles and gems are placed on evenly spaced lanes. Init has to come first,
 * because it builds the waiting groups and works out lineHeight, on which lane positions and the
 * scenery's draw order rest. A new obstacle claims an entry in lines and raises obstacleCount; its
 * end callback gives both back through ObstacleMoveEnd, and RescueScene paces its spawning by that
 * count. The group and gem lists can hold references to destroyed objects, so they are pruned
 * before a group is picked or the gem cap is checked.
 */
#include "run/rescue_repeat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/data_manager.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/world/animation.h"
#include "platform/world/box_collider_2d.h"
#include "platform/world/sprite_renderer.h"
#include "run/npc.h"
#include "run/obstacle.h"
#include "run/passenger_labels.h"
#include "run/rescue_car.h"
#include "run/rescue_scene.h"

namespace lumen {

namespace {

constexpr int kTotalNPC = 4;  // figures "NPC/1".."NPC/4"
constexpr int kMaxGems = 3;
constexpr float kGemInterval = 1.0f;
const char* const kSceneLayer = "Scene";
// Where a waiting group's feet may stand, up or down from the stop's centre.
constexpr float kTopFootLow = -0.45f;
constexpr float kTopFootHigh = 0.05f;

// Lanes an obstacle of `type` may use, counted from lane 0: big ones need four lanes of
// height, middle ones two.
int AllowedLanes(int type) {
    // Random::Range leaves out its upper bound, so 24 - 4 = 20 lets a big obstacle start on lanes
    // 0 to 19, and 22 lets a middle one start on lanes 0 to 21.
    if (type == 1) return RescueRepeat::LINE_COUNT - 4;
    if (type == 2) return RescueRepeat::LINE_COUNT - 2;
    return RescueRepeat::LINE_COUNT;
}

// Drops empty references as well as those whose object is already destroyed, so callers can use
// the remaining entries without a null check.
template <class T>
void DropDead(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r.get() || r->destroyed(); });
}

}  // namespace

// Lane 0 lies on lineStart and lane 23 one lineHeight short of lineEnd. Until Init has set
// lineHeight, every lane gives the same y.
float RescueRepeat::LaneY(int lane) const {
    const float start = lineStart ? lineStart->localPosition().y : 0;
    return start + lineHeight * static_cast<float>(lane);
}

int RescueRepeat::TopCount() const {
    int n = 0;
    for (const auto& g : topNPCs)
        if (g.get()) n += g->npcCount;
    return n;
}

int RescueRepeat::BottomCount() const {
    int n = 0;
    for (const auto& g : bottomNPCs)
        if (g.get()) n += g->npcCount;
    return n;
}

void RescueRepeat::Init(RescueScene* rescueScene_) {
    rescueScene = rescueScene_;
    lines.fill(0);
    topNPCs.clear();
    bottomNPCs.clear();

    if (const Level* level = rescueScene_ ? rescueScene_->reLevel : nullptr) {
        // At least 1, or the loop below would take away 0 each time and never end. With 10
        // passengers and npcPM 4 the groups become 4, 4 and 2.
        const int m = std::max(1, level->npcPM);
        for (int n = level->npc; n > 0; n -= std::min(n, m)) CreateNPCObject(std::min(n, m), true);
    }
    if (RescueCar* c = car.get()) c->Init(rescueScene_);

    obstacleCount = 0;
    IsActive = true;
    const float startY = lineStart ? lineStart->localPosition().y : 0;
    const float endY = lineEnd ? lineEnd->localPosition().y : 0;
    // Has to be set before SortTopScenery, which divides by it. A road from y -3 to 3 gives lanes
    // 0.25 apart.
    lineHeight = (endY - startY) / LINE_COUNT;
    SortTopScenery();
}

void RescueRepeat::SortTopScenery() {
    engine::Transform* top = transform()->Find("Scene/top");
    if (!top || !lineStart) return;
    const int divisor = static_cast<int>(std::trunc(lineHeight * 100));
    if (divisor == 0) return;  // a band of no height gives no lane to sort by
    const float startY = lineStart->localPosition().y;
    for (engine::SpriteRenderer* sr : top->GetComponentsInChildren<engine::SpriteRenderer>()) {
        const float y = sr->transform()->localPosition().y;
        // Both sides are in whole hundredths. With lanes 0.25 apart the divisor is 25, so a sprite
        // 1.3 above the start gets 130 / 25 = 5 and order (24 - 5) * 100 = 1900. Higher sprites
        // get lower orders and are drawn behind nearer ones, on the same scale SortObstacle uses.
        const int q = static_cast<int>(std::trunc((y - startY) * 100)) / divisor;
        sr->sortingLayerName = kSceneLayer;
        sr->sortingOrder = (LINE_COUNT - q) * 100;
    }
}

void RescueRepeat::CreateNPCObject(int showNPC, bool top) {
    const int k = engine::Random::Range(1, kTotalNPC + 1);
    engine::Transform* parent = top ? topTrans.get() : bottomTrans.get();
    if (!parent) parent = transform();
    engine::SceneObject* figure =
        engine::Resources::InstantiateFrom("NPC/" + std::to_string(k), parent);
    if (!figure) return;
    NPC* npc = figure->GetComponent<NPC>();
    if (!npc) {
        engine::Destroy(figure);
        return;
    }
    npc->npcCount = showNPC;
    npc->ShowCount();

    // Two draws of 0.5 put a top group at x 0 and y -0.45 + 0.5 * 0.5 = -0.2, and a bottom group
    // right on its anchor. Bottom groups spread up to 0.75 sideways and 0.6 up or down.
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    engine::Transform* t = figure->transform();
    t->SetLocalScale({1, 1, 1});
    if (top) {
        // Feet stay in the stop's lower part: the count over the head would otherwise reach
        // up under the HUD's level bar.
        t->SetLocalPosition({(r1 - 0.5f) * 2, kTopFootLow + r2 * (kTopFootHigh - kTopFootLow), 0});
        topNPCs.emplace_back(npc);
    } else {
        t->SetLocalPosition({(r1 - 0.5f) * 1.5f, (r2 - 0.5f) * 1.2f, 0});
        // The delivered are counted on the HUD; a number over them reads as still waiting.
        npc->SetCountShown(false);
        bottomNPCs.emplace_back(npc);
    }
    npc->moveX = 1;
    if (engine::Random::value() > 0.5f) {
        npc->isLeft = false;
        t->SetLocalEulerAngles({0, 180, 0});
    } else {
        t->SetLocalEulerAngles({0, 0, 0});
    }
}

// Takes passengers from randomly chosen groups until npcNum is used up or nobody waits. With
// groups of 4, 4 and 2 and 5 boarding, drawing the 2 first leaves 3 to take, and a group of 4 then
// shrinks to 1.
void RescueRepeat::TopToCar(int npcNum) {
    DropDead(topNPCs);
    while (npcNum > 0 && !topNPCs.empty()) {
        const int i = engine::Random::Range(0, static_cast<int>(topNPCs.size()));
        NPC* g = topNPCs[static_cast<size_t>(i)].get();
        // Strictly less, so a group that is used up exactly is removed below instead of staying
        // with a count of 0.
        if (npcNum < g->npcCount) {
            g->npcCount -= npcNum;
            g->ShowCount();
            return;
        }
        npcNum -= g->npcCount;
        // Only the list entry goes here; g was fetched beforehand and still leads to the object to
        // destroy.
        topNPCs.erase(topNPCs.begin() + i);
        engine::Destroy(g->sceneObject());
    }
}

// Fills groups that have room before it makes new ones. With a limit of 4, groups of 4 and 3 and 6
// arriving, the second group takes 1, and the other 5 become new groups of 4 and 1.
void RescueRepeat::CarToBottom(int npcNum) {
    DropDead(bottomNPCs);
    const Level* level = rescueScene ? rescueScene->reLevel : nullptr;
    const int m = std::max(1, level ? level->npcPM : 1);
    for (auto& ref : bottomNPCs) {
        NPC* g = ref.get();
        if (g->npcCount >= m) continue;
        // Becomes 0 once everyone is placed, so the remaining groups keep their counts.
        const int add = std::min(npcNum, m - g->npcCount);
        g->npcCount += add;
        g->ShowCount();
        npcNum -= add;
    }
    while (npcNum > 0) {
        if (npcNum <= m) {
            CreateNPCObject(npcNum, false);
            return;
        }
        CreateNPCObject(m, false);
        npcNum -= m;
    }
}

engine::SceneObject* RescueRepeat::CreateObstacle(const Obstacle& obstacle, int line) {
    int lane = line;
    if (lane < 0) {
        const int allowed = AllowedLanes(obstacle.type);
        // With the spawner's cap at most maxObstacle - 1 lanes are taken, so a free one exists
        // for every size; a full band refuses rather than spinning forever.
        const bool anyFree =
            std::any_of(lines.begin(), lines.begin() + allowed, [](int id) { return id == 0; });
        if (!anyFree) return nullptr;
        // Drawing again until a free lane turns up gives each free lane the same chance.
        do {
            lane = engine::Random::Range(0, allowed);
        } while (lines[static_cast<size_t>(lane)] != 0);
    }
    if (lane >= LINE_COUNT) return nullptr;

    engine::Transform* parent = obstacleRoot ? obstacleRoot->transform() : transform();
    engine::SceneObject* copy =
        engine::Resources::InstantiateFrom("Obstacle/" + obstacle.itemid, parent);
    if (!copy) return nullptr;
    auto* component = copy->GetComponent<run::Obstacle>();
    if (!component) {
        engine::Destroy(copy);
        return nullptr;
    }
    // The lane and the count are claimed only once the copy and its component exist, so a failed
    // load uses up neither. This also comes before Init hands over the callback that releases
    // them. Since 0 marks a free lane, the row id must not be 0.
    ++obstacleCount;
    lines[static_cast<size_t>(lane)] = obstacle.id;

    const engine::Vec3 start = lineStart ? lineStart->localPosition() : engine::Vec3{};
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->transform()->SetLocalPosition(start +
                                        engine::Vec3{0, lineHeight * static_cast<float>(lane), 0});
    // The callback holds a reference rather than a bare this, so an obstacle that outlives the
    // segment finds nothing to call.
    engine::Ref<RescueRepeat> self(this);
    component->Init(
        obstacle.speed,
        [self](int freed) {
            if (RescueRepeat* r = self.get()) r->ObstacleMoveEnd(freed);
        },
        lane, rescueScene.get());
    SortObstacle(copy, lane);
    return copy;
}

// Expects an object that has a run::Obstacle, which CreateObstacle has checked. Call it once per
// copy, since each call adds the lane's offset to the orders already there.
void RescueRepeat::SortObstacle(engine::SceneObject* obstacle, int lane) {
    auto* component = obstacle->GetComponent<run::Obstacle>();
    engine::SceneObject* mover = component->moveObject.get();
    if (!mover) return;
    engine::Transform* m = mover->transform();
    for (int i = 0; i < m->childCount(); ++i) {
        engine::Transform* part = m->GetChild(i);
        if (!part->sceneObject()->GetComponent<engine::Animation>()) continue;
        for (engine::SpriteRenderer* sr :
             part->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (sr->name().find("shadow") != std::string::npos) continue;
            sr->sortingLayerName = kSceneLayer;
            // Each lane has a band of 100 and each child a step of 10 within it. On lane 3, a
            // sprite of own order 2 in child 1 gets 2100 + 10 + 2 = 2112.
            sr->sortingOrder = (LINE_COUNT - lane) * 100 + i * 10 + sr->sortingOrder;
        }
    }
}

// Must run once per obstacle: a second call for the same lane would lower obstacleCount again and
// let the spawner exceed its cap.
void RescueRepeat::ObstacleMoveEnd(int line) {
    if (line < 0 || line >= LINE_COUNT) return;
    lines[static_cast<size_t>(line)] = 0;
    --obstacleCount;
}

// Ends play on this segment but leaves the top groups and the object itself in place. Clearing
// IsActive also stops new gems.
void RescueRepeat::Clear() {
    if (RescueCar* c = car.get()) c->Clear();
    IsActive = false;
    for (auto& g : bottomNPCs)
        if (NPC* npc = g.get()) engine::Destroy(npc->sceneObject());
    bottomNPCs.clear();
}

// Unlike Clear, this leaves the car and IsActive alone. After Clear it finds an empty list and
// does nothing.
void RescueRepeat::ClearNPC() {
    for (auto& g : bottomNPCs)
        if (NPC* npc = g.get()) engine::Destroy(npc->sceneObject());
    bottomNPCs.clear();
}

// Drops gems during small level 5 only, while the run is live. genGemTime starts at 1, so the
// first gem comes with the first frame that adds time, and later ones just over a second apart.
void RescueRepeat::Update() {
    RescueScene* scene = rescueScene.get();
    if (!IsActive || !scene || !scene->isStart || scene->smallLevelIdx != 5) return;
    genGemTime += engine::Time::deltaTime();
    if (genGemTime <= kGemInterval) return;
    // Reset even when the cap then refuses a gem, so the next try is a full interval away.
    genGemTime = 0;
    DropGone();
    if (static_cast<int>(gems.size()) >= kMaxGems) return;
    // The gem shares lineStart's parent, so the start's local y can be used for it directly.
    engine::Transform* parent = lineStart ? lineStart->parent() : transform();
    engine::SceneObject* gem = engine::Resources::InstantiateFrom("Gem", parent);
    if (!gem) return;
    const int k = engine::Random::Range(0, LINE_COUNT);
    const float startY = lineStart ? lineStart->localPosition().y : 0;
    gem->transform()->SetLocalScale({1, 1, 1});
    gem->transform()->SetLocalPosition({0, startY + lineHeight * static_cast<float>(k), 0});
    gems.emplace_back(gem);
}

void RescueRepeat::LateUpdate() {
    LayOutCountLabels(topNPCs);
}

void RescueRepeat::DropGone() {
    DropDead(gems);
}

// Shrinks a gem over 0.2 s and leaves the removal to ScaleEnd. Until then the gem stays in the
// list and counts towards the cap of three.
void RescueRepeat::RemoveGem(engine::SceneObject* gem) {
    if (!gem) return;
    const auto it =
        std::find_if(gems.begin(), gems.end(),
                     [gem](const engine::Ref<engine::SceneObject>& r) { return r.get() == gem; });
    if (it == gems.end()) return;
    if (auto* animation = gem->GetComponent<engine::Animation>()) animation->Stop();
    // Switched off at once so the shrinking gem can't be touched again.
    if (auto* box = gem->GetComponentInChildren<engine::BoxCollider2D>(true))
        box->SetEnabled(false);
    engine::TweenArgs args;
    args.time = 0.2f;
    args.ease = engine::EaseCurve::EaseInBack;
    args.name = "GemShrink";
    engine::Ref<RescueRepeat> self(this);
    engine::Ref<engine::SceneObject> target(gem);
    args.onComplete = [self, target] {
        if (RescueRepeat* r = self.get()) r->ScaleEnd(target.get());
    };
    engine::Tween::ScaleTo(gem, {0.2f, 0.2f, 0.2f}, args);
}

// The tween passes null if the gem was destroyed meanwhile, and there is nothing left to do then.
void RescueRepeat::ScaleEnd(engine::SceneObject* gem) {
    if (!gem) return;
    std::erase_if(gems,
                  [gem](const engine::Ref<engine::SceneObject>& r) { return r.get() == gem; });
    engine::Destroy(gem);
}

}  // namespace lumen
