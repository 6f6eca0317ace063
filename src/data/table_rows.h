#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/table_reader.h"

// The row records of the eleven configuration tables. Plain, read-only after the load; fields
// are named as the table columns that fill them, in declaration order. An empty or missing cell
// keeps the default written here (texts default to the empty text, lists to empty).
namespace lumen {

// "level": one level of the run.
struct Level {
    int id = 0;
    int scene = 0;
    std::vector<int> smalllevel;  // SmallLevel ids of the road segments, in driving order
    int buff = 0;                 // income percent while this is the current level
    int diamond = 0;
    int goldX = 0;  // seconds of garage income paid on completion
    int npc = 0;    // passengers waiting at the top of each segment
    int npcPM = 0;  // most passengers in one waiting group
    static std::span<const TableField<Level>> Fields();
};

// "smalllevel": one road segment.
struct SmallLevel {
    int id = 0;
    int time = 0;  // seconds allowed
    int maxObstacle = 0;
    int big = 0;
    int mid = 0;
    float fVelocity = 0;
    std::vector<int> special;
    std::vector<int> specialLine;
    static std::span<const TableField<SmallLevel>> Fields();
};

// "car".
struct Car {
    int id = 0;
    std::string name;   // localisation key
    std::string image;  // picture name under "Car/"
    std::string body;
    std::string trail;
    float velocity = 0;  // driving speed in a run, units per second
    float time = 0;
    int reward = 0;
    double manyBuyRate = 0;
    double limitLv = 0;
    int diamondPrice = 0;
    int accDiamondPrice = 0;
    int capacity = 0;
    int weight = 0;
    static std::span<const TableField<Car>> Fields();
};

// "scene": which obstacles may cross the road in a run scene.
struct Scene {
    int id = 0;
    std::vector<int> obstacle;
    static std::span<const TableField<Scene>> Fields();
};

// "obstacle": one crossing obstacle (the run has a component of the same name; this is the row).
struct Obstacle {
    int id = 0;
    std::string itemid;  // object template under "Obstacle/"
    int type = 0;        // 1 big, 2 middle, 3 small
    float speed = 0;
    std::string hit;
    static std::span<const TableField<Obstacle>> Fields();
};

// "levelup": one upgrade level, shared by the three upgrades.
struct LevelUp {
    int levelId = 0;
    int rate = 0;
    BigInteger rateCost;
    int capacity = 0;
    BigInteger capacityCost;
    BigInteger hangUp;  // base garage income, gold per second
    BigInteger hangUpCost;
    static std::span<const TableField<LevelUp>> Fields();
};

// "carshop": one page of the car shop.
struct CarShop {
    int id = 0;
    std::vector<int> cars;
    int addRate = 0;  // income percent each owned car of the page adds
    int price = 0;    // diamonds per random draw
    std::string name;
    std::string color1;  // RRGGBBAA
    std::string color2;
    std::string color3;
    int bgIdx = 0;
    static std::span<const TableField<CarShop>> Fields();
};

// "base": the global values; only the first data row counts.
struct Base {
    double base_buy_price = 0;
    double base_profit = 0;
    int speex2Cost = 0;
    int diamondSpeedX2 = 0;
    int adSpeedX2 = 0;
    int offlineTimeMin = 0;
    int offlineTimeMax = 0;
    int offlineCost = 0;
    int nomoreGoldCount = 0;
    int diamond2Gas = 0;
    int gas2Diamond = 0;
    int gasMax = 0;
    int useGas = 0;
    int gasTime = 0;
    std::string signReward;  // seven diamond amounts separated by ","
    BigInteger initGold;
    int initDiamond = 0;
    float minVelocity = 5;
    float maxVelocity = 15;
    float minTurnValue = 2;
    float maxTurnValue = 20;
    float minAngleTurnValue = 5;
    float maxAngleTurnValue = 15;
    float minAngleTurnBackValue = 2;
    float maxAngleTurnBackValue = 30;
    int initRandCount = 3;
    int adAddRandCount = 3;
    int oneAddRandCount = 3;
    int hasPayFirst = 0;
    int freeBuyCarTime = 1800;
    int maxX3SkipLv = 5;
    int likeCarLv = 5;
    int giftDayCount = 5;
    int giftDiamond = 20;
    int flyDurTime1 = 30;
    int flyDurTime2 = 120;
    int flyGiftDiamond = 10;
    float flyGiftGold = 60;
    std::vector<int> flyGiftRate;
    float flyGiftMoveTime = 20;
    int InterstitialX = 5;
    int InterstitialY = 3;
    int autoShowSign = 5;
    int freeCarLevelUpTime = 120;
    float bigMinRate = 0.05f;
    float midMinRate = 0.1f;
    static std::span<const TableField<Base>> Fields();
};

// "rand": one slice of the lucky-spin wheel.
struct RandData {
    int id = 0;
    int type = 0;  // 1 gold, 2 diamonds, 3 a car
    std::string name;
    float gold = 0;  // seconds of garage income
    int diamond = 0;
    int weight = 0;
    std::string pic;  // picture under "Rand/"
    int multiple = 0;
    static std::span<const TableField<RandData>> Fields();
};

// "lan": one localised text.
struct Lan {
    std::string key;
    std::string en;
    std::string zh;
    static std::span<const TableField<Lan>> Fields();
};

// "shop": one diamond pack.
struct Shop {
    std::string id;  // store product id
    int removeAd = 0;
    int diamond = 0;
    std::string price;  // shown when the store gives no price
    std::string off;    // discount badge; empty hides it
    static std::span<const TableField<Shop>> Fields();
};

}  // namespace lumen
