// A mod's code under libFuzzer, along the path a game start takes: the input's
// first 4 bytes (little endian) give the symbol file's length, the symbol file
// follows and the rest is the mod's binary. The mod, enabled, goes through the
// registry's whole load as the start runs it (placement and relocations, the
// live generator with its analysis, the function map, linking against a small
// game of two code sections), then the runtime heap is set up behind the mods'
// memory as the start does; the C generator writes each function's text. The
// load is taken back after every input. Nothing runs.
//
// A load that succeeds must leave the game's routines served by their own host
// functions (a mod takes one over only by a replacement, which patches its
// entry and leaves the lookup alone) and every mod function inside its own
// section, served by the lookup at its own address (two of the mod's functions
// at one address would leave one of them unreached): otherwise the input is a
// finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "modcompiler/translate/translate.h"
#include "runtime/game_record.h"
#include "runtime/mods/mod_code_handle.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/runtime_heap.h"
#include "runtime/overlays.h"
#include "runtime/rdram_window.h"
#include "tests/fuzz/fuzz_sources.h"

namespace {

constexpr uint32_t kLoadAddress = 0x81000000u;  // where the start places the first mod
constexpr const char* kGameId = "fuzz_game";
constexpr const char* kModId = "fuzz_mod";

// The two code files of the mod, from the input.
class InputFiles final : public vuderu::mods::ModFileHandle {
public:
    InputFiles(std::span<const uint8_t> symbols, std::span<const uint8_t> binary)
        : symbols_(symbols.begin(), symbols.end()), binary_(binary.begin(), binary.end()) {}
    std::vector<uint8_t> read_file(const std::string& path, bool& exists, uint64_t max_size) override {
        exists = path == "mod_syms.bin" || path == "mod_binary.bin";
        const std::vector<uint8_t>& bytes = path == "mod_syms.bin" ? symbols_ : binary_;
        if (!exists || bytes.size() > max_size) {
            exists = false;
            return {};
        }
        return bytes;
    }
    bool file_exists(const std::string& path) override { return path == "mod_syms.bin" || path == "mod_binary.bin"; }

private:
    std::vector<uint8_t> symbols_, binary_;
};

// The game: one routine in each of the two code sections that symbol files
// name by ROM address (cvfuzz::game_sections), each with a host function of
// its own, aligned as game code is built, so that a replacement can patch it.
[[gnu::noinline, gnu::aligned(16)]] void first_routine(uint8_t*, vuderu_context* ctx) { ctx->r2 = ctx->r4 + 1; }
[[gnu::noinline, gnu::aligned(16)]] void second_routine(uint8_t*, vuderu_context* ctx) { ctx->r2 = ctx->r4 * 3; }
const vuderu::overlays::CodeSectionFunction kFirstRoutines[] = {{first_routine, 0, 0x100}};
const vuderu::overlays::CodeSectionFunction kSecondRoutines[] = {{second_routine, 0, 0x100}};
vuderu::overlays::CodeSection g_game_sections[] = {
    vuderu::overlays::code_section(0x1000, 0x80001000u, 0x100, 0, kFirstRoutines),
    vuderu::overlays::code_section(0x2340, 0x80002340u, 0x100, 7, kSecondRoutines),
};

vuderu::mods::ModRegistry& registry() {
    static vuderu::mods::ModRegistry* const made = [] {
        for (const vuderu::overlays::CodeSection& section : g_game_sections)
            if (!cvfuzz::game_sections().contains(section.rom_addr)) __builtin_trap();
        vuderu::overlays::register_section_table({g_game_sections, 2, 8}, {nullptr, 0});
        vuderu::overlays::prepare_sections();
        for (uint16_t row = 0; row < 2; ++row)
            vuderu::overlays::load_section(row, static_cast<int32_t>(vuderu::overlays::section_link_address(row)));
        vuderu::mods::register_runtime_exports();
        auto* r = new vuderu::mods::ModRegistry(vuderu::mods::WithoutSaveThread{});
        r->register_mod_game_id(kGameId);
        return r;
    }();
    return *made;
}

// Every function of a loaded mod starts inside its section's bytes where the
// section stands at run time, and ends by the section's end.
void check_functions_inside_their_sections(const vuderu::mods::OpenedMod& mod) {
    const N64Vuderu::Context& context = *mod.vuderuiler_context;
    for (const N64Vuderu::Function& function : context.functions) {
        if (function.section_index >= context.sections.size()) __builtin_trap();
        const N64Vuderu::Section& section = context.sections[function.section_index];
        const uint64_t offset = uint32_t(function.vram - section.ram_addr);
        if (offset >= section.size || offset + 4 * function.words.size() > section.size) __builtin_trap();
    }
}

// Every function of a loaded mod that has a host function is the one the
// lookup serves at its run-time address: none took another's place.
void check_each_function_served_at_its_address(const vuderu::mods::OpenedMod& mod) {
    const N64Vuderu::Context& context = *mod.vuderuiler_context;
    if (!mod.code_handle) return;
    for (size_t i = 0; i < context.functions.size(); ++i) {
        const N64Vuderu::Function& function = context.functions[i];
        vuderu_func* host = std::get<vuderu_func*>(mod.code_handle->get_mod_function(i));
        if (host == nullptr) continue;
        const uint32_t address = function.vram - context.sections[function.section_index].ram_addr +
                                 mod.section_vrams[function.section_index];
        if (vuderu::overlays::find_function(address) != host) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    static uint8_t* const rdram = vuderu::reserve_rdram_window();
    vuderu::mods::ModRegistry& r = registry();
    const uint32_t declared = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                              uint32_t(data[3]) << 24;
    const size_t symbols = declared < size - 4 ? declared : size - 4;

    vuderu::mods::ModManifest manifest;
    manifest.mod_id = kModId;
    manifest.display_name = kModId;
    manifest.mod_game_ids = {kGameId};
    manifest.file_handle = std::make_unique<InputFiles>(std::span<const uint8_t>(data + 4, symbols),
                                                        std::span<const uint8_t>(data + 4 + symbols, size - 4 - symbols));
    r.add_opened_mod(std::move(manifest), vuderu::config::Config{}, {r.mod_game_id_indices.at(kGameId)},
                     {r.code_content_type}, {});
    r.enabled_mods.insert(kModId);

    vuderu::GameRecord game;
    game.mod_game_id = kGameId;
    uint32_t used = 0;
    const bool loaded = r.load_mods(game, "", rdram, static_cast<int32_t>(kLoadAddress), used).empty();
    if (loaded) {
        (void)vuderu::mods::init_runtime_heap(rdram, uint64_t{kLoadAddress} + used);
        if (vuderu::overlays::find_function(0x80001000u) != first_routine ||
            vuderu::overlays::find_function(0x80002340u) != second_routine) {
            __builtin_trap();  // a game routine taken over past the replacement path
        }
        check_functions_inside_their_sections(r.opened_mods.front());
        check_each_function_served_at_its_address(r.opened_mods.front());
    }

    // The C generator, function by function, over code that got past its placement.
    const vuderu::mods::OpenedMod& mod = r.opened_mods.front();
    const N64Vuderu::Context& context = *mod.vuderuiler_context;
    if (mod.section_vrams.size() == context.sections.size()) {
        std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
        for (size_t i = 0; i < context.functions.size(); ++i) {
            std::ostringstream text;
            (void)N64Vuderu::vuderuile_function(context, i, text, static_funcs, true);
        }
    }
    (void)N64Vuderu::take_failure_notes();

    r.unload_mods();
    r.clear_opened_mods();
    return 0;
}
