#pragma once
// The runtime heap in RDRAM that mod code allocates from by name
// ("vuderu_alloc", "vuderu_free"), from the end of mod memory to the end of the
// 512 MiB RDRAM window.

#include <cstdint>
#include <optional>

#include "runtime/heap.h"
#include "runtime/mods/runtime_exports.h"
#include "runtime/vuderu_context.h"

namespace vuderu::mods {

// Where the heap lies: its RDRAM offset (N64 address - 0x80000000) and its size
// up to the end of the window.
struct RuntimeHeapPlace {
    uint32_t offset = 0;
    uint32_t size = 0;
};

// The heap behind mod memory ending at N64 address `mod_memory_end`, rounded up
// to 16; nothing when that end lies below RDRAM or leaves less than the heap's
// least size (kHeapLeastSize) before the window's end. The mod loader refuses
// code that would end mod memory where this gives nothing; 64 bits, so that an
// end past 4 GiB stays one.
std::optional<RuntimeHeapPlace> runtime_heap_place(uint64_t mod_memory_end);

// Sets up the heap behind mod memory ending at `mod_memory_end` and logs where
// it lies. Once per game entry. False, with no heap and the reason logged, when
// runtime_heap_place gives nothing.
bool init_runtime_heap(uint8_t* rdram, uint64_t mod_memory_end);

// The heap's RDRAM offset (N64 address - 0x80000000) and record; null before
// the first init_runtime_heap.
uint32_t runtime_heap_offset();
VuderuHeap* runtime_heap();

}  // namespace vuderu::mods

// The exports "vuderu_alloc" (a0 = size, 64 bits; v0 = the block's N64 address
// sign-extended, or 0 when the heap cannot serve the request) and "vuderu_free"
// (a0's low 32 bits = a block's N64 address; 0 does nothing), runtime_exports.h.
