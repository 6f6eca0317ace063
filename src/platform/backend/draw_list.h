#pragma once
// DrawList: everything one frame shows, in draw order (first drawn first), in screen pixels
// with the origin at the bottom left and y up. World renderers append their sorted items
// per camera, then the canvas appends its graphics in hierarchy order. Backends only read
// it: SDL turns items into SDL_RenderGeometry / text textures, the null backend keeps it
// for tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

struct DrawVertex {
    Vec2 position;  // screen pixels, bottom-left origin
    Color color = Color::white();
    Vec2 uv;  // 0..1 over the image, v = 0 at the image's top
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct DrawItem {
    enum class Kind {
        Triangles,  // `vertices` by `indices`, textured by `image` when it is not empty
        Text,       // `text` laid out in the box `rect`
        ClipPush,   // from here on, draw only inside `rect` (intersected with the outer clip)
        ClipPop,
    };
    Kind kind = Kind::Triangles;

    // Triangles
    std::string image;    // resource path under assets ("UI/btn_green"), "" = flat colour
    Vec2 imagePixelSize;  // the size it is drawn at, so SVGs rasterise sharp
    std::vector<DrawVertex> vertices;
    std::vector<uint16_t> indices;

    // Text (and the box of ClipPush): x, y of the bottom-left corner, width, height
    Rect rect;
    std::string text;  // UTF-8
    float fontSize = 28;
    Color color = Color::white();
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    float rotationDegrees = 0;       // about the centre of `rect`, counter-clockwise
    Color outline = Color::clear();  // alpha 0 = no outline

    // The scene object it came from; SourcePath names it for tests and the dump.
    ObjectId source;
};

// The scene path of the item's object ("Canvas/MainPanel/startBtn"); "" when it has none
// or the object is gone. Made on request: a frame carries only ids.
std::string SourcePath(const DrawItem& item);

struct DrawList {
    Color background = Color::black();  // the first camera's clear colour
    int width = 0;                      // the screen it was laid out for
    int height = 0;
    std::vector<DrawItem> items;

    void Clear() { items.clear(); }
    // A quad from four corners (bottom-left, bottom-right, top-right, top-left) with the
    // image's uv rectangle (u0, v0 top-left .. u1, v1 bottom-right).
    DrawItem& AddQuad(const Vec2 corners[4], Color color, std::string image = {}, Vec2 uv0 = {0, 0},
                      Vec2 uv1 = {1, 1}) {
        DrawItem& item = items.emplace_back();
        item.kind = DrawItem::Kind::Triangles;
        item.image = std::move(image);
        item.color = color;
        const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
        for (int i = 0; i < 4; ++i) item.vertices.push_back({corners[i], color, uvs[i]});
        item.indices = {0, 1, 2, 0, 2, 3};
        item.imagePixelSize = {Vec2::Distance(corners[0], corners[1]),
                               Vec2::Distance(corners[0], corners[3])};
        return item;
    }
};

}  // namespace engine
