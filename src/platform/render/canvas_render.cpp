/*
 * Turns the scene's root canvases into draw items by walking them after layout. The walk reports
 * buttons, graphics and clips in turn, and each callback either notes state for later or appends
 * to the shared list. Layout runs over every canvas before the first is walked, so the rects drawn
 * are those of the current screen size.
 */
#include "platform/render/canvas_render.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/graphic.h"
#include "platform/ui/raw_image.h"

namespace engine {

namespace {

class RenderWalk : public CanvasWalk {
  public:
    RenderWalk(DrawList& list, std::set<std::string, std::less<>>* shown)
        : list_(list), shown_(shown) {}

  protected:
    // Only notes the tint; OnGraphic applies it when the walk reaches the target. A graphic
    // visited before its button is noted is drawn with a white tint.
    void OnButton(Button& button, const UiGroupState& state) override {
        if (Graphic* g = button.target())
            tints_.emplace_back(g, button.CurrentTint(state.interactable));
    }

    void OnGraphic(Graphic& g, const UiGroupState& state) override {
        Color tint = Color::white();
        // Searched from the newest entry, so when two buttons share a target the one visited last
        // wins.
        for (auto it = tints_.rbegin(); it != tints_.rend(); ++it)
            if (it->first == &g) {
                tint = it->second;
                break;
            }
        // A picture faded out for now still counts as shown: its backend keeps it.
        if (auto* raw = dynamic_cast<const RawImage*>(&g); raw && shown_ && !raw->texture.empty())
            shown_->insert(raw->texture);
        // Group alpha multiplies the button tint: a tint alpha of 0.5 in a group at 0.5 gives
        // 0.25, which the graphic's own alpha scales again in the test below.
        tint.a *= state.alpha;
        if (tint.a * g.color.a <= 0) return;  // invisible: nothing to draw
        g.AppendDraws(list_, {tint, g.sceneObject()->id()});
    }

    void OnClipPush(SceneObject& obj, const Rect& screenRect) override {
        DrawItem& item = list_.items.emplace_back();
        item.kind = DrawItem::Kind::ClipPush;
        item.rect = screenRect;
        item.source = obj.id();
    }

    void OnClipPop() override { list_.items.emplace_back().kind = DrawItem::Kind::ClipPop; }

  private:
    DrawList& list_;
    std::set<std::string, std::less<>>* shown_;
    std::vector<std::pair<const Graphic*, Color>> tints_;
};

}  // namespace

void LayOutCanvases(Scene& scene) {
    const Vec2 screen = Canvas::ScreenSize();
    for (Canvas* canvas : Canvas::RootCanvases(scene)) canvas->UpdateLayout(screen);
}

void AppendCanvasDraws(Scene& scene, DrawList& list,
                       std::set<std::string, std::less<>>* texturesShown) {
    const Vec2 screen = Canvas::ScreenSize();
    std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    for (Canvas* canvas : canvases) canvas->UpdateLayout(screen);
    RenderWalk walk(list, texturesShown);
    for (Canvas* canvas : canvases) walk.WalkCanvas(*canvas);
}

}  // namespace engine
