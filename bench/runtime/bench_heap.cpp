// The runtime heap: one allocation and release of mixed sizes on a heap with
// some blocks in use.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "runtime/heap.h"

namespace {

void BM_HeapAllocateFree(benchmark::State& state) {
    constexpr size_t kSize = 64 << 20;
    void* base = std::aligned_alloc(16, kSize);
    vuderu::VuderuHeap* heap = vuderu::vuderu_heap_init(base, kSize);
    std::vector<void*> held;
    for (int i = 0; i < 1000; ++i) held.push_back(vuderu::vuderu_heap_allocate(heap, 16 + (i * 37) % 4000));
    size_t i = 0;
    for (auto _ : state) {
        void* block = vuderu::vuderu_heap_allocate(heap, 16 + (i++ * 53) % 8000);
        benchmark::DoNotOptimize(block);
        vuderu::vuderu_heap_free(heap, block);
    }
    std::free(base);
}
BENCHMARK(BM_HeapAllocateFree);

}  // namespace
