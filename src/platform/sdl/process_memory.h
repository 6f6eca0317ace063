// What the process holds, as the kernel and the C library count it: read for the memory line
// the window logs once a minute (debug level), which bench/memory.sh's figures break down.
#pragma once

#include <cstdint>
#include <string>

namespace engine::sdl {

struct ProcessMemory {
    std::uint64_t residentBytes = 0;   // RSS; 0 where the system does not say
    std::uint64_t heapInUseBytes = 0;  // allocated and not yet freed, every arena
    std::uint64_t heapFreeBytes = 0;   // freed, but still held by the allocator
};

// The figures now; zeros for what the platform cannot tell.
ProcessMemory ReadProcessMemory();

// Has the C library map blocks of 64 KiB and more (pictures, decoded sounds) one by one and
// hand each back to the system when it is freed. Once for the process; safe to repeat.
void ReleaseLargeBlocksWhenFreed();

// Hands the free pages inside the heap back to the system (the holes small blocks leave
// between the ones still in use). A walk over the free lists: call it now and then.
void TrimHeap();

// Bytes as "12.3 MB".
std::string Megabytes(std::uint64_t bytes);

}  // namespace engine::sdl
