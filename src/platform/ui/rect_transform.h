#pragma once
// RectTransform: the transform of a UI object. Its rectangle is placed inside the parent's
// rectangle by anchors (fractions of the parent's size), a pivot (a fraction of its own
// size), the anchored position (pivot relative to the anchor point) and the size delta
// (size beyond the anchors' span). Anchors, pivot, anchored position and size delta are the
// layout; the local position is derived from them and kept in step both ways.
//
// Units: the local space of a UI object is canvas pixels with the origin at its pivot. An
// overlay canvas places its root at the screen centre scaled by its scale factor, so the
// world position of any UI object is its screen position in pixels (bottom-left origin).

#include <string>

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;
class SceneObject;

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    ~RectTransform() override = default;

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 a);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);  // both in one relayout
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p);  // keeps the anchored position, so the rectangle moves
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 offset);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 offset);

    // One call for a whole layout (builders of panels): anchors, pivot, position, size.
    void SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                   Vec2 sizeDelta);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();
    // Makes the size along `axis` exactly `size`, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space (origin at the pivot), canvas pixels.
    Rect rect() const;
    Vec2 size() const { return size_; }
    // World corners: bottom-left, top-left, top-right, bottom-right (screen pixels for
    // objects under an overlay canvas).
    void GetWorldCorners(Vec3 corners[4]) const;
    // Whether a world (screen) point falls inside the rectangle, rotation and scale included.
    bool ContainsWorldPoint(Vec2 world) const;

    RectTransform* AsRect() override { return this; }
    const RectTransform* AsRect() const override { return this; }

    // Re-derives the local position and size from the layout, then does the same for every
    // RectTransform below (used when a parent's rectangle changed).
    void Relayout();

  protected:
    void OnLocalChanged() override;
    void OnParentChanged() override;

  private:
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parentRect) const;  // where the anchored position starts
    void PlaceFromLayout();                              // local position from the layout
    void RelayoutChildren();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    Vec2 size_{100, 100};  // derived: parent size * anchor span + size delta
    Vec3 placedLocal_;     // the local position as last set or derived (see OnParentChanged)
};

// A new active UI object (with a RectTransform), last child of `parent` (or a root), laid
// out at the centre of the parent with the default size of 100 x 100.
SceneObject* CreateUIObject(std::string name, Transform* parent = nullptr);  // current scene
SceneObject* CreateUIObject(Scene& scene, std::string name, Transform* parent = nullptr);

}  // namespace engine
