#pragma once
// The compiler context: one body of MIPS code (a mod's, or game functions being
// regenerated) with its sections, functions, instruction words and relocations,
// the image they point into, the symbols the code reaches outside itself and
// what it offers, replaces and hooks. Filled by the mod symbol reader; read by
// the analysis, the translation, the generators and the mod loader.
//
// Reset a context by moving a fresh one into it: `context = Context{};`.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace N64Vuderu {

// Section codes stored where a section index would stand.
constexpr uint16_t SectionEvent = 0xFFFC;     // an event symbol
constexpr uint16_t SectionImport = 0xFFFD;    // an import symbol
constexpr uint16_t SectionAbsolute = 0xFFFE;  // an absolute address

// MIPS ELF relocation types; other values are carried unchanged.
enum class RelocType : uint8_t {
    R_MIPS_NONE = 0,
    R_MIPS_32 = 2,
    R_MIPS_26 = 4,
    R_MIPS_HI16 = 5,
    R_MIPS_LO16 = 6,
};

struct Reloc {
    uint32_t address = 0;                // vram of the relocated instruction or word
    uint32_t target_section_offset = 0;  // 0 for import and event targets
    uint32_t symbol_index = 0;           // into import_symbols or event_symbols; 0 otherwise
    uint16_t target_section = 0;         // local, base-game index, or a section code
    RelocType type = RelocType::R_MIPS_NONE;
    bool reference_symbol = false;  // the target lies outside this code
};
static_assert(sizeof(Reloc) == 16);

struct Section {
    uint32_t rom_addr = 0;  // offset of the section's bytes in Context::rom
    uint32_t ram_addr = 0;  // link-time vram
    uint32_t size = 0;
    uint32_t bss_size = 0;
    std::vector<uint32_t> function_addrs;
    std::vector<Reloc> relocs;  // ascending address
    std::string name;
    bool relocatable = false;
    bool fixed_address = false;
    bool globally_loaded = false;
    std::optional<uint32_t> gp_address;
};

struct Function {
    uint32_t vram = 0;
    uint32_t rom = 0;
    std::vector<uint32_t> words;  // the image's big-endian bytes as stored: byte-swap before decoding
    std::string name;
    uint16_t section_index = 0;
    bool stubbed = false;
    std::unordered_map<int32_t, std::string> inserted_code;  // -1: the function start
};

struct ReferenceSection {
    uint32_t rom_addr = 0;
    bool relocatable = false;
};

struct ReferenceSymbol {
    std::string name;
    uint16_t section_index = 0;
    uint32_t section_offset = 0;
    bool is_function = false;
};

struct ImportSymbol {
    ReferenceSymbol base;
    size_t dependency_index = 0;
};

struct SymbolReference {
    uint16_t section_index = 0;
    size_t symbol_index = 0;
};

struct DependencyEvent {
    size_t dependency_index = 0;
    std::string event_name;
};

struct FunctionReplacement {
    uint32_t func_index = 0;
    uint32_t original_section_vrom = 0;
    uint32_t original_vram = 0;
    uint32_t flags = 0;
};

// Bit 0 of FunctionHook::flags: the hook runs when the hooked function returns.
constexpr uint32_t HookFlagAtReturn = 1;

struct FunctionHook {
    uint32_t func_index = 0;
    uint32_t original_section_vrom = 0;
    uint32_t original_vram = 0;
    uint32_t flags = 0;
};
static_assert(sizeof(FunctionReplacement) == 16 && sizeof(FunctionHook) == 16);

struct Callback {
    size_t function_index = 0;
    size_t dependency_event_index = 0;
};

class Context {
public:
    Context();

    std::vector<ReferenceSection> reference_sections;
    std::vector<ReferenceSymbol> reference_symbols;
    std::unordered_map<std::string, SymbolReference> reference_symbols_by_name;
    bool all_reference_sections_relocatable = false;

    std::vector<Section> sections;
    std::vector<Function> functions;
    std::vector<std::vector<size_t>> section_functions;
    std::unordered_map<uint32_t, std::vector<size_t>> functions_by_vram;
    std::unordered_map<uint16_t, uint16_t> target_section_remap;
    std::vector<uint8_t> rom;
    bool skip_reference_offset_check = true;
    bool lookup_all_calls = false;

    std::vector<std::string> dependencies;
    std::unordered_map<std::string, size_t> dependencies_by_name;
    std::vector<ImportSymbol> import_symbols;
    std::vector<DependencyEvent> dependency_events;
    std::vector<std::unordered_map<std::string, size_t>> dependency_events_by_name;
    std::vector<std::unordered_map<std::string, size_t>> dependency_imports_by_name;
    std::vector<FunctionReplacement> replacements;
    std::vector<size_t> exported_funcs;
    std::vector<Callback> callbacks;
    std::vector<ReferenceSymbol> event_symbols;
    std::vector<FunctionHook> hooks;
    bool trace_mode = false;

    // Records `name` as the next import of dependency `dependency_index` (which the
    // caller guarantees is below dependencies.size()); a repeated name points the
    // name map at the newer import.
    void add_import_symbol(const std::string& name, size_t dependency_index);
    // The event `name` of a dependency, added once: `out_index` gets its index.
    // False (nothing changed) for a dependency index not below dependencies.size().
    bool add_dependency_event(const std::string& name, size_t dependency_index, size_t& out_index);
    bool add_callback(size_t dependency_event_index, size_t function_index);
    // An event this code provides; the name map points at the latest of a name.
    void add_event_symbol(const std::string& name);
};

}  // namespace N64Vuderu
