#include "game/dump_sections.h"

#include "data/data_manager.h"
#include "game/dump.h"
#include "platform/core/engine.h"

namespace lumen {

void RegisterGameDumpSections(DumpProviders& dump) {
    dump.Register("record", []() -> nlohmann::ordered_json {
        DataManager* data = DataManager::Instance();
        if (!data) return nullptr;
        nlohmann::ordered_json record =
            nlohmann::ordered_json::parse(data->userData.ToJson(), nullptr, false);
        if (record.is_discarded()) return nullptr;
        record["gold"] = data->userData.gold.ToString();
        return record;
    });
    dump.Register("panels", []() -> nlohmann::ordered_json {
        return DumpCanvasPanels(engine::Engine::Current());
    });
}

}  // namespace lumen
