/*
 * Checks the way from table text to typed records: SplitTable cuts the text into rows, TableHeader
 * finds the column for a field, the cell functions convert each cell, and ReadTable fills one
 * record per row. Cell functions report a bad cell as an empty result, and ReadTable turns that
 * into a TableFault with table, row, column and cell. The caller passes the fault in, and once it
 * is set, later reads do nothing, so several tables can be read in a row and checked at the end.
 */
#include "data/table_reader.h"

#include <gtest/gtest.h>

#include "data/table_rows.h"
#include "data/table_text.h"

namespace {

using namespace lumen;

// A table that must load: a fault fails the test.
template <class R>
std::vector<R> Read(std::string_view table, const TableRows& rows) {
    TableFault fault;
    std::vector<R> out = ReadTable<R>(table, rows, fault);
    // The message is evaluated only when the check fails, so fault is never dereferenced while
    // empty.
    EXPECT_FALSE(fault) << fault->what();
    return out;
}

// Each header can be found by its exact text and by its folded form, but the name asked for is not
// folded. A field named in lower case therefore accepts many spellings, such as "small_level" for
// smalllevel, while a mixed-case field needs its exact header.
TEST(TableHeader, FoldsAllLowerCaseNamesButNotMixedCase) {
    TableHeader h({"Id", "small_level", "OfflineTimeMin", "offlineTimeMax", "npcPM", "x"});
    EXPECT_EQ(h.Find("id"), 0u);
    EXPECT_EQ(h.Find("smalllevel"), 1u);
    EXPECT_EQ(h.Find("offlineTimeMin"), std::nullopt);  // folding makes "offlinetimemin"
    EXPECT_EQ(h.Find("offlineTimeMax"), 3u);            // exact text
    EXPECT_EQ(h.Find("npcPM"), 4u);
    EXPECT_EQ(h.Find("npcpm"), 4u);
    EXPECT_EQ(h.Find("y"), std::nullopt);
}

// Two opposite rules for duplicates: among equal headers the last wins, among different headers
// with the same folded form the first wins. An exact header beats a folded one wherever it stands.
TEST(TableHeader, RepeatedTextTakesLastPositionAndFoldedFormsDoNotOverrideExact) {
    TableHeader twice({"id", "name", "id"});
    EXPECT_EQ(twice.Find("id"), 2u);
    // "ID" folds to "id", but the exact header "id" (position 1) owns that key.
    TableHeader mixed({"ID", "id"});
    EXPECT_EQ(mixed.Find("id"), 1u);
    EXPECT_EQ(mixed.Find("ID"), 0u);
    // The first folded form wins among folded forms.
    TableHeader folded({"I-D", "I_D"});
    EXPECT_EQ(folded.Find("id"), 0u);
    // Folding keeps only the letters a to z, in lower case, and digits; underscore, hyphen, space
    // and non-ASCII letters are dropped.
    EXPECT_EQ(TableHeader::Fold("Ab_9-Ü z"), "ab9z");
}

// A half goes to the even neighbour: 7.5 gives 8 but 6.5 gives 6. Rounding halves up would turn
// 6.5 into 7 and -2.5 into something other than the -2 expected here.
TEST(Cell, IntRoundsDecimalsHalfToEven) {
    struct Case {
        const char* cell;
        int value;
    };
    // An exponent counts only in a cell with a decimal point: "1.5e1" is 15, while "1e3" is
    // refused below. The lowest int is written as a subtraction because 2147483648 by itself does
    // not fit an int.
    const Case cases[] = {{"7.5", 8},   {"6.5", 6},     {"2.5", 2},
                          {"3.5", 4},   {"-2.5", -2},   {"2.49", 2},
                          {"0.5", 0},   {" 12 ", 12},   {"+3", 3},
                          {"-40", -40}, {"1.5e1", 15},  {"2147483647", 2147483647},
                          {"\t9\r", 9}, {"100.0", 100}, {"-2147483648", -2147483647 - 1}};
    // The result is compared as an optional, so a refused cell fails the check instead of being
    // dereferenced.
    for (const Case& c : cases) EXPECT_EQ(cell::ToInt(c.cell), c.value) << c.cell;
    for (const char* bad : {"abc", "1e3", "12a", "2147483648", "1,5", "", " ", "+-1", "--1",
                            "3e9.0", "nan", "inf", "1.5.5", "0x10"}) {
        EXPECT_FALSE(cell::ToInt(bad)) << bad;
    }
}

TEST(Cell, DecimalsBigIntegersAndLists) {
    EXPECT_FLOAT_EQ(cell::ToFloat("0.05").value(), 0.05f);
    EXPECT_FLOAT_EQ(cell::ToFloat("-.5").value(), -0.5f);
    EXPECT_FLOAT_EQ(cell::ToFloat(" 5. ").value(), 5.0f);
    EXPECT_DOUBLE_EQ(cell::ToDouble("1e-3").value(), 0.001);
    // Words and hexadecimal forms that common parsers accept are refused, and so is 1e99, which is
    // beyond the float range and would become infinity.
    for (const char* bad : {"", "x", "1,5", "inf", "NaN", "0x1p3", "1e99"}) {
        EXPECT_FALSE(cell::ToFloat(bad)) << bad;
    }
    EXPECT_EQ(cell::ToBigInteger("123456789012345678901234567890")->ToString(),
              "123456789012345678901234567890");
    EXPECT_EQ(cell::ToBigInteger(" -5 ")->ToString(), "-5");
    // A big integer is an optional sign and digits, nothing else: "1.0" is refused although its
    // value is whole.
    for (const char* bad : {"1e3", "1.0", "1,000", "", "abc"}) {
        EXPECT_FALSE(cell::ToBigInteger(bad)) << bad;
    }
    EXPECT_EQ(cell::ToIntList("1, 2 ,-3,+4"), (std::vector<int>{1, 2, -3, 4}));
    EXPECT_EQ(cell::ToIntList("7"), (std::vector<int>{7}));
    // List items are stricter than single cells: "1.5" is refused here, while ToInt rounds
    // decimals. An empty item is an error and is not skipped.
    for (const char* bad : {"1,,2", "1,", ",1", "1,a", "1.5", " "}) {
        EXPECT_FALSE(cell::ToIntList(bad)) << bad;
    }
}

TEST(ReadTable, FillsFieldsByHeaderAndKeepsDefaults) {
    // A short row fills only its leading fields; an empty cell and an unknown column are
    // ignored; a mixed-case header in the wrong case fills nothing.
    TableRows rows = SplitTable(
        "ID,Scene,small_level,buff,diamond,GoldX,npc,NPCPM,comment\n"
        "1,2,\"1,2,3\",10,5,30,4,2,hello\n"
        "2,3,\"4\",,\n");
    // The second row ends after five cells, the last two of them empty, so buff, diamond and the
    // columns after them keep their defaults.
    std::vector<Level> levels = Read<Level>("level", rows);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].id, 1);
    EXPECT_EQ(levels[0].scene, 2);
    EXPECT_EQ(levels[0].smalllevel, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(levels[0].buff, 10);
    EXPECT_EQ(levels[0].diamond, 5);
    EXPECT_EQ(levels[0].goldX, 0);  // "GoldX" folds to "goldx", not the field "goldX"
    EXPECT_EQ(levels[0].npc, 4);
    EXPECT_EQ(levels[0].npcPM, 0);  // "NPCPM" is neither "npcPM" nor its folded key
    EXPECT_EQ(levels[1].id, 2);
    EXPECT_EQ(levels[1].smalllevel, (std::vector<int>{4}));
    EXPECT_EQ(levels[1].buff, 0);
    EXPECT_EQ(levels[1].npc, 0);
}

// bigMinRate has a column with an empty cell and midMinRate has no column; both must keep the
// default of the record, not become 0.
TEST(ReadTable, BaseKeepsItsDefaultsAndTextsAreNeverNone) {
    TableRows rows = SplitTable("gasMax,signReward,initGold,bigMinRate,flyGiftRate\n5,,,,\n");
    std::vector<Base> base = Read<Base>("base", rows);
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(base[0].gasMax, 5);
    EXPECT_EQ(base[0].signReward, "");
    EXPECT_TRUE(base[0].initGold.IsZero());
    EXPECT_FLOAT_EQ(base[0].bigMinRate, 0.05f);
    EXPECT_FLOAT_EQ(base[0].midMinRate, 0.1f);
    EXPECT_EQ(base[0].giftDiamond, 20);
    EXPECT_EQ(base[0].flyDurTime2, 120);
    EXPECT_FLOAT_EQ(base[0].flyGiftGold, 60);
    EXPECT_TRUE(base[0].flyGiftRate.empty());
    EXPECT_EQ(base[0].freeCarLevelUpTime, 120);
}

TEST(ReadTable, BadCellNamesTableRowColumnAndCell) {
    TableRows rows = SplitTable("levelId,hangUp\n1,10\n2,1e3\n");
    TableFault fault;
    // The good row before the fault is dropped too, so a caller never gets half a table.
    EXPECT_TRUE(ReadTable<LevelUp>("levelup", rows, fault).empty());
    ASSERT_TRUE(fault) << "1e3 in a BigInteger column must not load";
    EXPECT_EQ(fault->table, "levelup");
    // Rows are counted from 1 with the header included, as a spreadsheet shows them, so the second
    // data row is 3.
    EXPECT_EQ(fault->row, 3);
    EXPECT_EQ(fault->column, "hangUp");
    EXPECT_EQ(fault->cell, "1e3");
    std::string what = fault->what();
    EXPECT_NE(what.find("levelup"), std::string::npos);
    EXPECT_NE(what.find("row 3"), std::string::npos);
    EXPECT_NE(what.find("hangUp"), std::string::npos);
    EXPECT_NE(what.find("1e3"), std::string::npos);
}

// Values the game would allocate, loop over or add to 32-bit counters are bounded at load:
// each out-of-range cell stops the load naming itself.
TEST(ReadTable, ValuesOutOfTheirRangeAreFaultsNamingTheCell) {
    struct Case {
        const char* table;
        const char* text;
        const char* column;
    };
    // All these cells convert without error; it is the range check after the conversion that
    // refuses them. A cell that could not be converted would give another message and miss the
    // text searched for below.
    const Case cases[] = {
        {"level", "id,npc,npcPM,smalllevel\n1,2000000000,3,1", "npc"},
        {"level", "id,npc,npcPM\n1,5,-4", "npcPM"},
        {"level", "id,goldX\n1,99999999", "goldX"},
        {"smalllevel", "id,maxObstacle\n1,5000", "maxObstacle"},
        {"base", "gasMax,gasTime\n30,-120", "gasTime"},
        {"base", "initGold\n-5", "initGold"},
        {"base", "bigMinRate\n1.5", "bigMinRate"},
        {"levelup", "levelId,capacity\n1,1000000", "capacity"},
        {"rand", "id,weight\n1,-1", "weight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new fault for each case, because one that is already set would make the next read
        // return at once.
        TableFault fault;
        const TableRows rows = SplitTable(c.text);
        const std::string table = c.table;
        // The record type is a template argument, so the table name has to be matched to its type
        // by hand; a new table in the cases needs a line here, or its fault stays empty.
        if (table == "level") ReadTable<Level>(table, rows, fault);
        if (table == "smalllevel") ReadTable<SmallLevel>(table, rows, fault);
        if (table == "base") ReadTable<Base>(table, rows, fault);
        if (table == "levelup") ReadTable<LevelUp>(table, rows, fault);
        if (table == "rand") ReadTable<RandData>(table, rows, fault);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->column, c.column);
        EXPECT_EQ(fault->row, 2);
        EXPECT_NE(fault->what().find("the value must be"), std::string::npos) << fault->what();
    }
    // A fault stops the steps after it.
    TableFault fault = TableError{"level", 2, "npc", "x", "bad"};
    // This table would load by itself. The result is empty only because of the earlier fault,
    // which must also stay as it was, so that the first cause is the one reported.
    EXPECT_TRUE(ReadTable<Level>("level", SplitTable("id\n1"), fault).empty());
    EXPECT_EQ(fault->column, "npc");
}

