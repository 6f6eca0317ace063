/*
 * Registers three callbacks and reads no game state while doing so: each one looks up the live
 * objects when the dump asks for its member, so registration may run before the scene is built.
 * The record and run callbacks answer null when the object they start from does not exist.
 */
#include "game/dump_sections.h"

#include "data/data_manager.h"
#include "game/dump.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "run/game_panel.h"
#include "run/rescue_car.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"
#include "run/reverse_lesson.h"
#include "run/run_pause.h"
#include "run/scene_man.h"
#include "toolkit/ui_manager.h"

namespace lumen {

void RegisterGameDumpSections(DumpProviders& dump) {
    dump.Register("record", []() -> nlohmann::ordered_json {
        DataManager* data = DataManager::Instance();
        if (!data) return nullptr;
        // Parsing runs with exceptions off: text that is not valid JSON comes back as a discarded
        // value, which the next check turns into null.
        nlohmann::ordered_json record =
            nlohmann::ordered_json::parse(data->userData.ToJson(), nullptr, false);
        if (record.is_discarded()) return nullptr;
        // Replaces whatever the parsed record holds under this key, so gold is written as text
        // whatever form ToJson gave it.
        record["gold"] = data->userData.gold.ToString();
        return record;
    });
    dump.Register("run", []() -> nlohmann::ordered_json {
        SceneMan* sceneMan = SceneMan::Instance();
        RescueScene* scene = sceneMan ? sceneMan->curScene.get() : nullptr;
        // A scene can only come from a SceneMan, so passing this check also proves sceneMan
        // non-null; the countingDown member below dereferences it on that ground.
        if (!scene) return nullptr;
        RescueRepeat* repeat = scene->curRepeat.get();
        const UIManager* ui = UIManager::Instance();
        const GamePanel* hud = ui ? ui->gamePanel.get() : nullptr;
        const RunPause* pause = RunPause::Instance();
        const auto* lesson = engine::FindObjectOfType<ReverseLesson>();
        nlohmann::ordered_json run = {{"scene", scene->sceneObject()->name},
                                      {"isStart", scene->isStart},
                                      {"countingDown", sceneMan->IsCountingDown()},
                                      {"smallLevelIdx", scene->smallLevelIdx},
                                      {"topNPC", scene->topNPC},
                                      {"homeNPC", scene->homeNPC},
                                      {"obstacles", repeat ? repeat->obstacleCount : 0},
                                      {"timeLeft", hud ? hud->totalTime : -1},
                                      {"paused", pause && pause->IsHeld()},
                                      {"lessonPrompt", lesson && lesson->prompting()}};
        // The car of the segment being played: which way it drives and where it is.
        if (RescueCar* car = repeat ? repeat->car.get() : nullptr) {
            // Without a car the key is left out altogether, not set to null. The y value is local,
            // so it is relative to the car's parent.
            run["car"] = {{"movingUp", car->b2t},
                          {"y", car->transform()->localPosition().y},
                          {"passengers", car->catchNPC}};
        }
        return run;
    });
    dump.Register("panels", []() -> nlohmann::ordered_json {
        return DumpCanvasPanels(engine::Engine::Current());
    });
}

}  // namespace lumen
