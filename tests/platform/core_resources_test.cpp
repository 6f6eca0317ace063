// Prefabs, Instantiate and resources by path.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/core.h"

namespace {

using namespace engine;

// Awake copies the id and position it finds, so a test can tell what had been set by the time the
// script woke. The -1 start value differs from the default id of 0, which keeps "never woke" apart
// from "woke too early".
struct Obstacle : Script {
    int id = 0;
    int idSeenInAwake = -1;
    Vec3 positionSeenInAwake;
    void Awake() override {
        idSeenInAwake = id;
        positionSeenInAwake = transform()->position();
    }
};

// The builder creates the whole tree under the given parent and returns its root. The same
// function serves a Prefab directly and a registered path.
SceneObject* BuildObstacle(Transform* parent) {
    SceneObject* root = CreateObject("Obstacle", parent);
    CreateObject("body", root->transform());
    root->AddComponent<Obstacle>()->id = 3;  // set before the copy wakes
    return root;
}

TEST(CoreResources, InstantiateBuildsAFreshCopyThatWakesWhenBuilt) {
    Engine engine;
    Prefab prefab("Obstacle", &BuildObstacle);
    Transform* lane = CreateObject("lane")->transform();
    SceneObject* a = Instantiate(prefab, lane);
    // This overload takes a position and rotation in place of a parent.
    SceneObject* b = Instantiate(prefab, {4, 5, 0}, Quat::Euler(0, 180, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), lane);
    EXPECT_EQ(a->transform()->childCount(), 1);
    // Seeing 3 and not the default 0 shows that Awake waited until the builder had assigned the
    // id, although AddComponent ran before that assignment.
    EXPECT_EQ(a->GetComponent<Obstacle>()->idSeenInAwake, 3);
    auto* ob = b->GetComponent<Obstacle>();
    EXPECT_FLOAT_EQ(ob->positionSeenInAwake.x, 4) << "placed before its scripts wake";
    EXPECT_TRUE(ob->awoken());
}

TEST(CoreResources, RegisteredPathsLoadAndInstantiate) {
    Engine engine;
    Resources::Register("Obstacle/3", &BuildObstacle);
    EXPECT_TRUE(Resources::Has("Obstacle/3"));
    EXPECT_FALSE(Resources::Has("Obstacle/4"));
    Prefab p = Resources::Load("Obstacle/3");
    EXPECT_TRUE(p);
    // The prefab is named after its path, while the copy below keeps the name its builder gave it.
    EXPECT_EQ(p.name(), "Obstacle/3");
    SceneObject* copy = Resources::InstantiateFrom("Obstacle/3");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Obstacle");

    // A second registration replaces the first.
    Resources::Register("Obstacle/3",
                        [](Transform* parent) { return CreateObject("Replaced", parent); });
    EXPECT_EQ(Resources::InstantiateFrom("Obstacle/3")->name, "Replaced");
}

TEST(CoreResources, MissingResourceLogsOneErrorNamingItAndYieldsNone) {
    Engine engine;
    LogCapture log;
    Prefab missing = Resources::Load("NPC/9");
    EXPECT_FALSE(missing);
    // Load has already reported the missing path, so Instantiate returns null silently and the
    // count stays at 1.
    EXPECT_EQ(Instantiate(missing), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "Instantiate does not report it again";
    EXPECT_TRUE(log.Contains("NPC/9"));

    log.Clear();
    EXPECT_EQ(Resources::InstantiateFrom("Gem"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Gem"));

    log.Clear();
    // A default Prefab never went through Load, so nothing has been reported yet and Instantiate
    // logs the error itself.
    EXPECT_EQ(Instantiate(Prefab{}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "an empty template field is an error too";
    // None of the failed attempts may leave an object in the scene.
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST(CoreResources, UnsafePathsNeverReachTheRegistry) {
    Engine engine;
    // The cases cover leading separators of both kinds, ".." as a whole segment in the middle or
    // at the end, drive prefixes and an embedded null. The last one passes its length of 6
    // explicitly, because a plain literal would stop at the null and become the valid path "Gem".
    const std::string unsafe[] = {"",
                                  "/etc/passwd",
                                  "\\server\\share",
                                  "../secret",
                                  "Obstacle/../../x",
                                  "Obstacle\\..\\x",
                                  "Data/..",
                                  "C:\\Windows",
                                  "c:file",
                                  std::string("Gem\0/x", 6)};
    for (const std::string& path : unsafe) {
        EXPECT_FALSE(IsSafeResourcePath(path)) << path;
        // A capture per path starts the error count from zero. Has and IsSafeResourcePath must
        // stay silent for the total to be 3.
        LogCapture log;
        Resources::Register(path, &BuildObstacle);
        EXPECT_FALSE(Resources::Has(path)) << path;
        EXPECT_FALSE(Resources::Load(path)) << path;
        EXPECT_EQ(Resources::InstantiateFrom(path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 3) << path;  // Register, Load, InstantiateFrom
    }
    // Two dots are refused only as a complete segment, so "car..new" passes, as does a space.
    for (std::string_view path : {"Obstacle/3", "NPC/1", "Gem", "Car/car..new", "Rand/a b.c"})
        EXPECT_TRUE(IsSafeResourcePath(path)) << path;
}

}  // namespace
