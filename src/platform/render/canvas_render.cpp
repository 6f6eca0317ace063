#include "platform/render/canvas_render.h"

#include <utility>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/graphic.h"

namespace engine {

namespace {

class RenderWalk : public CanvasWalk {
  public:
    explicit RenderWalk(DrawList& list) : list_(list) {}

  protected:
    void OnButton(Button& button, const UiGroupState& state) override {
        if (Graphic* g = button.target())
            tints_.emplace_back(g, button.CurrentTint(state.interactable));
    }

    void OnGraphic(Graphic& g, const UiGroupState& state) override {
        Color tint = Color::white();
        for (auto it = tints_.rbegin(); it != tints_.rend(); ++it)
            if (it->first == &g) {
                tint = it->second;
                break;
            }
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
    std::vector<std::pair<const Graphic*, Color>> tints_;
};

}  // namespace

void LayOutCanvases(Scene& scene) {
    const Vec2 screen = Canvas::ScreenSize();
    for (Canvas* canvas : Canvas::RootCanvases(scene)) canvas->UpdateLayout(screen);
}

void AppendCanvasDraws(Scene& scene, DrawList& list) {
    const Vec2 screen = Canvas::ScreenSize();
    std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    for (Canvas* canvas : canvases) canvas->UpdateLayout(screen);
    RenderWalk walk(list);
    for (Canvas* canvas : canvases) walk.WalkCanvas(*canvas);
}

}  // namespace engine
