#include "platform/sdl/process_memory.h"

#include <cstdio>
#include <fstream>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

ProcessMemory ReadProcessMemory() {
    ProcessMemory memory;
    // statm's second field: resident pages.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    if (statm >> size >> resident)
        memory.residentBytes = resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    memory.heapInUseBytes = info.uordblks + info.hblkhd;
    memory.heapFreeBytes = info.fordblks;
#endif
    return memory;
}

void ReleaseLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // glibc raises its threshold to the size of each mapped block freed, so after the first
    // pictures go, new ones come from the heap, and the heap keeps what they leave behind:
    // a picture rarely fits the hole another one left. A fixed threshold keeps them mapped.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::string Megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

}  // namespace engine::sdl
