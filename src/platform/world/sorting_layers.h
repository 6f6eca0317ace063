#pragma once
// Sorting layers in draw order: "Default", "Scene", then the registered ones in the order
// they were registered. A renderer naming an unknown layer draws on "Default".

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
  public:
    SortingLayers();
    // Adds a layer after the known ones; registering a known name does nothing.
    void Register(std::string_view name);
    // Draw position of the layer (0 = first drawn); 0 for unknown names.
    int Rank(std::string_view name) const;
    bool Has(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

    // The current engine's layers (through its render registry).
    static void RegisterLayer(std::string_view name);
    static int RankOf(std::string_view name);

  private:
    std::vector<std::string> names_;
};

}  // namespace engine
