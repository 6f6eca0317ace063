// lumenroad-server's command line as a studio engineer types it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "server_process.h"

namespace lumen::server::test {
namespace {

int Status(const std::string& args, std::string* out) {
    FILE* p = popen((ServerBinary().string() + " " + args + " 2>&1").c_str(), "r");
    char buf[512];
    while (p && std::fgets(buf, sizeof buf, p)) *out += buf;
    const int raw = p ? pclose(p) : -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ServerCommandLine, HelpNamesTheOptionsAndMistakesAreRefused) {
    std::string out;
    ASSERT_EQ(Status("--help", &out), 0);
    for (const char* option : {"--data-dir", "--port", "--db", "--admin-token-file", "publish"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
    for (const char* bad :
         {"--port", "--port 70000", "--port x", "--bogus", "publish --version 1", "--threads 0"}) {
        out.clear();
        EXPECT_EQ(Status(bad, &out), 2) << bad;
        EXPECT_NE(out.find("lumenroad-server: "), std::string::npos) << bad << ": " << out;
    }
    // A token file that cannot be read stops it rather than leaving the admin routes open.
    TempDir dir;
    out.clear();
    EXPECT_EQ(Status("--port 0 --data-dir " + dir.path.string() + " --admin-token-file " +
                         (dir.path / "missing").string(),
                     &out),
              1)
        << out;
}

}  // namespace
}  // namespace lumen::server::test
