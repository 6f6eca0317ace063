#include "platform/world/sorting_layers.h"

#include <algorithm>

#include "platform/render/render_system.h"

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
    if (RenderSystem* system = RenderSystem::Current()) system->sortingLayers().Register(name);
}

int SortingLayers::RankOf(std::string_view name) {
    RenderSystem* system = RenderSystem::Current();
    return system ? system->sortingLayers().Rank(name) : SortingLayers().Rank(name);
}

}  // namespace engine
