/*
 * Turns the player record into JSON text and back, with a single list of names and fields driving
 * both directions so that they cannot drift apart. ToJson writes what the list visits; FromJson
 * starts from a new record, looks each name up and lets the Read overload for the field's type
 * check and convert the value. Bad and missing members are noted during the visit and judged once
 * at its end.
 */
#include "data/user_data.h"
#include "platform/core/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace lumen {

namespace {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float, so 0.1f is written 0.1
// rather than the 0.10000000149011612 of its double.
double ShortestDouble(float value) {
    // The JSON library writes a non-finite number as null, which FromJson would count as missing;
    // 0 keeps the member present.
    if (!std::isfinite(value)) return 0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double out = 0;
    engine::DecimalFromChars(buf, end, out);
    return out;
}

bool Read(const Json& j, int& out) {
    if (j.is_number_integer()) {
        // Parsed integers without a minus sign are held as unsigned. Read as int64,
        // 18446744073709551615 would become -1 and pass the range test.
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(v);
            return true;
        }
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        // A whole number written with a point (3.0) is still that number.
        double v = j.get<double>();
        // The range is tested before the cast, because converting a double that int cannot hold is
        // undefined. 3.5 and NaN both fail the first test.
        if (v != std::trunc(v) || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool Read(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool Read(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool Read(const Json& j, std::vector<int>& out) {
    if (!j.is_array()) return false;
    // Filled aside and moved out at the end, so one bad item leaves the caller's list as it was.
    std::vector<int> list;
    list.reserve(j.size());
    for (const Json& item : j) {
        int v = 0;
        if (!Read(item, v)) return false;
        list.push_back(v);
    }
    out = std::move(list);
    return true;
}

// Visits every stored field with its JSON name, in declaration order (gold is not one).
template <class Record, class F>
void Fields(Record& r, F&& f) {
    f("rateLevel", r.rateLevel);
    f("hangUpLevel", r.hangUpLevel);
    f("capacityLevel", r.capacityLevel);
    f("diamond", r.diamond);
    // Visited as well, which keeps its place among the members; both visitors single it out by its
    // type.
    f("gold", r.gold);
    f("gas", r.gas);
    f("curSelectCar", r.curSelectCar);
    f("speedX2EndTime", r.speedX2EndTime);
    f("curLvId", r.curLvId);
    f("offlineTime", r.offlineTime);
    f("nomoreGoldUseCount", r.nomoreGoldUseCount);
    f("nomoreGoldDay", r.nomoreGoldDay);
    f("gasEndTime", r.gasEndTime);
    f("gasAddTime", r.gasAddTime);
    f("signDay", r.signDay);
    f("signCount", r.signCount);
    f("hasBuyFirst", r.hasBuyFirst);
    f("guideStep", r.guideStep);
    f("giftDay", r.giftDay);
    f("giftCount", r.giftCount);
    f("showVideoAd", r.showVideoAd);
    f("totalUseDiamond", r.totalUseDiamond);
    f("ownCarList", r.ownCarList);
}

}  // namespace

std::string UserData::ToJson() const {
    Json j = Json::object();
    Fields(*this, [&](const char* name, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, BigInteger>) {
            j[name] = Json::object();  // gold lives in its own entry
        } else if constexpr (std::is_same_v<T, float>) {
            j[name] = ShortestDouble(value);
        } else {
            j[name] = value;
        }
    });
    return j.dump();
}

std::optional<UserData> UserData::FromJson(std::string_view text, Members members) {
    // Broken text gives a discarded value instead of an exception, and the object test below
    // refuses it along with arrays and plain values.
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return std::nullopt;
    UserData r;
    bool ok = true;
    int found = 0, missing = 0;
    Fields(r, [&](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (!std::is_same_v<T, BigInteger>) {
            auto it = j.find(name);
            // A null counts as missing, not as a wrong kind, so with Members::Any the field keeps
            // its starting value.
            if (it == j.end() || it->is_null()) {
                ++missing;
                return;
            }
            ++found;
            if (!Read(*it, field)) ok = false;
        }
    });
    // A text with only diamond gives found 1 and missing 21: a record under Any, none under All.
    if (!ok || found == 0 || (members == Members::All && missing > 0)) return std::nullopt;
    return r;
}

}  // namespace lumen
