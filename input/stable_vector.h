#pragma once
// An append-only sequence whose elements never move. Reading an element by index
// needs no lock and stays valid while another thread appends: the storage grows
// in fixed chunks reached through a table that is sized once, so nothing a
// reader holds is ever reallocated. Appends must be serialised by the caller.

#include <array>
#include <atomic>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <utility>

namespace vuderuinput {

template <typename T, std::size_t ChunkBits = 6, std::size_t MaxChunks = 1024>
class StableVector {
public:
    static constexpr std::size_t kChunkSize = std::size_t{1} << ChunkBits;
    static constexpr std::size_t kCapacity = kChunkSize * MaxChunks;

    StableVector() = default;
    StableVector(const StableVector&) = delete;
    StableVector& operator=(const StableVector&) = delete;

    ~StableVector() { clear(); }

    // Destroys every element and releases the storage. Unlike appending, this
    // invalidates what readers hold: no other thread may use the sequence meanwhile.
    void clear() {
        const std::size_t n = count_.load(std::memory_order_relaxed);
        count_.store(0, std::memory_order_release);
        for (std::size_t i = 0; i < n; ++i) {
            slot(i)->~T();
        }
        for (auto& chunk : chunks_) {
            if (void* p = chunk.exchange(nullptr, std::memory_order_relaxed)) {
                ::operator delete(p, std::align_val_t{alignof(T)});
            }
        }
    }

    std::size_t size() const { return count_.load(std::memory_order_acquire); }

    // Elements below size() may be read from any thread.
    T& operator[](std::size_t i) { return *slot(i); }
    const T& operator[](std::size_t i) const { return *slot(i); }

    // Constructs a new last element and returns its index. Callers serialise
    // appends; readers see the element once size() includes it.
    template <typename... Args>
    std::size_t emplace_back(Args&&... args) {
        const std::size_t i = count_.load(std::memory_order_relaxed);
        if (i >= kCapacity) {
            throw std::length_error("StableVector is full");
        }
        const std::size_t c = i >> ChunkBits;
        if (chunks_[c].load(std::memory_order_relaxed) == nullptr) {
            void* p = ::operator new(sizeof(T) * kChunkSize, std::align_val_t{alignof(T)});
            chunks_[c].store(static_cast<T*>(p), std::memory_order_release);
        }
        new (slot(i)) T(std::forward<Args>(args)...);
        count_.store(i + 1, std::memory_order_release);
        return i;
    }

private:
    T* slot(std::size_t i) const {
        return chunks_[i >> ChunkBits].load(std::memory_order_acquire) + (i & (kChunkSize - 1));
    }

    std::array<std::atomic<T*>, MaxChunks> chunks_{};
    std::atomic<std::size_t> count_{0};
};

}  // namespace vuderuinput
