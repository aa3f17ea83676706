/*
 * Hands out blocks from a region tiled without gaps by fragments, each a header followed by its
 * payload. Fragments are chained in address order; free ones also sit in a doubly linked list for
 * their size class, and a bitmap tells which classes have any, so neither allocation nor release
 * searches. Allocation rounds the need up to a power of two, takes the head of a large enough
 * class and splits off the rest. Release merges the block with free neighbours, so two free
 * fragments never touch. Offset 0 is the heap record itself, which lets 0 mean no fragment.
 */
#include "runtime/heap.h"

#include <bit>
#include <cstring>

namespace vuderu {
namespace {

// Fragment header; a free fragment keeps its bin links in the first 8 bytes after it.
struct Fragment {
    uint32_t next;  // following fragment in address order, 0 for the last
    uint32_t prev;  // preceding fragment, 0 for the first
    uint32_t size;  // bytes including this header, a multiple of 32
    uint8_t used;
    uint8_t pad[3];
};
static_assert(sizeof(Fragment) == kHeapFragmentHeader);

struct FreeLinks {
    uint32_t next_free;
    uint32_t prev_free;
};

uint8_t* base_of(VuderuHeap* heap) { return reinterpret_cast<uint8_t*>(heap); }

Fragment* fragment_at(VuderuHeap* heap, uint32_t offset) {
    return reinterpret_cast<Fragment*>(base_of(heap) + offset);
}

FreeLinks* links_of(Fragment* f) {
    return reinterpret_cast<FreeLinks*>(reinterpret_cast<uint8_t*>(f) + kHeapFragmentHeader);
}

uint32_t offset_of(VuderuHeap* heap, const Fragment* f) {
    return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(f) - base_of(heap));
}

// Size class: floor(log2(size / 32)).
uint32_t bin_of(uint32_t size) {
    // The division drops the remainder: 832 / 32 = 26 has five significant bits, so the class is
    // 4, which holds sizes 512 to 992. The size must be at least 32, or the subtraction wraps.
    return static_cast<uint32_t>(std::bit_width(size / kHeapMinFragment)) - 1;
}

// The class is derived from the current size, so a fragment must be unlinked before its size
// changes, or the wrong bin head would be compared.
void unlink_free(VuderuHeap* heap, Fragment* f) {
    FreeLinks* l = links_of(f);
    if (l->prev_free != 0) links_of(fragment_at(heap, l->prev_free))->next_free = l->next_free;
    if (l->next_free != 0) links_of(fragment_at(heap, l->next_free))->prev_free = l->prev_free;
    uint32_t bin = bin_of(f->size);
    if (heap->bins[bin] == offset_of(heap, f)) {
        heap->bins[bin] = l->next_free;
        if (l->next_free == 0) heap->non_empty_bins &= ~(1u << bin);
    }
    l->next_free = 0;
    l->prev_free = 0;
}

// Pushes the fragment at the head of its class, so the one freed last is reused first. Its size
// must already be final.
void rebin(VuderuHeap* heap, Fragment* f) {
    uint32_t bin = bin_of(f->size);
    uint32_t self = offset_of(heap, f);
    FreeLinks* l = links_of(f);
    l->next_free = heap->bins[bin];
    l->prev_free = 0;
    if (l->next_free != 0) links_of(fragment_at(heap, l->next_free))->prev_free = self;
    heap->bins[bin] = self;
    heap->non_empty_bins |= 1u << bin;
}

// Whether `block` is the payload of a used fragment of this heap: inside the
// capacity, aligned, marked used, and linked both ways with its neighbours.
Fragment* used_fragment_of(VuderuHeap* heap, void* block) {
    auto addr = reinterpret_cast<uintptr_t>(block);
    auto first = reinterpret_cast<uintptr_t>(heap) + kHeapRecordSize;
    uintptr_t end = first + heap->diagnostics.capacity;
    if (addr < first + kHeapFragmentHeader || addr >= end) return nullptr;
    uint32_t offset = static_cast<uint32_t>(addr - reinterpret_cast<uintptr_t>(heap)) - kHeapFragmentHeader;
    if (offset % kHeapAlignment != 0) return nullptr;
    Fragment* f = fragment_at(heap, offset);
    // Allocation gives used fragments power-of-two sizes only, so a header showing 96 cannot
    // belong to a block in use.
    if (f->used != 1 || f->size < kHeapMinFragment || !std::has_single_bit(f->size)) return nullptr;
    // Added in 64 bits, so that a huge size cannot wrap around and pass.
    if (static_cast<uint64_t>(offset) + f->size > kHeapRecordSize + uint64_t{heap->diagnostics.capacity}) {
        return nullptr;
    }
    if (f->prev != 0 && (f->prev < kHeapRecordSize || fragment_at(heap, f->prev)->next != offset)) return nullptr;
    if (f->prev == 0 && offset != kHeapRecordSize) return nullptr;
    if (f->next != 0 && (f->next != offset + f->size || fragment_at(heap, f->next)->prev != offset)) return nullptr;
    return f;
}

}  // namespace

VuderuHeap* vuderu_heap_init(void* base, size_t size) {
    if (base == nullptr || reinterpret_cast<uintptr_t>(base) % kHeapAlignment != 0) return nullptr;
    if (size < kHeapLeastSize) return nullptr;
    auto* heap = static_cast<VuderuHeap*>(base);
    std::memset(heap, 0, sizeof(VuderuHeap));
    size_t capacity = size - kHeapRecordSize;
    if (capacity > kHeapMaxCapacity) capacity = kHeapMaxCapacity;
    // Of 1000 bytes given, 840 remain after the record and 832 after rounding down to whole units
    // of 32.
    capacity -= capacity % kHeapMinFragment;
    heap->diagnostics.capacity = static_cast<uint32_t>(capacity);

    Fragment* f = fragment_at(heap, kHeapRecordSize);
    // Zero links make this single fragment both first and last in address order.
    std::memset(f, 0, sizeof(Fragment) + sizeof(FreeLinks));
    f->size = heap->diagnostics.capacity;
    rebin(heap, f);
    return heap;
}

