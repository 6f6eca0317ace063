/*
 * Turns the query string of a game upload into a checked record, or into a refusal with its
 * reason. ParseUpload splits and percent-decodes the parameters, decodes the base64 of gamedata,
 * cuts the result into record JSON and gold, and lets CheckRanges judge the joined record. Each
 * stage relies on the one before it, and the first failure ends the work.
 */
#include "server/upload.h"

#include <algorithm>
#include <optional>

#include "platform/crypto/base64.h"

namespace lumen::server {

namespace {

// Lower case only, so one id can't appear in two spellings; HexValue below takes both cases.
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ValidUuid(std::string_view id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), IsHex);
}

bool ValidPlatform(std::string_view p) {
    return !p.empty() && p.size() <= 32 && std::all_of(p.begin(), p.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// The game's levels, upgrade levels and car ids are small counts; a value past these bounds
// is a damaged or forged record, not a player.
constexpr int kMaxLevel = 1'000'000;
constexpr int kMaxCars = 10'000;

// Gives the first reason to refuse the record, or none. Run it after the gold has been put in,
// since it tests that as well.
std::optional<std::string> CheckRanges(const UserData& r) {
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!in(r.rateLevel, 1, kMaxLevel) || !in(r.hangUpLevel, 1, kMaxLevel) ||
        !in(r.capacityLevel, 1, kMaxLevel))
        return "upgrade level out of range";
    if (!in(r.curLvId, 1, kMaxLevel)) return "level out of range";
    // -1 is let through here and for gold; anything lower is refused.
    if (r.diamond < -1 || r.gas < -1) return "diamonds or fuel out of range";
    if (r.gold < -1) return "gold out of range";
    if (!in(r.curSelectCar, 1, kMaxCars)) return "selected car out of range";
    if (r.ownCarList.size() > static_cast<std::size_t>(kMaxCars)) return "too many cars";
    for (int car : r.ownCarList)
        if (!in(car, 1, kMaxCars)) return "car id out of range";
    if (!in(r.guideStep, 0, 3)) return "tutorial step out of range";
    if (r.speedX2EndTime < 0 || r.offlineTime < 0 || r.gasEndTime < 0 || r.signDay < 0 ||
        r.signCount < 0 || r.giftCount < 0 || r.showVideoAd < 0 || r.totalUseDiamond < 0 ||
        r.nomoreGoldDay < 0 || r.nomoreGoldUseCount < 0 || r.giftDay < 0)
        return "negative counter";
    if (!(r.gasAddTime >= 0)) return "fuel timer out of range";  // NaN too
    return std::nullopt;
}

}  // namespace

// A '+' stays a '+'. "%2B" gives 2 * 16 + 11 = 43, which is '+' too.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: "%4" has i + 2 = 2 with size 2 and is refused, while "%41"
        // passes.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::variant<Upload, UploadRefusal> ParseUpload(std::string_view query) {
    if (query.size() > kMaxUploadQuery) return UploadRefusal{"query too long"};
    std::optional<std::string> uuid, platform, data;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        // Also skips the empty pieces that "&&" leaves.
        if (eq == std::string_view::npos) continue;
        // Decoded before the key is looked up, so broken encoding refuses the upload even in a
        // parameter that isn't used.
        std::optional<std::string> value = PercentDecode(pair.substr(eq + 1));
        if (!value) return UploadRefusal{"broken percent-encoding"};
        std::string_view key = pair.substr(0, eq);
        std::optional<std::string>* slot = key == "uuid"       ? &uuid
                                           : key == "platform" ? &platform
                                           : key == "gamedata" ? &data
                                                               : nullptr;
        if (!slot) continue;
        // A second value is refused, so the result never depends on which of the two would win.
        if (*slot) return UploadRefusal{"repeated " + std::string(key)};
        *slot = std::move(*value);
    }
    if (!uuid || !ValidUuid(*uuid)) return UploadRefusal{"bad uuid"};
    if (!platform || !ValidPlatform(*platform)) return UploadRefusal{"bad platform"};
    if (!data || data->empty()) return UploadRefusal{"missing gamedata"};

    // Base64 uses '+' and has no space, so a space is read as a '+' that form decoding changed.
    std::replace(data->begin(), data->end(), ' ', '+');
    std::optional<std::string> text = engine::Base64::Decode(*data);
    if (!text) return UploadRefusal{"gamedata is not base64"};

    // "<record JSON>{gold:N}": the gold part is the last "{gold:" and runs to the end.
    const std::size_t goldAt = text->rfind("{gold:");
    if (goldAt == std::string::npos || text->back() != '}')
        return UploadRefusal{"gamedata has no gold part"};
    // 6 skips "{gold:" and 7 also drops the final brace: in {"a":1}{gold:25}, goldAt is 7 and the
    // size 16, so the view starts at 13 and is 2 long.
    std::string_view digits(text->data() + goldAt + 6, text->size() - goldAt - 7);
    std::string_view unsignedDigits = digits.starts_with('-') ? digits.substr(1) : digits;
    // The length limit comes before BigInteger::Parse, which bounds its work.
    if (unsignedDigits.empty() || unsignedDigits.size() > 400 ||
        !std::all_of(unsignedDigits.begin(), unsignedDigits.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return UploadRefusal{"gold is not a whole number"};

    std::optional<UserData> record = UserData::FromJson(std::string_view(*text).substr(0, goldAt));
    if (!record) return UploadRefusal{"record is not a valid record object"};
    std::optional<engine::BigInteger> gold = engine::BigInteger::Parse(digits);
    if (!gold) return UploadRefusal{"gold is not a whole number"};
    // Replaces any gold the JSON gave, and must come before CheckRanges.
    record->gold = *gold;
    if (std::optional<std::string> bad = CheckRanges(*record)) return UploadRefusal{*bad};
    return Upload{std::move(*uuid), std::move(*platform), std::move(*record)};
}

}  // namespace lumen::server
