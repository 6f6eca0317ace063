#pragma once
// A canvas on a screen of chosen size, with the input and UI frame systems, for the UI tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/frame.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/canvas_render.h"
#include "platform/ui/ui.h"

namespace uitest {

using namespace engine;

// A screen of settable size whose events the test queues.
class ScreenBackend : public Backend {
  public:
    int width = 720;
    int height = 1280;
    std::vector<BackendEvent> queued;

    std::string_view name() const override { return "ui-test"; }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    void PollEvents(std::vector<BackendEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
    void Present(Frame) override {}
};

struct UiScene {
    explicit UiScene(int width = 720, int height = 1280, float match = 0) {
        backend.width = width;
        backend.height = height;
        engine.AddSystem(std::make_unique<InputSystem>());
        ui = engine.AddSystem(std::make_unique<UiFrameSystem>());
        canvasObject = CreateUIObject("Canvas");
        canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
        canvas = canvasObject->AddComponent<Canvas>();
    }

    EventSystem& events() { return ui->eventSystem(); }
    Transform* root() { return canvasObject->transform(); }

    // A UI object laid out in one call.
    static SceneObject* Box(const std::string& name, Transform* parent, Vec2 anchorMin,
                            Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
        SceneObject* obj = CreateUIObject(name, parent);
        obj->rectTransform()->SetLayout(anchorMin, anchorMax, pivot, position, size);
        return obj;
    }
    // A centred box of `size` at `position` from the parent's centre, with an Image.
    static Image* ImageBox(const std::string& name, Transform* parent, Vec2 position, Vec2 size) {
        SceneObject* obj =
            Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return obj->AddComponent<Image>();
    }
    // An image box with a button counting its clicks into `clicks`.
    static Button* ButtonBox(const std::string& name, Transform* parent, Vec2 position, Vec2 size,
                             int* clicks) {
        Image* image = ImageBox(name, parent, position, size);
        auto* button = image->sceneObject()->AddComponent<Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Pointer 0 through the backend and the input layer, one frame per event.
    void Press(Vec2 at) { Send(BackendEvent::Kind::PointerDown, at); }
    void MoveTo(Vec2 at) { Send(BackendEvent::Kind::PointerMove, at); }
    void Release(Vec2 at) { Send(BackendEvent::Kind::PointerUp, at); }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
    void Send(BackendEvent::Kind kind, Vec2 at) {
        BackendEvent e{kind};
        e.x = at.x;
        e.y = at.y;
        backend.queued.push_back(e);
        engine.Tick();
    }

    DrawList Draw() {
        DrawList list;
        AppendCanvasDraws(engine.scene(), list);
        return list;
    }

    ScreenBackend backend;
    Engine engine{&backend};
    UiFrameSystem* ui = nullptr;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

inline Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

// Bottom-left and top-right world corners.
inline Rect WorldRect(const SceneObject* obj) {
    Vec3 c[4];
    obj->rectTransform()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace uitest
