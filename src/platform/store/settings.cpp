/*
 * Builds one tree of settings out of layers, each laid over the one before: built-in defaults, an
 * assets file, a file in the data folder, then environment variables. Files pass through a
 * checking parse before they are merged, and the defaults double as the schema that decides which
 * kind a known key may hold. A bad value or file is logged and skipped, so the layers below it
 * still answer. Reads walk the finished tree by dotted key and give the caller's fallback when the
 * key is absent or of another kind.
 */
#include "platform/store/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/files.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Cuts at each dot: "storePrices.x" gives "storePrices" and "x". An empty key gives one empty
// part, and a trailing dot a last empty part, so the result has at least one entry.
std::vector<std::string> SplitPath(std::string_view key) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = key.find('.', start);
        parts.emplace_back(key.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// The kind a value must keep across layers: numbers of either form count as one kind.
int KindOf(const Json& value) {
    // A default of 2 can therefore be overridden by 2.5 without a complaint about its kind.
    if (value.is_number()) return 1;
    if (value.is_string()) return 2;
    if (value.is_boolean()) return 3;
    if (value.is_object()) return 4;
    // Lists land here, and so does null.
    return 5;
}

// The cases must stay in step with the numbers KindOf returns.
const char* KindName(const Json& value) {
    switch (KindOf(value)) {
        case 1:
            return "a number";
        case 2:
            return "a text";
        case 3:
            return "true or false";
        case 4:
            return "an object";
        default:
            return "a list";
    }
}

// Lays `layer` over `into`; keys the defaults know keep their kind.
void Overlay(Json& into, const Json& layer, const Json* defaults, const std::string& prefix,
             const std::string& fileName) {
    for (auto it = layer.begin(); it != layer.end(); ++it) {
        const std::string key = prefix + it.key();
        if (it->is_null()) continue;  // reported already, or meant as "not set"
        const Json* builtIn = nullptr;
        // Below a key the defaults lack, builtIn stays null, and from there down a value of any
        // kind is taken.
        if (defaults && defaults->is_object() && defaults->contains(it.key())) {
            builtIn = &(*defaults)[it.key()];
        }
        if (builtIn && KindOf(*builtIn) != KindOf(*it)) {
            Log::Error("Settings: " + fileName + ": \"" + key + "\" must be " + KindName(*builtIn) +
                       "; ignored");
            continue;
        }
        // Objects merge member by member, so a file that sets one price under "storePrices" leaves
        // the other prices in place. Lists and plain values are replaced whole.
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object()) {
            Overlay(into[it.key()], *it, builtIn, key + ".", fileName);
        } else {
            into[it.key()] = *it;
        }
    }
}

// Reads an environment text as the kind the setting holds now; empty when the text does not fit
// that kind.
std::optional<Json> ParseAs(const Json& current, const std::string& text) {
    if (current.is_string()) return Json(text);
    if (current.is_boolean()) {
        std::string t;
        for (char c : text)
            t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        if (t == "true" || t == "1" || t == "yes" || t == "on") return Json(true);
        if (t == "false" || t == "0" || t == "no" || t == "off") return Json(false);
        return std::nullopt;
    }
    if (current.is_number_integer()) {
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be used, or "5s" would pass as 5. What fails here goes on to the
        // floating-point branch, since an integer is a number too: "2.5" over the integer 2
        // becomes 2.5.
        if (ec == std::errc() && end == text.data() + text.size()) return Json(v);
    }
    if (current.is_number()) {
        // from_chars for floating point is in GCC 11+; strtod also accepts leading spaces.
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // The finite check turns away "inf", "nan" and overflow such as "1e999", which strtod
        // accepts.
        if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(v)) {
            return Json(v);
        }
    }
    // Lists and nulls have no text form here, so a variable cannot replace them.
    return std::nullopt;
}

// Walks the keys already in the tree and asks for a variable for each leaf. A variable can thus
// override a setting but not add one, and an object is reached only through its members.
void ApplyEnvironmentTo(Json& node, const std::string& prefix, const Settings::Environment& env) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string key = prefix + it.key();
        if (it->is_object()) {
            ApplyEnvironmentTo(*it, key + ".", env);
            continue;
        }
        const std::string name = Settings::EnvironmentName(key);
        const auto text = env(name);
        if (!text) continue;
        if (auto parsed = ParseAs(*it, *text)) {
            *it = std::move(*parsed);
        } else {
            Log::Error("Settings: " + name + " must be " + KindName(*it) + "; ignored");
        }
    }
}

