#pragma once
// Pages for generated code. A block is mapped read-write, filled, then each
// range is given its final protection: code read-execute, tables read-only,
// call-target slots read-write. No page is ever writable and executable at once.
//
// Small blocks (a mod of a few functions, a shim) are carved, whole pages each,
// out of larger mappings that all blocks share: a mapping of its own and its
// release cost more than generating such a mod. A released small block is made
// read-write again and cleared before its pages are handed out again; a large
// block has its own mapping, unmapped when released.

#include <cstddef>
#include <cstdint>

namespace N64Vuderu {

class ExecutableMemory {
public:
    ExecutableMemory() = default;
    ExecutableMemory(const ExecutableMemory&) = delete;
    ExecutableMemory& operator=(const ExecutableMemory&) = delete;
    ExecutableMemory(ExecutableMemory&& other) noexcept;
    ExecutableMemory& operator=(ExecutableMemory&& other) noexcept;
    ~ExecutableMemory();

    // Maps `size` bytes (rounded up to whole pages) read-write and reading as
    // zeros. False when the system refuses.
    bool allocate(size_t size);
    // Makes [offset, offset + size) (page-aligned offset) read-execute, read-only
    // or read-write. False when the system refuses.
    bool make_executable(size_t offset, size_t size);
    bool make_read_only(size_t offset, size_t size);

    uint8_t* data() const { return base_; }
    size_t size() const { return size_; }
    static size_t page_size();
    // The largest block carved out of the shared mappings (larger ones are mapped
    // on their own).
    static size_t shared_block_limit();

private:
    bool protect(size_t offset, size_t size, int protection);
    void release();

    uint8_t* base_ = nullptr;
    size_t size_ = 0;
    bool shared_ = false;  // carved out of a shared mapping
};

}  // namespace N64Vuderu
