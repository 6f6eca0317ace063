/*
 * Fetches texts through the DataManager singleton, falling back to the key or a given text when it
 * is absent; the formatting forms build on LanText.
 */
#include "data/lan_text.h"

#include "data/data_manager.h"

namespace lumen {

std::string LanText(std::string_view key) {
    DataManager* data = DataManager::Instance();
    return data ? data->GetLanByKey(key) : std::string(key);
}

std::string LanOr(std::string_view key, std::string_view fallback) {
    DataManager* data = DataManager::Instance();
    if (!data || !data->init) return std::string(fallback);
    std::string text = data->GetLanByKey(key);
    // GetLanByKey hands back the key itself for a missing row, so equality means not found.
    return text == key ? std::string(fallback) : text;
}

std::string LanFormat(std::string_view key, std::string_view arg) {
    std::string text = LanText(key);
    static constexpr std::string_view kHole = "{0}";
    // The search resumes after the inserted text, so an `arg` containing "{0}" cannot loop
    // forever.
    for (size_t at = text.find(kHole); at != std::string::npos;
         at = text.find(kHole, at + arg.size()))
        text.replace(at, kHole.size(), arg);
    return text;
}

std::string LanFormat(std::string_view key, int arg) {
    return LanFormat(key, std::to_string(arg));
}

}  // namespace lumen
