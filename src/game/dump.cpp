/*
 * Collects a snapshot of the running game as ordered JSON and writes it out as text. BuildDump is
 * the hub: it reads time, frame and log from the engine, scans the scene for buttons, and asks a
 * registry of named callbacks for the rest, with a substitute for each absent one. Callbacks run
 * when the dump is built, not when they are registered, so whatever they refer to must still be
 * alive then or be unregistered first.
 */
#include "game/dump.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/store/files.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

namespace {

// Positions to a tenth of a pixel: enough to click by, and stable text across runs.
double Tenth(float v) {
    // Widening to double before rounding keeps the printed number short: 12.34 becomes 123.4, then
    // 123, then 12.3.
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

}  // namespace

void DumpProviders::Register(std::string name, Provider provider) {
    // A name is held once: registering it again swaps the callback and keeps its place.
    for (auto& [n, p] : providers_) {
        if (n == name) {
            p = std::move(provider);
            return;
        }
    }
    providers_.emplace_back(std::move(name), std::move(provider));
}

// An unknown name is ignored.
void DumpProviders::Unregister(std::string_view name) {
    std::erase_if(providers_, [name](const auto& entry) { return entry.first == name; });
}

bool DumpProviders::Has(std::string_view name) const {
    return std::any_of(providers_.begin(), providers_.end(),
                       [name](const auto& entry) { return entry.first == name; });
}

nlohmann::ordered_json DumpProviders::Get(std::string_view name,
                                          nlohmann::ordered_json fallback) const {
    // An entry with an empty function falls through to the fallback. The callback runs from inside
    // its own entry, so it must not unregister itself.
    for (const auto& [n, p] : providers_) {
        if (n == name && p) return p();
    }
    return fallback;
}

namespace {

// A panel that stays active while closed is faded out and lets every touch through: to a
// player, and so to the dump, it is not there.
bool Hidden(const engine::SceneObject& object) {
    const engine::UiGroupState group = engine::UiGroupState::Of(object);
    // Both conditions are needed: a fully transparent group that still blocks touches affects the
    // player and stays in the dump.
    return group.alpha <= 0 && !group.blocksRaycasts;
}

}  // namespace

nlohmann::ordered_json DumpButtons(engine::Engine& engine) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (engine::Button* button : engine.scene().FindObjectsOfType<engine::Button>()) {
        // A button that is shown but cannot be pressed is still listed, with "interactable" false.
        if (!button->isActiveAndEnabled() || Hidden(*button->sceneObject())) continue;
        engine::Vec2 centre{button->transform()->position()};
        if (engine::RectTransform* rect = button->sceneObject()->rectTransform()) {
            engine::Vec3 corners[4];
            rect->GetWorldCorners(corners);
            // Corners 0 and 2 lie diagonally opposite, so their average is the centre wherever the
            // pivot is: (200, 95) and (520, 205) give (360, 150). Without a rectangle the plain
            // position stands.
            centre =
                engine::Vec2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        }
        nlohmann::ordered_json entry;
        entry["path"] = button->transform()->Path();
        entry["interactable"] = button->IsInteractable();
        entry["screen"] = {Tenth(centre.x), Tenth(centre.y)};
        out.push_back(std::move(entry));
    }
    return out;
}

// Names the visible direct children of the first active root called "Canvas"; deeper objects are
// not searched, and without such a root the array is empty.
nlohmann::ordered_json DumpCanvasPanels(engine::Engine& engine) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (engine::Transform* root : engine.scene().roots()) {
        engine::SceneObject* object = root->sceneObject();
        if (object->name != "Canvas" || !object->activeInHierarchy()) continue;
        for (int i = 0; i < root->childCount(); ++i) {
            engine::SceneObject* child = root->GetChild(i)->sceneObject();
            if (child->activeSelf() && !Hidden(*child)) out.push_back(child->name);
        }
        break;
    }
    return out;
}

nlohmann::ordered_json BuildDump(engine::Engine& engine, std::uint32_t seed,
                                 const DumpProviders& providers) {
    nlohmann::ordered_json dump;
    // Frames add up float steps; microseconds are all the precision the time has.
    dump["time"] = std::round(engine.time().unscaledTime * 1e6) / 1e6;
    dump["frame"] = engine.time().frameCount;
    dump["seed"] = seed;
    dump["record"] = providers.Get("record", nlohmann::ordered_json::object());
    // Has is asked first so that the canvas is scanned only when no provider took the name; passed
    // as a fallback, the scan would run every time.
    dump["panels"] =
        providers.Has("panels") ? providers.Get("panels", {}) : DumpCanvasPanels(engine);
    dump["buttons"] = DumpButtons(engine);
    // Without a provider the key is still present, holding null.
    dump["run"] = providers.Get("run", nullptr);
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const engine::LogLine& line : engine::Log::Recent(kDumpLogLines)) log.push_back(line.text);
    dump["log"] = std::move(log);
    return dump;
}

bool WriteDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump,
               std::string& error) {
    // Log lines and texts may hold any bytes; replace what is not UTF-8 instead of throwing.
    const std::string text =
        dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // `error` is set only on failure and otherwise keeps what the caller had in it.
    if (!engine::Files::WriteAtomic(file, text)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace lumen
