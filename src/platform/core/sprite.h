#pragma once
// Sprite: an image under assets named by resource path ("Car/car_3", "UI/btn_green"), with
// its natural size in pixels. World sprites are pixelsPerUnit pixels per world unit.

#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

struct Sprite {
    std::string path;          // resource path without extension; "" = none
    Vec2 pixelSize{100, 100};  // natural size of the image
    float pixelsPerUnit = 100;
    Color tint = Color::white();  // multiplied into whatever draws it

    bool valid() const { return !path.empty(); }
    explicit operator bool() const { return valid(); }
    Vec2 worldSize() const { return pixelSize / pixelsPerUnit; }

    // Looks the image up under the assets folder (.svg, then .png) and reads its natural size
    // from the file header. An unsafe or missing path logs one error naming it and yields an
    // empty sprite.
    static Sprite Load(std::string_view path);
};

}  // namespace engine
