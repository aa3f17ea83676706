#pragma once
// The mod registry: the one object that knows every mod of the running program.
// It holds the content types a mod may carry and the package kinds that count as
// mods, the mod game ids, the mods opened from the mods folder or from memory,
// the order and the enabled sets, the blocked versions and the state of the mods
// loaded into a running game.
//
// The runtime owns exactly one (`mod_registry()`), and every call into it holds
// `mod_registry_mutex()`. Inside, `opened_mods_mutex` guards the opened mods, the
// order, the enabled sets and the latest game mode, and `mod_config_mutex` the
// mods' option values; the lock order is mod_registry_mutex, opened_mods_mutex,
// mod_config_mutex.
//
// Beside it, as the process's like the registry itself: the loaded mods' hook
// slots and event callbacks (mod_hooks.cpp, mod_events.cpp), the registry whose
// load made the shims of unmet imports (mod_link.cpp: a shim's handler carries
// only the mod's and the import's index) and the protection call that patching
// uses (function_entry_patch.cpp, a seam tests fill with one that fails).

#include <cstddef>
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "modcompiler/decode/context.h"
#include "runtime/config.h"
#include "runtime/game_record.h"
#include "modcompiler/decode/mod_symbols.h"
#include "runtime/mods/config_request_queue.h"
#include "runtime/mods/function_entry_patch.h"
#include "runtime/mods/generic_function.h"
#include "runtime/mods/mod_config_save.h"
#include "runtime/mods/mod_errors.h"
#include "runtime/mods/mod_manifest.h"
#include "runtime/mods/native_library.h"
#include "runtime/mods/regenerated_code.h"
#include "runtime/mods/rom_image_undo.h"
#include "runtime/vuderu_context.h"
#include "runtime/version_number.h"

namespace N64Vuderu {
class ShimFunction;
}

