#include "runtime/mods/function_entry_patch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "runtime/overlays.h"
#include "runtime/patch_sections.h"

namespace vuderu::mods {
namespace {

ProtectFunction g_protect = nullptr;

int protect(void* page, size_t length, int protection) {
    return g_protect ? g_protect(page, length, protection) : mprotect(page, length, protection);
}

// Writes `bytes` at `entry`: the pages holding the 16 bytes become read-write-execute
// for the write and read-execute after it.
bool write_entry(vuderu_func* entry, const uint8_t* bytes, size_t size, std::string& error) {
    static const uintptr_t page_size = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(entry);
    const uintptr_t first = start & ~(page_size - 1);
    const uintptr_t end = (start + sizeof(SavedEntry) + page_size - 1) & ~(page_size - 1);
    void* page = reinterpret_cast<void*>(first);
    const size_t length = end - first;
    if (protect(page, length, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) {
        error = fmt::format("cannot make the code at 0x{:x} writable: {}", start,
                            std::strerror(errno));
        return false;
    }
    std::memcpy(reinterpret_cast<void*>(entry), bytes, size);
    __builtin___clear_cache(reinterpret_cast<char*>(start), reinterpret_cast<char*>(start + size));
    if (protect(page, length, PROT_READ | PROT_EXEC) != 0) {
        error = fmt::format("cannot make the code at 0x{:x} read-only again: {}", start,
                            std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

void set_entry_protect_function(ProtectFunction function) { g_protect = function; }

SavedEntry read_function_entry(vuderu_func* entry) {
    SavedEntry saved;
    std::memcpy(saved.data(), reinterpret_cast<const void*>(entry), saved.size());
    return saved;
}

bool patch_function_entry(vuderu_func* entry, const GenericFunction& target, std::string& error) {
    const uint64_t address = reinterpret_cast<uintptr_t>(function_of(target));
    uint8_t patch[kEntryPatchSize] = {0x48, 0xB8};
    for (int i = 0; i < 8; ++i) patch[2 + i] = static_cast<uint8_t>(address >> (8 * i));
    patch[10] = 0xFF;
    patch[11] = 0xE0;
    return write_entry(entry, patch, sizeof patch, error);
}

bool unpatch_function_entry(vuderu_func* entry, const SavedEntry& saved, std::string& error) {
    return write_entry(entry, saved.data(), saved.size(), error);
}

PatchableEntries::PatchableEntries() {
    // A patch section's routine is the game routine it patches: only the game's
    // own sections count as addresses.
    auto add = [&](vuderu_func* func, uint32_t vram, bool game_address) {
        if (!func) return;
        starts_.push_back(reinterpret_cast<uintptr_t>(func));
        if (!game_address) return;
        std::vector<uint32_t>& list = addresses_[func];
        if (std::find(list.begin(), list.end(), vram) == list.end()) list.push_back(vram);
    };
    for (uint64_t row = 0; row < overlays::code_section_count(); ++row) {
        const uint16_t r = static_cast<uint16_t>(row);
        const uint32_t link = overlays::section_link_address(r);
        for (uint64_t n = 0;; ++n) {
            const auto function = overlays::base_section_function(r, n);
            if (!function) break;
            add(function->func, link + function->offset, true);
        }
    }
    for (const auto& [rom, row] : overlays::patch_sections_by_rom()) {
        const auto link = static_cast<uint32_t>(overlays::patch_section_link_address(row));
        for (uint64_t n = 0;; ++n) {
            const overlays::CodeSectionFunction* function = overlays::patch_section_function(row, n);
            if (!function) break;
            add(function->func, link + function->offset, false);
        }
    }
    std::sort(starts_.begin(), starts_.end());
    starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
}

std::string PatchableEntries::refusal(vuderu_func* entry) const {
    const auto found = addresses_.find(entry);
    if (found != addresses_.end() && found->second.size() > 1) {
        return fmt::format("its host function serves {} game addresses (0x{:08x} and 0x{:08x}), which the patch "
                           "would all reach",
                           found->second.size(), found->second[0], found->second[1]);
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(entry);
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), start);
    if (next != starts_.end() && *next - start < kEntryPatchSize) {
        return fmt::format("the next host function starts {} bytes after its entry, fewer than the {} the patch writes",
                           *next - start, kEntryPatchSize);
    }
    return {};
}

}  // namespace vuderu::mods
