/*
 * Hands out page-aligned memory blocks, each owned by one movable object that frees it on
 * destruction. A request is rounded up to whole pages; up to the shared limit it is cut from a
 * common list of mappings under a mutex, and above that it gets an mmap of its own. A flag in the
 * object records which way was taken, since release must undo the same one. Blocks start
 * read-write, so callers fill them before changing a range's protection.
 */
#include "modcompiler/live/executable_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace N64Vuderu {

size_t ExecutableMemory::page_size() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

namespace {

// Pages of a shared mapping; a block takes whole pages.
constexpr size_t kChunkPages = 64;
constexpr size_t kBlockPages = 16;

struct Chunk {
    uint8_t* base = nullptr;
    std::vector<bool> used;  // by page
    // Equals the number of true entries in used, so a full or empty mapping is recognised without
    // a scan.
    size_t used_pages = 0;
};

// The shared mappings. Free pages are read-write and zero. Never destroyed: blocks
// may be released while the program's static objects are torn down.
struct Chunks {
    // Guards the list and the page marks, not the contents of blocks.
    std::mutex mutex;
    std::vector<Chunk> chunks;

    uint8_t* take(size_t pages) {
        const size_t page = ExecutableMemory::page_size();
        std::lock_guard lock(mutex);
        for (Chunk& chunk : chunks) {
            // Enough free pages in total may still be scattered, so the scan below can fail and
            // move on to the next mapping.
            if (kChunkPages - chunk.used_pages < pages) continue;
            for (size_t first = 0, run = 0; first + run < kChunkPages;) {
                if (chunk.used[first + run]) {
                    // Restarts just past the used page. With pages 0 and 2 used and two wanted,
                    // the run starting at 1 stops at 2, and first becomes 1 + 1 + 1 = 3.
                    first += run + 1;
                    run = 0;
                    continue;
                }
                if (++run < pages) continue;
                for (size_t k = first; k < first + pages; ++k) chunk.used[k] = true;
                chunk.used_pages += pages;
                return chunk.base + first * page;
            }
        }
        // Populated at once: one call in place of a fault per page written.
        void* p = mmap(nullptr, kChunkPages * page, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        Chunk& chunk = chunks.emplace_back();
        chunk.base = static_cast<uint8_t*>(p);
        chunk.used.assign(kChunkPages, false);
        for (size_t k = 0; k < pages; ++k) chunk.used[k] = true;
        chunk.used_pages = pages;
        return chunk.base;
    }

    // Pages that cannot be made writable again stay taken: never handed out again.
    void give_back(uint8_t* base, size_t size) {
        const size_t page = ExecutableMemory::page_size();
        const bool writable = mprotect(base, size, PROT_READ | PROT_WRITE) == 0;
        // Clearing needs no lock: the pages are still marked used, so no other thread can be given
        // them until the marks drop below.
        if (writable) std::memset(base, 0, size);
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < chunks.size(); ++i) {
            Chunk& chunk = chunks[i];
            if (base < chunk.base || base >= chunk.base + kChunkPages * page) continue;
            if (!writable) return;
            const size_t first = static_cast<size_t>(base - chunk.base) / page;
            for (size_t k = first; k < first + size / page; ++k) chunk.used[k] = false;
            chunk.used_pages -= size / page;
            // One empty mapping is kept for the next blocks; others are unmapped.
            if (chunk.used_pages == 0)
                for (size_t j = 0; j < chunks.size(); ++j)
                    if (j != i && chunks[j].used_pages == 0) {
                        munmap(chunk.base, kChunkPages * page);
                        chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(i));
                        // Must return here: the erase shifts later elements, so the chunk
                        // reference and both indices no longer fit.
                        return;
                    }
            return;
        }
    }
};

Chunks& chunks() {
    static Chunks* const instance = new Chunks;
    return *instance;
}

}  // namespace

size_t ExecutableMemory::shared_block_limit() { return kBlockPages * page_size(); }

ExecutableMemory::ExecutableMemory(ExecutableMemory&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      shared_(std::exchange(other.shared_, false)) {}

ExecutableMemory& ExecutableMemory::operator=(ExecutableMemory&& other) noexcept {
    if (this != &other) {
        release();
        base_ = std::exchange(other.base_, nullptr);
        size_ = std::exchange(other.size_, 0);
        shared_ = std::exchange(other.shared_, false);
    }
    return *this;
}

ExecutableMemory::~ExecutableMemory() { release(); }

// Resetting the fields makes a second call do nothing, which the destructor relies on after a move
// or a failed allocate.
void ExecutableMemory::release() {
    if (base_ && shared_) chunks().give_back(base_, size_);
    else if (base_) munmap(base_, size_);
    base_ = nullptr;
    size_ = 0;
    shared_ = false;
}

bool ExecutableMemory::allocate(size_t size) {
    release();
    const size_t page = page_size();
    // The upper bound keeps the rounding sum from wrapping. With 4096-byte pages, 5000 becomes
    // 8192, two pages.
    if (size == 0 || size > SIZE_MAX - page) return false;
    const size_t rounded = (size + page - 1) / page * page;
    if (rounded <= shared_block_limit()) {
        base_ = chunks().take(rounded / page);
        if (!base_) return false;
        size_ = rounded;
        shared_ = true;
        return true;
    }
    // Populated at once: one call in place of a fault per page written.
    void* p = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) return false;
    base_ = static_cast<uint8_t*>(p);
    size_ = rounded;
    return true;
}

bool ExecutableMemory::protect(size_t offset, size_t size, int protection) {
    // Testing offset against size_ first keeps the subtraction from underflowing.
    if (!base_ || offset % page_size() != 0 || offset > size_ || size > size_ - offset) return false;
    if (size == 0) return true;
    const size_t page = page_size();
    // Protection covers whole pages: 100 bytes at offset 4096 change all of 4096 to 8191, so
    // ranges needing different protections must not share a page.
    const size_t rounded = (size + page - 1) / page * page;
    return mprotect(base_ + offset, rounded > size_ - offset ? size_ - offset : rounded, protection) == 0;
}

bool ExecutableMemory::make_executable(size_t offset, size_t size) {
    return protect(offset, size, PROT_READ | PROT_EXEC);
}

bool ExecutableMemory::make_read_only(size_t offset, size_t size) { return protect(offset, size, PROT_READ); }

}  // namespace N64Vuderu