void* vuderu_heap_allocate(VuderuHeap* heap, size_t amount) {
    VuderuHeapDiagnostics& d = heap->diagnostics;
    void* result = nullptr;
    // The capacity is at least 32, so the subtraction cannot wrap, and an amount that passes fits
    // 32 bits even with the header added.
    if (amount != 0 && amount <= d.capacity - kHeapFragmentHeader) {
        // A request for 100 bytes needs 116 with its header and becomes 128.
        uint32_t want = std::bit_ceil(static_cast<uint32_t>(amount) + kHeapFragmentHeader);
        if (want < kHeapMinFragment) want = kHeapMinFragment;
        // A fragment in the class of `want` or a higher one is at least `want` long, so the head
        // of any class left by the mask fits. For 128 the mask starts at bit 2.
        uint32_t candidates = heap->non_empty_bins & (~0u << bin_of(want));
        if (candidates != 0) {
            uint32_t bin = static_cast<uint32_t>(std::countr_zero(candidates));
            Fragment* f = fragment_at(heap, heap->bins[bin]);
            unlink_free(heap, f);
            // Sizes are multiples of 32 and `want` a power of two of at least 32,
            // so the leftover is either none or a fragment of its own.
            uint32_t leftover = f->size - want;
            f->size = want;
            if (leftover >= kHeapMinFragment) {
                uint32_t self = offset_of(heap, f);
                uint32_t rest_offset = self + want;
                Fragment* rest = fragment_at(heap, rest_offset);
                rest->next = f->next;
                rest->prev = self;
                rest->size = leftover;
                rest->used = 0;
                // Has to run before f->next is overwritten. The rest needs no merging, because the
                // fragment after a free one is in use.
                if (f->next != 0) fragment_at(heap, f->next)->prev = rest_offset;
                f->next = rest_offset;
                rebin(heap, rest);
            }
            f->used = 1;
            d.allocated += f->size;
            if (d.allocated > d.peak_allocated) d.peak_allocated = d.allocated;
            result = reinterpret_cast<uint8_t*>(f) + kHeapFragmentHeader;
        }
    }
    // Requests that failed count towards this peak too.
    if (amount > d.peak_request_size) {
        d.peak_request_size = amount > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(amount);
    }
    // A request for 0 bytes also returns null but is not counted as a failure.
    if (amount != 0 && result == nullptr) ++d.out_of_memory_count;
    return result;
}

void vuderu_heap_free(VuderuHeap* heap, void* block) {
    if (block == nullptr) return;
    Fragment* f = used_fragment_of(heap, block);
    if (f == nullptr) return;
    f->used = 0;
    // Subtracted before merging, while the size is still the block's own.
    heap->diagnostics.allocated -= f->size;

    Fragment* prev = f->prev != 0 ? fragment_at(heap, f->prev) : nullptr;
    Fragment* next = f->next != 0 ? fragment_at(heap, f->next) : nullptr;
    bool join_prev = prev != nullptr && prev->used == 0;
    bool join_next = next != nullptr && next->used == 0;

    Fragment* merged = f;
    // The following fragment is joined first, so that a free preceding one then absorbs both: 64
    // free, 32 released and 128 free become one fragment of 224.
    if (join_next) {
        unlink_free(heap, next);
        f->size += next->size;
        next->size = 0;
        f->next = next->next;
        if (f->next != 0) fragment_at(heap, f->next)->prev = offset_of(heap, f);
    }
    if (join_prev) {
        unlink_free(heap, prev);
        prev->size += f->size;
        f->size = 0;
        prev->next = f->next;
        if (prev->next != 0) fragment_at(heap, prev->next)->prev = offset_of(heap, prev);
        merged = prev;
    }
    rebin(heap, merged);
}

// Looks at the record alone; the fragment chain and the free lists are not walked.
bool vuderu_heap_check_invariants(const VuderuHeap* heap) {
    for (uint32_t i = 0; i < kHeapBinCount; ++i) {
        bool bit = (heap->non_empty_bins >> i) & 1u;
        if (bit != (heap->bins[i] != 0)) return false;
    }
    const VuderuHeapDiagnostics& d = heap->diagnostics;
    if (d.capacity < kHeapMinFragment || d.capacity > kHeapMaxCapacity || d.capacity % kHeapMinFragment != 0) {
        return false;
    }
    if (d.allocated % kHeapMinFragment != 0 || d.peak_allocated % kHeapMinFragment != 0) return false;
    if (d.allocated > d.peak_allocated || d.peak_allocated > d.capacity) return false;
    // A request as large as the capacity leaves no room for its header, so it must have been
    // counted as a failure.
    if (d.out_of_memory_count == 0 && d.peak_request_size >= d.capacity) return false;
    if (d.peak_request_size == 0) {
        return d.allocated == 0 && d.peak_allocated == 0 && d.out_of_memory_count == 0;
    }
    // If nothing ever failed, the largest request was served, so the peak must cover it plus its
    // 16-byte header.
    return d.out_of_memory_count != 0 || uint64_t{d.peak_allocated} >= uint64_t{d.peak_request_size} + 16;
}

VuderuHeapDiagnostics vuderu_heap_get_diagnostics(const VuderuHeap* heap) { return heap->diagnostics; }

}  // namespace vuderu
