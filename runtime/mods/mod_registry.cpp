/*
 * Keeps the opened mods with their order, options and registered content types, and saves changes
 * to them from a background thread. A scan clears the registry and adds mods one by one; a mod's
 * index in opened_mods then links the id map, the file name map and the order lists, and holds
 * until the next clear. Setters only queue a request, and the save thread later copies the state
 * under the locks and writes it out. Where both mutexes are needed, opened_mods_mutex is taken
 * before mod_config_mutex. The free functions at the end forward to one shared registry.
 */
#include "runtime/mods/mod_registry.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "modcompiler/live/live_generator.h"
#include "runtime/config_path.h"
#include "runtime/mods/mod_code_handle.h"

namespace vuderu::mods {
namespace {

// Marks a mod that has no place in the order. Cast to int64_t it is -1, the same answer
// get_mod_order_index gives for an unknown mod.
constexpr uint64_t kNoOrder = ~uint64_t{0};

// The characters after the last "/" or "\", or the whole path.
std::string file_name_of(const std::filesystem::path& path) {
    const std::string& text = path.native();
    // A path ending in a separator gives an empty name, as does the empty path of a mod opened
    // from memory.
    const size_t slash = text.find_last_of("/\\");
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

}  // namespace

// Inside the initializers the names in parentheses mean the parameters, which are moved from.
// runtime_toggleable is not set here; add_opened_mod fills it in afterwards.
OpenedMod::OpenedMod(ModManifest&& manifest, config::Config&& config, std::vector<uint64_t>&& game_indices,
                     std::vector<ModContentTypeId>&& content_type_ids, std::vector<uint8_t>&& thumbnail)
    : manifest(std::move(manifest)),
      config(std::move(config)),
      vuderuiler_context(std::make_unique<N64Vuderu::Context>()),
      content_type_ids(std::move(content_type_ids)),
      thumbnail(std::move(thumbnail)),
      game_indices(std::move(game_indices)) {}

// Destroying the unique_ptr to N64Vuderu::Context needs that type to be complete, as it is here.
OpenedMod::~OpenedMod() = default;
OpenedMod::OpenedMod(OpenedMod&&) noexcept = default;
OpenedMod& OpenedMod::operator=(OpenedMod&&) noexcept = default;

namespace {

// The registry's own queue as the save thread's source.
class QueueSource : public ConfigRequestSource {
public:
    explicit QueueSource(ConfigRequestQueue& queue) : queue_(queue) {}
    void wait(ModConfigQueueRequest& out) override { queue_.wait_dequeue(out); }
    // Returns false when the timeout passes without a request; `out` then holds nothing new.
    bool wait_for(ModConfigQueueRequest& out, std::chrono::microseconds timeout) override {
        return queue_.wait_dequeue_timed(out, timeout);
    }

private:
    // Not owned. The source lives on the save thread's stack, and end_config_saves joins that
    // thread before the queue is destroyed.
    ConfigRequestQueue& queue_;
};

}  // namespace

ModRegistry::ModRegistry() {
    register_built_in_types();
    // Constructed first, so they outlive the registry whose destructor may still
    // write option files at exit.
    (void)get_config_path();
    (void)get_project_version();
    // Started last, once the built-in types are registered. The thread keeps `this`, so the
    // registry must stay at its address until the join.
    config_save_thread = std::thread([this] {
        QueueSource source(config_save_queue);
        run_config_save_thread(source);
    });
}

// With no thread to join, end_config_saves returns at once. Requests stay in the queue unless
// something else takes them out.
ModRegistry::ModRegistry(WithoutSaveThread) { register_built_in_types(); }

// The flag goes up first so that a write failing during the final flush is not announced while the
// registry is being torn down.
ModRegistry::~ModRegistry() {
    config_saves_in_teardown.store(true);
    end_config_saves();
}

// May be called repeatedly: the mutex keeps two callers from joining the same thread, and the
// later one finds nothing joinable. It must not run on the save thread, which cannot join itself.
void ModRegistry::end_config_saves() {
    std::lock_guard end(config_save_end_mutex);
    if (!config_save_thread.joinable()) return;
    config_save_queue.enqueue(ModConfigQueueEnd{});
    config_save_thread.join();
}

void ModRegistry::run_config_save_thread(ConfigRequestSource& source) {
    run_config_save_loop(source, [this](ConfigSaveState& state) { flush_config_saves(state); });
}

// Writes what is due in two parts: the option file of each changed mod, then the one file with the
// order, the enabled mods and the latest game mode.
void ModRegistry::flush_config_saves(ConfigSaveState& state) {
    if (!state.pending_mod_ids.empty()) {
        // Held while writing, so that a scan cannot destroy a mod's Config meanwhile.
        std::lock_guard opened(opened_mods_mutex);
        for (const std::string& id : state.pending_mod_ids) {
            const auto it = opened_mods_by_id.find(id);
            if (it == opened_mods_by_id.end()) continue;  // closed by a scan since
            config::Config& config = opened_mods[it->second].config;
            config::Json document;
            {
                // The value lock covers only the copy into JSON. The file is written after it is
                // released, so reading or changing an option does not wait for the disk.
                std::lock_guard values(mod_config_mutex);
                document = config.to_json();
            }
            config.save(document);
        }
        state.pending_mod_ids.clear();
    }
    if (state.save_mods_config_pending) {
        // Cleared before the attempt and set again only if the write fails. In the unsettled case
        // the request lives on in mods_config_save_deferred, which restore_mods_config turns into
        // a new one.
        state.save_mods_config_pending = false;
        std::unordered_set<std::string> enabled;
        std::vector<std::string> order;
        std::string latest;
        std::filesystem::path path;
        {
            std::lock_guard opened(opened_mods_mutex);
            if (mods_config_unsettled) {
                // Mid-scan: written once the choices are restored.
                mods_config_save_deferred = true;
                return;
            }
            // Copied under the lock so that the three belong together, then written without it.
            enabled = enabled_mods;
            order = opened_mod_ids_in_order();
            latest = latest_game_mode;
            path = mods_config_path;
        }
        if (path.empty()) return;  // before the runtime's start
        std::string reason;
        if (!save_mods_config(path, latest, enabled, order, &reason)) {
            // The file keeps its last good contents; the choices stay due and are
            // written at the next flush, at the latest as the thread ends.
            state.save_mods_config_pending = true;
            if (!config_saves_in_teardown.load()) tell_mods_config_failure(reason, !state.active);
        }
    }
}

void ModRegistry::set_mods_config_path(const std::filesystem::path& path) {
    std::lock_guard opened(opened_mods_mutex);
    // The choices kept by clear_opened_mods belong with the old file. Dropping them lets the next
    // restore take everything from the new one; setting the same path again keeps them.
    if (path != mods_config_path) mods_config_kept.reset();
    mods_config_path = path;
}

void ModRegistry::register_built_in_types() {
    ModContentType code;
    code.content_filename = "mod_syms.bin";
    code.on_enabled = on_code_content_enabled;
    code_content_type = register_content_type(code);
    ModContentType rom_patch;
    rom_patch.content_filename = "patch.bps";
    rom_patch_content_type = register_content_type(rom_patch);
    // The empty list stands for every content type, including those registered later, because
    // open_mod looks at content_types only when a mod is opened.
    register_container_type("nrm", {}, true);
}

// Called from prepare_mod_load. The mod must already be in loaded_mods_by_id, or it is not added
// to the code mods.
void on_code_content_enabled(ModRegistry& registry, OpenedMod& mod) {
    const auto it = registry.loaded_mods_by_id.find(mod.manifest.mod_id);
    if (it != registry.loaded_mods_by_id.end()) registry.loaded_code_mods.push_back(it->second);
}

void ModRegistry::register_mod_game_id(const std::string& mod_game_id) {
    // The size is read before the insertion, so games get 0, 1, 2 and so on. Registering an id
    // again changes nothing and leaves no gap.
    mod_game_id_indices.emplace(mod_game_id, mod_game_id_indices.size());
}

// The id is the position in the vector, so entries must not be removed or reordered once ids have
// been handed out.
ModContentTypeId ModRegistry::register_content_type(const ModContentType& type) {
    content_types.push_back(type);
    return content_types.size() - 1;
}

// Returns false for an unknown content type, for an extension containing a dot, and for one
// already registered, whose first entry stays. The key is stored with its dot, as path.extension()
// yields it.
bool ModRegistry::register_container_type(const std::string& extension,
                                          const std::vector<ModContentTypeId>& content_types_of_kind,
                                          bool requires_manifest) {
    for (ModContentTypeId id : content_types_of_kind) {
        if (id >= content_types.size()) return false;
    }
    if (extension.find('.') != std::string::npos) return false;
    return container_types.emplace("." + extension, ModContainerType{content_types_of_kind, requires_manifest}).second;
}

// The first registration of an id wins. The bytes are read again at each scan, so they must stay
// in place as long as scans can happen.
void ModRegistry::add_in_memory_mod(const std::string& mod_id, const uint8_t* data, size_t size) {
    in_memory_mods.emplace(mod_id, InMemoryMod{data, size});
}

// A later call for the same id replaces the earlier reason and version.
void ModRegistry::register_blocked_mod(const std::string& mod_id, int32_t reason, const VersionNumber& version) {
    blocked_mods[mod_id] = ModBlockEntry{reason, version};
}

void ModRegistry::add_opened_mod(ModManifest&& manifest, config::Config&& config,
                                 std::vector<uint64_t>&& game_indices,
                                 std::vector<ModContentTypeId>&& content_type_ids, std::vector<uint8_t>&& thumbnail) {
    std::lock_guard lock(opened_mods_mutex);
    const size_t index = opened_mods.size();
    // The maps are filled before the manifest is moved away below. Mods opened from memory share
    // the empty file name, and emplace keeps just the first of them.
    opened_mods_by_id[manifest.mod_id] = index;
    opened_mods_by_filename.emplace(file_name_of(manifest.mod_root_path), index);
    bool toggleable = true;
    // One content type that forbids toggling decides for the whole mod; a mod without content
    // types can be toggled.
    for (ModContentTypeId id : content_type_ids) toggleable = toggleable && content_types[id].allow_runtime_toggle;
    opened_mods.emplace_back(std::move(manifest), std::move(config), std::move(game_indices),
                             std::move(content_type_ids), std::move(thumbnail));
    opened_mods.back().runtime_toggleable = toggleable;
    // mod_order_lookup is not updated here, so a newly added mod has no order index until the
    // lookup is rebuilt.
    opened_mods_order.push_back(index);
}

// Returns false and changes nothing while mods are loaded, since the loaded ones are referred to
// by their index in opened_mods.
bool ModRegistry::clear_opened_mods() {
    if (mods_loaded()) {
        cvlog::log(cvlog::Mods, "the opened mods stay: mods are loaded into the running game");
        return false;
    }
    std::lock_guard lock(opened_mods_mutex);
    mods_config_unsettled = true;  // until the restore after the scan
    if (!opened_mods.empty()) {
        // Must come before the clearing, which would empty both lists. Clearing a registry that is
        // already empty leaves earlier kept choices as they are.
        mods_config_kept = KeptModChoices{opened_mod_ids_in_order(), enabled_mods};
    }
    opened_mods_by_id.clear();
    opened_mods_by_filename.clear();
    opened_mods.clear();
    opened_mods_order.clear();
    mod_order_lookup.clear();
    mod_ids.clear();
    enabled_mods.clear();
    auto_enabled_mods.clear();
    return true;
}

// The caller holds opened_mods_mutex, as both callers here do.
std::vector<std::string> ModRegistry::opened_mod_ids_in_order() const {
    std::vector<std::string> ids;
    ids.reserve(opened_mods_order.size());
    for (size_t index : opened_mods_order) ids.push_back(opened_mods[index].manifest.mod_id);
    return ids;
}

// Inverts the order list: the order 2, 0, 1 gives the lookup 1, 2, 0. It has to run after each
// change to opened_mods_order.
void ModRegistry::rebuild_mod_order_lookup() {
    mod_order_lookup.assign(opened_mods.size(), kNoOrder);
    for (size_t position = 0; position < opened_mods_order.size(); ++position) {
        mod_order_lookup[opened_mods_order[position]] = position;
    }
}

// Returns 0 when met, 1 when the mod does not declare the dependency, 2 when it is not loaded, 3
// when the loaded version is too old. With 1.2.0 required and 1.1.0 loaded the result is 3. Being
// opened or enabled is not enough.
int32_t ModRegistry::is_dependency_met(size_t mod_index, const std::string& dependency_id) const {
    const ModManifest& manifest = opened_mods[mod_index].manifest;
    const auto declared = manifest.dependencies_by_id.find(dependency_id);
    if (declared == manifest.dependencies_by_id.end()) return 1;
    const auto loaded = loaded_mods_by_id.find(dependency_id);
    if (loaded == loaded_mods_by_id.end()) return 2;
    const VersionNumber& required = manifest.dependencies[declared->second].version;
    return version_older(opened_mods[loaded->second].manifest.version, required) ? 3 : 0;
}

ModLoadError ModRegistry::prepare_mod_load(OpenedMod& mod, std::string& error_param) {
    mod.section_vrams.clear();
    // Checked before any callback runs, so a mod refused for its version leaves no trace through
    // on_enabled. error_param then carries the version it needs.
    if (version_older(get_project_version(), mod.manifest.minimum_vuderu_version)) {
        error_param = mod.manifest.minimum_vuderu_version.to_string();
        return ModLoadError::RequiresNewerVersion;
    }
    for (ModContentTypeId id : mod.content_type_ids) {
        if (auto callback = content_types[id].on_enabled) callback(*this, mod);
    }
    return ModLoadError::Good;
}

// The index is valid only until the next clear_opened_mods; a scan may give the same mod another
// one.
std::optional<size_t> ModRegistry::find_mod(const std::string& mod_id) const {
    const auto it = opened_mods_by_id.find(mod_id);
    if (it == opened_mods_by_id.end()) return std::nullopt;
    return it->second;
}

// An unknown mod gets the shared empty schema. The reference must not be kept across a scan, which
// destroys the mod's Config.
const config::ConfigSchema& ModRegistry::get_mod_config_schema(const std::string& mod_id) const {
    const auto index = find_mod(mod_id);
    return index ? opened_mods[*index].config.get_config_schema() : empty_config_schema;
}

config::ConfigValue ModRegistry::get_mod_config_value(const std::string& mod_id, const std::string& option_id) {
    const auto index = find_mod(mod_id);
    if (!index) return {};
    return get_mod_config_value_by_index(*index, option_id);
}

config::ConfigValue ModRegistry::get_mod_config_value_by_index(size_t mod_index, const std::string& option_id) {
    // An index out of range gives a default value, just as an unknown id does above.
    if (mod_index >= opened_mods.size()) return {};
    std::lock_guard values(mod_config_mutex);
    return opened_mods[mod_index].config.get_option_value(option_id);
}

void ModRegistry::set_mod_config_value_by_index(size_t mod_index, const std::string& option_id,
                                                const config::ConfigValue& value) {
    if (mod_index >= opened_mods.size()) return;
    std::lock_guard values(mod_config_mutex);
    OpenedMod& mod = opened_mods[mod_index];
    mod.config.set_option_value(option_id, value);
    // Queues the id and not the index, because a scan may renumber the mods before the flush;
    // flush_config_saves skips ids that are gone by then.
    config_save_queue.enqueue(ModConfigQueueSaveMod{mod.manifest.mod_id});
}

void ModRegistry::set_mod_config_value(const std::string& mod_id, const std::string& option_id,
                                       const config::ConfigValue& value) {
    if (const auto index = find_mod(mod_id)) set_mod_config_value_by_index(*index, option_id, value);
}

ModDetails OpenedMod::get_details() const {
    const ModManifest& m = manifest;
    // Filled by position, so this list must follow the field order of ModDetails.
    return ModDetails{m.mod_id,  m.display_name, m.description,        m.short_description,
                      m.version, m.authors,      m.dependencies,       runtime_toggleable,
                      m.enabled_by_default,      m.custom_gamemode};
}

// The sign test comes first because -1, the index of an unregistered game, would turn into a huge
// unsigned number in the cast.
bool OpenedMod::applies_to(int64_t mod_game_index) const {
    return mod_game_index >= 0 && std::find(game_indices.begin(), game_indices.end(),
                                            static_cast<uint64_t>(mod_game_index)) != game_indices.end();
}

std::vector<ModDetails> ModRegistry::get_all_mod_details(const std::string& mod_game_id) const {
    // An empty id selects all mods, while an unregistered one gets -1 and therefore selects none.
    const int64_t game = mod_game_id.empty() ? -1 : mod_game_index(mod_game_id);
    std::vector<ModDetails> out;
    for (size_t index : opened_mods_order) {
        const OpenedMod& mod = opened_mods[index];
        if (mod_game_id.empty() || mod.applies_to(game)) out.push_back(mod.get_details());
    }
    return out;
}

ModRegistry& mod_registry() {
    // Built on the first call. Its destructor at exit ends the save thread after a last flush.
    static ModRegistry registry;
    return registry;
}

std::recursive_mutex& mod_registry_mutex() {
    static std::recursive_mutex m;
    return m;
}

}  // namespace vuderu::mods

using vuderu::mods::mod_registry;

void mod_registry_register_game(const std::string& mod_game_id) { mod_registry().register_mod_game_id(mod_game_id); }

void mod_registry_set_game_mode(const std::string& mode_id) { mod_registry().set_latest_game_mode(mode_id); }

void mod_registry_set_mods_file(const std::filesystem::path& path) { mod_registry().set_mods_config_path(path); }
void mod_registry_set_config_folder(const std::filesystem::path& path) {
    mod_registry().set_mod_config_directory(path);
}

std::vector<vuderu::mods::ModOpenErrorDetails> mod_registry_scan_folder(const std::filesystem::path& folder) {
    return mod_registry().scan_mods_folder(folder);
}

size_t mod_registry_register_content_type(const vuderu::mods::ModContentType& type) {
    return mod_registry().register_content_type(type);
}

bool mod_registry_clear_opened_mods() { return mod_registry().clear_opened_mods(); }

std::vector<vuderu::mods::ModLoadErrorDetails> load_mods(const vuderu::GameRecord& game, const std::string& game_mode,
                                                         uint8_t* rdram, uint32_t load_address,
                                                         uint32_t& bytes_used) {
    // The cast keeps the bits but makes high addresses negative: 0x80001000 becomes -2147479552.
    return mod_registry().load_mods(game, game_mode, rdram, static_cast<int32_t>(load_address), bytes_used);
}

std::vector<std::string> mod_registry_registered_games() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    const auto& indices = mod_registry().mod_game_id_indices;
    // register_mod_game_id hands out indices without gaps, so each one fits in a vector of this
    // size and every slot is filled.
    std::vector<std::string> ids(indices.size());
    for (const auto& [id, index] : indices) ids[index] = id;
    return ids;
}

std::string mod_registry_game_mode() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    return mod_registry().latest_game_mode;
}

std::filesystem::path mod_registry_mods_file() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    return mod_registry().mods_config_path;
}

std::filesystem::path mod_registry_config_folder() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    return mod_registry().mod_config_directory;
}
