#include "rewards/save_notice.h"

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace lumen {

void SaveNotice::Update() {
    const DataManager* data = DataManager::Instance();
    const bool show = data && data->progressUnsaved();
    engine::SceneObject* shown = banner.get();
    if (!shown || shown->activeSelf() == show) return;
    // The texts are loaded by then: saves only fail once the record is being written.
    if (show)
        if (engine::Text* label = text.get()) label->text = data->GetLanByKey("lan.saveFailed");
    shown->SetActive(show);
}

}  // namespace lumen
