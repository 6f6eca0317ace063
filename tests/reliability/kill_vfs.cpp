/*
 * Wraps SQLite's default file layer in one that passes calls on to it and steps in where database
 * files change. Open pairs the handle SQLite sees with a real one from the wrapped layer, and a
 * shared method table brings later calls on that handle back through the functions here. Writes,
 * truncations, syncs and deletions go through Count first, which may end the process before the
 * real operation happens; a write may then still be refused as on a full disk. The counter and the
 * limits are shared by the whole process, so they hold across connections.
 */
#include "reliability/kill_vfs.h"

#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace lumen::testing {

namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs killing;
std::atomic<long> writes{0};
std::atomic<long> killAt{0};
std::atomic<long long> limit{0};
std::atomic<bool> refuse{false};
std::mutex filesMutex;
// Keyed by the real handle, so two connections to one database make two entries with the same
// name. Guarded by filesMutex.
std::map<sqlite3_file*, std::string> files;  // the real files open now, by name

struct KillFile {
    sqlite3_file file;  // first: SQLite sees this
    // Allocated in Open at the size the wrapped layer asks for; freed in Close, or in Open itself
    // when the real open fails.
    sqlite3_file* real;
};

sqlite3_io_methods methods;

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<KillFile*>(f)->real;
}

// Runs before the real operation, so the one that kills never reaches the file: with k = 3, two
// operations go through and the third is lost. The >= also stops another thread that gets past k
// before the signal lands.
void Count() {
    const long n = ++writes;
    const long k = killAt.load();
    if (k > 0 && n >= k) raise(SIGKILL);
}

// Bytes the open files take; a file open on two connections counts once.
long long UsedBytes() {
    std::map<std::string, long long> sizes;
    std::lock_guard lock(filesMutex);
    for (const auto& [real, name] : files) {
        sqlite3_int64 size = 0;
        if (real->pMethods->xFileSize(real, &size) == SQLITE_OK) sizes[name] = size;
    }
    long long used = 0;
    for (const auto& entry : sizes) used += entry.second;
    return used;
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = Real(f);
    {
        // Off the list before the handle is closed and freed, or UsedBytes on another thread could
        // call into a dead handle.
        std::lock_guard lock(filesMutex);
        files.erase(real);
    }
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    // Counted before any refusal, so a refused write takes a number too.
    Count();
    if (refuse) return SQLITE_FULL;
    if (const long long cap = limit.load(); cap > 0) {
        sqlite3_int64 size = 0;
        Real(f)->pMethods->xFileSize(Real(f), &size);
        // Only bytes past the present end are growth: 4096 bytes at offset 8192 of a 10240-byte
        // file add 2048. Rewriting what is already there adds 0 and passes even when the disk is
        // full.
        const long long growth = at + n > size ? at + n - size : 0;
        if (growth > 0 && UsedBytes() + growth > cap) return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    Count();
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    Count();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int del) {
    return Real(f)->pMethods->xShmUnmap(Real(f), del);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<KillFile*>(f);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
    // real open has worked.
    file->file.pMethods = nullptr;
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
    if (!file->real) return SQLITE_NOMEM;
    std::memset(file->real, 0, base->szOsFile);
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(file->real);
        file->real = nullptr;
        return rc;
    }
    file->file.pMethods = &methods;
    std::lock_guard lock(filesMutex);
    // SQLite passes a null name for temporary files, and a std::string can't be built from null.
    files.emplace(file->real, name ? name : "");
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // With a rollback journal, deleting the journal is what commits, so a deletion is a kill point
    // too.
    Count();
    return base->xDelete(base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return base->xAccess(base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return base->xFullPathname(base, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return base->xRandomness(base, n, out);
}
int Sleep(sqlite3_vfs*, int us) {
    return base->xSleep(base, us);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return base->xCurrentTime(base, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return base->xGetLastError ? base->xGetLastError(base, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return base->xCurrentTimeInt64(base, out);
}

}  // namespace

namespace kill_vfs {

void Install() {
    // A second run would find this layer as the default and make it forward to itself without end.
    if (base) return;
    base = sqlite3_vfs_find(nullptr);
    methods = {};
    methods.iVersion = 2;  // with shared memory, which WAL needs
    methods.xClose = Close;
    methods.xRead = Read;
    methods.xWrite = Write;
    methods.xTruncate = Truncate;
    methods.xSync = Sync;
    methods.xFileSize = FileSize;
    methods.xLock = Lock;
    methods.xUnlock = Unlock;
    methods.xCheckReservedLock = CheckReservedLock;
    methods.xFileControl = FileControl;
    methods.xSectorSize = SectorSize;
    methods.xDeviceCharacteristics = DeviceCharacteristics;
    methods.xShmMap = ShmMap;
    methods.xShmLock = ShmLock;
    methods.xShmBarrier = ShmBarrier;
    methods.xShmUnmap = ShmUnmap;

    killing = {};
    killing.iVersion = 2;
    // SQLite allocates just the wrapper; Open allocates the real handle separately.
    killing.szOsFile = sizeof(KillFile);
    killing.mxPathname = base->mxPathname;
    killing.zName = "lumen-kill";
    killing.xOpen = Open;
    killing.xDelete = Delete;
    killing.xAccess = Access;
    killing.xFullPathname = FullPathname;
    killing.xRandomness = Randomness;
    killing.xSleep = Sleep;
    killing.xCurrentTime = CurrentTime;
    killing.xGetLastError = GetLastError;
    killing.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default. SQLite keeps the pointer, so the struct must outlive every
    // connection, hence a global.
    sqlite3_vfs_register(&killing, 1);
}

void KillAt(long k) {
    // Reset before the new k is set; the other way round, a write on another thread could meet the
    // new k with the old count and die early.
    writes = 0;
    killAt = k;
}

long Writes() {
    return writes.load();
}

void LimitBytes(long long bytes) {
    limit = bytes;
}

// Write alone looks at this flag: syncs, truncations and deletions still go through.
void RefuseWrites(bool on) {
    refuse = on;
}

}  // namespace kill_vfs

}  // namespace lumen::testing