namespace vuderu::mods {

class ModRegistry;
class ModCodeHandle;
struct OpenedMod;
struct HookRegenerationTools;

// Where a mod's sections stand at run time, by section index: placed ones from
// the load address on, each 16-byte aligned with 1024 free bytes after the one
// before, fixed ones at their own address; and where the mod's memory ends (the
// load address of the next mod, and of the runtime heap after the last). In 64
// bits, so that crafted sizes cannot wrap. The check and the load both use it.
struct CodePlacement {
    std::vector<uint64_t> section_addresses;
    uint64_t memory_end = 0;
};
CodePlacement place_mod_code(const N64Vuderu::Context& context, uint32_t load_address);

// N64 addresses [start, end) that the game's code occupies.
struct GameCodeRange {
    uint64_t start = 0;
    uint64_t end = 0;
};
// The link ranges of the game's code sections, from the section table.
std::vector<GameCodeRange> game_code_ranges();

// Why a mod's code cannot be placed, or empty: every section must lie inside its
// binary of `binary_size` bytes and inside RDRAM, placed sections from
// `load_address` on and fixed ones at their own address, none over the game's
// code (a mod takes a routine over only through a declared replacement); the
// mod's memory must leave the runtime heap its least size; every function must
// lie inside its section, at an address none of the mod's other functions has,
// and every word a 32-bit relocation adds to must be one of its section's.
// Checked before anything is written.
std::string code_placement_refusal(const N64Vuderu::Context& context, size_t binary_size, uint32_t load_address,
                                   const std::vector<GameCodeRange>& game_code);

// Why a mod's code is refused: the code, and what the player is told of it.
struct CodeRefusal {
    CodeModLoadError error = CodeModLoadError::Good;
    std::string reason;
};
// The same check, with its code: FailedToParseSymbolFile for a symbol file that
// contradicts itself or its binary, CodeCannotBePlaced for code that would lie
// where it may not (outside its memory, over the game's code, over the heap's
// room, two functions at one address).
CodeRefusal code_placement_check(const N64Vuderu::Context& context, size_t binary_size, uint32_t load_address,
                                 const std::vector<GameCodeRange>& game_code);

// Reads a code mod's "mod_syms.bin" and "mod_binary.bin" from `files` into
// `context` (and the binary into `binary`) and checks them as a game's start
// loads them at `load_address`: both files there, the symbol file read by the
// symbol reader, no hooks when `hooks_available` is not set, every dependency
// the code names in `manifest`, and the code placed where it may lie. The
// installer checks a package with it, so what a start would refuse is refused
// at its install, with the same reason.
CodeRefusal read_mod_code(ModFileHandle* files, const ModManifest& manifest,
                          const N64Vuderu::SectionsByVrom& sections_by_rom, uint32_t load_address,
                          bool hooks_available, N64Vuderu::Context& context, std::vector<uint8_t>& binary);

// Whether code read by `read_mod_code` translates as a start translates it
// (every function analysed and turned into host code, then dropped):
// FailedToVuderuile with the translator's lines when it does not. The
// installer checks a package with it too. Hooks other mods place in the code
// are not known then; they change no function's analysis.
CodeRefusal code_translation_check(const N64Vuderu::Context& context);

// How a code failure is listed: the code's message, then ": " and the reason
// when there is one.
std::string code_failure_text(CodeModLoadError error, const std::string& reason);

// A game function's hook point: the ROM address of its code section, its vram,
// and whether the hook runs at its returns rather than at its entry.
struct HookDefinition {
    uint32_t section_rom = 0;
    uint32_t function_vram = 0;
    bool at_return = false;
    bool operator==(const HookDefinition&) const = default;
};
struct HookDefinitionHash {
    size_t operator()(const HookDefinition& d) const noexcept {
        return std::hash<uint64_t>()((uint64_t{d.section_rom} << 32 | d.function_vram) * 2 + (d.at_return ? 1 : 0));
    }
};

// A replaced game function's entry: the bytes that were there and the mod that replaced it.
struct ReplacedEntry {
    SavedEntry saved;
    std::string mod_id;
};

// The position of a content type in the registry's list; never reused.
using ModContentTypeId = uint64_t;

// A kind of content: a mod carries it when the marker file lies at its root.
struct ModContentType {
    std::string content_filename;
    bool allow_runtime_toggle = false;  // may be enabled or disabled while a game runs
    void (*on_enabled)(ModRegistry& registry, OpenedMod& mod) = nullptr;
    void (*on_disabled)(ModRegistry& registry, OpenedMod& mod) = nullptr;
    void (*on_reordered)(ModRegistry& registry) = nullptr;
};

// A kind of package file, keyed by its extension (".nrm").
struct ModContainerType {
    std::vector<ModContentTypeId> supported_content_types;  // empty: every registered type
    bool requires_manifest = true;  // false: a package without "mod.json" gets a default manifest
};

// Why a mod version may not be switched on or off.
enum class ModBlockReason : int32_t {
    None = 0,
    IntegratedIntoGame = 1,
    VersionHasIssues = 2,
    ModHasIssues = 3,
};

struct ModBlockEntry {
    int32_t reason = 0;     // a ModBlockReason
    VersionNumber version;  // the highest affected version; -1.-1.-1 (no suffix) for all
};

// The English text of a block reason; "Reason is unknown" for 0 and unknown values.
std::string get_mod_block_reason_text(int32_t reason);

// What the frontend learns of a mod.
struct ModDetails {
    std::string mod_id;
    std::string display_name;
    std::string description;
    std::string short_description;
    VersionNumber version;
    std::vector<std::string> authors;
    std::vector<ModDependency> dependencies;  // required first, then optional
    bool runtime_toggleable = true;
    bool enabled_by_default = true;
    bool custom_gamemode = false;
};

struct OpenedMod {
    ModManifest manifest;
    config::Config config;  // named after the mod id; values in "mod_config/<id>.json"
    std::unique_ptr<N64Vuderu::Context> vuderuiler_context;  // empty until the mod's code is loaded
    std::vector<uint32_t> section_vrams;
    std::vector<ModContentTypeId> content_type_ids;
    std::vector<uint8_t> thumbnail;  // "thumb.dds" or "thumb.png", as stored
    std::unordered_map<std::string, size_t> exports_by_name;
    std::unordered_map<std::string, size_t> events_by_name;
    std::vector<uint64_t> game_indices;  // of the manifest's game ids, in its order
    bool runtime_toggleable = true;
    // The libraries the manifest lists, in load order (kept until the mod is
    // destroyed), and the exports of all of them.
    std::vector<std::unique_ptr<DynamicLibrary>> native_library_handles;
    std::unordered_map<std::string, vuderu_func*> native_exports_by_name;
    // The mod's code once a load created it; kept after a failed load until the
    // next load replaces it.
    std::unique_ptr<ModCodeHandle> code_handle;

