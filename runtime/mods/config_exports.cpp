/*
 * Implements the functions mods call to read their options, version, paths and dependencies and to
 * switch save files. Arguments arrive in the context's registers from r4 on, and results go back
 * in r2, or in f0 for a double. Strings come in through read_mod_string, which copies them out of
 * RDRAM, and go out through copy_string_to_mod_heap, which places a copy on the runtime heap and
 * yields its 32-bit address, or 0 on failure.
 */
#include "runtime/mods/config_exports.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "common/log.h"
#include "common/printable.h"
#include "runtime/config_path.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/mod_runtime_hooks.h"
#include "runtime/mods/runtime_heap.h"
#include "runtime/rdram.h"
#include "runtime/rdram_window.h"
#include "runtime/safe_file.h"

namespace vuderu::mods {
namespace {

// A 32-bit result fills a 64-bit MIPS register with copies of its bit 31: 0x80000000 becomes
// 0xFFFFFFFF80000000.
gpr sign_extended(uint32_t value) { return static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(value))); }

// The RDRAM-window offset of a 4-byte word at `address`, when it lies inside.
bool word_in_window(uint64_t address, uint32_t& offset) {
    // An address below the base wraps to a large offset, so one comparison covers both ends of the
    // window. The 4 taken off keeps the word's last byte inside.
    offset = static_cast<uint32_t>(address) - kRdramVramBase;
    return offset <= kRdramWindowSize - 4 && (offset & 3) == 0;
}

// The option's value from the calling mod's options; empty when the id cannot be read.
config::ConfigValue option_value(uint8_t* rdram, vuderu_context* ctx, size_t mod_index) {
    std::string id;
    if (!read_mod_string(rdram, ctx->r4, id)) return {};
    return get_mod_config_value_by_index(mod_index, id);
}

// Truncated toward zero; NaN and values outside the signed 32-bit range give 0x80000000.
uint32_t truncate_to_s32(double value) {
    // The limits are exclusive and one further out at the bottom, because -2147483648.5 still
    // truncates to a value that fits. Comparisons with NaN are false, so the negation catches it
    // before the cast, which is undefined for such input.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return 0x80000000u;
    return static_cast<uint32_t>(static_cast<int32_t>(value));
}

// A mod opened from memory has no path: it gets the empty string.
uint32_t path_to_mod_heap(uint8_t* rdram, const std::filesystem::path& path) {
    return copy_string_to_mod_heap(rdram, path.empty() ? std::string() : std::filesystem::absolute(path).string());
}

}  // namespace

// Accepts up to kMaxModString characters plus the terminating zero, and checks each byte against
// the window, so a string may end right at its edge. `out` is meaningful only when this returns
// true.
bool read_mod_string(uint8_t* rdram, uint64_t address, std::string& out) {
    out.clear();
    const uint32_t start = static_cast<uint32_t>(address);
    for (size_t i = 0; i <= kMaxModString; ++i) {
        const uint32_t at = start + static_cast<uint32_t>(i);
        if (at - kRdramVramBase >= kRdramWindowSize) return false;
        const uint8_t byte = load_u8(rdram, at);
        if (byte == 0) return true;
        out.push_back(static_cast<char>(byte));
    }
    out.clear();
    return false;
}

uint32_t copy_string_to_mod_heap(uint8_t* rdram, const std::string& text) {
    VuderuHeap* heap = runtime_heap();
    if (heap == nullptr) return 0;
    // Rounds up to a multiple of 16 with room for the terminating zero: 15 characters take 16
    // bytes, 16 characters take 32.
    const size_t size = (text.size() & ~size_t{15}) + 16;
    void* block = vuderu_heap_allocate(heap, size);
    if (block == nullptr) return 0;
    // Turns the host pointer into the address mod code uses, which requires the heap to lie inside
    // the RDRAM window.
    const uint32_t address = static_cast<uint32_t>(static_cast<uint8_t*>(block) - rdram) + kRdramVramBase;
    for (size_t i = 0; i < text.size(); ++i) {
        store_u8(rdram, address + static_cast<uint32_t>(i), static_cast<uint8_t>(text[i]));
    }
    store_u8(rdram, address + static_cast<uint32_t>(text.size()), 0);
    return address;
}

size_t longest_save_name(const std::filesystem::path& folder) {
    long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both on an error and when there is no limit.
    if (limit <= 0) limit = NAME_MAX;
    // Room is kept for the save ending and for the longest ending added to it. With a limit of 255
    // and 10 bytes of endings, a name may have 245.
    const size_t ending = std::string_view(kSaveFileEnding).size() + vuderu::kLongestAddedEnding.size();
    return static_cast<size_t>(limit) > ending ? static_cast<size_t>(limit) - ending : 0;
}

// The name becomes one path component, so separators and the two dot names are refused, as are
// control characters. Reading bytes as unsigned lets UTF-8 names through; as negative values they
// would fall below 0x20.
bool is_safe_save_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace vuderu::mods

using namespace vuderu::mods;

