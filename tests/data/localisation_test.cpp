/*
 * Checks the two ways a text key becomes words: a lookup through GetLanByKey, and a single pass
 * over the canvas labels while the data loads. The lookup picks the column from the device
 * language at the time of the call and hands back the key itself when the table has no such row.
 * The label pass overwrites the text of the labels, so their keys are gone afterwards and labels
 * added later are left alone.
 */
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen {
namespace {

using engine::SystemLanguage;

TEST(Localisation, LooksUpByDeviceLanguageAtEachCall) {
    struct Case {
        SystemLanguage language;
        const char* key;
        const char* text;
    };
    // The three Chinese settings share one column and Japanese gets the English one. An existing
    // row with an empty cell does not fall back to English; only a missing row returns the key.
    const Case cases[] = {
        {SystemLanguage::English, "lan.hello", "Hello"},
        {SystemLanguage::Chinese, "lan.hello", "你好"},
        {SystemLanguage::ChineseSimplified, "lan.hello", "你好"},
        {SystemLanguage::ChineseTraditional, "lan.hello", "你好"},
        {SystemLanguage::Japanese, "lan.hello", "Hello"},
        {SystemLanguage::English, "lan.onlyEn", "Only English"},
        {SystemLanguage::Chinese, "lan.onlyEn", ""},  // an empty cell is the empty text
        {SystemLanguage::English, "lan.missing", "lan.missing"},
        {SystemLanguage::Chinese, "lan.missing", "lan.missing"},
        {SystemLanguage::English, "", ""},
        {SystemLanguage::English, "LAN.HELLO", "LAN.HELLO"},  // keys are exact
    };
    test::DataWorld w;
    DataManager* d = w.StartAndLoad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Changed after the load on purpose: a language remembered at load time would fail the
        // later cases.
        w.app.systemLanguage = c.language;
        EXPECT_EQ(d->GetLanByKey(c.key), c.text);
    }
}

TEST(Localisation, CanvasLabelsAreReplacedOnceAtTheLoad) {
    test::DataWorld w;
    engine::Text* shown = nullptr;
    engine::Text* hidden = nullptr;
    engine::Text* number = nullptr;
    engine::Text* outside = nullptr;
    // The labels must exist before the load makes its pass, so they are built in this hook, which
    // runs inside StartAndLoad and fills the pointers above.
    w.beforeData = [&] {
        engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto label = [&](const char* name, const char* text, engine::Transform* parent) {
            engine::Text* t = engine::CreateUIObject(name, parent)->AddComponent<engine::Text>();
            t->text = text;
            return t;
        };
        shown = label("title", "lan.hello", canvas->transform());
        engine::SceneObject* panel = engine::CreateUIObject("panel", canvas->transform());
        hidden = label("hint", "lan.fmt", panel->transform());
        panel->SetActive(false);  // inactive labels are localised too
        // Not a key, so it must come through unchanged.
        number = label("count", "12", canvas->transform());
        outside = label("elsewhere", "lan.hello", nullptr);
    };
    DataManager* d = w.StartAndLoad();
    EXPECT_EQ(shown->text, "Hello");
    // The placeholder is left in place for whoever fills in the value later.
    EXPECT_EQ(hidden->text, "Got {0}");
    EXPECT_EQ(number->text, "12");
    EXPECT_EQ(outside->text, "lan.hello");

    // A label added after the load keeps its key.
    engine::SceneObject* canvas = engine::FindObject("Canvas");
    engine::Text* late =
        engine::CreateUIObject("late", canvas->transform())->AddComponent<engine::Text>();
    late->text = "lan.hello";
    w.Tick();
    EXPECT_EQ(late->text, "lan.hello");
    EXPECT_TRUE(d->init);
}

}  // namespace
}  // namespace lumen
