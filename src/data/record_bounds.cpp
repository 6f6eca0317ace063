/*
 * Forces a loaded record's fields into fixed limits, in place and one after another, logging the
 * values it has to change. The limits are constants because this runs without the configuration
 * tables; bounds that depend on table values are applied separately by record_clock::FitToRules.
 */
#include "data/record_bounds.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/core/log.h"

namespace lumen {

namespace {

// Far beyond any real progress, and far enough below the 32-bit limit that a reward or a
// level more cannot overflow.
constexpr int kMaxLevel = 1'000'000;
constexpr int kMaxCount = 1'000'000'000;

void Clamp(const char* name, int& field, int lo, int hi) {
    const int was = field;
    field = std::clamp(field, lo, hi);
    if (field != was)
        engine::Log::Warning("The record's " + std::string(name) + " was " + std::to_string(was) +
                             "; set to " + std::to_string(field));
}

}  // namespace

void ClampRecord(UserData& r) {
    Clamp("rateLevel", r.rateLevel, 1, kMaxLevel);
    Clamp("hangUpLevel", r.hangUpLevel, 1, kMaxLevel);
    Clamp("capacityLevel", r.capacityLevel, 1, kMaxLevel);
    Clamp("diamond", r.diamond, -1, kMaxCount);
    // Gold is a BigInteger, so it needs no upper limit. -1 passes untouched, while -2 or lower
    // becomes 0.
    if (r.gold < -1) {
        engine::Log::Warning("The record's gold was " + r.gold.ToString() + "; set to 0");
        r.gold = 0;
    }
    Clamp("gas", r.gas, -1, kMaxLevel);
    Clamp("speedX2EndTime", r.speedX2EndTime, 0, INT_MAX);
    Clamp("curLvId", r.curLvId, 1, kMaxLevel);
    Clamp("offlineTime", r.offlineTime, 0, INT_MAX);
    Clamp("nomoreGoldUseCount", r.nomoreGoldUseCount, 0, kMaxCount);
    Clamp("nomoreGoldDay", r.nomoreGoldDay, 0, INT_MAX);
    Clamp("gasEndTime", r.gasEndTime, 0, INT_MAX);
    // Written as a negated range test so that NaN, which fails both comparisons, is reset too; `<
    // 0 || > 1e6f` would let it through.
    if (!(r.gasAddTime >= 0 && r.gasAddTime <= 1e6f)) {
        engine::Log::Warning("The record's gasAddTime was " + std::to_string(r.gasAddTime) +
                             "; set to 0");
        r.gasAddTime = 0;
    }
    Clamp("signDay", r.signDay, 0, INT_MAX);
    Clamp("signCount", r.signCount, 0, kMaxLevel);
    Clamp("guideStep", r.guideStep, 0, 3);
    Clamp("giftDay", r.giftDay, 0, INT_MAX);
    Clamp("giftCount", r.giftCount, 0, kMaxLevel);
    Clamp("showVideoAd", r.showVideoAd, 0, kMaxCount);
    Clamp("totalUseDiamond", r.totalUseDiamond, 0, kMaxCount);
    const auto before = r.ownCarList.size();
    // Repeated ids stay in the list; GetTotalCarAddRate walks the shop pages and so counts an
    // owned car once per listing, not once per copy.
    std::erase_if(r.ownCarList, [](int id) { return id < 1 || id > kMaxLevel; });
    if (r.ownCarList.size() != before)
        engine::Log::Warning("The record's ownCarList held car ids that no car has; dropped");
    // Comes after the erase, so a list emptied by it also gets car 1.
    if (r.ownCarList.empty()) r.ownCarList.push_back(1);
}

}  // namespace lumen
