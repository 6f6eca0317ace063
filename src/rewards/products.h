#pragma once

#include <vector>

#include "rewards/product_description.h"

namespace lumen {

// The five diamond packs of the shop, all consumable. Their ids are the "id" cells of the
// shop table, row 0 (the first-purchase pack) to row 4.
class Products {
  public:
    inline static const ProductDescription FIRST_PAY{"lumenroad_first_pay"};
    inline static const ProductDescription PAY_ITEM1{"lumenroad_pay_item_1"};
    inline static const ProductDescription PAY_ITEM2{"lumenroad_pay_item_2"};
    inline static const ProductDescription PAY_ITEM3{"lumenroad_pay_item_3"};
    inline static const ProductDescription PAY_ITEM4{"lumenroad_pay_item_4"};

    // Every declared product, in the order above.
    static std::vector<const ProductDescription*> All();
    // The pack of shop row `row` (0 to 4); null past the packs.
    static const ProductDescription* ForShopRow(int row);
};

}  // namespace lumen
