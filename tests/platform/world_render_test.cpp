/*
 * Builds small scenes in an engine harness, steps a frame and checks the draw list that comes out:
 * the order of its items, corner positions in pixels, colours, uvs and text boxes. The helpers add
 * cameras and sprites straight to the harness's scene and return the component, so a test can
 * adjust it before stepping. Changes show only after the next StepFrames, which is why tests step
 * again after each edit. The camera conversion and sprite loading tests need no frame and call
 * their subjects directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/world/camera.h"
#include "platform/world/mesh.h"
#include "platform/world/sorting_layers.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/text_label.h"
#include "support/engine_harness.h"

namespace engine {
namespace {

// 720 x 1280 screen, orthographic size 6.4: 100 pixels a world unit, (0, 0) at the centre.
Camera* MakeCamera(EngineHarness& h, const char* name = "Main Camera", float depth = 0) {
    SceneObject* obj = h.scene().CreateObject(name);
    // At z = -10 the camera looks towards growing z, so an object at z = 5 is farther away than
    // one at z = 1.
    obj->transform()->SetPosition({0, 0, -10});
    auto* camera = obj->AddComponent<Camera>();
    camera->orthographicSize = 6.4f;
    camera->depth = depth;
    return camera;
}

Sprite Square(const char* path = "Test/square") {
    Sprite s;
    s.path = path;
    s.pixelSize = {100, 100};  // one world unit
    return s;
}

// The sprite is fully set up but nothing is drawn yet. Sprites with equal layer, order and depth
// are expected in creation order, so the order of these calls matters to the tests.
SpriteRenderer* MakeSprite(EngineHarness& h, const std::string& name, Vec3 at,
                           const std::string& layer = "Default", int order = 0) {
    SceneObject* obj = h.scene().CreateObject(name);
    obj->transform()->SetPosition(at);
    auto* r = obj->AddComponent<SpriteRenderer>();
    r->sprite = Square();
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// Reduces a draw list to its source names in draw order, so one comparison checks order, missing
// items and extra items together.
std::vector<std::string> Sources(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& item : list.items) out.push_back(SourcePath(item));
    return out;
}

// Each sprite is placed so that a weaker sort key would put it elsewhere: "top" has order -100 yet
// comes last because its layer wins, and "sceneLow" is nearer than "sceneFar" yet comes first
// because order -5 beats distance.
TEST(WorldRender, SortsByLayerThenOrderThenFarToNear) {
    EngineHarness h;
    MakeCamera(h);
    SortingLayers::RegisterLayer("Top");
    MakeSprite(h, "top", {0, 0, 0}, "Top", -100);
    MakeSprite(h, "sceneNear", {0, 0, 1}, "Scene", 0);
    MakeSprite(h, "sceneFar", {0, 0, 5}, "Scene", 0);
    MakeSprite(h, "sceneLow", {0, 0, 0}, "Scene", -5);
    MakeSprite(h, "defaultHigh", {0, 0, 0}, "Default", 100);
    // A layer name nobody registered sorts with Default: its order 0 puts it before defaultHigh's
    // 100.
    MakeSprite(h, "unknownLayer", {0, 0, 0}, "NoSuchLayer", 0);
    // Same layer, order and z as the next one; only x differs, which must not affect the sort.
    MakeSprite(h, "sceneTieA", {1, 0, 2}, "Scene", 3);
    MakeSprite(h, "sceneTieB", {-1, 0, 2}, "Scene", 3);
    h.StepFrames(1);
    EXPECT_EQ(Sources(h.lastFrame()),
              (std::vector<std::string>{"unknownLayer", "defaultHigh", "sceneLow", "sceneFar",
                                        "sceneNear", "sceneTieA", "sceneTieB", "top"}));
}

TEST(WorldRender, ProjectsThroughTheFullTransform) {
    EngineHarness h;
    MakeCamera(h);
    SpriteRenderer* r = MakeSprite(h, "car", {1, 2, 0});
    // Renderer colour and sprite tint multiply, so the two alphas give 0.5 * 0.5 = 0.25.
    r->color = Color{1, 0, 0, 0.5f};
    r->sprite.tint = Color{1, 1, 1, 0.5f};
    r->transform()->SetLocalScale({2, 1, 1});
    h.StepFrames(1);
    ASSERT_EQ(h.lastFrame().items.size(), 1u);
    const DrawItem& item = h.lastFrame().items[0];
    EXPECT_EQ(item.image, "Test/square");
    ASSERT_EQ(item.vertices.size(), 4u);
    // The centre is at 360 + 100 across and 640 + 200 up, as y grows upwards. Scale 2 makes the
    // square 200 pixels wide, so the corners lie 100 to each side and 50 above and below.
    EXPECT_EQ(item.vertices[0].position, (Vec2{360 + 100 - 100, 640 + 200 - 50}));
    EXPECT_EQ(item.vertices[2].position, (Vec2{360 + 100 + 100, 640 + 200 + 50}));
    EXPECT_EQ(item.vertices[0].color, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(item.imagePixelSize, (Vec2{200, 100}));

    // Turned half about y, the image's left edge (u = 0) lands on the right.
    r->transform()->SetLocalEulerAngles({0, 180, 0});
    h.StepFrames(1);
    const DrawItem& mirrored = h.lastFrame().items[0];
    // Corner 0 keeps its uv but moves from 360 to 560. The tolerance allows for rounding in the
    // half turn.
    EXPECT_NEAR(mirrored.vertices[0].position.x, 560, 1e-3);
    EXPECT_EQ(mirrored.vertices[0].uv, (Vec2{0, 1}));

    // flipX mirrors through the uvs and keeps the corners in place.
    r->transform()->SetLocalEulerAngles({0, 0, 0});
    r->flipX = true;
    h.StepFrames(1);
    const DrawItem& flipped = h.lastFrame().items[0];
    EXPECT_EQ(flipped.vertices[0].position.x, 360);
    EXPECT_EQ(flipped.vertices[0].uv, (Vec2{1, 1}));
}

// The front camera is created first but has the greater depth, so creation order cannot produce
// the expected result. The lowest depth among the screen cameras supplies the frame's background;
// the later one has to clear with a quad of its own.
TEST(WorldRender, CamerasByDepthWithBackgroundsTexturesAndCulling) {
    EngineHarness h;
    Camera* front = MakeCamera(h, "front", 5);
    front->backgroundColor = Color::red();
    Camera* back = MakeCamera(h, "back", -1);
    back->backgroundColor = Color::blue();
    Camera* capture = MakeCamera(h, "capture", 0);
    // A camera with a target texture draws into that named list and adds nothing to the screen's.
    capture->targetTexture = "blur";
    front->cullingMask = 1u << 5;

    MakeSprite(h, "visible", {0, 0, 0});
    // Half the view is 3.6 units wide, so x = 50 is well outside it and the sprite is culled.
    MakeSprite(h, "farAway", {50, 0, 0});
    MakeSprite(h, "hidden", {0, 0, 0})->sceneObject()->SetActive(false);
    MakeSprite(h, "off", {0, 0, 0})->SetEnabled(false);
    SpriteRenderer* layered = MakeSprite(h, "layer5", {0, 0, 0});
    // The object layer is what cullingMask tests, as bit 5 here. It is separate from the sorting
    // layer, which stays Default.
    layered->sceneObject()->layer = 5;
    h.StepFrames(1);

    const DrawList& frame = h.lastFrame();
    EXPECT_EQ(frame.background, Color::blue());
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.height, 1280);
    // back: both sprites it sees; front: its clear quad, then only object layer 5.
    EXPECT_EQ(Sources(frame), (std::vector<std::string>{"visible", "layer5", "front", "layer5"}));
    EXPECT_EQ(frame.items[2].vertices[0].color, Color::red());
    ASSERT_TRUE(h.backend().lastFrame().textures.contains("blur"));
    EXPECT_EQ(Sources(h.backend().lastFrame().textures.at("blur")),
              (std::vector<std::string>{"visible", "layer5"}));
}

TEST(WorldCamera, ConversionsRoundTripAndPlaceTheCentre) {
    EngineHarness h;
    struct Case {
        Vec3 position;
        float roll;
        float size;
        Rect viewport;
    };
    // The last case combines roll with a partial viewport: on the 720 x 1280 screen it covers x
    // 180 to 540 and y 0 to 640, so its centre is (360, 320).
    const Case cases[] = {
        {{0, 0, -10}, 0, 6.4f, {0, 0, 1, 1}},
        {{3, -11.8f, -10}, 0, 5, {0, 0, 1, 1}},
        {{-2, 4, -10}, 30, 8, {0.25f, 0, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SceneObject* obj = h.scene().CreateObject("cam");
        obj->transform()->SetPosition(c.position);
        obj->transform()->SetLocalEulerAngles({0, 0, c.roll});
        auto* cam = obj->AddComponent<Camera>();
        cam->orthographicSize = c.size;
        cam->rect = c.viewport;

        const Vec3 centre = cam->WorldToScreenPoint({c.position.x, c.position.y, 0});
        const Rect px = cam->pixelRect();
        EXPECT_NEAR(centre.x, px.center().x, 1e-3);
        EXPECT_NEAR(centre.y, px.center().y, 1e-3);
        // Screen z is the distance in front of the camera, here from z = -10 to the plane at 0.
        // ScreenToWorldPoint needs it to restore the world z.
        EXPECT_NEAR(centre.z, 10, 1e-4);
        // Half the visible height above the centre, along the camera's own up, is the top.
        Vec3 top = c.position + obj->transform()->up() * c.size;
        top.z = 0;
        EXPECT_NEAR(cam->WorldToViewportPoint(top).y, 1, 1e-4);
        EXPECT_NEAR(cam->WorldToViewportPoint(top).x, 0.5f, 1e-4);

        // Some points lie outside the view, and the conversions must not clamp them. In the first
        // case x = -7 gives viewport x (-7 + 3.6) / 7.2, about -0.47. The last point's z = 3
        // checks that depth survives too.
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1.5f, -2.25f, 0}, Vec3{-7, 9, 3}}) {
            const Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
            EXPECT_NEAR(back.z, p.z, 1e-3);
            const Vec3 viaViewport = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p));
            EXPECT_NEAR(viaViewport.x, p.x, 1e-3);
            EXPECT_NEAR(viaViewport.y, p.y, 1e-3);
        }
        DestroyImmediate(obj);
    }
}

TEST(WorldRender, LabelsAndMeshes) {
    EngineHarness h;
    MakeCamera(h);
    SceneObject* sign = h.scene().CreateObject("sign");
    sign->transform()->SetPosition({0, 1, 0});
    auto* label = sign->AddComponent<TextLabel>();
    label->text = "12";
    label->fontSize = 0.5f;
    label->alignment = TextAlign::LowerLeft;
    // Puts the label after the mesh although its object is created first.
    label->sortingOrder = 2;

    SceneObject* fan = h.scene().CreateObject("fan");
    auto* filter = fan->AddComponent<MeshFilter>();
    filter->mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    filter->mesh.colors = {Color::red(), Color::green()};  // the third is left white
    filter->mesh.triangles = {0, 1, 2, 0, 1, 7};           // the second names no vertex
    fan->AddComponent<MeshRenderer>()->color = Color{1, 1, 1, 0.5f};
    h.StepFrames(1);

    ASSERT_EQ(Sources(h.lastFrame()), (std::vector<std::string>{"fan", "sign"}));
    const DrawItem& mesh = h.lastFrame().items[0];
    // A triangle with an index out of range is dropped whole, while the valid one before it still
    // draws.
    EXPECT_EQ(mesh.indices, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(mesh.vertices[1].position, (Vec2{460, 640}));
    EXPECT_EQ(mesh.vertices[1].color, (Color{0, 1, 0, 0.5f}));
    // The missing vertex colour counts as white, then takes the renderer's alpha of 0.5.
    EXPECT_EQ(mesh.vertices[2].color, (Color{1, 1, 1, 0.5f}));

    const DrawItem& text = h.lastFrame().items[1];
    EXPECT_EQ(text.kind, DrawItem::Kind::Text);
    EXPECT_EQ(text.text, "12");
    // Font size is in world units: 0.5 * 100 pixels = 50.
    EXPECT_FLOAT_EQ(text.fontSize, 50);
    // Lower-left alignment: the box starts at the label's origin.
    EXPECT_FLOAT_EQ(text.rect.x, 360);
    EXPECT_FLOAT_EQ(text.rect.y, 740);
    // A lower bound only, since the exact width depends on the font: two characters, each
    // averaging over half the font size, make more than 50 pixels.
    EXPECT_GT(text.rect.width, 2 * 0.5f * 100 * 0.5f);
}

TEST(WorldSprite, LoadReadsSizesAndRefusesBadPaths) {
    LogCapture log;
    const Sprite car = Sprite::Load("Car/car01");
    ASSERT_TRUE(car.valid());
    EXPECT_EQ(car.path, "Car/car01");
    EXPECT_GT(car.pixelSize.x, 0);
    EXPECT_GT(car.pixelSize.y, 0);
    // The extension is optional; both spellings give the same size.
    EXPECT_EQ(Sprite::Load("Car/car01.svg").pixelSize, car.pixelSize);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    for (const char* bad : {"../secrets", "/etc/passwd", "Car/../../x", ""}) {
        // Cleared for each path, so the count below proves that every refusal logs exactly one
        // error.
        log.Clear();
        EXPECT_FALSE(Sprite::Load(bad).valid()) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad;
    }
    log.Clear();
    // A well-formed path with no image behind it also yields an invalid sprite, and the log names
    // the path.
    EXPECT_FALSE(Sprite::Load("Car/no_such_car").valid());
    EXPECT_TRUE(log.Contains("Car/no_such_car"));
}

}  // namespace
}  // namespace engine
