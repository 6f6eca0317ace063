// Runs the lumenroad binary named by LUMEN_BINARY as a person would from a shell, and
// collects its exit status and what it printed on stderr.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace lumen::e2e {

struct RunResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string err;
};

inline std::string Binary() {
    const char* b = std::getenv("LUMEN_BINARY");
    return b ? b : "";
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// env: extra "NAME=value" entries; unset: names removed from the environment.
inline RunResult RunLumenroad(const std::vector<std::string>& args,
                              const std::filesystem::path& workDir,
                              const std::vector<std::string>& env = {},
                              const std::vector<std::string>& unset = {}) {
    // A hung run must not hang the suite.
    std::vector<std::string> argv{"/usr/bin/timeout", "300", Binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool drop = false;
        for (const auto& u : unset) drop |= name == u;
        for (const auto& add : env) drop |= name == add.substr(0, add.find('='));
        if (!drop) envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> cenv;
    for (auto& e : envStrings) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    const std::filesystem::path errFile = workDir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    RunResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) == 0) {
        int raw = 0;
        waitpid(pid, &raw, 0);
        if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.err = ReadFile(errFile);
    return result;
}

}  // namespace lumen::e2e
