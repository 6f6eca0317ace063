/*
 * Builds the run's obstacles, passenger figures and gem in code and registers them as resource
 * prefabs. Registering loads the pictures and stores a closure that holds them; objects are
 * created only when that closure is called with a parent. Obstacles come from one table, which
 * also answers the itemid queries, so the names handed out match the names registered. The
 * animation clips address children by names such as "body", "crash" and "stone", so a child
 * renamed in a builder must be renamed in its clips too.
 */
#include "run/run_prefabs.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world/animation.h"
#include "platform/world/box_collider_2d.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/text_label.h"
#include "run/npc.h"
#include "run/obstacle.h"
#include "run/run_build.h"
#include "run/sub_obstacle.h"

namespace lumen {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Sprite;
using engine::Vec3;
using engine::WrapMode;

const char* const kSceneLayer = "Scene";

// Size only picks the motion in RunClip: Small has its own values, while Big and Middle share the
// others.
enum class Size { Big, Middle, Small };

// One picture in a row of parts. In the table the parts after the front one have a larger x, so
// the tram, with parts at 0 and 1.70, extends to the right of its front.
struct PartDef {
    const char* picture;  // under "Obstacle/"
    float x;              // centre, from the front part's centre
};

// The itemid is the resource key after "Obstacle/", the name of the built root object and, when
// parts is empty, the picture's name as well.
struct ObstacleDef {
    const char* itemid;
    Size size;
    std::vector<PartDef> parts;  // empty: the one picture named by the itemid
    bool special = false;
};

// Every itemid the obstacle table names. Part centres follow the art's own layout; police
// cars, lifeguards and street sweepers patrol the road instead of crossing it once.
const std::vector<ObstacleDef>& ObstacleDefs() {
    // Built on the first call and kept for the whole program. The registered closures point at its
    // entries, so the vector must not be changed or copied elsewhere for them.
    static const std::vector<ObstacleDef> defs = {
        {"bus", Size::Big, {}},
        {"truck", Size::Big, {}},
        {"tram", Size::Big, {{"tram_0", 0}, {"tram_1", 1.70f}}},
        {"camper", Size::Big, {}},
        {"boattrailer", Size::Big, {{"boattrailer_0", 0}, {"boattrailer_1", 1.45f}}},
        {"snowplow", Size::Big, {}},
        {"logtruck", Size::Big, {{"logtruck_0", 0}, {"logtruck_1", 1.61f}}},
        {"taxi", Size::Middle, {}},
        {"van", Size::Middle, {}},
        {"police", Size::Middle, {}, true},
        {"buggy", Size::Middle, {}},
        {"icecream", Size::Middle, {}},
        {"lifeguard", Size::Middle, {}, true},
        {"snowmobile", Size::Middle, {}},
        {"jeep", Size::Middle, {}},
        {"sweeper", Size::Middle, {}, true},
        {"sedan", Size::Middle, {}},
        {"bike", Size::Small, {}},
        {"scooter", Size::Small, {}},
        {"ducks",
         Size::Small,
         {{"ducks_0", 0}, {"ducks_1", 0.34f}, {"ducks_1", 0.56f}, {"ducks_1", 0.78f}}},
        {"dog", Size::Small, {}},
        {"walker", Size::Small, {}},
        {"cyclists",
         Size::Small,
         {{"cyclists_0", 0}, {"cyclists_1", 0.66f}, {"cyclists_2", 1.32f}}},
        {"crab", Size::Small, {}},
        {"skater", Size::Small, {}},
        {"skier", Size::Small, {}},
        {"penguins",
         Size::Small,
         {{"penguins_0", 0}, {"penguins_1", 0.28f}, {"penguins_1", 0.50f}}},
        {"sled", Size::Small, {}},
        {"snowball", Size::Small, {}},
    };
    return defs;
}

engine::SpriteRenderer* AddSprite(engine::SceneObject* obj, const Sprite& sprite, const char* layer,
                                  int order) {
    auto* sr = obj->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
}

// The wobble of a part on the move: vehicles rock a little, figures and animals bob.
AnimationClip RunClip(Size size, float bodyY, float phase) {
    // Both curves begin and end on the same value, so the loop closes without a jump. The keys are
    // absolute local values, which is why the rest height bodyY is part of them.
    AnimationClip run("run", WrapMode::Loop);
    const bool small = size == Size::Small;
    const float bob = small ? 0.03f : 0.012f;
    const float roll = small ? 5.0f : 0.8f;
    const float period = small ? 0.36f : 0.5f;
    run.SetCurve("body", AnimatedProperty::PositionY,
                 {{0, bodyY}, {period * 0.5f, bodyY + bob}, {period, bodyY}});
    // The phase flips only the roll, not the bob. A small part with phase 1 swings from -5 to 5
    // and back within 0.36 s; with phase -1 it starts at 5 instead.
    run.SetCurve("body", AnimatedProperty::RotationZ,
                 {{0, -roll * phase}, {period * 0.5f, roll * phase}, {period, -roll * phase}});
    // The length equals the time of the last keys, so the loop restarts right where the curves
    // end.
    run.length = period;
    return run;
}

// The touched part: a jolt, a red flash and the crash burst.
AnimationClip DieClip(float bodyY) {
    AnimationClip die("die", WrapMode::Once);
    die.SetCurve("body", AnimatedProperty::RotationZ,
                 {{0, 0}, {0.08f, 14}, {0.2f, -9}, {0.35f, 5}, {0.5f, 0}});
    die.SetCurve("body", AnimatedProperty::PositionY,
                 {{0, bodyY}, {0.1f, bodyY + 0.08f}, {0.3f, bodyY}});
    // Only green and blue drop while red is left alone, which turns the picture red. Both are back
    // at 1 after 0.8 s, so the tint does not outlast the clip.
    die.SetCurve("body", AnimatedProperty::ColorG,
                 {{0, 1}, {0.1f, 0.35f}, {0.4f, 0.6f}, {0.8f, 1}});
    die.SetCurve("body", AnimatedProperty::ColorB,
                 {{0, 1}, {0.1f, 0.35f}, {0.4f, 0.6f}, {0.8f, 1}});
    // BuildObstacle leaves "crash" inactive, so the clip has to switch it on at its first key or
    // the burst would not show.
    die.SetActive("crash", {{0, true}});
    die.SetLocalScale("crash",
                      {{0, {0.2f, 0.2f, 1}}, {0.15f, {1.1f, 1.1f, 1}}, {0.5f, {0.9f, 0.9f, 1}}});
    die.SetCurve("crash", AnimatedProperty::ColorA, {{0, 1}, {0.9f, 1}, {1.4f, 0.6f}});
    // The event shares its time with the burst's last alpha key. If the fade is made longer, move
    // the event along with it, or it fires before the fade is done.
    die.AddEvent(1.4f, "DeathEnd");
    return die;
}

// The other parts after a hit: back to rest and still.
AnimationClip StopClip(float bodyY) {
    AnimationClip stop("stop", WrapMode::Once);
    // Both keys of each curve hold the rest pose, so the clip has no motion of its own; it
    // overwrites whatever height and roll the run clip left on the body.
    stop.SetCurve("body", AnimatedProperty::PositionY, {{0, bodyY}, {0.15f, bodyY}});
    stop.SetCurve("body", AnimatedProperty::RotationZ, {{0, 0}, {0.15f, 0}});
    return stop;
}

// A table part with its picture already loaded, so that building an obstacle needs no further
// loading.
struct LoadedPart {
    Sprite sprite;
    float x = 0;
};

// Makes the tree root, "move", then one "partN" for each picture with "shadow", "body" and "crash"
// below it. The root carries the Obstacle, each part its own SubObstacle, collider and animation,
// so the parts can play different clips after a hit.
engine::SceneObject* BuildObstacle(engine::Transform* parent, const ObstacleDef& def,
                                   const std::vector<LoadedPart>& parts, const Sprite& shadow,
                                   const Sprite& crash) {
    engine::SceneObject* root = engine::CreateObject(def.itemid, parent);
    auto* obstacle = root->AddComponent<run::Obstacle>();
    obstacle->isSpecial = def.special;
    engine::SceneObject* move = engine::CreateObject("move", root->transform());
    obstacle->moveObject = move;

    // Centre the row of parts on the mover so long ones enter and leave symmetrically.
    float lo = 0, hi = 0;
    // Finds the left and right edge of the whole row. Take parts 1.6 and 1.8 wide at x 0 and 1.70:
    // lo is -0.8 and hi is 2.6, so the shift is -0.9. The parts then stand at -0.9 and 0.8, and
    // the row reaches from -1.7 to 1.7. A single part at 0 gets no shift.
    for (const LoadedPart& p : parts) {
        const float half = p.sprite.worldSize().x * 0.5f;
        lo = std::min(lo, p.x - half);
        hi = std::max(hi, p.x + half);
    }
    const float shift = -(lo + hi) * 0.5f;

    for (size_t i = 0; i < parts.size(); ++i) {
        const LoadedPart& p = parts[i];
        const engine::Vec2 size = p.sprite.worldSize();
        const float bodyY = size.y * 0.5f;  // the picture's bottom edge sits on the lane line
        engine::SceneObject* part =
            engine::CreateObject("part" + std::to_string(i), move->transform());
        part->transform()->SetLocalPosition({p.x + shift, 0, 0});
        part->AddComponent<run::SubObstacle>();

        engine::SceneObject* shade = engine::CreateObject("shadow", part->transform());
        shade->transform()->SetLocalPosition({0.04f, 0.03f, 0});
        // Dividing by the shadow picture's own size turns the wanted size into a scale. The width
        // is 1.05 times the part's; the height is 0.7 times, but at least 0.25, so a part 0.3 tall
        // gets 0.25 rather than 0.21.
        shade->transform()->SetLocalScale({size.x * 1.05f / shadow.worldSize().x,
                                           std::max(0.25f, size.y * 0.7f) / shadow.worldSize().y,
                                           1});
        AddSprite(shade, shadow, kSceneLayer, 0);

        engine::SceneObject* body = engine::CreateObject("body", part->transform());
        body->transform()->SetLocalPosition({0, bodyY, 0});
        AddSprite(body, p.sprite, kSceneLayer, 0);

        engine::SceneObject* burst = engine::CreateObject("crash", part->transform());
        burst->transform()->SetLocalPosition({0, bodyY, 0});
        const float burstSize = std::clamp(size.y * 1.6f, 0.5f, 1.2f) / crash.worldSize().x;
        burst->transform()->SetLocalScale({burstSize, burstSize, 1});
        AddSprite(burst, crash, kSceneLayer, 5);
        // Hidden until the die clip activates it.
        burst->SetActive(false);

        // A little forgiving: the corners of a picture are rounded and its top is roof.
        auto* box = part->AddComponent<engine::BoxCollider2D>();
        // The box is centred on the picture, so the trim is the same on opposite sides: a part 2.0
        // by 1.0 gets a box of 1.76 by 0.75. It sits on the part and not on "body", so the wobble
        // does not move it.
        box->size = {size.x * 0.88f, size.y * 0.75f};
        box->offset = {0, bodyY};

        auto* animation = part->AddComponent<engine::Animation>();
        // The clips wait until a script plays them, since which one fits depends on whether the
        // part was hit.
        animation->playAutomatically = false;
        // Neighbouring parts roll in opposite directions, so a row of ducks does not sway as one
        // block.
        const float phase = (i % 2 == 0) ? 1.0f : -1.0f;
        animation->AddClip(RunClip(def.size, bodyY, phase));
        animation->AddClip(DieClip(bodyY));
        animation->AddClip(StopClip(bodyY));
    }
    return root;
}

void RegisterObstacles() {
    const Sprite shadow = Sprite::Load("FX/shadow");
    const Sprite crash = Sprite::Load("FX/crash");
    for (const ObstacleDef& def : ObstacleDefs()) {
        std::vector<LoadedPart> parts;
        if (def.parts.empty()) {
            // Without listed parts there is a single one at x 0: "sedan" loads "Obstacle/sedan",
            // while "tram" goes the other way and loads "Obstacle/tram_0" and "Obstacle/tram_1".
            parts.push_back({Sprite::Load(std::string("Obstacle/") + def.itemid), 0});
        } else {
            for (const PartDef& p : def.parts)
                parts.push_back({Sprite::Load(std::string("Obstacle/") + p.picture), p.x});
        }
        const ObstacleDef* d = &def;  // the table lives for the program
        // The sprites are captured by value because the locals here are gone by the time the
        // closure runs; only the table entry is held by pointer.
        engine::Resources::Register(std::string("Obstacle/") + def.itemid,
                                    [d, parts, shadow, crash](engine::Transform* parent) {
                                        return BuildObstacle(parent, *d, parts, shadow, crash);
                                    });
    }
}

// A passenger group: the figure, its soft shadow, and its count over the head.
engine::SceneObject* BuildFigure(engine::Transform* parent, int number, const Sprite& figure,
                                 const Sprite& shadow) {
    // The root's origin is at the figure's feet, so the body is lifted by half its height and the
    // count stands 0.2 above the head.
    engine::SceneObject* root = engine::CreateObject("NPC" + std::to_string(number), parent);
    const float height = figure.worldSize().y;

    engine::SceneObject* shade = engine::CreateObject("shadow", root->transform());
    // Gives the shadow a fixed size of 0.45 by 0.16, whatever the figure's picture measures.
    shade->transform()->SetLocalScale(
        {0.45f / shadow.worldSize().x, 0.16f / shadow.worldSize().y, 1});
    auto* shadeSr = AddSprite(shade, shadow, kSceneLayer, run_sorting::kFigure - 1);
    shadeSr->color = engine::Color{1, 1, 1, 0.6f};

    engine::SceneObject* body = engine::CreateObject("body", root->transform());
    body->transform()->SetLocalPosition({0, height * 0.5f, 0});
    AddSprite(body, figure, kSceneLayer, run_sorting::kFigure);

    engine::SceneObject* count = engine::CreateObject("count", root->transform());
    count->transform()->SetLocalPosition({0, height + 0.2f, 0});
    auto* label = count->AddComponent<engine::TextLabel>();
    label->fontSize = 0.32f;
    label->bold = true;
    label->color = engine::Color::white();
    label->sortingLayerName = kSceneLayer;
    label->sortingOrder = run_sorting::kLabel + 1;
    // A dark copy one order below the white count makes it readable on a bright ground. As a child
    // of the count it follows when the count moves.
    engine::SceneObject* outline = engine::CreateObject("countShadow", count->transform());
    outline->transform()->SetLocalPosition({0.025f, -0.025f, 0});
    auto* dark = outline->AddComponent<engine::TextLabel>();
    dark->fontSize = 0.32f;
    dark->bold = true;
    dark->color = engine::Color::Hex("#1b2340");
    dark->sortingLayerName = kSceneLayer;
    dark->sortingOrder = run_sorting::kLabel;

    auto* npc = root->AddComponent<NPC>();
    npc->text = label;
    npc->shadowText = dark;
    // Taken after the count has been placed; read earlier, it would miss the offset above the
    // head.
    npc->countAt = count->transform()->localPosition();

    // The hop: up and down with a squash on landing.
    auto* animation = root->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    // The clip is called "npc1" for all four figures, so a caller can play it without knowing the
    // number.
    AnimationClip hop("npc1", WrapMode::Once);
    const float y = height * 0.5f;
    // Only the body moves; shadow and count stay in place. A figure 0.8 tall starts at 0.4, peaks
    // at 0.74 after 0.36 s and lands at 0.55 s, and the rest of the clip is left for the squash.
    hop.SetCurve("body", AnimatedProperty::PositionY,
                 {{0, y}, {0.18f, y + 0.28f}, {0.36f, y + 0.34f}, {0.55f, y}, {0.7f, y}});
    hop.SetCurve("body", AnimatedProperty::ScaleY,
                 {{0, 1}, {0.08f, 0.85f}, {0.2f, 1.08f}, {0.55f, 1}, {0.6f, 0.88f}, {0.7f, 1}});
    // Width runs against height: wide while the body is low at 0.08 s and 0.6 s, narrow while it
    // stretches at 0.2 s.
    hop.SetCurve("body", AnimatedProperty::ScaleX,
                 {{0, 1}, {0.08f, 1.1f}, {0.2f, 0.95f}, {0.55f, 1}, {0.6f, 1.1f}, {0.7f, 1}});
    animation->AddClip(hop);
    return root;
}

void RegisterFigures() {
    const Sprite shadow = Sprite::Load("FX/shadow_round");
    for (int k = 1; k <= 4; ++k) {
        const Sprite figure = Sprite::Load("NPC/" + std::to_string(k));
        // The number is captured by value, so each closure keeps its own k after the loop has
        // moved on.
        engine::Resources::Register("NPC/" + std::to_string(k),
                                    [k, figure, shadow](engine::Transform* parent) {
                                        return BuildFigure(parent, k, figure, shadow);
                                    });
    }
}

// The gem of the fifth segment: a sparkle that pulses; its touchable part is tagged "Gem".
engine::SceneObject* BuildGem(engine::Transform* parent, const Sprite& gem, const Sprite& spark) {
    engine::SceneObject* root = engine::CreateObject("Gem", parent);
    engine::SceneObject* stone = engine::CreateObject("stone", root->transform());
    // The tag belongs on the object that has the collider, not on the root.
    stone->tag = "Gem";
    AddSprite(stone, gem, kSceneLayer, run_sorting::kGem);
    auto* box = stone->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = gem.worldSize();

    engine::SceneObject* glint = engine::CreateObject("spark", root->transform());
    glint->transform()->SetLocalPosition({0.12f, 0.12f, 0});
    auto* glintSr = AddSprite(glint, spark, kSceneLayer, run_sorting::kGem + 1);
    glintSr->color = engine::Color::Hex("#e8fbff");

    auto* animation = root->AddComponent<engine::Animation>();
    AnimationClip sparkle("sparkle", WrapMode::Loop);
    sparkle.SetLocalScale("stone", {{0, {1, 1, 1}}, {0.45f, {1.12f, 1.12f, 1}}, {0.9f, {1, 1, 1}}});
    // The glint is invisible from 0.6 s to 0.9 s. That pause also hides the rotation's jump from
    // 90 back to 0 when the loop restarts.
    sparkle.SetLocalScale("spark", {{0, {0.2f, 0.2f, 1}},
                                    {0.3f, {1, 1, 1}},
                                    {0.6f, {0.2f, 0.2f, 1}},
                                    {0.9f, {0.2f, 0.2f, 1}}});
    sparkle.SetCurve("spark", AnimatedProperty::RotationZ, {{0, 0}, {0.9f, 90}});
    sparkle.SetCurve("spark", AnimatedProperty::ColorA, {{0, 0}, {0.3f, 1}, {0.6f, 0}, {0.9f, 0}});
    sparkle.length = 0.9f;
    animation->AddClip(sparkle);
    animation->clip = "sparkle";
    // Unlike the obstacles' and figures' clips, this one starts by itself, so the gem needs no
    // script to sparkle.
    animation->playAutomatically = true;
    return root;
}

void RegisterGem() {
    const Sprite gem = Sprite::Load("Gem");
    const Sprite spark = Sprite::Load("FX/spark");
    engine::Resources::Register(
        "Gem", [gem, spark](engine::Transform* parent) { return BuildGem(parent, gem, spark); });
}

}  // namespace

// Returns the ids in table order as fresh strings, without the "Obstacle/" prefix.
std::vector<std::string> RunObstacleItemIds() {
    std::vector<std::string> ids;
    for (const ObstacleDef& def : ObstacleDefs()) ids.emplace_back(def.itemid);
    return ids;
}

// Compares the exact itemid: "police" gives true, "taxi" false. An id that is not in the table
// also gives false.
bool IsPatrollingObstacle(const std::string& itemid) {
    for (const ObstacleDef& def : ObstacleDefs())
        if (itemid == def.itemid) return def.special;
    return false;
}

// Must run before the prefabs are asked for by name. The pictures are loaded here too, so they
// have to be available by then.
void RegisterRunPrefabs() {
    RegisterObstacles();
    RegisterFigures();
    RegisterGem();
}

}  // namespace lumen
