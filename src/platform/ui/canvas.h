#pragma once
// Canvas: an overlay canvas drawn over the world. It sits on a root UI object and drives that
// object's RectTransform: centred on the screen, scaled by the scale factor, sized to the
// screen in canvas units. So canvas units are reference pixels and world positions below it
// are screen pixels. Canvases draw in ascending sortingOrder (ties: scene root order); a
// Canvas below another canvas's root is part of that canvas and its sortingOrder is unused.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Scene;
class RectTransform;

class Canvas : public Script {
  public:
    int sortingOrder = 0;
    // Screen pixels per canvas unit. Set by a CanvasScaler on the same object when there is
    // one; otherwise used as given.
    float scaleFactor = 1;

    // Lays the root out for a screen of `screen` pixels (no work when nothing changed).
    void UpdateLayout(Vec2 screen);
    void UpdateLayout() { UpdateLayout(ScreenSize()); }
    RectTransform* rectTransform() const;

    // The current screen in pixels: the backend's, or the 720 x 1280 reference without one.
    static Vec2 ScreenSize();
    // Active, enabled canvases on root objects, in draw order (first drawn first).
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

  protected:
    void Awake() override { UpdateLayout(); }

  private:
    Vec2 laidOutScreen_;
    float laidOutScale_ = 0;
};

}  // namespace engine
