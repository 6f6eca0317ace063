/*
 * Checks conversion between RGB and HSV, blending in HSV, and the helpers that recolour images,
 * sprites and meshes. Hue, saturation and value run from 0 to 1, so green has a hue of 1/3 and
 * blue 2/3. The conversion and blend tests walk tables of cases, while the test of the helpers
 * changes the same objects step by step, so its expectations build on the calls before them.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/mesh.h"
#include "platform/world/sprite_renderer.h"
#include "toolkit/color_hsv.h"
#include "toolkit/color_utils.h"

namespace lumen {
namespace {

using engine::Color;

void ExpectColorNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

TEST(ColorHSV, ConvertsBothWays) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // In the last row green is largest at 0.4 and red smallest at 0.2, so saturation is 0.2 / 0.4
    // = 0.5 and hue is (2 + (0.3 - 0.2) / 0.2) / 6 = 5/12. The row before it has a raw hue of -0.5
    // / 6, which wraps to 11/12. Grey and black have no hue of their own and are expected to
    // report 0.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},
        {{0, 1, 0, 0.5f}, 1.0f / 3, 1, 1},
        {{0, 0, 1, 1}, 2.0f / 3, 1, 1},
        {{1, 1, 0, 1}, 1.0f / 6, 1, 1},
        {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
        {{0, 0, 0, 1}, 0, 0, 0},
        {{1, 0, 0.5f, 1}, 11.0f / 12, 1, 1},
        {{0.2f, 0.4f, 0.3f, 1}, 5.0f / 12, 0.5f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
        const ColorHSV hsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-4f);
        EXPECT_NEAR(hsv.s, c.s, 1e-4f);
        EXPECT_NEAR(hsv.v, c.v, 1e-4f);
        EXPECT_FLOAT_EQ(hsv.a, c.rgb.a);
        ExpectColorNear(hsv.ToColor(), c.rgb);
    }
}

TEST(ColorHSV, ConstructorsClampAndScaleBytes) {
    const ColorHSV f(1.5f, -0.2f, 0.5f);
    EXPECT_FLOAT_EQ(f.h, 1);
    EXPECT_FLOAT_EQ(f.s, 0);
    EXPECT_FLOAT_EQ(f.a, 1);
    // Integer arguments pick the byte constructor, which clamps to 255 and divides by it: 51
    // becomes 0.2 and 300 becomes 1.
    const ColorHSV i(255, 51, 300, 0);
    EXPECT_FLOAT_EQ(i.h, 1);
    EXPECT_FLOAT_EQ(i.s, 0.2f);
    EXPECT_FLOAT_EQ(i.v, 1);
    EXPECT_FLOAT_EQ(i.a, 0);
    EXPECT_FLOAT_EQ(ColorHSV(10, 20, 30).a, 1);
    // A hue of a full turn is red again.
    ExpectColorNear(ColorHSV(1.0f, 1.0f, 1.0f).ToColor(), Color::red());
}

TEST(ColorHSV, LerpTakesTheHueTheShortWayRound) {
    struct Case {
        float h1, h2, t, h;
    };
    // From 0.8 to 0.1 the short way is up by 0.3 through 1, so a quarter of it gives 0.875. A t of
    // 2 is clamped to the end hue, and hues exactly half a turn apart go upwards.
    const Case cases[] = {
        {0.9f, 0.1f, 0.5f, 0.0f},    {0.1f, 0.9f, 0.5f, 0.0f}, {0.2f, 0.4f, 0.5f, 0.3f},
        {0.8f, 0.1f, 0.25f, 0.875f}, {0.9f, 0.1f, 2.0f, 0.1f}, {0.0f, 0.5f, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        const ColorHSV mid =
            ColorHSV::Lerp(ColorHSV(c.h1, 1.0f, 0.2f, 0.3f), ColorHSV(c.h2, 0.0f, 0.6f, 0.0f), c.t);
        const float h = mid.h >= 1 ? mid.h - 1 : mid.h;
        EXPECT_NEAR(h, c.h, 1e-5f) << c.h1 << "->" << c.h2 << " at " << c.t;
        EXPECT_LT(mid.h, 1);
        EXPECT_FLOAT_EQ(mid.a, 1);  // opaque whatever the inputs
    }
    const ColorHSV half =
        ColorHSV::Lerp(ColorHSV(0.9f, 1.0f, 0.2f), ColorHSV(0.1f, 0.0f, 0.6f), 0.5f);
    EXPECT_NEAR(half.s, 0.5f, 1e-6f);
    EXPECT_NEAR(half.v, 0.4f, 1e-6f);
    // The colour form goes through HSV: red to blue passes magenta, not green.
    const ColorHSV viaColor = ColorHSV::Lerp(Color::red(), Color::blue(), 0.5f);
    // Red is 0 and blue 2/3, so the short way is down by 1/3; half of that is -1/6, which wraps to
    // 5/6.
    EXPECT_NEAR(viaColor.h, 5.0f / 6, 1e-5f);
}

TEST(ColorUtils, GraphicSpriteAndMeshColours) {
    engine::Engine engine;
    engine::SceneObject* ui = engine::CreateUIObject("img");
    auto* image = ui->AddComponent<engine::Image>();
    image->color = Color(1, 0, 0, 0.4f);
    ExtensionMethods::SetColorV(image, 0.5f);
    ExpectColorNear(image->color, Color(0.5f, 0, 0, 0.4f));
    // Without saturation the three channels all equal the value, still 0.5 from the call above.
    ExtensionMethods::SetColorS(image, 0);
    ExpectColorNear(image->color, Color(0.5f, 0.5f, 0.5f, 0.4f));
    ExtensionMethods::SetAlpha(image, 1);
    EXPECT_FLOAT_EQ(image->color.a, 1);

    engine::SceneObject* world = engine::CreateObject("sprite");
    auto* sprite = world->AddComponent<engine::SpriteRenderer>();
    sprite->color = Color(0, 0.5f, 1, 1);
    ExtensionMethods::SetColorV(sprite, 0.5f);
    ExpectColorNear(sprite->color, Color(0, 0.25f, 0.5f, 1));
    ExtensionMethods::SetAlpha(sprite, 0.25f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);

    auto* filter = world->AddComponent<engine::MeshFilter>();
    EXPECT_EQ(ExtensionMethods::GetMeshColor(filter), Color::white());
    filter->mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The packed number holds red, green, blue and alpha from the highest byte down, and the
    // colour is written once per vertex.
    ExtensionMethods::ChangeMeshColor(filter, 0x00FF00FFu);
    ASSERT_EQ(filter->mesh.colors.size(), 3u);
    for (const Color& c : filter->mesh.colors) EXPECT_EQ(c, Color::green());
    ExtensionMethods::ChangeMeshColor(filter, Color32{255, 0, 0, 255});
    EXPECT_EQ(ExtensionMethods::GetMeshColor(filter), Color::red());
    EXPECT_EQ(ExtensionMethods::GetMeshColor(nullptr), Color::white());
}

}  // namespace
}  // namespace lumen
