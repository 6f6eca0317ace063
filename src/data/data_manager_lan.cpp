// DataManager: localised texts.
#include "data/data_manager.h"
#include "platform/core/scene.h"
#include "platform/store/application.h"
#include "platform/ui/text.h"

namespace lumen {

std::string DataManager::GetLanByKey(std::string_view key) const {
    if (key.empty()) return {};
    auto it = lanDic.find(std::string(key));
    if (it == lanDic.end()) return std::string(key);
    // The language is read at each call: the device may change it while the game runs.
    engine::SystemLanguage language = context_.application ? context_.application->systemLanguage
                                                           : engine::SystemLanguage::English;
    return engine::IsChinese(language) ? it->second.zh : it->second.en;
}

void DataManager::InitAllText() {
    engine::SceneObject* canvas = engine::FindObject("Canvas");
    if (!canvas) return;
    // Labels carry their key as their text; one that is no key keeps its text.
    for (engine::Text* text : canvas->GetComponentsInChildren<engine::Text>(true))
        text->text = GetLanByKey(text->text);
}

}  // namespace lumen
