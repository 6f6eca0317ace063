/*
 * Runs the HUD during a level and ends a segment whose time runs out. Init resets it for the
 * level, StartSmallLevel loads each segment's limit into totalTime, and Update counts that down
 * while the run is live. At zero Update halts the run and shows the banner, and a coroutine fails
 * the scene a moment later. Init has to come before UpdateProgress, which uses the stored level id
 * to find how many segments share the bar.
 */
#include "run/game_panel.h"

#include <string>

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/pause_menu.h"
#include "run/rescue_car.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"
#include "run/run_pause.h"
#include "run/scene_man.h"
#include "services/sound_manager.h"
#include "toolkit/helper_format.h"

namespace lumen {

namespace {

const engine::Color kTimeColor = engine::Color::white();
const engine::Color kHurryColor = engine::Color::Hex("#ff5a4f");

void Show(engine::SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

// The layout follows from 50 units per segment. With 3 segments the bar is 150 wide, its
// background 270, and the two level numbers sit at -105 and 105.
void GamePanel::Init(int level, int levelCount) {
    levelProgress = 0;
    curLevel = level;
    sceneObject()->SetActive(true);
    HideFailBanner();
    if (timeText) Show(timeText->sceneObject(), false);
    if (npc) Show(npc->sceneObject(), false);

    if (engine::Transform* root = progressRoot.get()) {
        for (int i = 1; i <= kMaxSlots; ++i) {
            // Slots are found by their 1-based names. Those beyond `levelCount` are hidden, and
            // the others start empty.
            engine::Transform* slot = root->Find(std::to_string(i));
            if (!slot) continue;
            slot->sceneObject()->SetActive(i <= levelCount);
            if (i <= levelCount) {
                if (engine::Image* fill = SlotFill(i)) fill->fillAmount = 0;
            }
        }
        if (engine::RectTransform* rect = root->AsRect()) {
            rect->SetSizeDelta({50.0f * levelCount, 40});
        }
    }
    if (progressBG) {
        if (engine::RectTransform* rect = progressBG->rectTransform()) {
            rect->SetSizeDelta({50.0f * levelCount + 120, 66});
        }
    }
    // The two numbers sit just outside the bar's ends.
    if (curLv) {
        curLv->text = std::to_string(level);
        curLv->transform()->SetLocalPosition({-25.0f * levelCount - 30, 0, 0});
    }
    if (nextLv) {
        nextLv->text = std::to_string(level + 1);
        nextLv->transform()->SetLocalPosition({25.0f * levelCount + 30, 0, 0});
    }
    Show(guideTips.get(), true);
    // Keeps Update idle until StartSmallLevel supplies a limit.
    totalTime = -1;
}

void GamePanel::StartSmallLevel(int smallLvId) {
    HideFailBanner();
    DataManager* data = DataManager::Instance();
    const SmallLevel* small = data ? data->GetSmallLevelByID(smallLvId) : nullptr;
    // An id without a row gives -1, so that segment has no countdown.
    totalTime = small ? static_cast<float>(small->time) : -1;
    if (timeText) Show(timeText->sceneObject(), true);
    ShowTime(totalTime);
}

void GamePanel::Update() {
    if (totalTime <= 0) return;
    SceneMan* sceneMan = SceneMan::Instance();
    RescueScene* scene = sceneMan ? sceneMan->curScene.get() : nullptr;
    // Counts only while the run is live: countdowns, crashes and panels pause it.
    if (!scene || !scene->isStart) return;
    // Nor while the game stands still (the lesson's prompt, the pause menu, the background).
    if (const RunPause* pause = RunPause::Instance(); pause && pause->IsHeld()) return;

    // Unscaled time keeps the limit in real seconds whatever the game's time scale is.
    totalTime -= engine::Time::unscaledDeltaTime();
    if (totalTime < 0) {
        // Clamping to 0 makes the next Update return at its first test, so the banner and the
        // routine start once per segment.
        totalTime = 0;
        // The run and the car stop right away, although the scene only fails after the banner has
        // been read.
        scene->isStart = false;
        if (RescueRepeat* repeat = scene->curRepeat.get()) {
            if (RescueCar* car = repeat->car.get()) car->IsActive = false;
        }
        // The car stands still now: its engine loop stops, as after a crash.
        SoundManager::StopRunCarSound();
        ShowFailBanner(false);
        StartCoroutine(TimeUpRoutine());
    }
    ShowTime(totalTime);
}

engine::Routine GamePanel::TimeUpRoutine() {
    co_await engine::WaitForSeconds(kTimeUpSeconds);
    SceneMan* sceneMan = SceneMan::Instance();
    // The scene is looked up after the wait, not before it, because the current scene may have
    // changed or gone in the meantime.
    if (RescueScene* scene = sceneMan ? sceneMan->curScene.get() : nullptr) scene->Fail();
}

void GamePanel::ShowFailBanner(bool crashed) {
    // Stored before the banner check, so the reason is kept even when there is no banner to show.
    failedByCrash = crashed;
    engine::SceneObject* banner = failBanner.get();
    if (!banner) return;
    if (engine::Text* text = failBannerText.get()) {
        const DataManager* data = DataManager::Instance();
        const char* key = crashed ? "lan.crashed" : "lan.timeUp";
        // Without loaded data the raw key is shown in place of the translation.
        text->text = data ? data->GetLanByKey(key) : key;
    }
    banner->SetActive(true);
    // It lands with a little bounce, in real time: the run under it stands still.
    banner->transform()->SetLocalScale({0.4f, 0.4f, 1});
    engine::TweenArgs args;
    args.time = 0.35f;
    args.ease = engine::EaseCurve::EaseOutBack;
    args.ignoreTimeScale = true;
    engine::Tween::ScaleTo(banner, {1, 1, 1}, args);
}

void GamePanel::OnClickPause() {
    SceneMan* sceneMan = SceneMan::Instance();
    RescueScene* scene = sceneMan ? sceneMan->curScene.get() : nullptr;
    // Until the scene is set up a tap on pause does nothing.
    if (!scene || !scene->hasInit) return;
    if (PauseMenu* menu = PauseMenu::Instance()) menu->Open();
}

void GamePanel::HideFailBanner() {
    if (engine::SceneObject* banner = failBanner.get()) {
        // Stops the pop-in first, so that a banner hidden halfway is not still being scaled when
        // it is next shown.
        engine::Tween::Stop(banner);
        banner->SetActive(false);
    }
}

void GamePanel::ShowTime(float time) {
    if (!timeText) return;
    timeText->text = Helper::FormatTime(static_cast<int>(time));
    // The colour tests the exact time while the text drops the fraction: 5.0 still shows in white,
    // and 4.9 reads as 4 seconds in red.
    timeText->color = time < kHurrySeconds ? kHurryColor : kTimeColor;
}

void GamePanel::UpdateProgress(int level, float progress) {
    if (engine::Image* fill = SlotFill(level)) fill->fillAmount = progress;
    DataManager* data = DataManager::Instance();
    const Level* row = data ? data->GetLevelByID(curLevel) : nullptr;
    // Segments already finished count in full and the current one by its share. Halfway through
    // segment 3 of 4 this gives (3 - 1 + 0.5) / 4 = 0.625, which EndRacePanel reports when a run
    // fails.
    const int count = row ? static_cast<int>(row->smalllevel.size()) : 0;
    // A level without segments has no progress to speak of (and must not divide by zero).
    levelProgress = count > 0 ? (static_cast<float>(level) - 1 + progress) / count : 0;
}

void GamePanel::UpdateNPC(int curNpc, int totalNpc) {
    if (!npc) return;
    // Init hides the count, so it appears with the first update of a run.
    Show(npc->sceneObject(), true);
    npc->text = std::to_string(curNpc) + "/" + std::to_string(totalNpc);
}

// Looks up the path "3/progress" for slot 3. Returns null when the bar, the slot or its image is
// absent, so callers must check.
engine::Image* GamePanel::SlotFill(int slot) const {
    engine::Transform* root = progressRoot.get();
    if (!root) return nullptr;
    engine::Transform* fill = root->Find(std::to_string(slot) + "/progress");
    return fill ? fill->sceneObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace lumen
