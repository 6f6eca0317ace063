/* Preloaded into the game by the kill test: counts the writes, syncs and truncations of the
 * preference store's files and ends the process with SIGKILL at the one numbered by
 * LUMEN_KILL_AT (0 or unset: never). At exit, the count goes to LUMEN_KILL_COUNT_FILE. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long killAt = -1;
static long seen = 0;

static void Setup(void) {
    if (killAt >= 0) return;
    const char* at = getenv("LUMEN_KILL_AT");
    killAt = at ? atol(at) : 0;
}

/* True for a descriptor of prefs.sqlite or its log or index. */
static int IsStore(int fd) {
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    return strstr(path, "prefs.sqlite") != NULL;
}

static void Count(int fd) {
    Setup();
    if (!IsStore(fd)) return;
    const long n = __atomic_add_fetch(&seen, 1, __ATOMIC_SEQ_CST);
    if (killAt > 0 && n >= killAt) raise(SIGKILL);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* buf, size_t n) {
    Count(fd);
    return NEXT(write)(fd, buf, n);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    Count(fd);
    return NEXT(pwrite)(fd, buf, n, at);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
    Count(fd);
    return NEXT(pwrite64)(fd, buf, n, at);
}
int fsync(int fd) {
    Count(fd);
    return NEXT(fsync)(fd);
}
int fdatasync(int fd) {
    Count(fd);
    return NEXT(fdatasync)(fd);
}
int ftruncate(int fd, off_t size) {
    Count(fd);
    return NEXT(ftruncate)(fd, size);
}

__attribute__((destructor)) static void Report(void) {
    const char* file = getenv("LUMEN_KILL_COUNT_FILE");
    if (!file) return;
    FILE* f = fopen(file, "w");
    if (!f) return;
    fprintf(f, "%ld\n", seen);
    fclose(f);
}
