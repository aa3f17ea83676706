/*
 * Checks the heap that lives inside a region its caller provides: a 160-byte record at the start,
 * then fragments with 16-byte headers in front of the blocks handed out. The tests set up a heap,
 * allocate and free through it, and read its counters, bins and raw headers to see the effect.
 * Most finish with the heap's own invariant check, and those that free everything also expect one
 * fragment spanning the capacity again. The region must outlive the heap, since the record and
 * headers are stored in it.
 */
#include "runtime/heap.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <bit>
#include <cstring>
#include <random>
#include <vector>

using namespace vuderu;

namespace {

// A 16-byte aligned region for a heap.
class Region {
public:
    // Rounds up to whole chunks and adds a spare one: 192 bytes become 13 chunks, 208 bytes. Tests
    // pass the heap their own size, not this larger one.
    explicit Region(size_t size) : words_((size + 15) / 16 + 1) {}
    void* base() { return words_.data(); }

private:
    struct alignas(16) Chunk {
        unsigned char bytes[16];
    };
    std::vector<Chunk> words_;
};

// The header starts 16 bytes before the block and holds two 4-byte links, then the size at byte 8.
// The block must be live, or these bytes may mean something else.
uint32_t fragment_size_of(void* block) {
    uint32_t size;
    std::memcpy(&size, static_cast<uint8_t*>(block) - 16 + 8, 4);
    return size;
}

// The heap is one free fragment covering its whole capacity, right after the record.
void expect_single_free_fragment(VuderuHeap* heap) {
    // The bin is the whole part of log2(capacity / 32): for 992 that is 31, whose bit width 5
    // gives bin 4 and the mask 16. Bins hold offsets from the heap's start, so the first
    // fragment's is the record size. A capacity below 32 would make the subtraction wrap.
    uint32_t capacity = heap->diagnostics.capacity;
    uint32_t bin = static_cast<uint32_t>(std::bit_width(capacity / 32)) - 1;
    EXPECT_EQ(heap->non_empty_bins, 1u << bin);
    EXPECT_EQ(heap->bins[bin], kHeapRecordSize);
    uint32_t header[3];
    std::memcpy(header, reinterpret_cast<uint8_t*>(heap) + kHeapRecordSize, sizeof header);
    EXPECT_EQ(header[0], 0u);  // no following fragment
    EXPECT_EQ(header[1], 0u);  // no preceding fragment
    EXPECT_EQ(header[2], capacity);
}

}  // namespace

TEST(Heap, InitRefusesNullMisalignedAndTooSmallRegions) {
    Region region(4096);
    auto* base = static_cast<uint8_t*>(region.base());
    EXPECT_EQ(vuderu_heap_init(nullptr, 4096), nullptr);
    // The 4000 bytes still lie within the region and are plenty, so only the alignment can be the
    // cause of the refusal.
    EXPECT_EQ(vuderu_heap_init(base + 8, 4000), nullptr);
    // One byte short of the least heap: 160 for the record and 32 for one fragment.
    EXPECT_EQ(vuderu_heap_init(base, 191), nullptr);
    VuderuHeap* heap = vuderu_heap_init(base, 192);
    ASSERT_EQ(static_cast<void*>(heap), static_cast<void*>(base));
    EXPECT_EQ(heap->diagnostics.capacity, 32u);
    EXPECT_TRUE(vuderu_heap_check_invariants(heap));
}

TEST(Heap, CapacityIsRoundedDownToWholeMinimumFragments) {
    Region region(4096);
    // 1000 bytes remain behind the record; 31 fragments of 32 make 992, and the last 8 go unused.
    VuderuHeap* heap = vuderu_heap_init(region.base(), 160 + 1000);
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->diagnostics.capacity, 992u);
    expect_single_free_fragment(heap);
}

TEST(Heap, SmallestHeapServesOneBlockThenRunsOut) {
    Region region(192);
    VuderuHeap* heap = vuderu_heap_init(region.base(), 192);
    // 16 bytes and the 16-byte header fill the only fragment, so the next request has nothing left
    // to take.
    void* first = vuderu_heap_allocate(heap, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fragment_size_of(first), 32u);
    EXPECT_EQ(vuderu_heap_allocate(heap, 16), nullptr);
    VuderuHeapDiagnostics d = vuderu_heap_get_diagnostics(heap);
    EXPECT_EQ(d.out_of_memory_count, 1u);
    EXPECT_EQ(d.allocated, 32u);
    EXPECT_TRUE(vuderu_heap_check_invariants(heap));
}