// "line L, column C" of a byte offset as the parser counts it (one past the bad byte).
std::string PlaceOf(const std::string& text, size_t byte) {
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Watches a parse for what the tree parser would not say: where it stopped and why, and
// names set twice in one object. It builds nothing.
class ParseWatch {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Each handler returns true to let the parse go on; only parse_error returns false and ends
    // it.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(number_integer_t) { return Value(); }
    bool number_unsigned(number_unsigned_t) { return Value(); }
    bool number_float(number_float_t, const string_t&) { return Value(); }
    bool string(string_t&) { return Value(); }
    bool binary(binary_t&) { return Value(); }
    bool start_object(std::size_t) {
        objects_.emplace_back();
        return true;
    }
    bool key(string_t& name) {
        // A name counts as repeated only within its own object; the same name in a nested or
        // neighbouring object is fine.
        if (!objects_.empty() && !objects_.back().insert(name).second) repeated.push_back(name);
        return true;
    }
    bool end_object() {
        objects_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& ex) {
        failed = true;
        errorAt = position;
        lastToken = token;
        outOfRange = ex.id == 406;  // a number too large for a double
        return false;
    }

    bool failed = false;
    bool outOfRange = false;
    std::size_t errorAt = 0;
    std::string lastToken;
    std::vector<std::string> repeated;

  private:
    static bool Value() { return true; }
    // One set of names per object still open, the innermost last.
    std::vector<std::set<std::string>> objects_;
};

}  // namespace

std::optional<Json> Settings::ParseFile(const std::string& text, const std::string& fileName) {
    // A number past the range of a double stops the parser; it is reported, turned into
    // null (which no setting takes, so it is ignored) and the rest is read.
    std::string work = text;
    // Each round blanks one number and parses again from the start. The last round must find the
    // text good, so 63 such numbers can be mended and a 64th rejects the file.
    for (int round = 0; round < 64; ++round) {
        ParseWatch watch;
        Json::sax_parse(work, &watch);
        if (!watch.failed) {
            for (const std::string& name : watch.repeated)
                Log::Warning("Settings: " + fileName + ": \"" + name +
                             "\" is set more than once; the last one counts");
            // The watch has just accepted this same text, so the tree parse is not expected to
            // fail; exceptions are off all the same.
            return Json::parse(work, nullptr, false);
        }
        const size_t length = watch.lastToken.size();
        // For a number out of range, errorAt is the offset just past it. The token must really
        // stand there and have room for "null" before anything is overwritten; otherwise the file
        // is rejected.
        if (!watch.outOfRange || length < 4 || watch.errorAt < length ||
            work.compare(watch.errorAt - length, length, watch.lastToken) != 0) {
            // Only the place: the parser's own message quotes the text around it, and the
            // text may hold keys.
            Log::Error("Settings: " + fileName + " is not valid JSON (" +
                       PlaceOf(text, watch.errorAt) + "); ignored");
            return std::nullopt;
        }
        Log::Error("Settings: " + fileName + ": the number at " +
                   PlaceOf(text, watch.errorAt - length + 1) + " is out of range; ignored");
        // Padding keeps the length, "1e999" becoming "null" and one space, so offsets found in
        // later rounds still fit the original text that PlaceOf reads.
        work.replace(watch.errorAt - length, length, "null" + std::string(length - 4, ' '));
    }
    Log::Error("Settings: " + fileName + " has too many numbers out of range; ignored");
    return std::nullopt;
}

// An unset variable gives nothing, while one set to an empty text gives that text, which overrides
// a string setting with an empty one.
Settings::Environment Settings::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

