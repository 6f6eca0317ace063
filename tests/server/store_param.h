// The two stores every server test runs on: an SQLite file, and PostgreSQL on the scratch
// cluster (skipped with its reason where PostgreSQL cannot run).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/database.h"
#include "server_process.h"

namespace lumen::server::test {

class StoreTest : public ::testing::TestWithParam<std::string> {
  public:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(ServerBinary())) << ServerBinary();
        if (GetParam() == "postgresql") {
            std::string why;
            bool installed = false;
            ScratchPostgres* pg = ScratchPostgres::Get(&why, &installed);
            if (!installed) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
            ASSERT_NE(pg, nullptr) << "the scratch PostgreSQL cluster did not start: " << why;
            address = pg->NewDatabase();
        } else {
            address = (dir.path / "store.sqlite").string();
        }
    }

    // The server on this test's store.
    std::unique_ptr<ServerProcess> StartServer(std::vector<std::string> args = {},
                                               std::vector<std::string> env = {}) {
        args.insert(args.begin(), {"--db", address, "--data-dir", (dir.path / "srv").string()});
        return std::make_unique<ServerProcess>(std::move(args), std::move(env));
    }

    SqlRows Query(const std::string& sql, const SqlParams& params = {}) {
        return Database(address).Open()->Query(sql, params);
    }
    long long Count(const std::string& table) {
        return std::stoll(*Query("SELECT COUNT(*) FROM " + table)[0][0]);
    }

    TempDir dir;
    std::string address;
};

inline std::string StoreName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace lumen::server::test
