/*
 * Resolves a draw item's source id to a scene path, or to "" when no SceneObject answers.
 */
#include "platform/backend/draw_list.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace engine {

std::string SourcePath(const DrawItem& item) {
    auto* object = dynamic_cast<SceneObject*>(Object::Resolve(item.source));
    return object ? object->transform()->Path() : std::string{};
}

}  // namespace engine
