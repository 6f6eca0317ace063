/*
 * Builds the continue offer's object tree in code and wires it to its panel component. A full-size
 * root holds the backdrop and a card, and the card holds the text, the countdown ring and the two
 * buttons. The parts that the panel changes at run time are stored in its fields, and the tree is
 * returned inactive, to be opened by Show.
 */
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/continue_panel.h"
#include "run/run_ui_views.h"
#include "toolkit/panel_widgets.h"

namespace lumen {

ContinuePanel* BuildContinuePanel(engine::Transform* canvas) {
    engine::SceneObject* obj = widgets::Fill(canvas, "ContinuePanel");
    // The panel finds this group through cg() and uses it to show and hide the whole offer;
    // without it ResetImages would do nothing.
    obj->AddComponent<engine::CanvasGroup>();
    auto* panel = obj->AddComponent<ContinuePanel>();
    panel->bg = widgets::Backdrop(obj->transform())->sceneObject();
    engine::Transform* root =
        widgets::BuildCard(obj->transform(), "UI/panel", {620, 760}, "lan.continueTitle").root;
    panel->root = root->sceneObject();

    widgets::Label(root, "desc", "lan.continueDesc", {{0.5f, 0.5f}, {0, 250}, {540, 60}}, 28, true)
        ->wrap = true;

    // The ring counts down around the car; the whole ring pulses on every tick.
    engine::SceneObject* ring =
        widgets::Node(root, "countDown", {{0.5f, 0.5f}, {0, 40}, {260, 260}});
    // The background, the fill and the icon are all children of this node, so scaling it alone
    // pulses them together.
    panel->countDown = ring->transform();
    widgets::Picture(ring->transform(), "ringBg", "UI/ring_bg", {{0.5f, 0.5f}, {0, 0}, {260, 260}});
    engine::Image* fill = widgets::Picture(ring->transform(), "countdownRing", "UI/ring_fill",
                                           {{0.5f, 0.5f}, {0, 0}, {260, 260}});
    // The countdown drives fillAmount, which only a Filled image obeys. After 2 of the 8 seconds
    // it is 0.75, so three quarters of the ring remain.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = engine::Image::Origin360::Top;
    fill->fillClockwise = false;
    panel->countdownRing = fill;
    widgets::Picture(ring->transform(), "icon", "UI/icon_retry",
                     {{0.5f, 0.5f}, {0, 0}, {120, 120}});

    engine::Button* watch =
        widgets::StyledButton(root, "showAdButton", {{0.5f, 0.5f}, {0, -190}, {380, 110}},
                              widgets::RunStyle("UI/btn_blue", "UI/icon_video", 40), "lan.revive");
    engine::Button* decline =
        widgets::StyledButton(root, "noThanksButton", {{0.5f, 0.5f}, {0, -305}, {260, 84}},
                              widgets::RunStyle("UI/btn_grey", {}, 30), "lan.noThanks");
    panel->showAdButton = watch;
    panel->noThanksButton = decline;
    // The click handlers hold a Ref and test it, so a click that comes after the panel is
    // destroyed does nothing.
    engine::Ref<ContinuePanel> self = panel;
    widgets::OnClick(watch, [self] {
        if (self) self->ContinueButtonPressed();
    });
    widgets::OnClick(decline, [self] {
        if (self) self->NoThanksButtonPressed();
    });
    // Hidden from the start; the countdown reveals it after 2.5 s.
    decline->sceneObject()->SetActive(false);
    obj->SetActive(false);
    return panel;
}

}  // namespace lumen
