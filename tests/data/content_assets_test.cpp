// The shipped tables and pictures together: the tables read with the game's rules, every row
// names rows, texts and pictures that exist, and every picture can be sized and drawn by the
// SVG rasteriser the game uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/table_checks.h"
#include "data/table_reader.h"
#include "data/table_rows.h"
#include "data/table_text.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = LUMEN_ASSETS_DIR;

// Reads in binary mode so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error, so callers that care must check that it exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits the CSV text into cells and converts the rows to R. Faults are turned into exceptions
// because the result is used in member initialisers, where there is no other way to report them.
template <class R>
std::vector<R> Load(const std::string& table) {
    const fs::path path = kAssets / "Data" / (table + ".csv");
    // Without this check an absent file would read as empty text and be reported as something
    // other than a missing table.
    if (!fs::exists(path)) throw std::runtime_error("missing table " + path.string());
    TableFault fault;
    std::vector<R> rows = ReadTable<R>(table, SplitTable(ReadFile(path)), fault);
    if (fault) throw std::runtime_error(fault->what());
    return rows;
}

// The member initialisers do the loading, in declaration order. The first table that throws ends
// the construction, so the tables after it are not read in that attempt.
struct Shipped {
    std::vector<Level> levels = Load<Level>("level");
    std::vector<SmallLevel> smallLevels = Load<SmallLevel>("smalllevel");
    std::vector<Car> cars = Load<Car>("car");
    std::vector<Scene> scenes = Load<Scene>("scene");
    std::vector<Obstacle> obstacles = Load<Obstacle>("obstacle");
    std::vector<LevelUp> levelUps = Load<LevelUp>("levelup");
    std::vector<CarShop> carShops = Load<CarShop>("carshop");
    std::vector<Base> base = Load<Base>("base");
    std::vector<RandData> rands = Load<RandData>("rand");
    std::vector<Lan> lans = Load<Lan>("lan");
    std::vector<Shop> shops = Load<Shop>("shop");
};

// Read once: a table that fails to convert fails every test that needs it, with its reason.
const Shipped& Tables() {
    // A local static whose constructor throws stays uninitialised, so the next call tries again
    // and throws the same reason in the next test.
    static const Shipped shipped;
    return shipped;
}

// The set drops repeated ids, so it answers whether an id exists but does not show duplicates.
template <class R>
std::set<int> Ids(const std::vector<R>& rows) {
    std::set<int> ids;
    for (const R& r : rows) ids.insert(r.id);
    return ids;
}

// A picture the engine finds for a resource path: .svg first, then .png.
bool HasPicture(const std::string& resource) {
    return fs::is_regular_file(kAssets / (resource + ".svg")) ||
           fs::is_regular_file(kAssets / (resource + ".png"));
}

// Finds a numeric attribute in one tag. The whitespace before the name keeps "width" from matching
// inside "stroke-width". Plain numbers and px are accepted, so "24px" gives 24, while "100%" or a
// negative number gives no value.
std::optional<double> Attribute(const std::string& tag, const std::string& name) {
    const std::regex re("\\s" + name + "=\"([0-9.]+)(px)?\"");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return std::nullopt;
    return std::stod(m[1].str());
}

TEST(ShippedTables, ReadWithTheGameRulesAndHoldAFullGame) {
    const Shipped& t = Tables();
    EXPECT_GE(t.levels.size(), 60u);
    EXPECT_GE(t.cars.size(), 24u);
    EXPECT_GE(t.carShops.size(), 4u);
    EXPECT_GE(t.scenes.size(), 3u);
    EXPECT_GE(t.obstacles.size(), 12u);
    EXPECT_GE(t.levelUps.size(), 200u);
    EXPECT_GE(t.rands.size(), 8u);
    // These two are asserts because the code below indexes shops by position and reads base[0].
    ASSERT_GE(t.shops.size(), 5u);
    ASSERT_FALSE(t.base.empty());
    TableFault fault;
    // Both calls are made only for the fault they may set; their results are dropped.
    SignRewards(t.base[0], fault);
    IndexLans(t.lans, fault);
    EXPECT_FALSE(fault) << fault->what();
    // Products are matched by position, so the right ids in a different order still fail.
    for (std::size_t i = 0; i < kShopProductIds.size(); ++i) {
        EXPECT_EQ(t.shops[i].id, kShopProductIds[i]);
        EXPECT_GT(t.shops[i].diamond, 0) << t.shops[i].id;
    }
}

