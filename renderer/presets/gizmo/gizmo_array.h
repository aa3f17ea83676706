#pragma once
// The gizmo module's growable array of trivially copyable elements: 8 elements at
// first, growing by half its capacity, storage aligned for the element with the
// raw block's address kept in the 8 bytes before the aligned start. Clearing keeps
// the storage, so lists reused frame after frame stop allocating.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "common/log.h"

namespace VE64 {

namespace gizmo_detail {

// Allocation failure ends the process with one line: nothing would be left to
// draw into, and writing through a null block is not an option.
[[noreturn]] inline void outOfMemory(uint64_t bytes) {
    cvlog::log(cvlog::Renderer, "Gizmo module: unable to allocate %llu bytes.\n",
               static_cast<unsigned long long>(bytes));
    std::fflush(stderr);
    std::abort();
}

inline void* allocateAligned(uint64_t bytes, uint64_t alignment) {
    const uint64_t total = bytes + alignment + 7;
    if (total < bytes || total > SIZE_MAX) outOfMemory(total);
    void* raw = std::malloc(size_t(total));
    if (raw == nullptr) outOfMemory(total);
    const uintptr_t start = (reinterpret_cast<uintptr_t>(raw) + 8 + (alignment - 1)) & ~uintptr_t(alignment - 1);
    std::memcpy(reinterpret_cast<void*>(start - 8), &raw, sizeof raw);
    return reinterpret_cast<void*>(start);
}

inline void releaseAligned(void* aligned) {
    if (aligned == nullptr) return;
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<char*>(aligned) - 8, sizeof raw);
    std::free(raw);
}

}  // namespace gizmo_detail

template <class T>
class GizmoArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    T* data = nullptr;
    uint32_t size = 0;
    uint32_t capacity = 0;

    GizmoArray() = default;
    ~GizmoArray() { gizmo_detail::releaseAligned(data); }
    GizmoArray(const GizmoArray&) = delete;
    GizmoArray& operator=(const GizmoArray&) = delete;

    void reserve(uint32_t n) {
        if (n < 9) n = 8;
        if (capacity >= n) return;
        T* block = static_cast<T*>(gizmo_detail::allocateAligned(uint64_t(n) * sizeof(T), alignof(T)));
        if (size > 0) std::memcpy(static_cast<void*>(block), data, uint64_t(size) * sizeof(T));
        gizmo_detail::releaseAligned(data);
        data = block;
        capacity = n;
    }
    void push(const T& value) {
        const T copy = value;  // the value may live in this array
        if (size == capacity) reserve(grownCapacity());
        data[size++] = copy;
    }
    void resize(uint32_t n, const T& value = T()) {
        const T copy = value;
        reserve(n);
        while (size < n) data[size++] = copy;
        size = n;
    }
    void append(const T* first, uint32_t n) {
        if (n == 0) return;
        if (uint64_t(size) + n > UINT32_MAX) gizmo_detail::outOfMemory((uint64_t(size) + n) * sizeof(T));
        // A range inside this array is found again after the storage moves.
        const bool inside = first >= data && first < data + size;
        const uint64_t at = inside ? uint64_t(first - data) : 0;
        reserve(size + n);
        if (inside) first = data + at;
        std::memmove(static_cast<void*>(data + size), first, uint64_t(n) * sizeof(T));
        size += n;
    }
    void pop() { --size; }
    void clear() { size = 0; }
    bool empty() const { return size == 0; }
    T& back() { return data[size - 1]; }
    const T& back() const { return data[size - 1]; }
    T& operator[](uint32_t i) { return data[i]; }
    const T& operator[](uint32_t i) const { return data[i]; }
    void swap(GizmoArray& other) {
        std::swap(data, other.data);
        std::swap(size, other.size);
        std::swap(capacity, other.capacity);
    }

private:
    uint32_t grownCapacity() const {
        const uint64_t grown = uint64_t(capacity) + capacity / 2;
        if (grown > UINT32_MAX) gizmo_detail::outOfMemory(grown * sizeof(T));
        return uint32_t(grown);
    }
};

}  // namespace VE64
