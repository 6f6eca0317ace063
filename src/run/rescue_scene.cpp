/*
 * Drives a run through its small levels: StartGame looks up the level, scene and car rows, and
 * ToNextSmallLevel builds each segment below the one before. While isStart is set, Update spawns
 * obstacles into the current segment, choosing from three size pools by shares worked out for that
 * small level. CheckToNext ends a segment when homeNPC reaches the level's passenger count, then
 * leads to success, the lucky wheel or the next segment. Fail offers one continue per run if a
 * rewarded video is ready. smallLevelIdx links these steps: it is the index of the segment to
 * build before ToNextSmallLevel and its 1-based number afterwards.
 */
#include "run/rescue_scene.h"

#include <algorithm>

#include "data/data_manager.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "run/obstacle.h"
#include "run/rescue_links.h"
#include "run/rescue_repeat.h"
#include "run/scene_man.h"
#include "services/ad_manager.h"
#include "services/sound_manager.h"

namespace lumen {

namespace {

// Least game time in seconds between two spawn tries.
constexpr float kSpawnGap = 0.15f;
constexpr int kWheelAfter = 3;

// The row of exactly `id`: an id the table lacks is skipped, not replaced by the last row.
const Obstacle* ExactObstacle(const DataManager& data, int id) {
    // Returns a pointer into the table itself, which the pools keep, so the obstacle rows must not
    // move while a run uses them.
    for (const Obstacle& row : data.obstacles)
        if (row.id == id) return &row;
    return nullptr;
}

const Obstacle* PickFrom(const std::vector<const Obstacle*>& pool) {
    if (pool.empty()) return nullptr;
    return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

// Turns the small level's weights into chances for big and middle obstacles; what is left of 1
// goes to small ones. A higher rate lowers both shares, down to their floors.
void RescueScene::SpawnShares(int rate, int big, int mid, float bigMinRate, float midMinRate,
                              float& bigRate, float& midRate) {
    // A zero sum gives no share of its own; the floor then decides.
    const auto share = [rate](int weight) {
        // The result equals weight / (rate + weight): rate 100 with weight 25 gives 1 - 100 / 125
        // = 0.2.
        const float sum = static_cast<float>(rate) + static_cast<float>(weight);
        return sum == 0 ? 0.0f : 1.0f - static_cast<float>(rate) / sum;
    };
    bigRate = std::max(bigMinRate, share(big));
    // The middle share is first capped at what the big one leaves, then raised to its floor, so
    // the floor wins if the two conflict.
    midRate = std::max(midMinRate, std::min(1.0f - bigRate, share(mid)));
}

void RescueScene::StartGame(bool relvive) {
    // A run left standing (never torn down) would otherwise keep its segments below this one.
    for (auto& copy : repeatList)
        if (engine::SceneObject* obj = copy.get()) engine::Destroy(obj);
    repeatList.clear();
    curRepeat = nullptr;
    waitingAtWheel = false;
    isStart = false;

    smallLevelIdx = 0;
    DataManager* data = DataManager::Instance();
    if (!data) return;
    reLevel = data->GetLevelByID(data->userData.curLvId);
    reScene = reLevel ? data->GetSceneByID(reLevel->scene) : nullptr;
    reCar = data->GetCarByID(data->userData.curSelectCar);
    // Needs the level and scene rows set above. It also raises smallLevelIdx from 0 to 1.
    ToNextSmallLevel();
    hasInit = true;
    isRelive = relvive;
}

// Every segment starts again with the full passenger count and nobody home. When no small level is
// left, only the idle road and the displayed numbers are updated.
void RescueScene::ToNextSmallLevel() {
    if (RescueRepeat* repeat = curRepeat.get()) repeat->ClearNPC();
    DataManager* data = DataManager::Instance();
    const int count = reLevel ? static_cast<int>(reLevel->smalllevel.size()) : 0;
    if (data && smallLevelIdx < count && !allRecueRepeat.empty()) {
        curSmallLevel =
            data->GetSmallLevelByID(reLevel->smalllevel[static_cast<size_t>(smallLevelIdx)]);
        // Has to follow the change of curSmallLevel, whose weights set the shares.
        PreparePools();

        // A scene with fewer templates than the level has segments repeats its last one.
        const size_t t = std::min(static_cast<size_t>(smallLevelIdx), allRecueRepeat.size() - 1);
        engine::SceneObject* copy = engine::Instantiate(allRecueRepeat[t], transform());
        if (copy) {
            copy->transform()->SetLocalScale({1, 1, 1});
            // Segments are stacked downwards: index 2 lies two smallHeight below the first.
            copy->transform()->SetLocalPosition(
                {0, -smallHeight * static_cast<float>(smallLevelIdx), 0});
            copy->SetActive(true);
            curRepeat = copy->GetComponent<RescueRepeat>();
            if (RescueRepeat* repeat = curRepeat.get()) repeat->Init(this);
            repeatList.emplace_back(copy);
        }
        ++smallLevelIdx;
        topNPC = reLevel->npc;
        homeNPC = 0;
        if (curSmallLevel) run_links::StartSmallLevel(curSmallLevel->id);
    }
    if (engine::SceneObject* idle = idleRoad.get()) idle->SetActive(false);
    const int total = reLevel ? reLevel->npc : 0;
    run_links::UpdateNPC(homeNPC, total);
    // Without a level, or with one of no passengers, progress is 0 and the division is skipped.
    run_links::UpdateProgress(
        smallLevelIdx, total > 0 ? static_cast<float>(homeNPC) / static_cast<float>(total) : 0);
}

// The pools are emptied before the early return, so missing data leads to no spawns rather than
// rows from the last segment. An id listed twice in the scene goes in twice and is drawn twice as
// often.
void RescueScene::PreparePools() {
    bigObstacles.clear();
    midObstacles.clear();
    smallObstacles.clear();
    DataManager* data = DataManager::Instance();
    if (!data || !reScene || !curSmallLevel) return;
    for (int id : reScene->obstacle) {
        const Obstacle* row = ExactObstacle(*data, id);
        if (!row) continue;
        if (row->type == 1)
            bigObstacles.push_back(row);
        else if (row->type == 2)
            midObstacles.push_back(row);
        else if (row->type == 3)
            smallObstacles.push_back(row);
    }
    const LevelUp* up = data->GetLevelUpById(data->userData.rateLevel);
    // With no row for the player's level the rate is 0, and any positive weight then gives a share
    // of 1 before the cap.
    SpawnShares(up ? up->rate : 0, curSmallLevel->big, curSmallLevel->mid,
                data->baseConfig.bigMinRate, data->baseConfig.midMinRate, bigRate, midRate);
}

// With shares 0.2 and 0.5, a draw of 0.1 picks big, 0.6 middle and 0.8 small. An empty big pool
// passes its draws on to middle, and an empty middle pool to small; an empty small pool gives
// null.
const Obstacle* RescueScene::PickObstacle(float v) const {
    if (v < bigRate && !bigObstacles.empty()) return PickFrom(bigObstacles);
    if (v < bigRate + midRate)
        return PickFrom(midObstacles.empty() ? smallObstacles : midObstacles);
    return PickFrom(smallObstacles);
}

void RescueScene::SpawnObstacle() {
    const Obstacle* row = PickObstacle(engine::Random::value());
    RescueRepeat* repeat = curRepeat.get();
    if (row && repeat) repeat->CreateObstacle(*row, -1);
}

void RescueScene::Update() {
    RescueRepeat* repeat = curRepeat.get();
    if (!hasInit || !repeat || !isStart || !curSmallLevel) return;
    // Time also builds up while the segment is at its cap, so a freed place can be refilled
    // without waiting out the gap again.
    delayCreate += engine::Time::deltaTime();
    if (repeat->obstacleCount < curSmallLevel->maxObstacle && delayCreate > kSpawnGap) {
        delayCreate = 0;
        SpawnObstacle();
    }
}

void RescueScene::TopToCar(int npcNum) {
    if (RescueRepeat* repeat = curRepeat.get()) repeat->TopToCar(npcNum);
}

void RescueScene::CarToBottom(int npcNum) {
    if (RescueRepeat* repeat = curRepeat.get()) repeat->CarToBottom(npcNum);
}

void RescueScene::RefreshNPC() {
    const int total = reLevel ? reLevel->npc : 0;
    run_links::UpdateNPC(homeNPC, total);
    run_links::UpdateProgress(
        smallLevelIdx, total > 0 ? static_cast<float>(homeNPC) / static_cast<float>(total) : 0);
}

// Goes on only when everyone is home. Of five small levels, the first, second and fourth lead
// straight on, the third opens the wheel and the fifth ends the run.
void RescueScene::CheckToNext() {
    if (!reLevel || homeNPC != reLevel->npc) return;
    if (curSmallLevel) run_links::SegmentEnded(curSmallLevel->id, true);
    if (RescueRepeat* repeat = curRepeat.get()) repeat->Clear();
    SoundManager::StopRunCarSound();
    isStart = false;
    // Checked before the wheel, so a level of exactly three small levels ends in success.
    if (smallLevelIdx == static_cast<int>(reLevel->smalllevel.size())) {
        Success();
        return;
    }
    if (smallLevelIdx == kWheelAfter) {
        waitingAtWheel = true;
        run_links::ShowLuckyWheel();
        return;
    }
    ToNextSmallLevel();
    if (SceneMan* man = SceneMan::Instance()) man->StartGame(smallLevelIdx, false);
}

// Carries on after the wheel. The next segment is built first, because SceneMan is given the
// raised smallLevelIdx.
void RescueScene::SuccessToNext() {
    waitingAtWheel = false;
    SoundManager::StopRunCarSound();
    ToNextSmallLevel();
    if (SceneMan* man = SceneMan::Instance()) man->StartGame(smallLevelIdx, false);
}

void RescueScene::Success() {
    isStart = false;
    hasInit = false;
    run_links::ShowEndRace(true);
}

// While the continue is offered, the segment isn't reported as ended and isStart and hasInit stay
// as they were. A second failure in the same run finds isRelive set and ends it.
void RescueScene::Fail() {
    AdManager* ads = AdManager::Instance();
    if (!isRelive && ads && ads->HasRewardedVideo()) {
        Relive();
        return;
    }
    if (curSmallLevel) run_links::SegmentEnded(curSmallLevel->id, false);
    isStart = false;
    hasInit = false;
    run_links::ShowEndRace(false);
}

void RescueScene::Relive() {
    // Set before the offer is shown, so it counts as used whatever the player answers.
    isRelive = true;
    run_links::ShowContinue(*this);
}

void RescueScene::RestartGame() {
    // Stepping back makes ToNextSmallLevel build the same segment again: 3 becomes 2, index 2 is
    // built in its old place, and the number is 3 once more.
    smallLevelIdx -= 1;
    if (RescueRepeat* repeat = curRepeat.get()) {
        engine::SceneObject* old = repeat->sceneObject();
        std::erase_if(repeatList, [old](const engine::Ref<engine::SceneObject>& r) {
            return r.get() == old || !r.get();
        });
        engine::Destroy(old);
    }
    // Cleared so that ToNextSmallLevel doesn't call into the segment just destroyed.
    curRepeat = nullptr;
    ToNextSmallLevel();
    if (SceneMan* man = SceneMan::Instance()) man->StartGame(smallLevelIdx, true);
}

// Reaches obstacles in all segments, since the copies are children of this scene. Passing null
// stops every one.
void RescueScene::StopAllObstacle(run::Obstacle* obstacle) {
    for (run::Obstacle* other : GetComponentsInChildren<run::Obstacle>()) {
        if (other != obstacle) other->StopAllAnim();
    }
}

void RescueScene::HideEarlierDropOffs() {
    RescueRepeat* current = curRepeat.get();
    for (auto& copy : repeatList) {
        engine::SceneObject* obj = copy.get();
        if (!obj || (current && obj == current->sceneObject())) continue;
        if (engine::Transform* dropoff = obj->transform()->Find("dropoff"))
            dropoff->sceneObject()->SetActive(false);
    }
}

// Destroys all segment copies and brings back the idle road that ToNextSmallLevel hid.
void RescueScene::GameEndClear() {
    for (auto& copy : repeatList)
        if (engine::SceneObject* obj = copy.get()) engine::Destroy(obj);
    repeatList.clear();
    curRepeat = nullptr;
    hasInit = false;
    isStart = false;
    waitingAtWheel = false;
    if (engine::SceneObject* idle = idleRoad.get()) idle->SetActive(true);
}

}  // namespace lumen
