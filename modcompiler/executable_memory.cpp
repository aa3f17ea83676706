/*
 * Owns one private memory mapping that starts out writable and is then made executable or
 * read-only in page-sized steps. Contents must be written before protection changes, since both
 * changes take write access away.
 */
#include "modcompiler/executable_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>

namespace N64Vuderu {

size_t ExecutableMemory::page_size() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// The source is left empty, so just one object unmaps the pages.
ExecutableMemory::ExecutableMemory(ExecutableMemory&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ExecutableMemory& ExecutableMemory::operator=(ExecutableMemory&& other) noexcept {
    if (this != &other) {
        release();
        base_ = std::exchange(other.base_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

ExecutableMemory::~ExecutableMemory() { release(); }

void ExecutableMemory::release() {
    if (base_) munmap(base_, size_);
    base_ = nullptr;
    size_ = 0;
}

bool ExecutableMemory::allocate(size_t size) {
    release();
    const size_t page = page_size();
    // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192. Zero stays zero and is
    // refused, after the earlier mapping has already been released.
    const size_t rounded = (size + page - 1) / page * page;
    if (rounded == 0) return false;
    // Populated at once: one call in place of a fault per page written.
    void* p = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) return false;
    base_ = static_cast<uint8_t*>(p);
    size_ = rounded;
    return true;
}

bool ExecutableMemory::protect(size_t offset, size_t size, int protection) {
    // Testing the offset against size_ first keeps size_ - offset from wrapping. The offset must
    // lie on a page boundary, as mprotect requires.
    if (!base_ || offset % page_size() != 0 || offset > size_ || size > size_ - offset) return false;
    if (size == 0) return true;
    const size_t page = page_size();
    const size_t rounded = (size + page - 1) / page * page;
    return mprotect(base_ + offset, rounded > size_ - offset ? size_ - offset : rounded, protection) == 0;
}

bool ExecutableMemory::make_executable(size_t offset, size_t size) {
    return protect(offset, size, PROT_READ | PROT_EXEC);
}

bool ExecutableMemory::make_read_only(size_t offset, size_t size) { return protect(offset, size, PROT_READ); }

}  // namespace N64Vuderu
