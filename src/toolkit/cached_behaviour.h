#pragma once

#include "platform/core/component.h"
#include "platform/core/ease.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class MeshRenderer;
class MeshFilter;
class ParticleSystem;
class Animation;
class Image;
class RectTransform;
}  // namespace engine

namespace lumen {

// Base of most of the game's own components: cached look-ups of sibling components on the
// same object, and a named scale-in / scale-out pair that cancel each other.
//
// A look-up fetches the component when its cache holds no reference at all; once one was
// found it is returned as cached, even after that component was destroyed (it then reads
// null). The look-ups are templates only so this header needs no world or UI header; call
// them without template arguments.
class CachedBehaviour : public engine::Script {
  public:
    template <class T = engine::Rigidbody2D>
    T* rigidbody2d() {
        return Cached<T>(_rigidbody2d);
    }
    template <class T = engine::SpriteRenderer>
    T* spriteRenderer() {
        return Cached<T>(_spriteRenderer);
    }
    template <class T = engine::MeshRenderer>
    T* meshRenderer() {
        return Cached<T>(_meshRenderer);
    }
    template <class T = engine::MeshFilter>
    T* meshFilter() {
        return Cached<T>(_meshFilter);
    }
    template <class T = engine::ParticleSystem>
    T* particleSystem() {
        return Cached<T>(_particleSystem);
    }
    template <class T = engine::Animation>
    T* animator() {
        return Cached<T>(_animator);
    }
    template <class T = engine::Image>
    T* image() {
        return Cached<T>(_image);
    }
    template <class T = engine::RectTransform>
    T* rectTransform() {
        return Cached<T>(_rectTransform);
    }

    // Brings the object's local scale to `scale` (default 1, 1, 1) over `time` seconds of game
    // time with scaleInEase; stops a running ScaleOut first.
    void ScaleIn(float time);
    void ScaleIn(float time, engine::Vec3 scale);
    // Shrinks the local scale to zero over `time` seconds with scaleOutEase from wherever it
    // is; stops a running ScaleIn first.
    void ScaleOut(float time);

    engine::EaseCurve scaleInEase = engine::EaseCurve::EaseInQuad;
    engine::EaseCurve scaleOutEase = engine::EaseCurve::EaseInQuad;

  private:
    template <class T, class F>
    T* Cached(engine::Ref<F>& field) {
        if (!field.id()) {
            T* found = GetComponent<T>();
            field = found;
            return found;
        }
        return static_cast<T*>(field.get());
    }

    // The game is 2D: it has no 3D rigid bodies or trail renderers, so those two caches are
    // not kept; the animator is the engine's Animation.
    engine::Ref<engine::Rigidbody2D> _rigidbody2d;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::Animation> _animator;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace lumen
