/*
 * Drives the loading bar, the car that follows it and the error text, and hides the screen from
 * Update. Show must run first, since it measures the bar width that RefreshProgress uses.
 */
#include "rewards/splash.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen {

void Splash::Show() {
    sceneObject()->SetActive(true);
    if (!progress) return;
    progress->fillAmount = 0;
    progressW = static_cast<int>(progress->rectTransform()->rect().width);
    PlaceCar(static_cast<float>(-(progressW / 2)));
    curTime = 0;
}

void Splash::RefreshProgress(float p) {
    if (!progress) return;
    progress->fillAmount = p;
    // Local x is measured from the bar's centre, and the car trails the fill by 20. With a width
    // of 600, p = 0.5 gives -20 and p = 1 gives 280.
    PlaceCar(static_cast<float>(progressW) * p + static_cast<float>(-(progressW / 2)) - 20);
}

void Splash::PlaceCar(float x) {
    if (!car || !progress) return;
    float y = progress->transform()->localPosition().y;
    car->transform()->SetLocalPosition({x, y, 0});
}

void Splash::ShowLoadError(std::string_view text) {
    if (!message) return;
    message->text = std::string(text);
    message->sceneObject()->SetActive(true);
}

void Splash::Update() {
    curTime += engine::Time::unscaledDeltaTime();
    if (curTime > 3 && progress && progress->fillAmount > 0.99f) sceneObject()->SetActive(false);
}

}  // namespace lumen
