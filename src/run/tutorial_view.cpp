/*
 * Builds the tutorial overlay: an object carrying a CanvasGroup and the Tutorial component, with
 * three step banners beneath it. The component finds the group on its own object and the hand by
 * its child name, so both have to stay where they are built.
 */
#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/run_ui_views.h"
#include "run/tutorial.h"
#include "toolkit/panel_widgets.h"

namespace lumen {

namespace {

// One step: a banner with its text and the hand showing what to do.
engine::SceneObject* Step(engine::Transform* parent, const char* name, const char* textKey,
                          engine::Text** textOut) {
    engine::Image* banner =
        widgets::Picture(parent, name, "UI/tip_banner", {{0.5f, 0.3f}, {0, 0}, {600, 96}});
    engine::Transform* t = banner->sceneObject()->transform();
    // Measured from the banner's left edge, the text spans 80 to 580 and the hand 9 to 71, so the
    // two do not overlap.
    engine::Text* text = widgets::Label(t, "Text", textKey, {{0.5f, 0.5f}, {30, 0}, {500, 80}}, 30);
    if (textOut) *textOut = text;
    // The pulse looks this child up as "hand"; under another name the hand would stay still.
    widgets::Picture(t, "hand", "UI/hand", {{0, 0.5f}, {40, 10}, {62, 80}});
    banner->sceneObject()->SetActive(false);
    return banner->sceneObject();
}

}  // namespace

Tutorial* BuildTutorial(engine::Transform* canvas) {
    engine::SceneObject* obj = widgets::Fill(canvas, "Tutorial");
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;  // a teaching overlay never takes the touch it teaches
    auto* tutorial = obj->AddComponent<Tutorial>();
    engine::Text* tapText = nullptr;
    engine::Text* releaseText = nullptr;
    tutorial->tapAndHold = Step(obj->transform(), "tapAndHold", "lan.tapAndHold", &tapText);
    tutorial->hold = Step(obj->transform(), "hold", "lan.hold", nullptr);
    tutorial->release = Step(obj->transform(), "release", "lan.release", &releaseText);
    tutorial->tapAndHoldText = tapText;
    tutorial->releaseText = releaseText;
    // ShowStep activates the overlay again, so it stays off until the first step is shown.
    obj->SetActive(false);
    return tutorial;
}

}  // namespace lumen
