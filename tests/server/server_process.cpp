/*
 * Runs the server under test as a child process and, on first request, a private PostgreSQL
 * cluster for the tests that need one. Both go through the same fork-and-exec helper, which sends
 * stderr to a file that can be quoted when something fails. A server is started on port 0, and the
 * port it got is read back from its first output line through a pipe. The cluster is shared by the
 * whole test program through function-local statics, and each test gets its own database on it.
 */
#include "server_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "server/database.h"

extern char** environ;

namespace lumen::server::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// argv[0] is run as given; env entries are added to this process's environment.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd,
            const fs::path& errFile) {
    // execve takes mutable char pointers, so the strings are copied and must not change once the
    // pointer array is built.
    std::vector<std::string> args = argv;
    std::vector<char*> cargv;
    for (auto& a : args) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    envs.insert(envs.end(), env.begin(), env.end());
    std::vector<char*> cenv;
    for (auto& e : envs) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    // fork and exec rather than posix_spawn: the child asks to be killed with this process,
    // so a test that crashes leaves no server behind.
    const pid_t pid = fork();
    if (pid != 0) return pid;  // the parent, or -1
    // Only the child gets here. Its argument and environment arrays were built before the fork, so
    // it allocates nothing between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int out = outFd >= 0 ? outFd : open("/dev/null", O_WRONLY);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    execve(cargv[0], cargv.data(), cenv.data());
    // Reached only when execve fails. _exit skips the exit handlers and static destructors
    // inherited from the parent, one of which would stop the shared cluster.
    _exit(127);
}

// What waitpid reported as a status (-1 when the child did not exit normally).
int ExitStatus(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

int WaitExit(pid_t pid) {
    int raw = 0;
    if (waitpid(pid, &raw, 0) != pid) return -1;
    return ExitStatus(raw);
}

// Runs a command to its end; its exit status.
int Run(const std::vector<std::string>& argv, const fs::path& log) {
    pid_t pid = Spawn(argv, {}, -1, log);
    return pid < 0 ? -1 : WaitExit(pid);
}

// Binding to port 0 lets the kernel choose a port, and getsockname reads it back. The socket is
// closed first so that PostgreSQL can bind the number itself.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

}  // namespace

fs::path GameBinary() {
    const char* b = std::getenv("LUMEN_BINARY");
    return b ? fs::path(b) : fs::path("build/lumenroad");
}

// With LUMEN_BINARY=/opt/x/lumenroad this gives /opt/x/lumenroad-server; unset, it gives
// build/lumenroad-server, relative to the working directory.
fs::path ServerBinary() {
    return GameBinary().parent_path() / "lumenroad-server";
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "lumen-server-XXXXXX").string();
    path = mkdtemp(pattern.data());
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
}