    OpenedMod(ModManifest&& manifest, config::Config&& config, std::vector<uint64_t>&& game_indices,
              std::vector<ModContentTypeId>&& content_type_ids, std::vector<uint8_t>&& thumbnail);
    ~OpenedMod();
    OpenedMod(OpenedMod&&) noexcept;
    OpenedMod& operator=(OpenedMod&&) noexcept;
    OpenedMod(const OpenedMod&) = delete;
    OpenedMod& operator=(const OpenedMod&) = delete;

    ModDetails get_details() const;
    bool applies_to(int64_t mod_game_index) const;

    // Loads "<name>.so" beside the mod (the folder that holds the package or the
    // mod folder) and registers its exports; the error parameter names the file
    // or the export. A name with a folder part is refused as FailedToLoadLibrary.
    CodeModLoadError load_native_library(const NativeLibraryManifest& library, std::string& error_param);

    // The export and event tables, from the compiler context (first of a name kept).
    void populate_exports();
    void populate_events();
    size_t num_events() const { return vuderuiler_context->event_symbols.size(); }
    // An exported mod function (before a native library's export of the same
    // name), or an empty value.
    GenericFunction get_export_function(const std::string& name) const;
    // The global index of one of the mod's events; -1 for none.
    int64_t get_global_event_index(const std::string& name) const;
};

struct ModOpenErrorDetails {
    std::filesystem::path mod_path;  // the entry's path, or the id of an in-memory mod
    ModOpenError error = ModOpenError::Good;
    std::string error_param;
};

struct ModLoadErrorDetails {
    std::string mod_id;
    ModLoadError error = ModLoadError::Good;
    std::string error_param;
};

struct InMemoryMod {
    const uint8_t* data = nullptr;  // owned by whoever registered it
    size_t size = 0;
};

// For tests that drive the save thread's loop themselves.
struct WithoutSaveThread {};

class ModRegistry {
public:
    // Registers "mod_syms.bin" (id 0), "patch.bps" (id 1) and the package kind
    // ".nrm", and starts the save thread.
    ModRegistry();
    explicit ModRegistry(WithoutSaveThread);
    // Ends the save thread (it writes what is pending first) and joins it, when
    // end_config_saves has not.
    ~ModRegistry();
    ModRegistry(const ModRegistry&) = delete;
    ModRegistry& operator=(const ModRegistry&) = delete;

    // Under the lock the save thread reads the path with.
    void set_mods_config_path(const std::filesystem::path& path);
    void set_mod_config_directory(const std::filesystem::path& path) { mod_config_directory = path; }
    // An id already entered keeps its index.
    void register_mod_game_id(const std::string& mod_game_id);
    ModContentTypeId register_content_type(const ModContentType& type);
    // False, with nothing changed, for an unknown content type id, an extension
    // holding "." or one already registered.
    bool register_container_type(const std::string& extension, const std::vector<ModContentTypeId>& content_types,
                                 bool requires_manifest);
    // An id already entered keeps its first span.
    void add_in_memory_mod(const std::string& mod_id, const uint8_t* data, size_t size);
    void register_blocked_mod(const std::string& mod_id, int32_t reason, const VersionNumber& version);

    // Opening. Each returns the failure's code with `error_param` naming what failed.
    ModOpenError open_mod_from_path(const std::filesystem::path& path, std::string& error_param,
                                    const std::vector<ModContentTypeId>& supported_content_types,
                                    bool requires_manifest);
    ModOpenError open_mod_from_memory(const uint8_t* data, size_t size, std::string& error_param,
                                      const std::vector<ModContentTypeId>& supported_content_types,
                                      bool requires_manifest);
    ModOpenError open_mod(ModManifest& manifest, std::string& error_param,
                          const std::vector<ModContentTypeId>& supported_content_types, bool requires_manifest);
    // Forgets every opened mod, then opens every entry of the folder and every
    // in-memory mod whose id the folder did not provide. While mods are loaded
    // it does nothing and returns no failures (see clear_opened_mods).
    std::vector<ModOpenErrorDetails> scan_mods_folder(const std::filesystem::path& folder);
    // After a scan: the order and the enabled set from "mods.json". Unlisted mods
    // come first in opening order, then the stored order; stored ids are enabled,
    // and unlisted mods whose manifest asks for it.
    void restore_mods_config();

