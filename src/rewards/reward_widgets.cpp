/*
 * Builds the scene objects that reward layouts share: a hidden dialog with card, title ribbon and
 * close button, and a row holding a prize's icon and amount. Both builders return plain structs of
 * pointers to the objects they have just created, so the caller can add its own script and bind
 * the buttons; no click is bound here. The platform check reads the application through the data
 * manager's context.
 */
#include "rewards/reward_widgets.h"

#include <utility>

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/store/application.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen::rewards {

bool InWindowsEditor() {
    DataManager* data = DataManager::Instance();
    const engine::Application* app = data ? data->context().application : nullptr;
    // Without a data manager or an application the answer is false, so callers then behave as they
    // do for a player.
    return app && app->platform == engine::RuntimePlatform::WindowsEditor;
}

Dialog BuildDialog(engine::Transform* canvas, std::string name, std::string titleKey,
                   engine::Vec2 cardSize, std::string_view cardSprite) {
    Dialog d;
    d.panel = engine::CreateUIObject(std::move(name), canvas);
    d.panel->rectTransform()->Stretch();
    auto* dim = d.panel->AddComponent<engine::Image>();
    dim->color = engine::Color::Hex(lumen::palette::kDim);  // also catches every press behind it

    d.root =
        widgets::Node(d.panel->transform(), "root", {{0.5f, 0.5f}, {0, 0}, cardSize})->transform();
    // The background is the first child of the card's root, so the ribbon and close button added
    // later draw over it.
    engine::SceneObject* bg = engine::CreateUIObject("bg", d.root);
    bg->rectTransform()->Stretch();
    d.card = bg->AddComponent<engine::Image>();
    d.card->sprite = engine::Sprite::Load(std::string(cardSprite));

    engine::Image* ribbon =
        widgets::Picture(d.root, "title", "UI/ribbon", {{0.5f, 1}, {0, 10}, {480, 102}});
    d.title = widgets::WrapLabel(ribbon->transform(), "Text", std::move(titleKey),
                                 {{0.5f, 0.58f}, {0, 0}, {380, 70}}, 38);
    // The label box is 70 units high and the text size is 38, so a second line would not fit.
    d.title->wrap = false;

    d.closeBtn = widgets::CloseButton(d.root);
    d.panel->SetActive(false);
    return d;
}

PrizeLine BuildPrizeLine(engine::Transform* parent, std::string name, float y,
                         std::string_view icon, const char* colour) {
    PrizeLine line;
    line.node = widgets::Node(parent, std::move(name), {{0.5f, 0.5f}, {0, y}, {340, 64}});
    engine::Transform* t = line.node->transform();
    // The icon covers x from -100 to -40 and the amount's box from -30 to 170, which is the right
    // edge of the 340-wide node.
    line.icon = widgets::Picture(t, "icon", icon, {{0.5f, 0.5f}, {-70, 0}, {60, 60}});
    // Left-aligned beside the icon, with room for a long gold amount.
    line.count = widgets::Label(t, "count", "", {{0.5f, 0.5f}, {70, 0}, {200, 64}}, 44);
    line.count->alignment = engine::TextAlign::MiddleLeft;
    line.count->color = engine::Color::Hex(colour);
    return line;
}

}  // namespace lumen::rewards
