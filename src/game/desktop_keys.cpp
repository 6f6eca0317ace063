/*
 * Polls two keys on every update and turns them into actions: one backs out of whatever is open,
 * the other names a picture file and hands it to the save callback. Both actions are public and
 * report their outcome, so they also work without a key press; Update ignores the results.
 */
#include "game/desktop_keys.h"

#include <ctime>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "run/pause_menu.h"
#include "toolkit/ui_manager.h"

namespace lumen {

DesktopKeys::DesktopKeys(std::filesystem::path shots, SaveShot save)
    : shots_(std::move(shots)), save_(std::move(save)) {}

// An open pause menu takes the key first, and panels beneath it are left alone until the next
// press.
bool DesktopKeys::Back() {
    if (PauseMenu* menu = PauseMenu::Instance(); menu && menu->IsOpen()) {
        menu->OnClickResume();
        return true;
    }
    // Hierarchy order is draw order: the last close button shown is on the panel on top.
    engine::Button* top = nullptr;
    // The loop runs to the end on purpose, since each match replaces the one before.
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (b->name() != "closeBtn" || !b->IsInteractable()) continue;
        if (!std::string_view(b->transform()->Path()).starts_with("Canvas/")) continue;
        top = b;
    }
    return top && top->Click();
}

std::filesystem::path DesktopKeys::Screenshot() {
    if (shots_.empty() || !save_) {
        engine::Log::Warning("screenshot: no data folder to write it to");
        return {};
    }
    const std::time_t now = static_cast<std::time_t>(engine::Engine::Current().clock().Now());
    std::tm local{};
    gmtime_r(&now, &local);  // the game clock is local time already
    char name[64];
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &local);
    // Names go down to the second: a clock value of 0 gives screenshot-19700101-000000.png.
    const std::filesystem::path file = shots_ / name;
    std::string why;
    if (!save_(file, why)) {
        engine::Log::Warning("screenshot: " + why);
        return {};
    }
    engine::Log::Info("screenshot: " + file.string());
    return file;
}

void DesktopKeys::Update() {
    if (engine::Input::GetKeyDown(engine::keys::kEscape)) Back();
    if (engine::Input::GetKeyDown(engine::keys::kF12)) Screenshot();
}

}  // namespace lumen
