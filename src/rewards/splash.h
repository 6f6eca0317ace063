#pragma once

#include <string_view>

#include "data/load_progress.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Text;
class SceneObject;
}  // namespace engine

namespace lumen {

// The loading screen: a horizontally filled bar and a small car riding along it, shown while
// the tables and the player record load. It hides itself once 3 real seconds have passed and
// the bar is full, so it stays at least 3 seconds and until the load is complete. A load
// that stops on a malformed table keeps it up with the message.
class Splash : public engine::Script, public LoadProgress {
  public:
    engine::Ref<engine::Image> progress;   // filled horizontally: the progress 0 to 1
    engine::Ref<engine::SceneObject> car;  // rides on the bar (a sibling of it)
    int progressW = 0;                     // the bar's width, taken at Show
    float curTime = 0;                     // real seconds since Show
    engine::Ref<engine::Text> message;     // why the load stopped; hidden while all is well

    void Show() override;
    void RefreshProgress(float p) override;
    void ShowLoadError(std::string_view text) override;

  protected:
    void Update() override;

  private:
    void PlaceCar(float x);
};

}  // namespace lumen
