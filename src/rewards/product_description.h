#pragma once

#include <string>

#include "platform/services/purchase_service.h"

namespace lumen {

// A product the shop sells: its store id and the purchase service's product type. Reads as
// its id wherever an id is wanted.
struct ProductDescription {
    std::string ID;
    engine::ProductType type = engine::ProductType::Consumable;

    operator const std::string&() const { return ID; }  // NOLINT: the id it stands for
};

}  // namespace lumen
