/*
 * Builds the reward overlays on a canvas: the fly-in layer, the tip banners and the save notice.
 * Each builder creates a scene object, adds a component and hands it the templates or objects it
 * works with; the fly-in and tip components are also stored in UIManager. The icons and banners
 * are templates: their functions create a new, inactive object under whatever parent they are
 * given. BuildTopTips also calls BuildSaveNotice with its own object as the watcher, so two
 * components share that object.
 */
#include "rewards/get_coin_panel_view.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel.h"
#include "rewards/save_notice.h"
#include "rewards/top_tips.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

constexpr float kIconSize = 56;

// The function holds copies of both strings because the prefab runs it after this call has
// returned, when the references may no longer be valid.
engine::Prefab IconPrefab(const std::string& name, const std::string& sprite) {
    return engine::Prefab(name, [name, sprite](engine::Transform* parent) {
        engine::SceneObject* icon = engine::CreateUIObject(name, parent);
        icon->rectTransform()->SetSizeDelta({kIconSize, kIconSize});
        auto* image = icon->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Load(sprite);
        // An icon in flight must not take a press meant for a button under it.
        image->raycastTarget = false;
        icon->SetActive(false);  // shown by the fly-in once it is placed
        return icon;
    });
}

engine::Prefab BannerPrefab() {
    return engine::Prefab("TipsItem", [](engine::Transform* parent) {
        engine::SceneObject* banner = engine::CreateUIObject("TipsItem", parent);
        banner->rectTransform()->SetSizeDelta({600, 96});
        auto* back = banner->AddComponent<engine::Image>();
        back->sprite = engine::Sprite::Load("UI/tip_banner");
        back->raycastTarget = false;
        banner->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;

        engine::SceneObject* label = engine::CreateUIObject("Text", banner->transform());
        // Stretched over the banner less 48 by 12, so a 600 by 96 banner leaves the text 552 by
        // 84.
        label->rectTransform()->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, -12});
        auto* text = label->AddComponent<engine::Text>();
        text->fontSize = 30;
        text->bold = true;
        text->color = engine::Color::white();
        text->outline = engine::Color::Hex("#1b2340");
        text->raycastTarget = false;
        banner->SetActive(false);
        return banner;
    });
}

}  // namespace

GetCoinPanel* BuildGetCoinPanel(engine::Transform* canvas) {
    engine::SceneObject* obj = engine::CreateUIObject("GetCoinPanel", canvas);
    obj->rectTransform()->Stretch();
    auto* panel = obj->AddComponent<GetCoinPanel>();
    panel->diamondIcon = IconPrefab("DiamondIcon", "UI/icon_diamond");
    panel->goldIcon = IconPrefab("GoldIcon", "UI/icon_gold");
    // Without a UIManager the panel is still built and returned, but callers that go through the
    // manager will not find it.
    if (UIManager* ui = UIManager::Instance()) ui->getCoinPanel = panel;
    return panel;
}

TopTips* BuildTopTips(engine::Transform* canvas) {
    engine::SceneObject* obj = engine::CreateUIObject("TopTips", canvas);
    // A point a third of the way down the screen; banners centre on it.
    obj->rectTransform()->SetLayout({0.5f, 0.68f}, {0.5f, 0.68f}, {0.5f, 0.5f}, {0, 0}, {600, 96});
    auto* tips = obj->AddComponent<TopTips>();
    tips->tipsItem = BannerPrefab();
    if (UIManager* ui = UIManager::Instance()) ui->topTips = tips;
    // From here on obj carries the SaveNotice component as well, so hiding it would affect more
    // than the tips.
    BuildSaveNotice(canvas, obj);
    return tips;
}

void BuildSaveNotice(engine::Transform* canvas, engine::SceneObject* watcher) {
    // Below the garage's top bar, above the run's level bar; shown only while saves fail, so
    // it counts among the open panels only then.
    engine::SceneObject* banner = engine::CreateUIObject("SaveNotice", canvas);
    // Hung by its top edge from the top centre, the notice covers the strip from 170 to 254 units
    // below the canvas top.
    banner->rectTransform()->SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -170}, {680, 84});
    auto* back = banner->AddComponent<engine::Image>();
    back->sprite = engine::Sprite::Load("UI/tip_banner");
    back->color = engine::Color::Hex("#e04a3a");
    back->raycastTarget = false;
    engine::SceneObject* label = engine::CreateUIObject("Text", banner->transform());
    label->rectTransform()->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -10});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 24;
    text->bold = true;
    text->color = engine::Color::white();
    text->outline = engine::Color::Hex("#5a1410");
    text->raycastTarget = false;
    banner->SetActive(false);
    // The watcher stays active while the banner is hidden.
    auto* notice = watcher->AddComponent<SaveNotice>();
    // The component sits on the watcher, outside the banner, so it is given both objects directly.
    notice->banner = banner;
    notice->text = text;
}

}  // namespace lumen
