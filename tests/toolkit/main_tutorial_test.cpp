/*
 * Builds the tutorial panel under a canvas and checks that it is wired up yet stays invisible. The
 * UI manager has to exist before the build, which registers the panel with it. The step and click
 * handlers are then called and frames are run, and neither the active flag nor the drawn items may
 * show a trace of the panel.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_harness.h"
#include "toolkit/main_tutorial.h"
#include "toolkit/main_tutorial_view.h"
#include "toolkit/ui_manager.h"

namespace lumen {
namespace {

TEST(MainTutorial, BuiltHiddenRegisteredAndItsStepsShowNothing) {
    engine::EngineHarness h;
    engine::CreateObject("UIManager")->AddComponent<UIManager>();
    engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();

    MainTutorial* tutorial = BuildMainTutorial(canvas->transform());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(UIManager::Instance()->mainTutorial.get(), tutorial);
    EXPECT_EQ(tutorial->transform()->Path(), "Canvas/MainTutorial");
    // Inactive from the start, so the step calls below have something they could wrongly switch
    // on.
    EXPECT_FALSE(tutorial->sceneObject()->activeSelf());
    // These references are filled by the build; a null one ends the test before the texts are
    // dereferenced.
    for (engine::SceneObject* step :
         {tutorial->tapBuy.get(), tutorial->drag2Merge.get(), tutorial->tap2Start.get()})
        ASSERT_NE(step, nullptr);
    for (engine::Image* image :
         {tutorial->bgImg.get(), tutorial->car1.get(), tutorial->car1Shadow.get(),
          tutorial->car2.get(), tutorial->car2Shadow.get(), tutorial->buyCar.get()})
        ASSERT_NE(image, nullptr);
    // Texts are keys for the canvas localisation.
    EXPECT_EQ(tutorial->goldText->text, "lan.guideBuy");
    EXPECT_EQ(tutorial->startText->text, "lan.guideStart");

    tutorial->ShowGuideStep1();
    tutorial->ShowGuideStep2();
    tutorial->ShowGuideStep3();
    tutorial->OnClickBuy();
    // The frames come after the calls, so anything these had shown would be in the draw list read
    // below.
    h.StepFrames(2);
    EXPECT_FALSE(tutorial->sceneObject()->activeSelf());
    // The source path contains the names of the parents, so this search also catches children of
    // the panel.
    for (const engine::DrawItem& item : h.lastFrame().items)
        EXPECT_EQ(SourcePath(item).find("MainTutorial"), std::string::npos) << SourcePath(item);
}

}  // namespace
}  // namespace lumen