// The value holds one type at a time, so at most one branch applies. A double of 2.9 gives 2, and
// a string gives 0.
void vuderu_get_config_u32(uint8_t* rdram, vuderu_context* ctx, size_t mod_index) {
    const vuderu::config::ConfigValue value = option_value(rdram, ctx, mod_index);
    uint32_t result = 0;
    if (const auto* u = std::get_if<uint32_t>(&value)) result = *u;
    if (const auto* d = std::get_if<double>(&value)) result = truncate_to_s32(*d);
    if (const auto* b = std::get_if<bool>(&value)) result = *b ? 1 : 0;
    ctx->r2 = sign_extended(result);
}

void vuderu_get_config_double(uint8_t* rdram, vuderu_context* ctx, size_t mod_index) {
    const vuderu::config::ConfigValue value = option_value(rdram, ctx, mod_index);
    double result = 0.0;
    if (const auto* u = std::get_if<uint32_t>(&value)) result = static_cast<double>(*u);
    if (const auto* d = std::get_if<double>(&value)) result = *d;
    if (const auto* b = std::get_if<bool>(&value)) result = *b ? 1.0 : 0.0;
    ctx->f0.d = result;
}

// Each successful call allocates a new block, which the mod has to give back. An option that is
// not a string gives 0.
void vuderu_get_config_string(uint8_t* rdram, vuderu_context* ctx, size_t mod_index) {
    const vuderu::config::ConfigValue value = option_value(rdram, ctx, mod_index);
    const auto* text = std::get_if<std::string>(&value);
    ctx->r2 = text != nullptr ? sign_extended(copy_string_to_mod_heap(rdram, *text)) : 0;
}

void vuderu_free_config_string(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t address = static_cast<uint32_t>(ctx->r4);
    if (address == 0 || address - vuderu::kRdramVramBase >= vuderu::kRdramWindowSize) return;
    // The context is passed on unchanged, with the address still in r4.
    vuderu_free(rdram, ctx);
}

void vuderu_get_mod_version(uint8_t* rdram, vuderu_context* ctx, size_t mod_index) {
    const vuderu::VersionNumber version = get_mod_version_by_index(mod_index);
    const gpr targets[3] = {ctx->r4, ctx->r5, ctx->r6};
    const int32_t parts[3] = {version.major, version.minor, version.patch};
    for (int i = 0; i < 3; ++i) {
        uint32_t offset = 0;
        // Each target is judged alone: a misaligned address or one outside the window is skipped,
        // and the other parts are still written.
        if (word_in_window(targets[i], offset)) {
            vuderu::store_u32(rdram, static_cast<uint32_t>(targets[i]), static_cast<uint32_t>(parts[i]));
        }
    }
}

// Every refusal returns before the hook is called, so the current save file stays in use.
void vuderu_change_save_file(uint8_t* rdram, vuderu_context* ctx, size_t mod_index) {
    std::string name;
    if (!read_mod_string(rdram, ctx->r4, name)) {
        cvlog::log(cvlog::Mods,
                   "A mod asked for a save file whose name is not a readable string; keeping the current one.");
        return;
    }
    if (!is_safe_save_name(name)) {
        cvlog::log(cvlog::Mods,
                   "A mod asked for the save file name \"%s\", which is not a plain file name; keeping the "
                   "current one.",
                   cvlog::printable(name).c_str());
        return;
    }
    const std::string mod_id = get_mod_id_by_index(mod_index);
    // The file and those beside it must fit the file system, or every later
    // write of the save would fail.
    const std::filesystem::path config = vuderu::get_config_path();
    const size_t longest = longest_save_name(config);
    const std::filesystem::path file = config / "saves" / mod_id / (name + kSaveFileEnding);
    // The mod id is a folder name in the path and so has a length limit too. PATH_MAX includes the
    // terminating zero, hence >= rather than >.
    if (name.size() > longest || mod_id.size() > longest ||
        file.native().size() + vuderu::kLongestAddedEnding.size() >= PATH_MAX) {
        cvlog::log(cvlog::Mods,
                   "A mod asked for the save file name \"%s\" (%zu bytes), longer than the file system holds (at most "
                   "%zu bytes here); keeping the current one.",
                   cvlog::printable(name).c_str(), name.size(), longest);
        return;
    }
    // Without a registered hook the request has no effect.
    if (auto change = mod_runtime_hooks().change_save_file) change(mod_id, name);
}

void vuderu_get_save_file_path(uint8_t* rdram, vuderu_context* ctx) {
    auto get = mod_runtime_hooks().get_save_file_path;
    ctx->r2 = get != nullptr ? sign_extended(path_to_mod_heap(rdram, get())) : 0;
}

void vuderu_get_mod_folder_path(uint8_t* rdram, vuderu_context* ctx) {
    ctx->r2 = sign_extended(path_to_mod_heap(rdram, vuderu::get_mods_directory()));
}

void vuderu_get_mod_file_path(uint8_t* rdram, vuderu_context* ctx, size_t mod_index) {
    ctx->r2 = sign_extended(path_to_mod_heap(rdram, get_mod_path_by_index(mod_index)));
}

void vuderu_is_dependency_met(uint8_t* rdram, vuderu_context* ctx, size_t mod_index) {
    std::string id;
    // An id that cannot be read is declared by no mod.
    const int32_t result = read_mod_string(rdram, ctx->r4, id) ? is_dependency_met(mod_index, id) : 1;
    // The sign extension keeps a negative result negative in the 64-bit register.
    ctx->r2 = sign_extended(static_cast<uint32_t>(result));
}
