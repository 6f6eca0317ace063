#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace lumen {

struct CarShop;

// The car shop: one page per car-shop row, owned cars in colour and the others as dark
// silhouettes; the page's diamond price draws one of its locked cars at random, and a tap
// on an owned car makes it the one driven. Registered as UIManager::Instance()->carShopPanel.
class CarShopPanel : public engine::Script {
  public:
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> useDiamondText;
    engine::Ref<engine::Text> carAddRateText;
    engine::Ref<engine::Image> selectCar;
    engine::Ref<engine::Button> randBtn;
    // A car tile; its children: image "car", frame "select", highlight "rand", image "bg".
    engine::Prefab carItem;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Text> pageNameText;
    engine::Ref<engine::Image> pageBar;
    engine::Ref<engine::Transform> root;     // page backgrounds "1", "2", "3"
    engine::Ref<engine::Transform> pointes;  // page dots "1".."N", children "bg", "front"
    int lastPage = 1;                        // kept while the shop is closed
    engine::Ref<engine::SceneObject> lastSelectItem;
    const CarShop* carShop = nullptr;  // the row of the page shown; a table row, not owned
    bool hasLocked = false;
    std::vector<int> lockCarList;
    // The paging buttons, locked while a draw runs.
    engine::Ref<engine::Button> leftBtn;
    engine::Ref<engine::Button> rightBtn;

    static constexpr float kHighlightSeconds = 0.1f;

    // Opens the shop on the page last shown; the argument is not used.
    void Show(bool hasFreeBuyCar);
    void BtnOnClickClose();
    void OnClickLeft();
    void OnClickRight();
    void OnClickRandBtn();
    // A tap on a tile (its object is named by its car id).
    void OnClickCarItem(engine::SceneObject* item);
    void ShowSelectCar();
    void ShowPage();

    // A draw is under way (from its start to its award).
    bool drawing() const { return drawing_; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    // The draw of the page shown: its locked cars and its price as they were when it began
    // (the paging is locked until the award, so the page is still the one shown then).
    engine::Routine RandRoutine(std::vector<int> locked, int price);
    engine::SceneObject* FindTile(int carId) const;
    static void SetHighlight(engine::SceneObject* tile, bool shown);
    void RefreshRandBtn();
    void SetPagingLocked(bool locked);
    void Award(int carId, int price);

    bool drawing_ = false;
};

}  // namespace lumen