ServerProcess::ServerProcess(std::vector<std::string> args, std::vector<std::string> env) {
    errFile_ =
        fs::temp_directory_path() /
        ("lumen-server-" + std::to_string(getpid()) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".err");
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    std::vector<std::string> argv{ServerBinary().string(), "--port", "0"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = Spawn(argv, env, pipeFds[1], errFile_);
    // The parent must drop its copy of the write end. Otherwise a server that dies before printing
    // a line would never produce end of file, and the read loop below would block forever.
    close(pipeFds[1]);
    if (pid_ < 0) {
        close(pipeFds[0]);
        ADD_FAILURE() << "cannot start " << argv[0];
        return;
    }
    // "lumenroad-server: listening on http://127.0.0.1:PORT, store ..."
    std::string out;
    char buf[256];
    ssize_t n;
    while (out.find('\n') == std::string::npos && (n = read(pipeFds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);  // later lines go nowhere; the server ignores SIGPIPE
    const std::string marker = "http://127.0.0.1:";
    const std::size_t at = out.find(marker);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the server did not come up: " << out << errors();
        // port_ is still 0 here, so up() stays false after a failed start.
        Stop();
        return;
    }
    // stoi stops at the first non-digit: "40123, store ..." gives 40123.
    port_ = std::stoi(out.substr(at + marker.size()));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) Stop();
    std::error_code ec;
    fs::remove(errFile_, ec);
}

int ServerProcess::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    // A server that ignores the signal fails the test here rather than hanging it.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    int raw = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid gives 0 while the child runs, its pid once it has been reaped, and -1
    // on error. Only 0 keeps the loop polling.
    while ((done = waitpid(pid_, &raw, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    if (done == 0) {
        ADD_FAILURE() << "the server did not stop within 30 s of SIGTERM";
        Kill();
        return -1;
    }
    // The child is reaped, so its pid may be reused by the system. Forgetting it makes a later
    // Stop return -1 and a later Kill do nothing.
    pid_ = -1;
    return done == -1 ? -1 : ExitStatus(raw);
}

void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    WaitExit(pid_);
    pid_ = -1;
}

// Reads the file afresh on each call, so it also works after Stop or Kill; the file goes with the
// object.
std::string ServerProcess::errors() const {
    return ReadAll(errFile_);
}

ScratchPostgres* ScratchPostgres::Get(std::string* why, bool* installed) {
    static std::unique_ptr<ScratchPostgres> cluster;
    static std::string failure;
    static bool tried = false, found = false;
    if (tried) {
        if (!cluster && why) *why = failure;
        if (installed) *installed = found;
        return cluster.get();
    }
    // Set before the attempt, so a failed setup is not repeated: later calls return null with the
    // stored reason.
    tried = true;
    auto pg = std::make_unique<ScratchPostgres>();
    for (const char* v : {"17", "16", "15", "14", "13"}) {
        fs::path bin = fs::path("/usr/lib/postgresql") / v / "bin";
        if (fs::exists(bin / "initdb")) {
            pg->bin_ = bin;
            break;
        }
    }
    if (pg->bin_.empty()) {
        failure = "PostgreSQL is not installed (scripts/install-deps installs it)";
        if (why) *why = failure;
        if (installed) *installed = false;
        return nullptr;
    }
    found = true;
    if (installed) *installed = true;
    std::string pattern = (fs::temp_directory_path() / "lumen-pg-XXXXXX").string();
    // Once dir_ is set, any early return below destroys pg, and its destructor removes the folder.
    pg->dir_ = mkdtemp(pattern.data());
    const fs::path data = pg->dir_ / "data";
    const fs::path log = pg->dir_ / "setup.log";
    // initdb refuses to run as root: the cluster belongs to "nobody" then.
    std::vector<std::string> as;
    // mkdtemp makes a folder only its owner can enter, so it has to be handed over before initdb
    // runs as nobody.
    if (geteuid() == 0) {
        passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(pg->dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            failure = "cannot hand the cluster folder to the user nobody";
            if (why) *why = failure;
            return nullptr;
        }
        as = {"/usr/sbin/runuser", "-u", "nobody", "--"};
    }
    auto command = [&](std::vector<std::string> tail) {
        std::vector<std::string> argv = as;
        argv.insert(argv.end(), tail.begin(), tail.end());
        return argv;
    };
    const fs::path initdbLog = pg->dir_ / "initdb.log";
    if (Run(command({(pg->bin_ / "initdb").string(), "-D", data.string(), "-U", "lumen",
                     "--auth=trust", "-E", "UTF8", "--no-sync"}),
            initdbLog) != 0) {
        failure = "initdb failed: " + ReadAll(initdbLog);
        if (why) *why = failure;
        return nullptr;
    }
    // Set before the start, so that the destructor also runs pg_ctl stop after a start that failed
    // or timed out.
    pg->port_ = FreePort();
    const std::string options = "-p " + std::to_string(pg->port_) + " -k " + pg->dir_.string() +
                                " -c listen_addresses=127.0.0.1 -c fsync=on";
    if (Run(command({(pg->bin_ / "pg_ctl").string(), "-D", data.string(), "-o", options, "-l",
                     (pg->dir_ / "server.log").string(), "-w", "start"}),
            log) != 0) {
        failure = "pg_ctl start failed: " + ReadAll(pg->dir_ / "server.log");
        if (why) *why = failure;
        return nullptr;
    }
    pg->options_ = options;
    cluster = std::move(pg);
    return cluster.get();
}

std::string ScratchPostgres::NewDatabase() {
    const std::string name = "lumen_test_" + std::to_string(++databases_);
    // CREATE DATABASE needs a connection to an existing database, and initdb always makes
    // "postgres". The counter yields lumen_test_1, lumen_test_2 and so on, unique because the
    // cluster is new to this process.
    const std::string admin = "postgresql://lumen@127.0.0.1:" + std::to_string(port_) + "/postgres";
    Database(admin).Open()->Exec("CREATE DATABASE " + name);  // a name we made, not input
    return "postgresql://lumen@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

std::vector<std::string> ScratchPostgres::PgCtl(std::vector<std::string> tail) const {
    std::vector<std::string> argv;
    if (geteuid() == 0) argv = {"/usr/sbin/runuser", "-u", "nobody", "--"};
    argv.insert(argv.end(), {(bin_ / "pg_ctl").string(), "-D", (dir_ / "data").string()});
    argv.insert(argv.end(), tail.begin(), tail.end());
    return argv;
}

bool ScratchPostgres::Restart() {
    // Fast mode disconnects clients instead of waiting for them. Passing the saved options again
    // keeps the same port, so addresses from NewDatabase stay valid.
    return Run(PgCtl({"-m", "fast", "-o", options_, "-l", (dir_ / "server.log").string(), "-w",
                      "restart"}),
               dir_ / "restart.log") == 0;
}

ScratchPostgres::~ScratchPostgres() {
    if (dir_.empty()) return;  // never set up
    // The postmaster has to be down before its data folder is removed; port_ is 0 when setup ended
    // before the start.
    if (port_ != 0) Run(PgCtl({"-m", "fast", "-w", "stop"}), dir_ / "stop.log");
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

}  // namespace lumen::server::test
