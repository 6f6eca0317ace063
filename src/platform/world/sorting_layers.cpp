/*
 * Keeps layer names in draw order, where a name's place in the list is its rank. The static
 * functions use the list of the current engine's registry.
 */
#include "platform/world/sorting_layers.h"

#include <algorithm>

#include "platform/world/render_registry.h"

namespace engine {

SortingLayers::SortingLayers() : names_{"Default", "Scene"} {}

void SortingLayers::Register(std::string_view name) {
    if (!name.empty() && !Has(name)) names_.emplace_back(name);
}

int SortingLayers::Rank(std::string_view name) const {
    auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? 0 : static_cast<int>(found - names_.begin());
}

bool SortingLayers::Has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void SortingLayers::RegisterLayer(std::string_view name) {
    // Without a registry the name is dropped, not kept for later.
    if (RenderRegistry* registry = RenderRegistry::Current())
        registry->sortingLayers().Register(name);
}

int SortingLayers::RankOf(std::string_view name) {
    RenderRegistry* registry = RenderRegistry::Current();
    // With no registry a temporary list answers, so "Scene" still ranks 1 and other names rank 0.
    return registry ? registry->sortingLayers().Rank(name) : SortingLayers().Rank(name);
}

}  // namespace engine
