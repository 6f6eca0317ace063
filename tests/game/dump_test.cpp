// The --dump object: member order, registered sections, the active buttons by path with
// their screen centres, the default panel list and the log tail.
#include <gtest/gtest.h>

#include "game/dump.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui.h"
#include "support/engine_harness.h"

namespace lumen {
namespace {

using engine::Vec2;

class Dump : public ::testing::Test {
  protected:
    // Builds the root that the button paths start from. The harness is a member, so its engine
    // already exists when this runs, and each test gets a new one.
    void SetUp() override {
        canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
    }
    engine::SceneObject* Ui(const char* name, engine::Transform* parent, Vec2 at, Vec2 size) {
        engine::SceneObject* o = engine::CreateUIObject(name, parent);
        // With both anchors at the parent's bottom-left corner and the pivot in the middle, `at`
        // is the object's centre measured from that corner. A 720x1280 panel at (360, 640) thus
        // starts at (0, 0), and a button at (360, 100) in it has that same point as its screen
        // centre.
        o->rectTransform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, at, size);
        return o;
    }
    engine::Button* ButtonAt(const char* name, engine::Transform* parent, Vec2 at) {
        engine::SceneObject* o = Ui(name, parent, at, {100, 40});
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }

    engine::EngineHarness harness;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(Dump, ListsActiveButtonsByPathWithCentresAndWhetherTheyTakeClicks) {
    engine::SceneObject* panel = Ui("MainPanel", canvas->transform(), {360, 640}, {720, 1280});
    ButtonAt("startBtn", panel->transform(), {360, 100});
    ButtonAt("shopBtn", panel->transform(), {600, 1200})->interactable = false;
    engine::SceneObject* locked = Ui("locked", panel->transform(), {360, 640}, {720, 1280});
    locked->AddComponent<engine::CanvasGroup>()->interactable = false;
    ButtonAt("upgradeBtn", locked->transform(), {100, 300});
    // Only the parent is switched off; the button under it is left as made. It must still be
    // missing from the list, so four buttons give three entries.
    Ui("closed", canvas->transform(), {0, 0}, {10, 10})->SetActive(false);
    ButtonAt("hidden", canvas->transform()->Find("closed"), {0, 0});
    harness.StepFrames(1);

    const auto buttons = DumpButtons(harness.engine());
    ASSERT_EQ(buttons.size(), 3u) << buttons.dump();
    EXPECT_EQ(buttons[0]["path"], "Canvas/MainPanel/startBtn");
    EXPECT_EQ(buttons[0]["interactable"], true);
    EXPECT_EQ(buttons[0]["screen"], nlohmann::ordered_json::array({360.0, 100.0}));
    EXPECT_EQ(buttons[1]["path"], "Canvas/MainPanel/shopBtn");
    EXPECT_EQ(buttons[1]["interactable"], false);
    EXPECT_EQ(buttons[2]["path"], "Canvas/MainPanel/locked/upgradeBtn");
    EXPECT_EQ(buttons[2]["interactable"], false);  // its group takes no clicks

    // Lists just the active direct children of the canvas: "closed" is inactive, and "locked" sits
    // one level further down.
    EXPECT_EQ(DumpCanvasPanels(harness.engine()), nlohmann::ordered_json::array({"MainPanel"}));
}

TEST_F(Dump, SectionsComeFromTheirProvidersInAFixedOrderWithTheLogTail) {
    // The log section must hold exactly kDumpLogLines entries and end with the newest line, number
    // 249.
    for (int i = 0; i < 250; ++i) engine::Log::Info("line " + std::to_string(i));
    harness.StepFrames(3);
    DumpProviders providers;
    providers.Register("record", [] { return nlohmann::ordered_json{{"gold", "12"}}; });
    providers.Register("record", [] { return nlohmann::ordered_json{{"gold", "99"}}; });
    providers.Register("run", [] { return nlohmann::ordered_json{{"isStart", true}}; });
    providers.Register("panels", [] { return nlohmann::ordered_json::array({"GamePanel"}); });
    providers.Unregister("run");

    const auto dump = BuildDump(harness.engine(), 7, providers);
    std::vector<std::string> keys;
    for (const auto& [key, value] : dump.items()) keys.push_back(key);
    // The order does not follow the registrations: "panels" was registered after "run" but comes
    // before it. An unregistered section keeps its place with a null value, so readers find the
    // same keys each time.
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "frame", "seed", "record", "panels",
                                              "buttons", "run", "log"}));
    // Three frames of 1/60 s make 0.05 s.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.05);  // three frames, to the microsecond
    EXPECT_EQ(dump["frame"], 3);
    EXPECT_EQ(dump["seed"], 7);
    EXPECT_EQ(dump["record"]["gold"], "99");  // the later registration replaced the first
    // The canvas of this test has no panels, so this name can come only from the provider, which
    // replaces the default list.
    EXPECT_EQ(dump["panels"], nlohmann::ordered_json::array({"GamePanel"}));
    EXPECT_TRUE(dump["run"].is_null());
    ASSERT_EQ(dump["log"].size(), kDumpLogLines);
    EXPECT_EQ(dump["log"].back(), "line 249");
}

TEST_F(Dump, WritesTextThatIsNotUtf8WithoutThrowing) {
    DumpProviders providers;
    // The byte 0xff occurs nowhere in valid UTF-8, and nlohmann's dump() throws on such text by
    // default. The space after it also ends the hex escape, which would otherwise take in further
    // hex digits.
    providers.Register("record", [] { return nlohmann::ordered_json{{"name", "bad \xff byte"}}; });
    const auto dir = std::filesystem::temp_directory_path() / "lumen-dump-test";
    std::string error;
    // The folder is not made here; the writer has to see to it.
    ASSERT_TRUE(WriteDump(dir / "d.json", BuildDump(harness.engine(), 1, providers), error))
        << error;
    // Relies on the write above: d.json is now a file, so nothing can be created below it and the
    // call must fail with a reason.
    EXPECT_FALSE(WriteDump(dir / "d.json" / "below-a-file.json", {}, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumen
