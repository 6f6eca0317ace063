// A damaged table names the file it came from and that file's folder, so whoever edited it
// can find it: an override in the data folder or the game's own table.
#include <gtest/gtest.h>

#include "data/data_fixture.h"
#include "platform/store/files.h"

namespace lumen::test {
namespace {

TEST(TableFiles, LoadLocalSaysWhichFileItRead) {
    DataWorld w;
    const std::string dir = (w.dir / w.app.version).string() + "/";
    std::filesystem::path from;
    TableFault fault;
    DataManager::LoadLocal(dir, "level", fault, &from);
    EXPECT_EQ(from, std::filesystem::path(dir + "level.csv"));
    std::filesystem::remove(w.dir / w.app.version / "level.csv");
    DataManager::LoadLocal(dir, "level", fault, &from);
    EXPECT_FALSE(fault);
    EXPECT_EQ(from, engine::Files::AssetsRoot() / "Data" / "level.csv");
}

TEST(TableFiles, TheLoadErrorNamesTheFileAndFolderOfTheTableAtFault) {
    DataWorld w;
    // The level table is fine on its own; the cross-check against the segments fails it.
    w.WriteTable("level", "id,npc,npcPM,smalllevel\n1,3,2,\"11,99\"\n");
    DataManager* data = w.Start();
    for (int i = 0; i < 8; ++i) w.Tick();
    const std::string folder = (w.dir / w.app.version).string();
    EXPECT_NE(data->loadError.find("segment 99 is not in the table \"smalllevel\" (file "
                                   "level.csv in the folder " +
                                   folder + ")"),
              std::string::npos)
        << data->loadError;
    EXPECT_EQ(w.splash->error, data->loadError);
}

}  // namespace
}  // namespace lumen::test
