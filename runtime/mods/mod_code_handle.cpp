/*
 * Puts a mod's code behind one interface, whether it comes from a native library or from MIPS code
 * translated on the spot. Both constructors do the work that can fail and record the outcome in a
 * flag, so is_valid() has to be asked before the linking calls, which write through pointers that
 * a failed construction may have left null. Linking then fills tables: imports by index, section
 * addresses by section number, game routines in the order in which the code refers to them. The
 * library variant writes into arrays that the library itself exports, the live one into the
 * generator's output and its own section array.
 */
#include "runtime/mods/mod_code_handle.h"

#include "modcompiler/translate/translate.h"
#include "runtime/cop1_cs.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/mods/native_library.h"
#include "runtime/overlays.h"

#include <fmt/format.h>

#include <sstream>

namespace vuderu::mods {

// A null pointer raises the same exception that std::get throws for the wrong alternative, so a
// caller has one failure to handle and neither handle stores a null import target.
vuderu_func* function_of(const GenericFunction& function) {
    vuderu_func* f = std::get<vuderu_func*>(function);
    if (!f) throw std::bad_variant_access();
    return f;
}

std::string missing_reference_text(uint16_t section_index, uint32_t offset) {
    return fmt::format("section: {:x} func offset: 0x{:x}", section_index, offset);
}

namespace {

// The 26-bit jumps to game routines that an offline library calls through
// "reference_symbol_funcs", in the order of its entries.
template <typename Visit>
void for_each_reference_jump(const N64Vuderu::Context& context, Visit&& visit) {
    // The order of visits is the contract: entry n of the library's array belongs to the nth jump
    // that passes this filter, section by section and relocation by relocation. Two jumps to the
    // same routine take two entries. The constructor counts with this walk and
    // resolve_reference_symbols fills with it, so changing the filter shifts the entries after the
    // changed one.
    for (const N64Vuderu::Section& section : context.sections)
        for (const N64Vuderu::Reloc& reloc : section.relocs)
            if (reloc.type == N64Vuderu::RelocType::R_MIPS_26 && reloc.reference_symbol &&
                reloc.target_section != N64Vuderu::SectionImport && reloc.target_section != N64Vuderu::SectionEvent)
                visit(reloc);
}

}  // namespace

// The checks go from the library to its functions, its variables and its array sizes, and the
// runtime's pointers are written into it only after all of them have passed.
DynamicLibraryCodeHandle::DynamicLibraryCodeHandle(const std::filesystem::path& library_path,
                                                   const N64Vuderu::Context& context,
                                                   const ModCodeHandleInputs& inputs) {
    dynamic_lib = std::make_unique<DynamicLibrary>(library_path);
    if (!dynamic_lib->loaded()) {
        is_good = false;
        return;
    }
    functions.resize(context.functions.size());
    for (size_t i = 0; i < context.functions.size(); ++i) {
        // A function without a name is looked up by its index: number 7 must be exported as
        // mod_func_7. One absent symbol refuses the library, so a valid handle has no null entry
        // in `functions`.
        const std::string& own = context.functions[i].name;
        const std::string name = own.empty() ? "mod_func_" + std::to_string(i) : own;
        void* symbol = dynamic_lib->get_symbol(name.c_str());
        if (!symbol) {
            is_good = false;
            return;
        }
        functions[i] = reinterpret_cast<vuderu_func*>(symbol);
    }
    // A missing variable only clears the flag, so one test after the lookups covers them all.
    auto find = [&](const char* name) {
        void* symbol = dynamic_lib->get_symbol(name);
        if (!symbol) is_good = false;
        return symbol;
    };
    imported_funcs = static_cast<vuderu_func**>(find("imported_funcs"));
    reference_symbol_funcs = static_cast<vuderu_func**>(find("reference_symbol_funcs"));
    base_event_index = static_cast<uint32_t*>(find("base_event_index"));
    vuderu_trigger_event = static_cast<void**>(find("vuderu_trigger_event"));
    get_function = static_cast<void**>(find("get_function"));
    cop0_status_write = static_cast<void**>(find("cop0_status_write"));
    cop0_status_read = static_cast<void**>(find("cop0_status_read"));
    switch_error = static_cast<void**>(find("switch_error"));
    do_break = static_cast<void**>(find("do_break"));
    reference_section_addresses = static_cast<int32_t**>(find("reference_section_addresses"));
    section_addresses = static_cast<int32_t*>(find("section_addresses"));
    if (!is_good) return;

    // The arrays must hold every entry this context writes: a library built for
    // another symbol file is refused instead of written past its arrays.
    imported_capacity = array_capacity(imported_funcs, sizeof(vuderu_func*));
    reference_capacity = array_capacity(reference_symbol_funcs, sizeof(vuderu_func*));
    section_capacity = array_capacity(section_addresses, sizeof(int32_t));
    size_t reference_jumps = 0;
    for_each_reference_jump(context, [&](const N64Vuderu::Reloc&) { ++reference_jumps; });
    // Larger arrays pass, smaller ones do not: with 3 imports in the context, an array of 8
    // entries is accepted and one of 2 is refused.
    if (imported_capacity < context.import_symbols.size() || reference_capacity < reference_jumps ||
        section_capacity < context.sections.size()) {
        is_good = false;
        return;
    }

    *base_event_index = inputs.base_event_index;
    *vuderu_trigger_event = reinterpret_cast<void*>(inputs.vuderu_trigger_event);
    *get_function = reinterpret_cast<void*>(inputs.get_function);
    *cop0_status_write = reinterpret_cast<void*>(inputs.cop0_status_write);
    *cop0_status_read = reinterpret_cast<void*>(inputs.cop0_status_read);
    *switch_error = reinterpret_cast<void*>(inputs.switch_error);
    *do_break = reinterpret_cast<void*>(inputs.do_break);
    *reference_section_addresses = inputs.reference_section_addresses;
}

// Defined here because the header only forward-declares DynamicLibrary, and the unique_ptr needs
// the complete type to delete it.
DynamicLibraryCodeHandle::~DynamicLibraryCodeHandle() = default;

// The division drops a partial entry: with 8-byte pointers, an object of 20 bytes counts as 2
// entries.
size_t DynamicLibraryCodeHandle::array_capacity(const void* array, size_t element_size) const {
    return exported_object_size(array) / element_size;
}

bool DynamicLibraryCodeHandle::is_valid() { return dynamic_lib && dynamic_lib->loaded() && is_good; }

int32_t DynamicLibraryCodeHandle::get_api_version() { return dynamic_lib->api_version; }

// The function is checked before the index, so a null one throws even for an index past the array.
void DynamicLibraryCodeHandle::set_imported_function(size_t import_index, GenericFunction func) {
    vuderu_func* f = function_of(func);
    if (import_index < imported_capacity) imported_funcs[import_index] = f;
}

// The walk cannot be stopped from inside the visitor, so after the first failure the remaining
// visits do nothing and `error_param` keeps naming the first missing routine. Entries filled
// before it stay filled.
CodeModLoadError DynamicLibraryCodeHandle::resolve_reference_symbols(const N64Vuderu::Context& context,
                                                                     std::string& error_param) {
    size_t next = 0;
    CodeModLoadError result = CodeModLoadError::Good;
    for_each_reference_jump(context, [&](const N64Vuderu::Reloc& reloc) {
        if (result != CodeModLoadError::Good) return;
        vuderu_func* f = overlays::get_func_by_section_index_function_offset(reloc.target_section,
                                                                             reloc.target_section_offset);
        if (!f) {
            error_param = missing_reference_text(reloc.target_section, reloc.target_section_offset);
            result = CodeModLoadError::MissingReferenceSymbol;
            return;
        }
        if (next < reference_capacity) reference_symbol_funcs[next] = f;
        ++next;
    });
    return result;
}

uint32_t DynamicLibraryCodeHandle::get_base_event_index() { return *base_event_index; }

void DynamicLibraryCodeHandle::set_section_address(size_t section_index, int32_t address) {
    if (section_index < section_capacity) section_addresses[section_index] = address;
}

GenericFunction DynamicLibraryCodeHandle::get_mod_function(size_t function_index) {
    return functions[function_index];
}

// Translates the functions in context order and stops at the first that fails. finish() runs even
// then, so the output object exists either way, and the handle is good only if both the
// translation and the output are. The hook maps go from a function's index to its hook slot.
LiveVuderuilerCodeHandle::LiveVuderuilerCodeHandle(const N64Vuderu::Context& context,
                                                   const ModCodeHandleInputs& inputs,
                                                   std::unordered_map<size_t, size_t>&& entry_func_hooks,
                                                   std::unordered_map<size_t, size_t>&& return_func_hooks,
                                                   std::vector<uint16_t>&& base_section_indices, bool regenerated) {
    // Regenerated code works with the reference address table instead of an array of its own, so
    // set_section_address must not be called on such a handle. Otherwise the entries start at zero
    // and wait for that call.
    if (!regenerated) section_addresses = std::make_unique<int32_t[]>(context.sections.size());
    base_event_index = inputs.base_event_index;

    N64Vuderu::LiveGeneratorInputs gen;
    gen.base_event_index = inputs.base_event_index;
    gen.cop0_status_write = inputs.cop0_status_write;
    gen.cop0_status_read = inputs.cop0_status_read;
    gen.switch_error = inputs.switch_error;
    gen.do_break = inputs.do_break;
    gen.get_function = reinterpret_cast<N64Vuderu::VuderuiledFunction (*)(int32_t)>(inputs.get_function);
    gen.syscall_handler = nullptr;  // a syscall in mod code fails the translation
    gen.pause_self = inputs.pause_self;
    gen.trigger_event = inputs.vuderu_trigger_event;
    gen.get_cop1_cs = &get_cop1_cs;
    gen.set_cop1_cs = &set_cop1_cs;
    gen.reference_section_addresses = inputs.reference_section_addresses;
    // The array is handed over by address and filled later, so it has to live as long as the
    // generated code does.
    gen.local_section_addresses = regenerated ? inputs.reference_section_addresses : section_addresses.get();
    gen.run_hook = &run_hook;
    gen.entry_func_hooks = std::move(entry_func_hooks);
    gen.return_func_hooks = std::move(return_func_hooks);
    gen.base_section_indices = std::move(base_section_indices);

    N64Vuderu::LiveGenerator generator(context.functions.size(), gen);
    std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
    bool all = true;
    (void)N64Vuderu::take_failure_notes();  // lines of an earlier translation on this thread
    // The translator's text output: nothing reads it (failures come as notes), so one
    // stream serves every function.
    std::ostringstream diagnostics;
    for (size_t i = 0; i < context.functions.size(); ++i) {
        if (!N64Vuderu::vuderuile_function_live(generator, context, i, diagnostics, static_funcs, true)) {
            all = false;
            break;
        }
    }
    vuderuiler_output = std::make_unique<N64Vuderu::LiveGeneratorOutput>(generator.finish());
    is_good = all && vuderuiler_output->good;
    failure = N64Vuderu::take_failure_notes();
    // Keeps failure_reason() from being empty on an invalid handle when the translator left no
    // note.
    if (!is_good && failure.empty()) failure = "the generated code could not be placed";
}

void LiveVuderuilerCodeHandle::set_imported_function(size_t import_index, GenericFunction func) {
    vuderu_func* f = function_of(func);
    vuderuiler_output->set_import_target(import_index, f);
}

// The context is not needed, since the generator's output lists the routines it refers to. The
// first one that cannot be found ends the linking.
CodeModLoadError LiveVuderuilerCodeHandle::resolve_reference_symbols(const N64Vuderu::Context&,
                                                                     std::string& error_param) {
    for (size_t i = 0; i < vuderuiler_output->reference_symbol_count(); ++i) {
        const uint64_t key = vuderuiler_output->reference_symbol_key(i);
        // The low 16 bits of the key are the section and the high 32 bits the offset:
        // 0x000003C00000001A stands for section 0x1a, offset 0x3c0.
        const uint16_t section = static_cast<uint16_t>(key & 0xFFFF);
        const uint32_t offset = static_cast<uint32_t>(key >> 32);
        vuderu_func* f = overlays::get_func_by_section_index_function_offset(section, offset);
        if (!f) {
            error_param = missing_reference_text(section, offset);
            return CodeModLoadError::MissingReferenceSymbol;
        }
        vuderuiler_output->set_reference_symbol_target(i, f);
    }
    return CodeModLoadError::Good;
}

void LiveVuderuilerCodeHandle::set_section_address(size_t section_index, int32_t address) {
    section_addresses[section_index] = address;
}

GenericFunction LiveVuderuilerCodeHandle::get_mod_function(size_t function_index) {
    return vuderuiler_output->functions[function_index];
}

}  // namespace vuderu::mods
