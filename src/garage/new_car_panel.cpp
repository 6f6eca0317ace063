/*
 * Presents one won car and hands control back to the caller when it is dismissed. Show keeps the
 * callback and the car id, starts the light and sound, and fills the picture, income and name from
 * the car data. Both click handlers end in Close, which hides the panel before it runs that
 * callback and saves.
 */
#include "garage/new_car_panel.h"

#include "data/car_images.h"
#include "data/data_manager.h"
#include "garage/garage_widgets.h"
#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "platform/core/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/particle_system.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "services/sound_manager.h"
#include "toolkit/ui_manager.h"

namespace lumen {

void NewCarPanel::Show(int id, std::function<void()> onEnd) {
    endCallBack = std::move(onEnd);
    Analytics::SendDesignEvent(analytics_ids::HighCar(id));

    if (engine::SceneObject* light = getLight.get()) {
        light->SetActive(true);
        for (auto* effect : light->GetComponentsInChildren<engine::ParticleSystem>())
            effect->Play();
        // The rays turn slowly behind the car for as long as the panel shows.
        if (engine::Tween::Count(light) == 0) {
            // Close leaves this endless spin in place, so the count check above keeps a second
            // Show from stacking another one on the same object.
            engine::TweenArgs spin;
            spin.time = 8;
            spin.ease = engine::EaseCurve::Linear;
            spin.loop = engine::TweenLoop::Loop;
            spin.ignoreTimeScale = true;
            engine::Tween::RotateBy(light, {0, 0, -1}, std::move(spin));
        }
    }
    SoundManager::PlaySound(AudioTypes::GemBonus);

    carId = id;
    sceneObject()->SetActive(true);
    DataManager* data = DataManager::Instance();
    if (engine::Image* image = car.get()) {
        image->sprite = Helper::LoadCarUpImage(carId);
        image->preserveAspect = true;
    }
    if (engine::Text* text = rewardText.get())
        text->text = LanFormat("lan.carHangUpAdd", data->GetCarAddRate(carId));
    if (engine::Text* text = carNameText.get()) {
        const Car* row = data->GetCarByID(carId);
        // An id without a row clears the name, so the previous car's name does not stay on screen.
        text->text = row ? data->GetLanByKey(row->name) : std::string();
    }
}

void NewCarPanel::OnClickClose() {
    Close();
}

void NewCarPanel::OnClickReward() {
    Close();
}

void NewCarPanel::Close() {
    PlayButtonClick();
    // Hidden before the callback runs: if the callback calls Show again, hiding afterwards would
    // close the newly opened panel.
    sceneObject()->SetActive(false);
    if (UIManager* ui = UIManager::Instance()) {
        if (MainPanel* garage = ui->mainPanel.get()) garage->ShowGuide();
    }
    Analytics::SendDesignEvent(analytics_ids::NewCarNormal);
    // Taken out first: the callback may open this panel again with a new one.
    std::function<void()> onEnd = std::move(endCallBack);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    endCallBack = nullptr;
    if (onEnd) onEnd();
    // Saved last, so that data the callback changes before it returns is included.
    DataManager::Instance()->SaveDataToServer();
}

}  // namespace lumen
