/*
 * Builds the road segments of a run and the 3-2-1 display. SegmentTemplate loads a scene's
 * pictures and returns a prefab whose closure puts together road, stops, scenery, markers and car
 * for each instance. BuildCountDown returns its display switched off; enabling it makes
 * CountDownView start from zero, and its Update then picks the step from the elapsed game time.
 * Because that is game time, a RunPause hold stops the count as well.
 */
#include "run/run_scene_view.h"

#include <string>
#include <utility>

#include "data/data_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/world/box_collider_2d.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/text_label.h"
#include "run/rescue_car.h"
#include "run/rescue_repeat.h"
#include "run/run_prefabs.h"
#include "run/scene_man.h"

namespace lumen {

namespace {

using engine::Sprite;
using engine::Vec3;

const char* const kSceneLayer = "Scene";
const char* const kRoadLayer = "Default";
// Heights within one segment, from the bottom up: the drop-off at -5.0, the car's start at -4.2,
// the lines from -3.5 to 2.5 and the pick-up at 4.4. The car thus starts between the drop-off and
// the first line.
constexpr float kLineStartY = -3.5f;
constexpr float kLineEndY = 2.5f;
constexpr float kTopY = 4.4f;
constexpr float kBottomY = -5.0f;
constexpr float kCarStartY = -4.2f;

// One placed piece. The picture points to a string literal, so the copies kept in the prefabs stay
// valid. The foot is the picture's lower edge, not its centre.
struct Scenery {
    const char* picture;  // under "Road/<scene>/"
    float x;
    float footY;
};

// Each scene's pieces for the strip above the pick-up stop; the templates pick and shift
// them so that no two segments of a run look alike.
std::vector<const char*> SceneryPieces(int sceneId) {
    // Each list has six entries, one for each slot in SceneryLayout. A scene id without its own
    // case gets the default names, which are then looked up in that scene's own folder.
    switch (sceneId) {
        case 2:
            return {"palm", "umbrella", "sandcastle", "lifebuoy", "palm", "umbrella"};
        case 3:
            return {"pine", "lamp", "snowman", "sign", "pine", "pine"};
        default:
            return {"tree", "lamp", "kiosk", "bench", "hydrant", "tree"};
    }
}

std::vector<Scenery> SceneryLayout(int sceneId, int index) {
    const std::vector<const char*> pieces = SceneryPieces(sceneId);
    // Slots left and right of the stop (the stop itself spans x -1.3..1.3).
    static const float kSlots[] = {-3.05f, -2.1f, 2.05f, 3.0f, -1.6f, 1.6f};
    std::vector<Scenery> out;
    // With six pieces the rotation repeats after three templates. Template 1 puts piece 2 in slot
    // 0, and template 3 has the order of template 0 again, but without slot 0.
    for (int i = 0; i < 6; ++i) {
        // Rotate which piece stands where, and leave one slot empty on odd templates.
        const int piece = (i + index * 2) % static_cast<int>(pieces.size());
        // Template 1 leaves out slot 4, template 3 slot 0 and template 5 slot 2; even templates
        // fill all six.
        if (index % 2 == 1 && i == (index + 3) % 6) continue;
        // The four outer slots vary between 5.5, 5.55 and 5.6 so the row is not ruler-straight;
        // the two slots next to the stop stand lower, at 5.25.
        const float foot = i < 4 ? 5.5f + 0.05f * static_cast<float>((i + index) % 3) : 5.25f;
        out.push_back({pieces[static_cast<size_t>(piece)], kSlots[i], foot});
    }
    return out;
}

engine::SpriteRenderer* AddSprite(engine::SceneObject* obj, const Sprite& sprite, const char* layer,
                                  int order) {
    auto* sr = obj->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
}

// An empty object that only marks a position; it moves along with the segment.
engine::Transform* Marker(const char* name, engine::Transform* parent, Vec3 at) {
    engine::SceneObject* obj = engine::CreateObject(name, parent);
    obj->transform()->SetLocalPosition(at);
    return obj->transform();
}

// The loaded pictures of one template. The prefab's closure keeps a copy, so instances are built
// without loading again.
struct SegmentArt {
    Sprite road, pickup, dropoff, shadow;
    std::vector<std::pair<Sprite, Scenery>> scenery;
};

engine::SceneObject* BuildSegment(engine::Transform* parent, int index, const SegmentArt& art) {
    engine::SceneObject* root = engine::CreateObject("Segment" + std::to_string(index), parent);
    engine::Transform* t = root->transform();
    auto* repeat = root->AddComponent<RescueRepeat>();

    engine::SceneObject* road = engine::CreateObject("road", t);
    AddSprite(road, art.road, kRoadLayer, -10);
    // The road goes on above and below, so the camera never shows an empty edge; a real
    // neighbour segment draws over these.
    for (float side : {1.0f, -1.0f}) {
        engine::SceneObject* cap = engine::CreateObject(side > 0 ? "roadAbove" : "roadBelow", t);
        // One segment height away, where a neighbour's road would lie. Order -20 is below the
        // road's -10, so the neighbour wins.
        cap->transform()->SetLocalPosition({0, side * SceneMan::SCENE_HEIGHT, 0});
        AddSprite(cap, art.road, kRoadLayer, -20);
    }
    engine::SceneObject* pickup = engine::CreateObject("pickup", t);
    pickup->transform()->SetLocalPosition({0, kTopY, 0});
    AddSprite(pickup, art.pickup, kRoadLayer, -5);
    // StageGarageRoad finds this object and "car" by name under the segment's root, so keep both
    // names and their place in the tree.
    engine::SceneObject* dropoff = engine::CreateObject("dropoff", t);
    dropoff->transform()->SetLocalPosition({0, kBottomY, 0});
    AddSprite(dropoff, art.dropoff, kRoadLayer, -5);

    repeat->lineStart = Marker("lineStart", t, {0, kLineStartY, 0});
    repeat->lineEnd = Marker("lineEnd", t, {0, kLineEndY, 0});
    // The two stop markers use the same heights as the pick-up and drop-off pictures, so moving a
    // stop moves both.
    repeat->topTrans = Marker("topTrans", t, {0, kTopY, 0});
    repeat->bottomTrans = Marker("bottomTrans", t, {0, kBottomY, 0});
    repeat->obstacleRoot = Marker("obstacleRoot", t, {0, 0, 0})->sceneObject();

    engine::Transform* sceneRoot = Marker("Scene", t, {0, 0, 0});
    engine::Transform* top = Marker("top", sceneRoot, {0, 0, 0});
    for (const auto& [sprite, piece] : art.scenery) {
        engine::SceneObject* obj = engine::CreateObject(piece.picture, top);
        // Pictures stand on their foot; the sprite is centred, so lift it by half its height.
        obj->transform()->SetLocalPosition({piece.x, piece.footY + sprite.worldSize().y * 0.5f, 0});
        AddSprite(obj, sprite, kSceneLayer, 0);
    }

    engine::SceneObject* carObject = engine::CreateObject("car", t);
    carObject->transform()->SetLocalPosition({0, kCarStartY, 0});
    carObject->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    auto* box = carObject->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.8f, 1.6f};
    engine::SceneObject* shade = engine::CreateObject("shadow", carObject->transform());
    // Child offsets are scaled with the car: 0.14 at scale 0.4 puts the shadow 0.056 to the side
    // and below.
    shade->transform()->SetLocalPosition({0.14f, -0.14f, 0});
    // Shadow and body start with an empty sprite. The RescueCar receives both renderers, and the
    // shadow's order of 2990 keeps it under the body's 3000.
    auto* shadeSr = AddSprite(shade, Sprite{}, kSceneLayer, run_sorting::kCarShadow);
    shadeSr->color = engine::Color{0.05f, 0.07f, 0.15f, 0.38f};
    engine::SceneObject* body = engine::CreateObject("body", carObject->transform());
    auto* bodySr = AddSprite(body, Sprite{}, kSceneLayer, run_sorting::kCar);
    auto* car = carObject->AddComponent<RescueCar>();
    car->carSR = bodySr;
    car->carShadow = shadeSr;
    repeat->car = car;
    return root;
}

}  // namespace

