#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace lumen {

class GetCoinPanel;
class TopTips;

// The fly-in layer: a full-screen object without graphics (it never takes a press) whose
// icon templates are a gold coin and a diamond. Build it after the panels so the icons fly
// over them. Registers it in UIManager when there is one.
GetCoinPanel* BuildGetCoinPanel(engine::Transform* canvas);

// The tip banners' place in the upper third of the screen, with the banner template.
// Registers it in UIManager when there is one. Also builds the save notice (below).
TopTips* BuildTopTips(engine::Transform* canvas);

// The notice that progress cannot be saved ("SaveNotice" on the canvas), hidden until the
// data service reports it; `watcher`, an object that stays active, carries its component.
void BuildSaveNotice(engine::Transform* canvas, engine::SceneObject* watcher);

}  // namespace lumen
