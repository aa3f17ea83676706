/*
 * Places the runtime heap behind mod memory and serves mod code's allocations from it.
 * init_runtime_heap publishes the heap through atomics in the runtime system; the two exports read
 * it from there and translate between host pointers and N64 addresses.
 */
#include "runtime/mods/runtime_heap.h"

#include <atomic>

#include "common/log.h"
#include "runtime/rdram.h"
#include "runtime/rdram_window.h"
#include "runtime/runtime_system.h"

namespace vuderu::mods {
std::optional<RuntimeHeapPlace> runtime_heap_place(uint64_t mod_memory_end) {
    // An end of 0x80400001 rounds up to 0x80400010, giving offset 0x400010 and size 0x1FBFFFF0.
    const uint64_t start = (mod_memory_end + 15) & ~uint64_t{15};
    const uint64_t window_end = uint64_t{kRdramVramBase} + kRdramWindowSize;
    // start > window_end is tested before the subtraction, which would otherwise wrap to a huge
    // unsigned size.
    if (start < kRdramVramBase || start > window_end || window_end - start < kHeapLeastSize) return std::nullopt;
    return RuntimeHeapPlace{static_cast<uint32_t>(start - kRdramVramBase), static_cast<uint32_t>(window_end - start)};
}

bool init_runtime_heap(uint8_t* rdram, uint64_t mod_memory_end) {
    const std::optional<RuntimeHeapPlace> place = runtime_heap_place(mod_memory_end);
    if (!place) {
        runtime_system().heap.store(nullptr);
        cvlog::log(cvlog::Mods, "no runtime heap: mod memory ends at 0x%llX, which leaves less than 0x%X bytes "
                   "before the window's end 0x%X", static_cast<unsigned long long>(mod_memory_end), kHeapLeastSize,
                   kRdramVramBase + kRdramWindowSize);
        return false;
    }
    // Stored before the heap pointer, so a thread that sees the new heap also sees its offset.
    runtime_system().heap_offset.store(place->offset);
    cvlog::log(cvlog::Mods, "Initializing vuderu heap at offset 0x%08X with size 0x%08X", place->offset, place->size);
    runtime_system().heap.store(vuderu_heap_init(rdram + place->offset, place->size));
    return true;
}

uint32_t runtime_heap_offset() { return runtime_system().heap_offset.load(); }
VuderuHeap* runtime_heap() { return runtime_system().heap.load(); }

}  // namespace vuderu::mods

void vuderu_alloc(uint8_t* rdram, vuderu_context* ctx) {
    vuderu::VuderuHeap* heap = vuderu::mods::runtime_heap();
    void* block = heap != nullptr ? vuderu::vuderu_heap_allocate(heap, ctx->r4) : nullptr;
    if (block == nullptr) {
        ctx->r2 = 0;  // no stray address for mod code to write through
        return;
    }
    const auto offset = static_cast<uint32_t>(static_cast<uint8_t*>(block) - rdram);
    // N64 addresses are held sign-extended in 64-bit registers: offset 0x400020 becomes
    // 0xFFFFFFFF80400020.
    ctx->r2 = static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(offset + vuderu::kRdramVramBase)));
}

void vuderu_free(uint8_t* rdram, vuderu_context* ctx) {
    const auto p = static_cast<uint32_t>(ctx->r4);
    vuderu::VuderuHeap* heap = vuderu::mods::runtime_heap();
    // Without a heap there is nothing to give back, so the call is ignored.
    if (p == 0 || heap == nullptr) return;
    vuderu::vuderu_heap_free(heap, vuderu::rdram_at(rdram, p));
}