// BuildRunWorld calls front() on this list and leaves that scene active, so the list must not be
// empty. Each id needs its pictures under "Road/<id>/".
std::vector<int> RunSceneIds() {
    return {1, 2, 3};
}

// Scene 2 with index 1 loads from "Road/2/" and is named "Segment1"; the name does not tell the
// scene.
engine::Prefab SegmentTemplate(int sceneId, int index) {
    SegmentArt art;
    const std::string dir = "Road/" + std::to_string(sceneId) + "/";
    art.road = Sprite::Load(dir + "road");
    art.pickup = Sprite::Load(dir + "pickup");
    art.dropoff = Sprite::Load(dir + "dropoff");
    for (const Scenery& piece : SceneryLayout(sceneId, index))
        art.scenery.emplace_back(Sprite::Load(dir + piece.picture), piece);
    return engine::Prefab(
        "Segment" + std::to_string(index),
        [index, art](engine::Transform* parent) { return BuildSegment(parent, index, art); });
}

void CountDownView::OnEnable() {
    elapsed_ = 0;
    // No step has the value -1, so the Show(0) below is not skipped as a repeat and clears what an
    // earlier count left behind.
    shown_ = -1;
    Show(0);
}

void CountDownView::Update() {
    elapsed_ += engine::Time::deltaTime();
    // The same beats as the countdown's beeps: 3 at 0.2 s, 2 at 1.3 s, 1 at 2.4 s, go at 3.5 s.
    int step = 0;
    // Tested from the last beat to the first, so a long frame lands on the right step: going from
    // 1.2 s to 2.5 s shows 1 and skips 2.
    if (elapsed_ >= 3.5f)
        step = 4;
    else if (elapsed_ >= 2.4f)
        step = 3;
    else if (elapsed_ >= 1.3f)
        step = 2;
    else if (elapsed_ >= 0.2f)
        step = 1;
    Show(step);
}