TEST(ShippedTables, RowsNameRowsThatExist) {
    const Shipped& t = Tables();
    const auto segments = Ids(t.smallLevels);
    const auto scenes = Ids(t.scenes);
    const auto cars = Ids(t.cars);
    // Maps obstacle id to type, for the check of the scenes further down.
    std::map<int, int> obstacleType;
    for (const Obstacle& o : t.obstacles) obstacleType[o.id] = o.type;

    for (const Level& lv : t.levels) {
        SCOPED_TRACE("level " + std::to_string(lv.id));
        EXPECT_TRUE(scenes.count(lv.scene));
        EXPECT_GE(lv.smalllevel.size(), 1u);
        EXPECT_LE(lv.smalllevel.size(), 5u);
        for (int s : lv.smalllevel) EXPECT_TRUE(segments.count(s)) << "segment " << s;
        EXPECT_GE(lv.npc, 1);
        EXPECT_GE(lv.npcPM, 1);
    }
    for (const SmallLevel& s : t.smallLevels) {
        // Above 20 a big obstacle can find no free lane and the spawner's draw never ends.
        EXPECT_LE(s.maxObstacle, 20) << "segment " << s.id;
        EXPECT_GT(s.time, 0) << "segment " << s.id;
    }
    for (const Scene& sc : t.scenes) {
        SCOPED_TRACE("scene " + std::to_string(sc.id));
        std::set<int> sizes;
        for (int id : sc.obstacle) {
            // This must stop the test: the lookup on the next line would insert an unknown id with
            // type 0.
            ASSERT_TRUE(obstacleType.count(id)) << "obstacle " << id;
            sizes.insert(obstacleType[id]);
        }
        // A scene has to offer exactly the types 1, 2 and 3. Obstacles of types 1, 1 and 3 give
        // the set {1, 3} and fail, and so does an extra type 4.
        EXPECT_EQ(sizes, (std::set<int>{1, 2, 3}));
    }

    // Counts how often each car is listed over all pages. A car written twice on the same page
    // counts twice as well.
    std::map<int, int> pagesOfCar;
    for (const CarShop& page : t.carShops) {
        SCOPED_TRACE("car-shop page " + std::to_string(page.id));
        EXPECT_GE(page.bgIdx, 1);
        EXPECT_LE(page.bgIdx, 3);
        // Colours are eight hex digits without a leading #.
        for (const std::string* c : {&page.color1, &page.color2, &page.color3}) {
            EXPECT_TRUE(std::regex_match(*c, std::regex("[0-9A-Fa-f]{8}"))) << *c;
        }
        for (int id : page.cars) {
            EXPECT_TRUE(cars.count(id)) << "car " << id;
            ++pagesOfCar[id];
        }
    }
    // The lookup gives 0 for a car that no page lists, so a forgotten car fails just like one
    // listed twice.
    for (int id : cars) EXPECT_EQ(pagesOfCar[id], 1) << "car " << id << " is on one page";

    // Keeps begin() + 8 below within the table; the wheel check looks at the first eight rows
    // only.
    ASSERT_GE(t.rands.size(), 8u);
    EXPECT_TRUE(std::any_of(t.rands.begin(), t.rands.begin() + 8, [](const RandData& r) {
        return r.type == 3;
    })) << "the wheel has a car slice";
}

TEST(ShippedTables, UpgradePricesGrowEveryLevelAndReachTheLongGame) {
    const Shipped& t = Tables();
    const BigInteger big = *BigInteger::Parse("1000000000000000000000000000000");  // 10^30
    for (std::size_t i = 0; i < t.levelUps.size(); ++i) {
        const LevelUp& row = t.levelUps[i];
        // Asserted before the comparisons, which mean something only when the row at index i holds
        // level i + 1.
        ASSERT_EQ(row.levelId, static_cast<int>(i) + 1) << "rows in level order";
        // The first row has no predecessor to compare with.
        if (i == 0) continue;
        const LevelUp& prev = t.levelUps[i - 1];
        EXPECT_GT(row.hangUp, prev.hangUp) << "level " << row.levelId;
        EXPECT_GT(row.hangUpCost, prev.hangUpCost) << "level " << row.levelId;
        EXPECT_GT(row.rateCost, prev.rateCost) << "level " << row.levelId;
        EXPECT_GT(row.capacityCost, prev.capacityCost) << "level " << row.levelId;
        // Capacity may stay level from one row to the next, while the income and the three costs
        // must rise strictly.
        EXPECT_GE(row.capacity, prev.capacity) << "level " << row.levelId;
    }
    EXPECT_GT(t.levelUps.back().hangUp, big);
}

TEST(ShippedTables, EveryTextKeyHasEnglishAndChinese) {
    const Shipped& t = Tables();
    TableFault fault;
    const auto dic = IndexLans(t.lans, fault);
    ASSERT_FALSE(fault) << fault->what();
    // Gathers the text keys used by cars, car-shop pages and wheel rows, so that each can be
    // looked up in the language table.
    std::vector<std::string> named;
    for (const Car& c : t.cars) named.push_back(c.name);
    for (const CarShop& p : t.carShops) named.push_back(p.name);
    for (const RandData& r : t.rands) named.push_back(r.name);
    for (const std::string& key : named) EXPECT_TRUE(dic.count(key)) << key;

    // Chinese texts hold at least one CJK ideograph (UTF-8 lead bytes E4..E9), so an English
    // text copied into the zh column shows up here.
    auto hasIdeograph = [](const std::string& s) {
        return std::any_of(s.begin(), s.end(), [](char ch) {
            // Plain char may be signed, in which case a byte such as 0xE4 would be negative and
            // never fall in the range.
            const auto b = static_cast<unsigned char>(ch);
            return b >= 0xE4 && b <= 0xE9;
        });
    };
    for (const Lan& lan : t.lans) {
        EXPECT_FALSE(lan.en.empty()) << lan.key;
        EXPECT_TRUE(hasIdeograph(lan.zh)) << lan.key << ": \"" << lan.zh << "\"";
    }
}