// An unknown column is not a fault, so a field bound to the wrong header would load quietly with
// its default. Checking values that differ from the defaults is what catches this.
TEST(ReadTable, EveryRecordReadsItsColumns) {
    auto car = Read<Car>(
        "car", SplitTable("id,name,image,velocity,manyBuyRate,capacity\n3,lan.car3,c3,7.5,0.25,4"));
    ASSERT_EQ(car.size(), 1u);
    EXPECT_EQ(car[0].name, "lan.car3");
    EXPECT_EQ(car[0].image, "c3");
    EXPECT_FLOAT_EQ(car[0].velocity, 7.5f);
    EXPECT_DOUBLE_EQ(car[0].manyBuyRate, 0.25);
    EXPECT_EQ(car[0].capacity, 4);
    // The price and the discount stay texts, so "$0.99" and "50%" are not put through number
    // conversion.
    auto shop = Read<Shop>("shop", SplitTable("id,diamond,price,off\nlumenroad_first_pay,60,"
                                              "$0.99,50%\n"));
    EXPECT_EQ(shop[0].id, "lumenroad_first_pay");
    EXPECT_EQ(shop[0].diamond, 60);
    EXPECT_EQ(shop[0].off, "50%");
    auto carShop = Read<CarShop>(
        "carshop", SplitTable("id,cars,addRate,color1,bgIdx\n1,\"1,2,3\",20,FF000080,2"));
    EXPECT_EQ(carShop[0].cars, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(carShop[0].color1, "FF000080");
    // Inside quotes a comma belongs to the cell and a doubled quote stands for one.
    auto lan = Read<Lan>("lan", SplitTable("key,en,zh\nlan.a,\"Hello, \"\"you\"\"\",你好\n"));
    EXPECT_EQ(lan[0].en, "Hello, \"you\"");
    EXPECT_EQ(lan[0].zh, "你好");
    auto rand = Read<RandData>("rand", SplitTable("id,type,gold,weight,pic\n1,1,30.5,60,g"));
    EXPECT_FLOAT_EQ(rand[0].gold, 30.5f);
    EXPECT_EQ(rand[0].weight, 60);
    auto scene = Read<Scene>("scene", SplitTable("id,obstacle\n1,\"1, 2\""));
    EXPECT_EQ(scene[0].obstacle, (std::vector<int>{1, 2}));
    auto obstacle = Read<Obstacle>("obstacle", SplitTable("id,itemid,type,speed\n4,bus,1,3"));
    EXPECT_EQ(obstacle[0].itemid, "bus");
    EXPECT_FLOAT_EQ(obstacle[0].speed, 3.0f);
    auto small = Read<SmallLevel>("smalllevel", SplitTable("id,time,maxObstacle,big,mid\n1,"
                                                           "60,8,3,5"));
    EXPECT_EQ(small[0].maxObstacle, 8);
    // An empty text and a header without rows are both valid tables with no records; Read would
    // fail the test if either raised a fault.
    EXPECT_TRUE(Read<Level>("level", SplitTable("")).empty());
    EXPECT_TRUE(Read<Level>("level", SplitTable("id,npc\n")).empty());
}

}  // namespace