void CountDownView::Show(int step) {
    // Update calls this each frame; without this check the pop would restart each time and never
    // finish.
    if (step == shown_) return;
    shown_ = step;
    std::string text;
    // Step 1 gives "3", step 2 "2" and step 3 "1". Step 0 keeps the text empty.
    if (step >= 1 && step <= 3) text = std::to_string(4 - step);
    if (step == 4) {
        DataManager* data = DataManager::Instance();
        // Without a data manager the fixed word stands in for the translated one.
        text = data ? data->GetLanByKey("lan.go") : "GO!";
    }
    // The word sits inside the badge's disc, where a digit's size would spill over it.
    const float size = step == 4 ? kWordSize : kDigitSize;
    // The handles are checked one by one, so a missing label, outline or burst only drops its own
    // part.
    if (engine::TextLabel* l = label.get()) {
        l->text = text;
        l->fontSize = size;
    }
    if (engine::TextLabel* o = outline.get()) {
        o->text = text;
        o->fontSize = size;
    }
    if (engine::SceneObject* b = burst.get()) b->SetActive(step > 0);
    if (step > 0 && label.get()) {
        // Each number pops in.
        engine::SceneObject* numberObject = label->sceneObject();
        // Starts oversized and shrinks to 1 in 0.3 s, well within the 1.1 s between beats. The
        // outline is a child of the number and scales with it.
        numberObject->transform()->SetLocalScale({1.6f, 1.6f, 1});
        engine::TweenArgs pop;
        pop.time = 0.3f;
        pop.ease = engine::EaseCurve::EaseOutBack;
        engine::Tween::ScaleTo(numberObject, {1, 1, 1}, pop);
    }
}

engine::SceneObject* BuildCountDown(engine::Transform* parent) {
    engine::SceneObject* root = engine::CreateObject("CountDown", parent);
    root->transform()->SetLocalPosition({0, 0.8f, 0});
    auto* view = root->AddComponent<CountDownView>();

    engine::SceneObject* burst = engine::CreateObject("burst", root->transform());
    auto* burstSr = AddSprite(burst, Sprite::Load("UI/countdown_burst"), kSceneLayer, 3300);
    burstSr->color = engine::Color::white();  // opaque: the road's marks must not show through
    engine::TweenArgs spin;
    spin.time = 6;
    // An even speed lets one round run into the next without a visible stop.
    spin.ease = engine::EaseCurve::Linear;
    spin.loop = engine::TweenLoop::Loop;
    engine::Tween::RotateBy(burst, {0, 0, 1}, spin);
    view->burst = burst;

    engine::SceneObject* number = engine::CreateObject("number", root->transform());
    auto* label = number->AddComponent<engine::TextLabel>();
    label->fontSize = CountDownView::kDigitSize;
    label->bold = true;
    label->color = engine::Color::white();
    label->sortingLayerName = kSceneLayer;
    // The number (3302) lies over its outline (3301) and the burst (3300), and all three over the
    // run's own sprites and labels.
    label->sortingOrder = 3302;
    engine::SceneObject* shade = engine::CreateObject("outline", number->transform());
    shade->transform()->SetLocalPosition({0.06f, -0.06f, 0});
    auto* outline = shade->AddComponent<engine::TextLabel>();
    outline->fontSize = CountDownView::kDigitSize;
    outline->bold = true;
    outline->color = engine::Color::Hex("#1b2340");
    outline->sortingLayerName = kSceneLayer;
    outline->sortingOrder = 3301;
    view->label = label;
    view->outline = outline;
    // Returned inactive; each later activation runs OnEnable and starts the count afresh.
    root->SetActive(false);
    return root;
}

}  // namespace lumen
