#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace lumen {

// The notice that progress cannot be saved: a banner near the top of the screen, shown while
// the data service reports that saves do not reach the disk, and gone once one does. The
// game goes on under it; it never takes a press.
class SaveNotice : public engine::Script {
  public:
    engine::Ref<engine::SceneObject> banner;
    engine::Ref<engine::Text> text;  // filled with the text of "lan.saveFailed"

  protected:
    void Update() override;
};

}  // namespace lumen
