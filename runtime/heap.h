#pragma once
// The runtime heap: a constant-time segregated-fit allocator laid over a memory
// range it is given (inside the RDRAM window in the running program). Every link
// inside it is a 32-bit offset from the heap record, so the heap, headers included,
// can be placed anywhere and spans at most 2 GiB.
//
// Not thread-safe: its users (mod code on game threads, of which one runs at a
// time, and the Game Start Thread before that) serialise access.

#include <cstddef>
#include <cstdint>

namespace vuderu {

inline constexpr uint32_t kHeapAlignment = 16;
inline constexpr uint32_t kHeapMinFragment = 32;
inline constexpr uint32_t kHeapBinCount = 32;
inline constexpr uint32_t kHeapMaxCapacity = 0x80000000u;
inline constexpr uint32_t kHeapFragmentHeader = 16;

struct VuderuHeapDiagnostics {
    uint32_t capacity;           // bytes available to fragments
    uint32_t allocated;          // bytes in used fragments, headers included
    uint32_t peak_allocated;
    uint32_t peak_request_size;  // largest amount ever asked for
    uint64_t out_of_memory_count;
};

// The heap record at the start of the region.
struct alignas(16) VuderuHeap {
    uint32_t bins[kHeapBinCount];  // first free fragment of each size class, or 0
    uint32_t non_empty_bins;       // bit i set exactly when bins[i] != 0
    uint32_t reserved;
    VuderuHeapDiagnostics diagnostics;
};

inline constexpr uint32_t kHeapRecordSize = 160;
static_assert(sizeof(VuderuHeap) == kHeapRecordSize);
// The least region a heap can be set up in: its record and one fragment.
inline constexpr uint32_t kHeapLeastSize = kHeapRecordSize + kHeapMinFragment;

// Sets up a heap over [base, base + size). Returns the record (at base), or null
// when base is null or not 16-byte aligned, or size is below kHeapLeastSize (192).
VuderuHeap* vuderu_heap_init(void* base, size_t size);

// A 16-byte aligned block of at least `amount` bytes, or null.
void* vuderu_heap_allocate(VuderuHeap* heap, size_t amount);

// Returns a block. Null does nothing; so does a pointer that is not a block in
// use of this heap (a second free, or an address it never handed out).
void vuderu_heap_free(VuderuHeap* heap, void* block);

bool vuderu_heap_check_invariants(const VuderuHeap* heap);

VuderuHeapDiagnostics vuderu_heap_get_diagnostics(const VuderuHeap* heap);

}  // namespace vuderu
