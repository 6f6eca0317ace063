#pragma once

#include <functional>
#include <vector>

#include "data/table_rows.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/crypto/big_integer.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace lumen {

// The lucky wheel of eight slices, opened after the third road segment of a longer run (and
// from the garage's spin button): one free spin and up to four more for rewarded videos. A
// slice pays gold (seconds of garage income), diamonds or a car not owned yet. Closing it
// goes on with the run. Registered as UIManager::Instance()->randPanel.
class RandPanel : public engine::Script {
  public:
    // What the wheel asks of the screens above it; the scene sets them when it builds them.
    struct Hooks {
        // Shows the new-car panel for `carId` over the wheel and calls `closed` when the
        // player closes it; false when there is no such panel.
        std::function<bool(int carId, std::function<void()> closed)> showNewCar;
        // Whether the new-car panel is on screen.
        std::function<bool()> newCarShown;
        // The wheel has closed: the run goes on to its next level.
        std::function<void()> continueRun;
    };

    static constexpr int kSlices = 8;
    static constexpr float kSpinSeconds = 5;
    static constexpr float kCloseDelay = 2;
    static constexpr int kMaxVideos = 4;  // extra spins per opening

    std::vector<engine::Ref<engine::Image>> images;  // slice pictures, slice 0 first
    std::vector<engine::Ref<engine::Text>> texts;    // slice labels
    engine::Ref<engine::Transform> center;           // the wheel; turns about its z axis
    Hooks hooks;
    engine::Ref<engine::Button> randBtn;
    engine::Ref<engine::Button> addRandBtn;
    engine::Ref<engine::Transform> goldIcon;  // the panel's own counters (fly-in targets)
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Transform> diamondIcon;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Transform> endPosTrans;  // where prize fly-ins start
    bool hasRand = false;                        // a spin is available
    int showAd = 0;                              // videos watched since the panel opened
    const RandData* autoShowRandData = nullptr;  // the row the last spin picked
    // The engine's editor on Windows grants an extra spin without showing a video.
    bool grantsInEditor = false;

    // Opens the wheel with one free spin.
    void Show();
    // Which button shows: spin, or the video for another spin.
    void Refresh();

    void OnClickRand();
    void OnClickAddRand();
    void OnClickClose();
    // The wheel has stopped: pays the picked slice.
    void OnCompleteSpin();
    void ShowNewCarPanelEnd() { Refresh(); }
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow() {}

    // The wheel's turn, in degrees, for landing on slice `index`: six turns clockwise ending
    // in the middle of that slice (slice 0 lies just clockwise of the pointer).
    static float SpinDegrees(int index);
    // Gold paid by a gold slice: income x (gold x 100, rounded half to even) / 100.
    static engine::BigInteger GoldPrize(const engine::BigInteger& hangUpRate, float gold);
    // Car ids of the table, in table order, that the player does not own.
    static std::vector<int> UnownedCars();

    bool spinning() const { return spinning_; }

  protected:
    void Update() override;

  private:
    engine::Routine delayClose();
    void StopDelayClose();
    void PayCar();
    void RefreshCounters();
    bool NewCarPanelOpen() const;

    engine::RoutineHandle delayClose_;
    bool spinning_ = false;
};

}  // namespace lumen