    void add_opened_mod(ModManifest&& manifest, config::Config&& config, std::vector<uint64_t>&& game_indices,
                        std::vector<ModContentTypeId>&& content_type_ids, std::vector<uint8_t>&& thumbnail);
    // Forgets every opened mod and closes its files. Refused (false, nothing
    // changed) while mods are loaded: the game runs their code, which their
    // opened mods own, until the process ends.
    bool clear_opened_mods();
    // After a load that succeeded, until unload_mods.
    bool mods_loaded() const { return current_mod_game_index != -1 || !patched_function_entries.empty(); }

    // By mod index; the index must be that of an opened mod.
    std::string get_mod_display_name(size_t mod_index) const { return opened_mods[mod_index].manifest.display_name; }
    std::filesystem::path get_mod_path_by_index(size_t mod_index) const {
        return opened_mods[mod_index].manifest.mod_root_path;
    }
    VersionNumber get_mod_version(size_t mod_index) const { return opened_mods[mod_index].manifest.version; }
    std::string get_mod_id(size_t mod_index) const { return opened_mods[mod_index].manifest.mod_id; }
    size_t num_opened_mods() const { return opened_mods.size(); }
    // The mod's position in the mod order; all bits set for a mod the order lacks.
    uint64_t get_mod_order_index_by_index(size_t mod_index) const { return mod_order_lookup[mod_index]; }
    // Makes `mod_order_lookup` the inverse of `opened_mods_order` again.
    void rebuild_mod_order_lookup();
    // The opened mods' ids in load order; under opened_mods_mutex.
    std::vector<std::string> opened_mod_ids_in_order() const;
    // 0 met, 1 not a declared dependency, 2 not loaded, 3 loaded in an older version.
    int32_t is_dependency_met(size_t mod_index, const std::string& dependency_id) const;

    // Enabling (mod_enable.cpp). A refused call (unknown id; while a game runs, a
    // mod that cannot be switched then or is not for that game; a blocked version)
    // changes nothing and queues nothing; otherwise `save` queues a save of
    // "mods.json" even when nothing changed.
    void enable_mod(const std::string& mod_id, bool enabled, bool save);
    bool is_mod_enabled(const std::string& mod_id) const { return enabled_mods.count(mod_id) != 0; }
    bool is_mod_auto_enabled(const std::string& mod_id) const { return auto_enabled_mods.count(mod_id) != 0; }
    bool is_mod_blocked(const std::string& mod_id, const VersionNumber& version) const;
    int32_t get_mod_block_reason(const std::string& mod_id) const;
    VersionNumber get_mod_block_version(const std::string& mod_id) const;

    // Order and game modes (mod_order.cpp).
    int64_t get_mod_order_index(const std::string& mod_id) const;
    // Moves the mod to `target` among the mods of `mod_game_id` (every mod for an
    // empty id). A mod that is not opened, or not for that game, is refused.
    void set_mod_index(const std::string& mod_game_id, const std::string& mod_id, int64_t target);
    size_t num_game_modes(const std::string& mod_game_id, bool include_inactive) const;
    std::string get_latest_game_mode();
    void set_latest_game_mode(const std::string& mode_id);
    // -1 for an id that is not registered.
    int64_t mod_game_index(const std::string& mod_game_id) const;

    // Option values (the frontend's calls and mod code's exports). An index past
    // the opened mods reads as empty and stores nothing.
    void set_mod_config_value_by_index(size_t mod_index, const std::string& option_id,
                                       const config::ConfigValue& value);
    void set_mod_config_value(const std::string& mod_id, const std::string& option_id,
                              const config::ConfigValue& value);
    config::ConfigValue get_mod_config_value_by_index(size_t mod_index, const std::string& option_id);
    std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id) const;

