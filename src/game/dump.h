// The --dump file: one JSON object written at exit with the run's time, frame and seed, and
// what each subsystem registers for itself (the player record, the open panels, the run),
// the active buttons by scene path and the last log lines.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace lumen {

// Named providers of dump members. A provider runs at exit while the scene still exists; one
// that captures a component should hold it as a Ref and answer null once it is gone.
class DumpProviders {
  public:
    using Provider = std::function<nlohmann::ordered_json()>;

    // Replaces a provider of the same name.
    void Register(std::string name, Provider provider);
    void Unregister(std::string_view name);
    bool Has(std::string_view name) const;
    // The provider's answer; `fallback` when there is none.
    nlohmann::ordered_json Get(std::string_view name, nlohmann::ordered_json fallback) const;

  private:
    std::vector<std::pair<std::string, Provider>> providers_;
};

inline constexpr size_t kDumpLogLines = 200;

// Every active button of the scene: {"path", "interactable", "screen": [x, y]} with the
// centre of its rectangle in screen pixels, in hierarchy order.
nlohmann::ordered_json DumpButtons(engine::Engine& engine);

// The names of the active children of the root "Canvas", in hierarchy order: the panels that
// are open until the panel registry provides its own answer.
nlohmann::ordered_json DumpCanvasPanels(engine::Engine& engine);

// The whole object: time (seconds of game-clock time run), frame, seed, record, panels,
// buttons, run, log.
nlohmann::ordered_json BuildDump(engine::Engine& engine, std::uint32_t seed,
                                 const DumpProviders& providers);

// Writes it indented, replacing the file in one step. False, with the reason, on failure.
bool WriteDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump,
               std::string& error);

}  // namespace lumen
