/*
 * Decides when to offer the rating prompt, shows it and opens the store page. LikePrompt watches
 * the garage each frame, waits for a calm stretch after a return and then calls
 * LikePanel::ShowIfDue, which checks the level reached and whether the prompt was offered before.
 * The like button opens StoreAddress and closes the panel, while the close button only closes it.
 * Settings, platform and preferences all come from the DataManager's context, with fallbacks when
 * a part of it is absent.
 */
#include "rewards/like_panel.h"

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/net/url.h"
#include "platform/store/application.h"
#include "platform/store/prefs.h"
#include "platform/store/settings.h"
#include "rewards/get_coin_panel.h"
#include "toolkit/anim_helper.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

std::string Setting(std::string_view key) {
    DataManager* data = DataManager::Instance();
    const engine::Settings* settings = data ? data->context().settings : nullptr;
    return settings ? settings->String(key) : std::string();
}

engine::RuntimePlatform Platform() {
    DataManager* data = DataManager::Instance();
    const engine::Application* app = data ? data->context().application : nullptr;
    // With no application to ask, the game counts as a desktop player.
    return app ? app->platform : engine::DesktopPlayerPlatform();
}

engine::Prefs* PrefStore() {
    DataManager* data = DataManager::Instance();
    return data ? data->context().prefs : nullptr;
}

}  // namespace

void LikePanel::Awake() {
    OnMessage("OutFinsh", [this] { OutFinsh(); });
}

void LikePanel::Show() {
    APP_ID = Setting(engine::setting::kAppId);
    sceneObject()->SetActive(true);
    AnimHelper::PanelInAnim(0.3f, sceneObject());
}

std::string LikePanel::StoreAddress() const {
    switch (Platform()) {
        case engine::RuntimePlatform::Android: {
            std::string root = Setting(engine::setting::kStoreUrlAndroid);
            while (!root.empty() && root.back() == '/') root.pop_back();
            return engine::UrlBuilder(root + "/store/apps/details").Query("id", PACKAGE_NAME).str();
        }
        case engine::RuntimePlatform::IPhonePlayer: {
            // APP_ID is filled by Show, so an address asked for before the first Show reads the
            // setting directly.
            const std::string id = APP_ID.empty() ? Setting(engine::setting::kAppId) : APP_ID;
            return Setting(engine::setting::kStoreUrlIos) + engine::UrlEncode(id) +
                   "?action=write-review";
        }
        default:
            return Setting(engine::setting::kWebUrl);
    }
}

void LikePanel::OnClickLike() {
    DataManager* data = DataManager::Instance();
    engine::Application* app = data ? data->context().application : nullptr;
    const std::string address = StoreAddress();
    // An empty address opens nothing, but the panel closes all the same.
    if (app && !address.empty()) app->OpenURL(address);
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void LikePanel::OnClickClose() {
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void LikePanel::OutFinsh() {
    sceneObject()->SetActive(false);
}

bool LikePanel::ShowIfDue() {
    DataManager* data = DataManager::Instance();
    // With likeCarLv 3, a curLvId of 3 means level 3 is still to be completed, and the prompt is
    // due from 4 on.
    if (!data || !data->init) return false;
    // curLvId moves past a level once it is completed.
    if (data->userData.curLvId <= data->baseConfig.likeCarLv) return false;
    engine::Prefs* prefs = PrefStore();
    if (offered_ || (prefs && prefs->GetInt(kShownKey, 0) == 1)) return false;
    offered_ = true;
    // The mark is saved before the panel opens, so a game closed while the prompt is up does not
    // offer it again.
    if (prefs) {
        prefs->SetInt(kShownKey, 1);
        prefs->Save();
    }
    Show();
    return true;
}

bool LikePrompt::IsCalm() const {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->getCoinPanel && ui->getCoinPanel->runningCount() > 0) return false;
    const LikePanel* prompt = likePanel.get();
    engine::Transform* canvas = prompt ? prompt->transform()->parent() : nullptr;
    if (!canvas) return true;
    // Every dialog has a "root" card; the garage's own layout has none.
    for (int i = 0; i < canvas->childCount(); ++i) {
        engine::SceneObject* panel = canvas->GetChild(i)->sceneObject();
        // The prompt itself has to be left out, as it is a child of the same canvas.
        if (!panel->activeSelf() || panel == prompt->sceneObject()) continue;
        if (panel->transform()->Find("root")) return false;
    }
    return true;
}

void LikePrompt::LateUpdate() {
    if (!garage) return;
    const bool shown = garage->activeInHierarchy();
    // Only the change from hidden to shown counts as a return. It also restarts the calm time, so
    // seconds gathered before the garage was last hidden do not count.
    if (shown && !garageWasShown_) {
        waiting_ = true;
        calmTime_ = 0;
    }
    garageWasShown_ = shown;
    if (!waiting_ || !shown) return;
    // A prompt over a reward still flying in, or popping up beside another panel, reads as
    // part of it and is dismissed unread.
    calmTime_ = IsCalm() ? calmTime_ + engine::Time::unscaledDeltaTime() : 0;
    if (calmTime_ < kCalmFor) return;
    // The wait ends whatever ShowIfDue answers; if the prompt is not due, the next try comes with
    // the next return to the garage.
    waiting_ = false;
    if (likePanel) likePanel->ShowIfDue();
}

}  // namespace lumen