TEST(Heap, ZeroAndOversizedRequests) {
    Region region(1 << 16);
    VuderuHeap* heap = vuderu_heap_init(region.base(), 1 << 16);
    uint32_t capacity = heap->diagnostics.capacity;
    // A request for nothing also gets null, but is not counted as running out of memory.
    EXPECT_EQ(vuderu_heap_allocate(heap, 0), nullptr);
    EXPECT_EQ(heap->diagnostics.out_of_memory_count, 0u);
    // With its header this needs capacity + 1 bytes, one too many. The peak request size records
    // it although it is refused.
    EXPECT_EQ(vuderu_heap_allocate(heap, capacity - 15), nullptr);
    EXPECT_EQ(heap->diagnostics.out_of_memory_count, 1u);
    EXPECT_EQ(heap->diagnostics.peak_request_size, capacity - 15);
    EXPECT_TRUE(vuderu_heap_check_invariants(heap));
}

TEST(Heap, FragmentSizesArePowersOfTwoIncludingTheHeader) {
    struct Case {
        size_t amount;
        uint32_t fragment;
    };
    // The fragment is the smallest power of two, at least 32, that holds the amount and 16 more:
    // 48 makes exactly 64, while 49 makes 65 and so takes 128.
    const Case cases[] = {{1, 32}, {16, 32}, {17, 64}, {48, 64}, {49, 128}, {1000, 1024}, {1008, 1024}, {1009, 2048}};
    for (const Case& c : cases) {
        Region region(1 << 14);
        VuderuHeap* heap = vuderu_heap_init(region.base(), 1 << 14);
        void* block = vuderu_heap_allocate(heap, c.amount);
        ASSERT_NE(block, nullptr) << c.amount;
        EXPECT_EQ(fragment_size_of(block), c.fragment) << c.amount;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        EXPECT_EQ(heap->diagnostics.allocated, c.fragment);
    }
}

TEST(Heap, AdjacentBlocksMergeWhicheverIsFreedFirst) {
    // The first round frees a and then b, so the second free joins the fragment before it; the
    // other round joins the one after it. Block c stays taken and keeps the joined space apart
    // from the rest of the heap.
    for (int order = 0; order < 2; ++order) {
        Region region(4096 + 160);
        VuderuHeap* heap = vuderu_heap_init(region.base(), 4096 + 160);
        void* a = vuderu_heap_allocate(heap, 100);
        void* b = vuderu_heap_allocate(heap, 100);
        void* c = vuderu_heap_allocate(heap, 100);
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(static_cast<uint8_t*>(b) - static_cast<uint8_t*>(a), 128);
        vuderu_heap_free(heap, order == 0 ? a : b);
        vuderu_heap_free(heap, order == 0 ? b : a);
        // The joined fragment serves a 256-byte fragment at a's place.
        void* joined = vuderu_heap_allocate(heap, 200);
        // 200 bytes need a 256-byte fragment, exactly the two of 128 together. Had they not
        // merged, the block would have come from behind c.
        EXPECT_EQ(joined, a);
        vuderu_heap_free(heap, joined);
        vuderu_heap_free(heap, c);
        expect_single_free_fragment(heap);
        VuderuHeapDiagnostics d = vuderu_heap_get_diagnostics(heap);
        EXPECT_EQ(d.allocated, 0u);
        // The joined block does not raise the peak: its 256 and c's 128 are again 384.
        EXPECT_EQ(d.peak_allocated, 3u * 128);
        EXPECT_TRUE(vuderu_heap_check_invariants(heap));
    }
}