    // The save thread's body, on `source`; the registry's own thread runs it on the queue.
    void run_config_save_thread(ConfigRequestSource& source);
    // Writes the pending option files, then "mods.json" when due.
    void flush_config_saves(ConfigSaveState& state);
    void queue_config_request(ModConfigQueueRequest request) { config_save_queue.enqueue(std::move(request)); }
    // The orderly end of the save thread: it writes what it has gathered (a write
    // that fails is told to the player, as the program ended) and ends; returns
    // once it has. Requests made later are not written. Any thread may call it,
    // any number of times; it needs no registry mutex.
    void end_config_saves();

    // For each mod taken into a load: Good, or RequiresNewerVersion with the
    // required version; then the content types' on_enabled callbacks.
    ModLoadError prepare_mod_load(OpenedMod& mod, std::string& error_param);

    // Loading into a game (mod_load.cpp and the files it names). The caller holds
    // mod_registry_mutex(). Empty: the mods are loaded; otherwise every failure
    // of the step that stopped the load, with the registry unloaded again, the
    // function map, patched entries, hook and event tables and the ROM image as
    // they were before.
    std::vector<ModLoadErrorDetails> load_mods(const GameRecord& game, const std::string& game_mode_id,
                                               uint8_t* rdram, int32_t load_address, uint32_t& ram_used);
    // Back to the state before the load: entries, function map, hook and event
    // tables, and the ROM image a patch replaced.
    void unload_mods();
    void restore_unpatched_rom();
    void check_dependencies(OpenedMod& mod, std::vector<std::pair<ModLoadError, std::string>>& errors);
    CodeModLoadError load_mod_code(uint8_t* rdram, const N64Vuderu::SectionsByVrom& sections_by_rom, OpenedMod& mod,
                                   int32_t load_address, bool hooks_available, uint32_t& ram_used,
                                   std::string& reason);
    CodeModLoadError init_mod_code(OpenedMod& mod, uint32_t base_event_index, std::string& error_param);
    CodeModLoadError resolve_code_dependencies(OpenedMod& mod, size_t mod_index,
                                               const BasePatchedFunctions& base_patched_funcs,
                                               std::string& error_param);
    // The dependency's mod id and the function's name of import `import_index` of a mod.
    std::pair<std::string, std::string> get_mod_import_info(size_t mod_index, size_t import_index) const;

    // Hooked game routines compiled again with their hook calls (hook_regeneration.cpp).
    // `list`: the hook slots no replacement serves, sorted with
    // sort_hooked_function_records; `section_map`: the game's sections by ROM
    // address; `hook_image`: the image their MIPS code is read from. Fills `errors`
    // (empty mod ids) and leaves no entry patched when it does; on success the
    // entries of both passes jump into `regenerated_code_handles`.
    void regenerate_hooked_functions(std::vector<ModLoadErrorDetails>& errors,
                                     const std::vector<HookedFunctionRecord>& list,
                                     const std::unordered_map<uint32_t, uint16_t>& section_map,
                                     const BasePatchedFunctions& base_patched_funcs,
                                     std::span<const uint8_t> hook_image, const HookRegenerationTools& tools);
    // Writes back every entry the regeneration patched (both passes); the code handles stay.
    void write_back_regenerated_entries();

    std::optional<size_t> find_mod(const std::string& mod_id) const;
    // The option schema of a mod's configuration; an empty schema for an unknown id.
    const config::ConfigSchema& get_mod_config_schema(const std::string& mod_id) const;
    // An option's current value; empty (monostate) for an unknown mod or option.
    config::ConfigValue get_mod_config_value(const std::string& mod_id, const std::string& option_id);

