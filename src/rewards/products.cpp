/*
 * Maps shop rows to packs. The order in All is the row order: row 0 gives FIRST_PAY, rows -1 and 5
 * null.
 */
#include "rewards/products.h"

namespace lumen {

std::vector<const ProductDescription*> Products::All() {
    return {&FIRST_PAY, &PAY_ITEM1, &PAY_ITEM2, &PAY_ITEM3, &PAY_ITEM4};
}

const ProductDescription* Products::ForShopRow(int row) {
    const std::vector<const ProductDescription*> all = All();
    if (row < 0 || row >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<size_t>(row)];
}

}  // namespace lumen
