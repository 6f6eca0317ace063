#pragma once
// The small builders every panel layout (the *_view.cpp files) is made of, and the button
// binders. Positions are canvas units of the 720 x 1280 reference; a node's anchored
// position is relative to its anchor point (`anchor`, a fraction of the parent) and places
// its centre.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace lumen {

// The game's palette (ART.md).
namespace palette {
inline constexpr const char* kOutline = "#1b2340";
inline constexpr const char* kNavy = "#2b3a67";
inline constexpr const char* kGold = "#ffc83d";
inline constexpr const char* kDiamond = "#4fd2ff";
inline constexpr const char* kRed = "#ff5a4f";
inline constexpr const char* kGreen = "#3ccf6e";
inline constexpr const char* kOrange = "#ff9f1a";
inline constexpr const char* kBlue = "#3aa0ff";
inline constexpr const char* kDim = "#0f142899";  // the backdrop behind a reward dialog
}  // namespace palette

namespace widgets {

// A button handler that calls `handler` on `target` while the target lives.
template <class T>
std::function<void()> Call(T* target, void (T::*handler)()) {
    return [ref = engine::Ref<T>(target), handler] {
        if (T* t = ref.get()) (t->*handler)();
    };
}

// Binds a button to a handler of `target`; a press after the target is gone does nothing.
template <class T>
void OnClick(engine::Button* button, T* target, void (T::*handler)()) {
    button->onClick.AddListener(Call(target, handler));
}

// Runs `onClick` on clicks (no button: nothing).
void OnClick(engine::Button* button, std::function<void()> onClick);

struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size{100, 100};
};

// An empty UI object placed by `place`.
engine::SceneObject* Node(engine::Transform* parent, std::string name, Place place);
// An object stretched over its parent, `inset` units in from every edge.
engine::SceneObject* Fill(engine::Transform* parent, std::string name, float inset = 0);

// Adds a picture that lets touches through to an object that has none yet (drawn under the
// object's later graphics); an empty sprite path draws a flat colour.
engine::Image* AddPicture(engine::SceneObject* obj, std::string_view sprite);
// A picture ("UI/panel") that lets touches through; an empty sprite path draws a flat colour.
engine::Image* Picture(engine::Transform* parent, std::string name, std::string_view sprite,
                       Place place, engine::Color color = engine::Color::white());

// Adds a bold one-line text, white with the dark outline, to an object.
engine::Text* AddLabel(engine::SceneObject* obj, std::string text, float fontSize);
// A bold one-line label: white with the dark outline, or navy on light ground when `dark`.
// Its text may be a "lan." key: the canvas localises it once the texts are loaded.
engine::Text* Label(engine::Transform* parent, std::string name, std::string text, Place place,
                    float fontSize, bool dark = false);
// The same label, wrapping onto more lines when it is too long for its box.
engine::Text* WrapLabel(engine::Transform* parent, std::string name, std::string text, Place place,
                        float fontSize, bool dark = false);

// A button drawn by its own picture.
engine::Button* PictureButton(engine::Transform* parent, std::string name, std::string_view sprite,
                              Place place);

// Greyed, not see-through, while a button is off: a faded button shows the road or the card
// through it and reads as broken rather than unavailable.
void GreyWhenOff(engine::Button* button);

// How a labelled button is drawn (a definition with defaults; the looks below fill it in;
// its texts are literals). The picture's lowest part is its lip (`lipPercent` of the height
// plus `lipUnits`); the label and the icon are centred on the face above it. The label box is
// the button's height times `labelHeight` less `labelInset` units tall, `labelLeft` and
// `labelRight` units in from the sides; an icon takes the box's left part: `iconMargin` units
// in, `iconSize` of the height square, then `iconGap` units to the label.
struct ButtonStyle {
    std::string_view sprite;
    int lipPercent = 0;
    float lipUnits = 0;
    std::string_view icon;
    float iconSize = 0.52f;
    float iconMargin = 20;
    float iconGap = 4;
    std::string_view labelName = "label";
    float labelLeft = 12;
    float labelRight = 12;
    float labelHeight = 1;  // of the button's height
    float labelInset = 0;
    float fontSize = 36;
    bool wrap = false;
};

// The garage's look: a one-line label a little over the centre.
ButtonStyle FaceStyle(std::string_view sprite, float fontSize = 36);
// The run's look: a one-line label, with an optional icon, on the face over a lip of a tenth.
ButtonStyle RunStyle(std::string_view sprite, std::string_view icon = {}, float fontSize = 36);
// The reward panels' look: a label that wraps, on the face over a lip of a tenth.
ButtonStyle RewardStyle(std::string_view sprite, float fontSize = 34);
// The reward panels' blue video button: the play icon on the left of a one-line label.
ButtonStyle VideoStyle(float fontSize = 34);

// Every dialog's close button: the round red cross, no label.
ButtonStyle CloseStyle();

// A button drawn as `style` says, with the label `label` (a "lan." key or a text; none when
// empty) and the style's icon. The icon is the child "icon", the label the style's name.
engine::Button* StyledButton(engine::Transform* parent, std::string name, Place place,
                             const ButtonStyle& style, std::string label = {});

// The close button "closeBtn" of a card: CloseStyle, kCloseSize square, its centre `inset`
// units in from the top-right corner of `card`. A panel without a card passes its whole
// screen and kScreenCloseInset, which keeps the button on the screen.
inline constexpr float kCloseSize = 84;
inline constexpr float kCloseInset = 18;
inline constexpr float kScreenCloseInset = 60;
engine::Button* CloseButton(engine::Transform* card, float inset = kCloseInset);

// A dimmed full-screen backdrop that takes every press meant for what lies below.
engine::Image* Backdrop(engine::Transform* parent, std::string name = "bg");

// The centred content card "root" of a dialog (`sprite`, `size`; presses on it stay on it)
// with a title ribbon "ribbon" and its label "title" on its top edge.
struct Card {
    engine::Transform* root = nullptr;
    engine::Text* title = nullptr;
};
Card BuildCard(engine::Transform* panel, std::string_view sprite, engine::Vec2 size,
               std::string titleKey, std::string_view ribbon = "UI/ribbon");

// A dialog: a full-screen panel with a dimmed backdrop "bg", its card "root" in the centre
// and a round close button "closeBtn" on the card's top-right corner. The panel starts
// inactive.
struct Dialog {
    engine::SceneObject* panel = nullptr;
    engine::Transform* root = nullptr;
    engine::Text* title = nullptr;
    engine::Button* closeBtn = nullptr;
};
Dialog BuildDialog(engine::Transform* canvas, std::string name, std::string titleKey,
                   std::string_view cardSprite, engine::Vec2 cardSize);

}  // namespace widgets
}  // namespace lumen
