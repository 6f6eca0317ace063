// DataManager: the garage economy and the fuel refill.
#include <algorithm>
#include <cstdint>

#include "data/data_manager.h"
#include "data/record_clock.h"
#include "data/resource_ids.h"
#include "platform/core/time.h"
#include "toolkit/helper_format.h"

namespace lumen {

namespace {

int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int DataManager::GetTotalCarAddRate() const {
    int total = 0;
    for (const CarShop& page : carShops)
        for (int car : page.cars)
            if (std::find(userData.ownCarList.begin(), userData.ownCarList.end(), car) !=
                userData.ownCarList.end())
                total += page.addRate;
    return total;
}

int DataManager::GetCarAddRate(int carId) const {
    for (const CarShop& page : carShops)
        if (std::find(page.cars.begin(), page.cars.end(), carId) != page.cars.end())
            return page.addRate;
    return 0;
}

int DataManager::IncomePercent() const {
    const Level* level = GetLevelByID(userData.curLvId);
    return GetTotalCarAddRate() + (level ? level->buff : 0) +
           (userData.speedX2EndTime > 0 ? 100 : 0);
}

BigInteger DataManager::GetHangUpRate() const {
    return GetHangUpRateAt(userData.hangUpLevel);
}

BigInteger DataManager::GetHangUpRateAt(int lv) const {
    const LevelUp* row = GetLevelUpById(lv);
    if (!row) return 0;
    // Multiply first: nothing is lost before the division, which drops the remainder.
    return row->hangUp * BigInteger(IncomePercent()) / BigInteger(100);
}

int DataManager::GetAllAddRate() const {
    return IncomePercent() - 100;
}

BigInteger DataManager::GetRescueRateCost(int lv) const {
    const LevelUp* row = GetLevelUpById(lv);
    return row ? row->rateCost : BigInteger(0);
}

BigInteger DataManager::GetCapacityCost(int lv) const {
    const LevelUp* row = GetLevelUpById(lv);
    return row ? row->capacityCost : BigInteger(0);
}

BigInteger DataManager::GetHangUpCost(int lv) const {
    const LevelUp* row = GetLevelUpById(lv);
    return row ? row->hangUpCost : BigInteger(0);
}

void DataManager::RefillGas() {
    UserData& u = userData;
    const int gasMax = baseConfig.gasMax;
    const int gasTime = baseConfig.gasTime;
    if (u.gas >= gasMax) {
        u.gasEndTime = 0;
        return;
    }
    if (u.gasEndTime == 0) {
        // Set only here: spending or buying fuel later does not move it.
        u.gasEndTime = ClampToInt(record_clock::Now() +
                                  std::int64_t{gasTime} * (std::int64_t{gasMax} - u.gas));
        Save(false);
    }
    u.gasAddTime += engine::Time::unscaledDeltaTime();
    if (u.gasAddTime >= static_cast<float>(gasTime)) {
        u.gasAddTime -= static_cast<float>(gasTime);
        u.gas += 1;  // at most one unit a frame
        ReportSource(resource_ids::Gas, 1, resource_ids::ItemTimeAddGas);
        Save(false);
    }
}

void DataManager::DealGasTime() {
    UserData& u = userData;
    const int gasMax = baseConfig.gasMax;
    const int gasTime = baseConfig.gasTime;
    if (u.gas >= gasMax) {
        u.gasEndTime = 0;
        u.gasAddTime = 0;
        return;
    }
    if (u.gasEndTime <= 0) return;
    const std::int64_t remaining = std::int64_t{u.gasEndTime} - record_clock::Now();
    if (remaining <= 0 || gasTime <= 0) {
        // A refill time of zero or less would divide by zero: the tank counts as refilled.
        ReportSource(resource_ids::Gas, static_cast<float>(gasMax - u.gas),
                     resource_ids::ItemTimeAddGas);
        u.gasEndTime = 0;
        u.gasAddTime = 0;
        u.gas = gasMax;
        return;
    }
    // gasEndTime stays where the first shortfall put it, even after fuel was bought or
    // spent since, so the formula can come out below what the player holds: never take
    // fuel away.
    const int formula = ClampToInt(gasMax - (remaining / gasTime + 1));
    const int gas = std::max(u.gas, formula);
    ReportSource(resource_ids::Gas, static_cast<float>(gas - u.gas), resource_ids::ItemTimeAddGas);
    u.gas = gas;
    // On an exact multiple the formula already counts the unit that is due, so nothing
    // is gathered toward the next one (a full gasTime here would hand it out again).
    const std::int64_t partial = remaining % gasTime;
    u.gasAddTime = partial == 0 ? 0.0f : static_cast<float>(gasTime - partial);
}

}  // namespace lumen
