#pragma once
// The code of one loaded mod, reached only through a code handle: a native
// library compiled ahead of time (DynamicLibraryCodeHandle) or MIPS code
// translated at load time by the live generator (LiveVuderuilerCodeHandle, which
// also carries regenerated game routines). The loader builds a handle, asks
// whether it is valid, links its imports, game routines and sections, and then
// takes its functions; all of it before any of the mod's code runs.

#include "modcompiler/decode/context.h"
#include "modcompiler/live/live_generator.h"
#include "runtime/mods/generic_function.h"
#include "runtime/mods/mod_errors.h"
#include "runtime/vuderu_context.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vuderu::mods {

class DynamicLibrary;


struct ModCodeHandleInputs {
    uint32_t base_event_index = 0;
    void (*vuderu_trigger_event)(uint8_t* rdram, vuderu_context* ctx, uint32_t event_index) = nullptr;
    vuderu_func* (*get_function)(int32_t vram) = nullptr;
    void (*cop0_status_write)(vuderu_context* ctx, uint32_t value) = nullptr;
    gpr (*cop0_status_read)(vuderu_context* ctx) = nullptr;
    void (*switch_error)(const char* function_name, uint32_t vram, uint32_t jump_table_vram) = nullptr;
    void (*do_break)(uint32_t vram) = nullptr;
    int32_t* reference_section_addresses = nullptr;
    // The OS emulation's pause_self, which the loader passes (the OS layer sits above
    // this one); empty: a branch to itself in mod code fails the translation.
    void (*pause_self)(uint8_t* rdram) = nullptr;
};

// The runtime's functions as every code handle of a load gets them, with the
// mod's first global event index.
ModCodeHandleInputs runtime_code_handle_inputs(uint32_t base_event_index);

class ModCodeHandle {
public:
    virtual ~ModCodeHandle() = default;
    virtual bool is_valid() = 0;
    virtual int32_t get_api_version() = 0;
    virtual void set_imported_function(size_t import_index, GenericFunction func) = 0;
    virtual CodeModLoadError resolve_reference_symbols(const N64Vuderu::Context& context,
                                                       std::string& error_param) = 0;
    virtual uint32_t get_base_event_index() = 0;
    virtual void set_section_address(size_t section_index, int32_t address) = 0;
    virtual GenericFunction get_mod_function(size_t function_index) = 0;
};

// The error parameter of a game routine that does not exist: "section: 1a func offset: 0x3c0".
std::string missing_reference_text(uint16_t section_index, uint32_t offset);

class DynamicLibraryCodeHandle final : public ModCodeHandle {
public:
    DynamicLibraryCodeHandle(const std::filesystem::path& library_path, const N64Vuderu::Context& context,
                             const ModCodeHandleInputs& inputs);
    ~DynamicLibraryCodeHandle() override;

    bool is_valid() override;
    int32_t get_api_version() override;
    void set_imported_function(size_t import_index, GenericFunction func) override;
    CodeModLoadError resolve_reference_symbols(const N64Vuderu::Context& context, std::string& error_param) override;
    uint32_t get_base_event_index() override;
    void set_section_address(size_t section_index, int32_t address) override;
    GenericFunction get_mod_function(size_t function_index) override;

private:
    // The number of entries the library's array `name` holds (from its symbol's size).
    size_t array_capacity(const void* array, size_t element_size) const;

    bool is_good = true;
    std::unique_ptr<DynamicLibrary> dynamic_lib;
    std::vector<vuderu_func*> functions;
    vuderu_func** imported_funcs = nullptr;
    vuderu_func** reference_symbol_funcs = nullptr;
    uint32_t* base_event_index = nullptr;
    void** vuderu_trigger_event = nullptr;
    void** get_function = nullptr;
    void** cop0_status_write = nullptr;
    void** cop0_status_read = nullptr;
    void** switch_error = nullptr;
    void** do_break = nullptr;
    int32_t** reference_section_addresses = nullptr;
    int32_t* section_addresses = nullptr;
    // Entries the library's arrays hold; an index at or past them is never written.
    size_t imported_capacity = 0, reference_capacity = 0, section_capacity = 0;
};

class LiveVuderuilerCodeHandle final : public ModCodeHandle {
public:
    LiveVuderuilerCodeHandle(const N64Vuderu::Context& context, const ModCodeHandleInputs& inputs,
                             std::unordered_map<size_t, size_t>&& entry_func_hooks,
                             std::unordered_map<size_t, size_t>&& return_func_hooks,
                             std::vector<uint16_t>&& base_section_indices, bool regenerated);

    bool is_valid() override { return is_good; }
    // Why the translation failed (the translator's lines, "; " between them), or empty.
    const std::string& failure_reason() const { return failure; }
    int32_t get_api_version() override { return 1; }
    void set_imported_function(size_t import_index, GenericFunction func) override;
    CodeModLoadError resolve_reference_symbols(const N64Vuderu::Context& context, std::string& error_param) override;
    uint32_t get_base_event_index() override { return base_event_index; }
    void set_section_address(size_t section_index, int32_t address) override;
    GenericFunction get_mod_function(size_t function_index) override;

private:
    uint32_t base_event_index = 0;
    std::unique_ptr<N64Vuderu::LiveGeneratorOutput> vuderuiler_output;
    bool is_good = false;
    std::string failure;
    std::unique_ptr<int32_t[]> section_addresses;
};

}  // namespace vuderu::mods
