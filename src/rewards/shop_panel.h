#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace lumen {

// The diamond shop of the garage: the first-purchase pack (once) and four packs bought any
// number of times, with the store's prices. Reached as UIManager::Instance()->shopPanel.
class ShopPanel : public engine::Script {
  public:
    static constexpr int kPackCount = 4;  // besides the first-purchase pack

    engine::Ref<engine::SceneObject> payingGo;  // over the shop while an iOS payment runs
    engine::Ref<engine::RectTransform> bgImage;
    engine::Ref<engine::SceneObject> firstGo;
    engine::Ref<engine::RectTransform> centerGo;  // the four other packs
    engine::Ref<engine::Image> cnFirstBuyTitle;
    engine::Ref<engine::Image> enFirstBuyTitle;
    engine::Ref<engine::Text> firstBuyDesc;
    std::vector<engine::Ref<engine::Text>> priceList;         // 5, row 0 first
    std::vector<engine::Ref<engine::Text>> diamondTextList;   // rows 1 to 4
    std::vector<engine::Ref<engine::Transform>> offNodeList;  // badges of rows 1 to 4
    // The player's diamonds, in the card's free band: under the title with the first pack,
    // under the packs without it.
    engine::Ref<engine::RectTransform> diamondPill;
    engine::Ref<engine::Text> diamondText;

    void Show();
    void BtnOnClickClose();
    void BtnOnClickFirstBuy();
    // The pack is the button object's name read as a number: 2 to 5 buy the packs of shop
    // rows 1 to 4; any other name buys nothing.
    void BtnOnClickBuy(engine::SceneObject* target);
    void OutFinsh();

  protected:
    void Awake() override;
    void Update() override;  // the diamonds bought while it is open

  private:
    void ShowPaying();
};

}  // namespace lumen