const Json& Settings::Defaults() {
    // Each entry must be a pair that starts with a string: the JSON library reads a braced list as
    // an object only then, and as a list otherwise. The kind of each value here is what the files
    // are held to.
    static const Json defaults = {
        {"serverUrl", "http://127.0.0.1:8080"},
        // Keys have no built-in value: they come from the settings files or the environment.
        {"recordKey", ""},
        {"adAppKeyAndroid", ""},
        {"adAppKeyIos", ""},
        {"storeUrlAndroid", "https://play.google.com"},
        {"storeUrlIos", "itms-apps://itunes.apple.com/app/id"},
        {"webUrl", "https://tidewell.example.com/lumenroad"},
        {"appId", "1234567890"},
        {"adVideoSeconds", 4},
        {"adLoadDelay", 2},
        {"adNoFill", false},
        {"storePrices",
         {
             {"lumenroad_first_pay", "$0.99"},
             {"lumenroad_pay_item_1", "$0.99"},
             {"lumenroad_pay_item_2", "$4.99"},
             {"lumenroad_pay_item_3", "$9.99"},
             {"lumenroad_pay_item_4", "$19.99"},
         }},
    };
    return defaults;
}

Settings::Settings() : values_(Defaults()) {}

// The order of the calls is the precedence, the last one winning. An empty path or an empty
// environment function skips its layer.
Settings Settings::Load(const std::filesystem::path& assetsFile,
                        const std::filesystem::path& dataFolder, const Environment& environment) {
    Settings settings;
    // Required only means that a missing file is worth a warning; loading goes on either way.
    if (!assetsFile.empty()) settings.MergeFile(assetsFile, true);
    if (!dataFolder.empty()) settings.MergeFile(dataFolder / kFileName, false);
    if (environment) settings.ApplyEnvironment(environment);
    return settings;
}

void Settings::MergeFile(const std::filesystem::path& file, bool required) {
    const auto text = Files::ReadText(file);
    if (!text) {
        if (required) Log::Warning("Settings: " + file.string() + " not found; using defaults");
        return;
    }
    std::optional<Json> parsed = ParseFile(*text, file.string());
    if (!parsed) return;
    Json& layer = *parsed;
    if (!layer.is_object()) {
        Log::Error("Settings: " + file.string() + " must hold one JSON object; ignored");
        return;
    }
    // Only top-level names are checked, and an unknown one is still merged below and can be read.
    for (auto it = layer.begin(); it != layer.end(); ++it) {
        if (!Defaults().contains(it.key())) {
            Log::Warning("Settings: " + file.string() + ": unknown setting \"" + it.key() + "\"");
        }
    }
    Overlay(values_, layer, &Defaults(), "", file.string());
}

void Settings::ApplyEnvironment(const Environment& environment) {
    ApplyEnvironmentTo(values_, "", environment);
}

// The pointer leads into values_, so it holds only until the tree changes. A member whose own name
// contains a dot cannot be reached this way.
const Json* Settings::Find(std::string_view key) const {
    const Json* node = &values_;
    for (const auto& part : SplitPath(key)) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

std::string Settings::String(std::string_view key, std::string_view fallback) const {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int Settings::Int(std::string_view key, int fallback) const {
    const Json* v = Find(key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    // Checked before the cast, which is undefined outside the int range. Within it the fraction is
    // dropped: 2.9 gives 2 and -2.9 gives -2.
    if (!(d >= INT32_MIN && d <= INT32_MAX)) return fallback;
    return static_cast<int>(d);
}

float Settings::Float(std::string_view key, float fallback) const {
    const Json* v = Find(key);
    if (!v || !v->is_number()) return fallback;
    // A double past the float range (1e300) would become infinity.
    const double d = v->get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return fallback;
    return static_cast<float>(d);
}

bool Settings::Bool(std::string_view key, bool fallback) const {
    const Json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<std::string> Settings::StorePrice(std::string_view productId) const {
    const Json* prices = Find(setting::kStorePrices);
    if (!prices || !prices->is_object()) return std::nullopt;
    // The id is looked up as one name, not as a dotted path, so an id with dots in it still works.
    auto it = prices->find(std::string(productId));
    if (it == prices->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// An underscore goes before a capital that follows a small letter or a digit, and stands in for a
// dot or other sign: "storePrices.x" gives LUMENROAD_STORE_PRICES_X, while "webURL" would give
// LUMENROAD_WEB_URL. Different keys can share a name, as "a.b" and "a_b" do.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "LUMENROAD_";
    char previous = '_';
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isupper(u) && (std::islower(static_cast<unsigned char>(previous)) ||
                                std::isdigit(static_cast<unsigned char>(previous)))) {
            name.push_back('_');
        }
        name.push_back(std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_');
        previous = c;
    }
    return name;
}

}  // namespace engine
