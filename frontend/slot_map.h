#pragma once
// The store behind every handle of the frontend: values live in pages of
// fixed-address slots and are reached through 32-bit keys that carry a slot
// index (bits 0-19: page in 12-19, slot in 0-11) and the slot's version (bits
// 20-29). A key kept after its value was erased stops matching instead of
// reaching whatever later occupies the slot. Bits 30-31 belong to the user and
// are ignored by every operation; -1 (all bits set) is the null key.
//
// Values never move: a pointer to one stays valid until it is erased or the map
// is cleared. A freed slot is reused only when more than 64 freed keys wait,
// oldest first, so a stale key fails for as long as possible. A slot whose
// version would no longer fit the key's 10 bits is retired instead of reused,
// and a map that would need a 257th page refuses the insert (std::length_error).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vuderuui {

inline constexpr uint32_t kNullKey = 0xFFFFFFFFu;

template <typename T>
class SlotMap {
public:
    static constexpr uint32_t kSlotsPerPage = 4096;
    static constexpr uint32_t kMaxPages = 256;
    static constexpr uint32_t kIndexMask = 0xFFFFFu;
    static constexpr uint32_t kVersionShift = 20;
    static constexpr uint32_t kVersionMask = 0x3FFu;
    static constexpr uint32_t kMaxVersion = kVersionMask;  // the last version a key can carry
    static constexpr size_t kReuseAfter = 64;              // freed keys that must wait before one is reused

    SlotMap() = default;
    SlotMap(const SlotMap&) = delete;
    SlotMap& operator=(const SlotMap&) = delete;
    ~SlotMap() { clear(); }

    static uint32_t index_of(uint32_t key) { return key & kIndexMask; }
    static uint32_t version_of(uint32_t key) { return (key >> kVersionShift) & kVersionMask; }
    static uint32_t make_key(uint32_t index, uint32_t version) {
        return (index & kIndexMask) | ((version & kVersionMask) << kVersionShift);
    }

    template <typename... Args>
    uint32_t insert(Args&&... args) {
        if (free_keys_.size() > kReuseAfter) {
            uint32_t key = free_keys_.front();
            uint32_t index = index_of(key);
            Page& page = *pages_[index / kSlotsPerPage];
            uint32_t slot = index % kSlotsPerPage;
            ::new (page.value(slot)) T(std::forward<Args>(args)...);
            free_keys_.pop_front();
            page.meta[slot].free = 0;
            ++live_count_;
            return key;
        }
        if (pages_.empty() || pages_.back()->handed_out == kSlotsPerPage) {
            if (pages_.size() >= kMaxPages) throw std::length_error("slot map is full (1048576 slots)");
            pages_.push_back(std::unique_ptr<Page>(new Page));  // values stay unconstructed
        }
        Page& page = *pages_.back();
        uint32_t slot = page.handed_out;
        ::new (page.value(slot)) T(std::forward<Args>(args)...);
        ++page.handed_out;
        page.meta[slot] = {1, 0};
        uint32_t index = static_cast<uint32_t>(pages_.size() - 1) * kSlotsPerPage + slot;
        if (index > max_index_) max_index_ = index;
        ++live_count_;
        return index | (1u << kVersionShift);
    }

    T* find(uint32_t key) {
        Meta* meta = meta_of(key);
        if (!meta || meta->version != version_of(key)) return nullptr;
        return pages_[index_of(key) / kSlotsPerPage]->value(index_of(key) % kSlotsPerPage);
    }
    const T* find(uint32_t key) const { return const_cast<SlotMap*>(this)->find(key); }

    bool erase(uint32_t key) {
        Meta* meta = meta_of(key);
        if (!meta || meta->version != version_of(key) || meta->free || meta->version == 0) return false;
        uint32_t index = index_of(key);
        T* value = pages_[index / kSlotsPerPage]->value(index % kSlotsPerPage);
        ++meta->version;
        meta->free = 1;
        value->~T();
        --live_count_;
        // A slot whose next version no longer fits a key is retired: reusing it
        // would let keys of its first life match again.
        if (meta->version <= kMaxVersion) free_keys_.push_back(make_key(index, meta->version));
        return true;
    }

    // Moves the value out and erases the slot; found is false for an invalid key.
    std::pair<T, bool> take(uint32_t key) {
        T* value = find(key);
        Meta* meta = meta_of(key);
        if (!value || meta->free) return {T{}, false};
        T out = std::move(*value);
        erase(key);
        return {std::move(out), true};
    }

    // The stored version of the key's slot, when the slot exists.
    std::optional<uint16_t> stored_version(uint32_t key) const {
        const Meta* meta = const_cast<SlotMap*>(this)->meta_of(key);
        if (!meta) return std::nullopt;
        return meta->version;
    }

    // Visits live slots in index order: f(key, value).
    template <typename F>
    void for_each(F&& f) {
        if (pages_.empty()) return;
        for (uint32_t index = 0; index <= max_index_; ++index) {
            uint32_t page = index / kSlotsPerPage, slot = index % kSlotsPerPage;
            if (page >= pages_.size() || !pages_[page] || slot >= pages_[page]->handed_out) continue;
            Meta& meta = pages_[page]->meta[slot];
            if (meta.free) continue;
            f(make_key(index, meta.version), *pages_[page]->value(slot));
        }
    }

    void clear() {
        for (auto& page : pages_) {
            for (uint32_t slot = 0; slot < page->handed_out; ++slot)
                if (!page->meta[slot].free) page->value(slot)->~T();
        }
        pages_.clear();
        free_keys_.clear();
        live_count_ = 0;
    }

    uint32_t size() const { return live_count_; }
    uint32_t max_index() const { return max_index_; }
    size_t page_count() const { return pages_.size(); }

private:
    struct Meta {
        uint16_t version = 0;
        uint8_t free = 0;
    };
    struct Page {
        alignas(16) alignas(T) std::byte storage[kSlotsPerPage * sizeof(T)];
        Meta meta[kSlotsPerPage];
        uint32_t handed_out = 0;
        T* value(uint32_t slot) { return std::launder(reinterpret_cast<T*>(storage + slot * sizeof(T))); }
    };

    Meta* meta_of(uint32_t key) {
        uint32_t index = index_of(key);
        if (pages_.empty() || index > max_index_) return nullptr;
        uint32_t page = index / kSlotsPerPage, slot = index % kSlotsPerPage;
        if (page >= pages_.size() || !pages_[page] || slot >= pages_[page]->handed_out) return nullptr;
        return &pages_[page]->meta[slot];
    }

    std::vector<std::unique_ptr<Page>> pages_;
    std::deque<uint32_t> free_keys_;
    uint32_t live_count_ = 0;
    uint32_t max_index_ = 0;
};

}  // namespace vuderuui