TEST(Heap, FreeingNullOrForeignOrFreedBlocksChangesNothing) {
    Region region(4096);
    VuderuHeap* heap = vuderu_heap_init(region.base(), 4096);
    void* a = vuderu_heap_allocate(heap, 40);
    void* b = vuderu_heap_allocate(heap, 40);
    // A copy of the record alone, with its bins and counters; fragment headers lie outside it and
    // are not compared.
    VuderuHeap before = *heap;
    int outside = 0;
    vuderu_heap_free(heap, nullptr);
    vuderu_heap_free(heap, &outside);
    // Still 16-byte aligned, so alignment alone cannot give it away as no block.
    vuderu_heap_free(heap, static_cast<uint8_t*>(a) + 16);  // inside a block, not its start
    EXPECT_EQ(std::memcmp(&before, heap, sizeof before), 0);
    vuderu_heap_free(heap, a);
    VuderuHeap after_one = *heap;
    // Block b is still taken, so a's fragment has not been merged with the space after it.
    vuderu_heap_free(heap, a);  // second free
    EXPECT_EQ(std::memcmp(&after_one, heap, sizeof after_one), 0);
    vuderu_heap_free(heap, b);
    expect_single_free_fragment(heap);
    EXPECT_TRUE(vuderu_heap_check_invariants(heap));
}

TEST(Heap, RandomWorkloadKeepsBlocksApartAndReturnsToOneFragment) {
    constexpr size_t kSize = 1 << 20;
    Region region(kSize);
    VuderuHeap* heap = vuderu_heap_init(region.base(), kSize);
    // The fixed seed makes a failing run repeat step for step.
    std::mt19937 rng(1234);
    struct Live {
        uint8_t* block;
        size_t amount;
        uint8_t fill;
    };
    std::vector<Live> live;
    for (int step = 0; step < 20000; ++step) {
        // The empty check comes first, as the other branch takes a remainder by live.size(). At 55
        // in 100, allocations outnumber frees and the heap tends to fill.
        bool allocate = live.empty() || rng() % 100 < 55;
        if (allocate) {
            // About one request in eight may reach 20000 bytes, the others at most 300, which
            // mixes large and small fragments.
            size_t amount = 1 + rng() % (rng() % 8 == 0 ? 20000 : 300);
            auto* block = static_cast<uint8_t*>(vuderu_heap_allocate(heap, amount));
            // Null is no failure here: the heap may be full or too broken up for this size.
            if (block == nullptr) continue;
            ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
            auto fill = static_cast<uint8_t>(rng());
            std::memset(block, fill, amount);
            live.push_back({block, amount, fill});
        } else {
            size_t pick = rng() % live.size();
            Live l = live[pick];
            // Read before the free, after which the bytes are the heap's again. A neighbour or
            // header written over this block would show as a wrong fill.
            for (size_t i = 0; i < l.amount; ++i) ASSERT_EQ(l.block[i], l.fill) << "block overwritten";
            vuderu_heap_free(heap, l.block);
            // Moves the last entry into the gap, so removal shifts nothing; this also holds when
            // pick is the last entry.
            live[pick] = live.back();
            live.pop_back();
        }
        if (step % 1000 == 0) {
            ASSERT_TRUE(vuderu_heap_check_invariants(heap));
        }
    }
    for (const Live& l : live) {
        for (size_t i = 0; i < l.amount; ++i) ASSERT_EQ(l.block[i], l.fill) << "block overwritten";
        vuderu_heap_free(heap, l.block);
    }
    EXPECT_EQ(heap->diagnostics.allocated, 0u);
    EXPECT_TRUE(vuderu_heap_check_invariants(heap));
    expect_single_free_fragment(heap);
}

TEST(Heap, CapacityIsCappedAtTwoGibibytes) {
    // A 3 GiB reservation; only the pages the heap touches get memory.
    constexpr size_t kSize = size_t{3} << 30;
    // Mapped directly because a Region's vector would write zeros to the whole 3 GiB.
    void* base = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(base, MAP_FAILED);
    VuderuHeap* heap = vuderu_heap_init(base, kSize);
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->diagnostics.capacity, kHeapMaxCapacity);
    // The largest block: a 1 GiB fragment (2 GiB would not leave room for the header).
    void* big = vuderu_heap_allocate(heap, (size_t{1} << 30) - 16);
    // With its header the request is exactly 1 GiB, itself a power of two, so nothing is rounded
    // up.
    EXPECT_NE(big, nullptr);
    EXPECT_EQ(vuderu_heap_allocate(heap, size_t{1} << 31), nullptr);
    EXPECT_TRUE(vuderu_heap_check_invariants(heap));
    // Comes last: the heap record lies in this mapping, so heap must not be read afterwards.
    munmap(base, kSize);
}