    std::vector<ModContentType> content_types;
    std::unordered_map<std::string, ModContainerType> container_types;  // keys hold the dot
    std::unordered_map<std::string, uint64_t> mod_game_id_indices;
    std::unordered_map<std::string, InMemoryMod> in_memory_mods;
    // The entries of the mods folder the last scan could not open, in scan order.
    std::vector<ModOpenErrorDetails> open_failures;
    // The entries the last scan of the folder skipped as not mods, in listing order.
    std::vector<std::filesystem::path> skipped_entries;
    std::vector<OpenedMod> opened_mods;  // by mod index, in opening order
    std::unordered_map<std::string, size_t> opened_mods_by_id;
    std::unordered_map<std::string, size_t> opened_mods_by_filename;
    std::vector<size_t> opened_mods_order;
    std::vector<uint64_t> mod_order_lookup;  // by mod index; all bits set for none
    std::mutex opened_mods_mutex;
    std::unordered_set<std::string> mod_ids;  // accepted by opening since the last clear
    std::unordered_set<std::string> enabled_mods;
    std::unordered_set<std::string> auto_enabled_mods;
    std::unordered_map<std::string, ModBlockEntry> blocked_mods;
    std::unordered_map<std::string, size_t> loaded_mods_by_id;
    std::filesystem::path mods_config_path;
    std::filesystem::path mod_config_directory;
    std::mutex mod_config_mutex;
    std::vector<size_t> loaded_code_mods;
    config::ConfigSchema empty_config_schema;
    std::vector<uint8_t> empty_thumbnail;
    uint64_t num_events = 0;
    ModContentTypeId code_content_type = 0;
    ModContentTypeId rom_patch_content_type = 0;
    int64_t current_mod_game_index = -1;
    // The state of a load (see load_mods).
    std::unordered_map<vuderu_func*, ReplacedEntry> patched_function_entries;
    std::unordered_map<HookDefinition, size_t, HookDefinitionHash> hook_slot_indices;
    std::vector<bool> replaced_hook_slots;
    std::vector<std::unique_ptr<N64Vuderu::ShimFunction>> shim_functions;
    // Each mod function entered in the function map, with what the address held before.
    std::vector<std::pair<uint32_t, vuderu_func*>> registered_mod_functions;
    // Whose function each of those addresses serves: the mod's id and the function as told.
    std::unordered_map<uint32_t, std::pair<std::string, std::string>> mod_function_owners;
    uint32_t loaded_ram_used = 0;  // RDRAM the loaded mods took
    // While a load's ROM patch is in place: what gives back the image it
    // replaced, and the patched image it was recorded against.
    std::optional<RomImageUndo> rom_undo;
    std::span<const uint8_t> patched_rom;

    // First pass (the game's sections), second pass (routines the base patches replaced).
    std::array<RegeneratedCode, 2> regenerated_code_handles;
    std::string latest_game_mode;
    // From the moment the opened mods are forgotten (a scan, an install that
    // replaces their files) to the end of the restore that follows, the
    // registry does not hold the player's choices: "mods.json" is not written
    // from it then, and a save asked for meanwhile is made once the restore
    // has ended. Both under opened_mods_mutex.
    bool mods_config_unsettled = false;
    bool mods_config_save_deferred = false;
    // The player's choices of the mods a scan forgot, as they were then: the
    // restore takes them over "mods.json", which the save thread may not have
    // written yet (it writes a moment after the last change). Under
    // opened_mods_mutex; dropped with a new choices file.
    struct KeptModChoices {
        std::vector<std::string> order;
        std::unordered_set<std::string> enabled;
    };
    std::optional<KeptModChoices> mods_config_kept;
    ConfigRequestQueue config_save_queue;

private:
    void register_built_in_types();
    void enable_dependencies(const std::string& mod_id, std::unordered_set<std::string>& into,
                             bool call_callbacks);
    void call_content_callbacks(OpenedMod& mod, bool enabled);

    std::mutex config_save_end_mutex;  // one caller of end_config_saves joins at a time
    // Set by the destructor: static objects are being torn down, and a failed
    // write is only logged (the error report's hooks may be gone).
    std::atomic<bool> config_saves_in_teardown{false};
    std::thread config_save_thread;  // last: started once everything else exists
};

// What an import of an absent optional dependency calls: reports "Fatal error in
// mod ..." naming the importing mod and the function, and ends the process.
// `value` is the import's index << 32 | the importing mod's index.
[[noreturn]] void unmet_dependency_handler(uint8_t* rdram, vuderu_context* ctx, uint64_t value);

// The on_enabled of "mod_syms.bin": a mod of the current load whose code is to be loaded.
void on_code_content_enabled(ModRegistry& registry, OpenedMod& mod);

// The registry of the program, built on first use.
ModRegistry& mod_registry();

