#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Names of the settings the game reads; nested ones are paths with ".".
namespace setting {
inline constexpr std::string_view kServerUrl = "serverUrl";  // game-data server base address
inline constexpr std::string_view kRecordKey = "recordKey";  // 8 ASCII characters
inline constexpr std::string_view kAdAppKeyAndroid = "adAppKeyAndroid";
inline constexpr std::string_view kAdAppKeyIos = "adAppKeyIos";
inline constexpr std::string_view kStoreUrlAndroid = "storeUrlAndroid";  // Google Play web root
inline constexpr std::string_view kStoreUrlIos = "storeUrlIos";  // App Store app link, id follows
inline constexpr std::string_view kWebUrl = "webUrl";            // the maker's web site
inline constexpr std::string_view kAppId = "appId";              // numeric App Store id
inline constexpr std::string_view kAdVideoSeconds = "adVideoSeconds";  // desktop video length
inline constexpr std::string_view kAdLoadDelay = "adLoadDelay";        // desktop seconds to fill
inline constexpr std::string_view kAdNoFill = "adNoFill";              // desktop ads never fill
inline constexpr std::string_view kStorePrices = "storePrices";        // product id -> price text
}  // namespace setting

// Settings outside the tables. Layers, later ones winning:
//   1. the built-in defaults (every key above; the keys themselves default to empty, their
//      values live in the files or the environment, never in the code),
//   2. assets/settings.json,
//   3. settings.json in the persistent-data folder,
//   4. environment variables LUMENROAD_<KEY IN UPPER SNAKE CASE> ("recordKey" ->
//      LUMENROAD_RECORD_KEY, "storePrices.lumenroad_pay_item_1" ->
//      LUMENROAD_STORE_PRICES_LUMENROAD_PAY_ITEM_1), for every key the layers above know.
// A file that is not valid JSON (the error names the file, line and column) or not one
// object is skipped whole; a number out of range is reported the same way and ignored; a value
// whose type differs from the built-in one is logged and ignored; an unknown top-level name is kept
// and warned about. Values are never logged: some are secrets.
class Settings {
  public:
    // Reads a variable of the environment; none when unset.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    static Environment ProcessEnvironment();

    // The built-in defaults alone.
    Settings();

    // Either may be empty: no assets file, no overrides file.
    static Settings Load(const std::filesystem::path& assetsFile,
                         const std::filesystem::path& dataFolder,
                         const Environment& environment = ProcessEnvironment());

    static constexpr const char* kFileName = "settings.json";

    // The value at key; fallback when absent or of another type.
    std::string String(std::string_view key, std::string_view fallback = {}) const;
    int Int(std::string_view key, int fallback = 0) const;
    float Float(std::string_view key, float fallback = 0.0f) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    bool Has(std::string_view key) const;

    // The desktop store's price text of a product; none for an unknown product.
    std::optional<std::string> StorePrice(std::string_view productId) const;

    // "recordKey" -> "LUMENROAD_RECORD_KEY".
    static std::string EnvironmentName(std::string_view key);

    static const nlohmann::ordered_json& Defaults();

    // The JSON of a settings file, without exceptions: none when it is not JSON (logged with
    // the line and column only, never the text). A number out of range is logged the same
    // way and read as null, so only that value is ignored. Names set twice are warned about.
    static std::optional<nlohmann::ordered_json> ParseFile(const std::string& text,
                                                           const std::string& fileName);

  private:
    const nlohmann::ordered_json* Find(std::string_view key) const;
    void MergeFile(const std::filesystem::path& file, bool required);
    void ApplyEnvironment(const Environment& environment);

    nlohmann::ordered_json values_;
};

}  // namespace engine