TEST(ShippedArt, EveryPictureATableOrTheRunNamesExists) {
    const Shipped& t = Tables();
    // Names are collected rather than checked one at a time, so a single failure lists every
    // absent picture.
    std::vector<std::string> missing;
    auto need = [&](const std::string& resource) {
        if (!HasPicture(resource)) missing.push_back(resource);
    };
    for (const Car& c : t.cars) {
        need("Car/" + c.image + "_0");  // seen driving up
        need("Car/" + c.image);         // seen driving down
    }
    // Covers the same first eight rows as the wheel check, or fewer if the table is shorter.
    for (std::size_t i = 0; i < std::min<std::size_t>(8, t.rands.size()); ++i) {
        need("Rand/" + t.rands[i].pic);
    }
    for (const Obstacle& o : t.obstacles) {
        // one picture, or numbered parts from the front one on
        if (!HasPicture("Obstacle/" + o.itemid)) need("Obstacle/" + o.itemid + "_0");
    }
    for (const Scene& sc : t.scenes) {
        for (const char* piece : {"road", "pickup", "dropoff"}) {
            need("Road/" + std::to_string(sc.id) + "/" + piece);
        }
    }
    for (const CarShop& page : t.carShops) need("UI/carshop_bg" + std::to_string(page.bgIdx));
    for (int k = 1; k <= 4; ++k) need("NPC/" + std::to_string(k));
    need("Gem");
    // The lambda is called at once, but only when the expectation fails, since the streamed
    // message is not evaluated otherwise.
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string s = "missing pictures:";
        for (const auto& m : missing) s += " " + m;
        return s;
    }();
}

// nanosvg (inside SDL2_image) takes the natural size from width/height, draws no text and
// reads no outside files; in a gradient over the shape's box it reads plain numbers as pixels,
// so box coordinates must be percentages or the gradient collapses to one colour.
TEST(ShippedArt, EverySvgDeclaresItsSizeAndUsesOnlyWhatTheRasteriserDraws) {
    // The negated class also matches line breaks, so a tag spread over several lines is still
    // found whole.
    const std::regex svgTag("<svg\\b[^>]*>");
    const std::regex gradient("<(linear|radial)Gradient\\b[^>]*>");
    const std::regex boxCoord("\\s(x1|y1|x2|y2|cx|cy|r|fx|fy)=\"([^\"]*)\"");
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".svg") continue;
        ++count;
        const std::string rel = fs::relative(entry.path(), kAssets).string();
        const std::string text = ReadFile(entry.path());
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, svgTag)) << rel;
        // Only the opening tag is searched, so the width of a shape further down cannot stand in
        // for the size of the picture.
        const std::string tag = m[0].str();
        const auto w = Attribute(tag, "width");
        const auto h = Attribute(tag, "height");
        ASSERT_TRUE(w && h) << rel << " has no width and height";
        EXPECT_GT(*w, 0) << rel;
        EXPECT_GT(*h, 0) << rel;
        EXPECT_LE(std::max(*w, *h), 4096) << rel;
        EXPECT_EQ(text.find("<text"), std::string::npos) << rel;
        // This also catches xlink:href, so a gradient that takes its stops from another one by
        // reference is rejected too.
        EXPECT_EQ(text.find("href="), std::string::npos) << rel;

        for (auto g = std::sregex_iterator(text.begin(), text.end(), gradient);
             g != std::sregex_iterator(); ++g) {
            // Kept in a named string because the inner iterator refers into it for the whole loop.
            const std::string gtag = (*g)[0].str();
            // Such gradients give their coordinates in user units, where plain numbers are right.
            if (gtag.find("userSpaceOnUse") != std::string::npos) continue;
            for (auto a = std::sregex_iterator(gtag.begin(), gtag.end(), boxCoord);
                 a != std::sregex_iterator(); ++a) {
                const std::string value = (*a)[2].str();
                // For example x2="100%" passes, while x2="1" and an empty value fail. Coordinates
                // that are left out are not checked.
                EXPECT_TRUE(!value.empty() && value.back() == '%')
                    << rel << ": " << (*a)[1].str() << "=\"" << value << "\"";
            }
        }
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GT(count, 0) << "no pictures under " << kAssets;
}

}  // namespace
}  // namespace lumen