// The mutex that guards every call into the mod registry. Re-entrant: the
// registry calls content-type callbacks while it holds it, and those may call
// the forwarders again on the same thread.
std::recursive_mutex& mod_registry_mutex();

// The registry calls of the frontend, the port and mod code's exports: each takes
// the registry's mutex for one call. Unknown ids give empty results and change
// nothing. References and pointers stay valid until the next scan.
void enable_mod(const std::string& mod_id, bool enabled);
bool is_mod_enabled(const std::string& mod_id);
bool is_mod_auto_enabled(const std::string& mod_id);
bool is_mod_blocked(const std::string& mod_id, const VersionNumber& version);
int32_t get_mod_block_reason(const std::string& mod_id);
VersionNumber get_mod_block_version(const std::string& mod_id);
const config::ConfigSchema& get_mod_config_schema(const std::string& mod_id);
config::Config* get_mod_config(const std::string& mod_id);
const std::vector<uint8_t>& get_mod_thumbnail(const std::string& mod_id);
void set_mod_config_value_by_index(size_t mod_index, const std::string& option_id, const config::ConfigValue& value);
void set_mod_config_value(const std::string& mod_id, const std::string& option_id, const config::ConfigValue& value);
config::ConfigValue get_mod_config_value_by_index(size_t mod_index, const std::string& option_id);
config::ConfigValue get_mod_config_value(const std::string& mod_id, const std::string& option_id);
// The game mode started last ("latest_game_mode" of "mods.json"); empty for the plain game.
std::string get_latest_game_mode();
void set_latest_game_mode(const std::string& mode_id);
// The id of the opened mod whose package or folder has this file name.
std::string get_mod_id_from_filename(const std::string& file_name);
// The mod's package or folder; empty for an unknown id (or a mod opened from memory).
std::filesystem::path get_mod_path(const std::string& mod_id);
// Position in the mod order, -1 for an unknown id.
int64_t get_mod_order_index(const std::string& mod_id);
int64_t get_mod_order_index_by_index(size_t mod_index);
std::optional<ModDetails> get_mod_details(const std::string& mod_id);
// The opened mods of a mod game id (every opened mod for an empty id) in the mod order.
std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id);
// Opened mods of the mod game id that offer a game mode; unless `include_inactive`,
// only those enabled or enabled as a dependency.
size_t num_game_modes(const std::string& mod_game_id, bool include_inactive);
// By mod index; the index must be that of an opened mod.
VersionNumber get_mod_version_by_index(size_t mod_index);
std::string get_mod_id_by_index(size_t mod_index);
void set_mod_index(const std::string& mod_game_id, const std::string& mod_id, int64_t index);
// The program's orderly end of the mod choices' saves (ModRegistry::end_config_saves),
// after the menus have stopped. Takes no registry mutex.
void end_mod_config_saves();

}  // namespace vuderu::mods

// Each of these expects the caller to hold vuderu::mods::mod_registry_mutex().
void mod_registry_register_game(const std::string& mod_game_id);
// Records the game mode being started (empty for the plain game) and queues its save.
void mod_registry_set_game_mode(const std::string& mode_id);
void mod_registry_set_mods_file(const std::filesystem::path& path);
void mod_registry_set_config_folder(const std::filesystem::path& path);
// Forgets every opened mod, then opens every entry of the folder; returns the
// failures in the order they occurred.
std::vector<vuderu::mods::ModOpenErrorDetails> mod_registry_scan_folder(const std::filesystem::path& folder);
size_t mod_registry_register_content_type(const vuderu::mods::ModContentType& type);
// False, with nothing changed, while mods are loaded.
bool mod_registry_clear_opened_mods();
// Loads the enabled mods of the record's mod game id into RDRAM from
// `load_address`; `bytes_used` is what they took.
std::vector<vuderu::mods::ModLoadErrorDetails> load_mods(const vuderu::GameRecord& game, const std::string& game_mode,
                                                         uint8_t* rdram, uint32_t load_address,
                                                         uint32_t& bytes_used);

// What the registry was told, for its own code and for tests.
std::vector<std::string> mod_registry_registered_games();
std::string mod_registry_game_mode();
std::filesystem::path mod_registry_mods_file();
std::filesystem::path mod_registry_config_folder();
