#include "runtime/mods/mod_registry.h"

#include <algorithm>

namespace vuderu::mods {
namespace {

constexpr uint64_t kNoOrder = ~uint64_t{0};

bool version_lower(const VersionNumber& a, const VersionNumber& b) {
    if (a.major != b.major) return a.major < b.major;
    if (a.minor != b.minor) return a.minor < b.minor;
    return a.patch < b.patch;
}

// The characters after the last "/" or "\", or the whole path.
std::string file_name_of(const std::filesystem::path& path) {
    const std::string& text = path.native();
    const size_t slash = text.find_last_of("/\\");
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

}  // namespace

OpenedMod::OpenedMod(ModManifest&& manifest, config::Config&& config, std::vector<uint64_t>&& game_indices,
                     std::vector<ModContentTypeId>&& content_type_ids, std::vector<uint8_t>&& thumbnail)
    : manifest(std::move(manifest)),
      config(std::move(config)),
      vuderuiler_context(std::make_unique<N64Vuderu::Context>()),
      content_type_ids(std::move(content_type_ids)),
      thumbnail(std::move(thumbnail)),
      game_indices(std::move(game_indices)) {}

ModRegistry::ModRegistry() {
    ModContentType code;
    code.content_filename = "mod_syms.bin";
    code.on_enabled = on_code_content_enabled;
    code_content_type = register_content_type(code);
    ModContentType rom_patch;
    rom_patch.content_filename = "patch.bps";
    rom_patch_content_type = register_content_type(rom_patch);
    register_container_type("nrm", {}, true);
}

void on_code_content_enabled(ModRegistry& registry, OpenedMod& mod) {
    const auto it = registry.loaded_mods_by_id.find(mod.manifest.mod_id);
    if (it != registry.loaded_mods_by_id.end()) registry.loaded_code_mods.push_back(it->second);
}

void ModRegistry::register_mod_game_id(const std::string& mod_game_id) {
    mod_game_id_indices.emplace(mod_game_id, mod_game_id_indices.size());
}

ModContentTypeId ModRegistry::register_content_type(const ModContentType& type) {
    content_types.push_back(type);
    return content_types.size() - 1;
}

bool ModRegistry::register_container_type(const std::string& extension,
                                          const std::vector<ModContentTypeId>& content_types_of_kind,
                                          bool requires_manifest) {
    for (ModContentTypeId id : content_types_of_kind) {
        if (id >= content_types.size()) return false;
    }
    if (extension.find('.') != std::string::npos) return false;
    return container_types.emplace("." + extension, ModContainerType{content_types_of_kind, requires_manifest}).second;
}

void ModRegistry::add_in_memory_mod(const std::string& mod_id, const uint8_t* data, size_t size) {
    in_memory_mods.emplace(mod_id, InMemoryMod{data, size});
}

void ModRegistry::register_blocked_mod(const std::string& mod_id, int32_t reason, const VersionNumber& version) {
    blocked_mods[mod_id] = ModBlockEntry{reason, version};
}

void ModRegistry::add_opened_mod(ModManifest&& manifest, config::Config&& config,
                                 std::vector<uint64_t>&& game_indices,
                                 std::vector<ModContentTypeId>&& content_type_ids, std::vector<uint8_t>&& thumbnail) {
    std::lock_guard lock(opened_mods_mutex);
    const size_t index = opened_mods.size();
    opened_mods_by_id[manifest.mod_id] = index;
    opened_mods_by_filename.emplace(file_name_of(manifest.mod_root_path), index);
    bool toggleable = true;
    for (ModContentTypeId id : content_type_ids) toggleable = toggleable && content_types[id].allow_runtime_toggle;
    opened_mods.emplace_back(std::move(manifest), std::move(config), std::move(game_indices),
                             std::move(content_type_ids), std::move(thumbnail));
    opened_mods.back().runtime_toggleable = toggleable;
    opened_mods_order.push_back(index);
}

void ModRegistry::clear_opened_mods() {
    std::lock_guard lock(opened_mods_mutex);
    opened_mods_by_id.clear();
    opened_mods_by_filename.clear();
    opened_mods.clear();
    opened_mods_order.clear();
    mod_order_lookup.clear();
    mod_ids.clear();
    enabled_mods.clear();
    auto_enabled_mods.clear();
}

void ModRegistry::rebuild_mod_order_lookup() {
    mod_order_lookup.assign(opened_mods.size(), kNoOrder);
    for (size_t position = 0; position < opened_mods_order.size(); ++position) {
        mod_order_lookup[opened_mods_order[position]] = position;
    }
}

int32_t ModRegistry::is_dependency_met(size_t mod_index, const std::string& dependency_id) const {
    const ModManifest& manifest = opened_mods[mod_index].manifest;
    const auto declared = manifest.dependencies_by_id.find(dependency_id);
    if (declared == manifest.dependencies_by_id.end()) return 1;
    const auto loaded = loaded_mods_by_id.find(dependency_id);
    if (loaded == loaded_mods_by_id.end()) return 2;
    const VersionNumber& required = manifest.dependencies[declared->second].version;
    return version_lower(opened_mods[loaded->second].manifest.version, required) ? 3 : 0;
}

ModLoadError ModRegistry::prepare_mod_load(OpenedMod& mod, std::string& error_param) {
    mod.section_vrams.clear();
    if (version_lower(get_project_version(), mod.manifest.minimum_vuderu_version)) {
        error_param = mod.manifest.minimum_vuderu_version.to_string();
        return ModLoadError::RequiresNewerVersion;
    }
    for (ModContentTypeId id : mod.content_type_ids) {
        if (auto callback = content_types[id].on_enabled) callback(*this, mod);
    }
    return ModLoadError::Good;
}

std::optional<size_t> ModRegistry::find_mod(const std::string& mod_id) const {
    const auto it = opened_mods_by_id.find(mod_id);
    if (it == opened_mods_by_id.end()) return std::nullopt;
    return it->second;
}

const config::ConfigSchema& ModRegistry::get_mod_config_schema(const std::string& mod_id) const {
    const auto index = find_mod(mod_id);
    return index ? opened_mods[*index].config.get_config_schema() : empty_config_schema;
}

config::ConfigValue ModRegistry::get_mod_config_value(const std::string& mod_id, const std::string& option_id) const {
    const auto index = find_mod(mod_id);
    if (!index) return {};
    return opened_mods[*index].config.get_option_value(option_id);
}

ModRegistry& mod_registry() {
    static ModRegistry registry;
    return registry;
}

std::recursive_mutex& mod_registry_mutex() {
    static std::recursive_mutex m;
    return m;
}

namespace {

ModDetails details_of(const OpenedMod& mod) {
    const ModManifest& m = mod.manifest;
    return ModDetails{m.mod_id, m.display_name, m.mod_game_ids, m.enabled_by_default, m.custom_gamemode};
}

}  // namespace

std::optional<ModDetails> get_mod_details(const std::string& mod_id) {
    std::lock_guard lock(mod_registry_mutex());
    const ModRegistry& r = mod_registry();
    const auto index = r.find_mod(mod_id);
    if (!index) return std::nullopt;
    return details_of(r.opened_mods[*index]);
}

std::filesystem::path get_mod_path(const std::string& mod_id) {
    std::lock_guard lock(mod_registry_mutex());
    const ModRegistry& r = mod_registry();
    const auto index = r.find_mod(mod_id);
    if (!index) return {};
    return r.opened_mods[*index].manifest.mod_root_path;
}

std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id) {
    std::lock_guard lock(mod_registry_mutex());
    const ModRegistry& r = mod_registry();
    std::vector<ModDetails> out;
    if (mod_game_id.empty()) {
        for (size_t index : r.opened_mods_order) out.push_back(details_of(r.opened_mods[index]));
        return out;
    }
    const auto game = r.mod_game_id_indices.find(mod_game_id);
    if (game == r.mod_game_id_indices.end()) return out;
    for (size_t index : r.opened_mods_order) {
        const OpenedMod& mod = r.opened_mods[index];
        if (std::find(mod.game_indices.begin(), mod.game_indices.end(), game->second) != mod.game_indices.end()) {
            out.push_back(details_of(mod));
        }
    }
    return out;
}

size_t count_game_mode_mods(const std::string& mod_game_id, bool count_all) {
    std::lock_guard lock(mod_registry_mutex());
    size_t count = 0;
    for (const ModDetails& details : get_all_mod_details(mod_game_id)) {
        if (!details.custom_gamemode) continue;
        if (count_all || is_mod_enabled(details.mod_id) || is_mod_auto_enabled(details.mod_id)) ++count;
    }
    return count;
}

std::string get_latest_game_mode() {
    std::lock_guard lock(mod_registry_mutex());
    ModRegistry& r = mod_registry();
    std::lock_guard opened(r.opened_mods_mutex);
    return r.latest_game_mode;
}

std::vector<uint8_t> get_mod_thumbnail(const std::string& mod_id) {
    std::lock_guard lock(mod_registry_mutex());
    ModRegistry& r = mod_registry();
    const auto index = r.find_mod(mod_id);
    if (!index) return {};
    std::lock_guard opened(r.opened_mods_mutex);
    return r.opened_mods[*index].thumbnail;
}

bool is_mod_enabled(const std::string& mod_id) {
    std::lock_guard lock(mod_registry_mutex());
    return mod_registry().enabled_mods.count(mod_id) != 0;
}

bool is_mod_auto_enabled(const std::string& mod_id) {
    std::lock_guard lock(mod_registry_mutex());
    return mod_registry().auto_enabled_mods.count(mod_id) != 0;
}

int64_t get_mod_order_index(const std::string& mod_id) {
    std::lock_guard lock(mod_registry_mutex());
    const ModRegistry& r = mod_registry();
    const auto index = r.find_mod(mod_id);
    if (!index || *index >= r.mod_order_lookup.size() || r.mod_order_lookup[*index] == kNoOrder) return -1;
    return static_cast<int64_t>(r.mod_order_lookup[*index]);
}

}  // namespace vuderu::mods

using vuderu::mods::mod_registry;

void mod_registry_register_game(const std::string& mod_game_id) { mod_registry().register_mod_game_id(mod_game_id); }

void mod_registry_set_game_mode(const std::string& mode_id) {
    auto& r = mod_registry();
    std::lock_guard lock(r.opened_mods_mutex);
    r.latest_game_mode = mode_id;
}

void mod_registry_set_mods_file(const std::filesystem::path& path) { mod_registry().set_mods_config_path(path); }
void mod_registry_set_config_folder(const std::filesystem::path& path) {
    mod_registry().set_mod_config_directory(path);
}

std::vector<vuderu::mods::ModOpenErrorDetails> mod_registry_scan_folder(const std::filesystem::path& folder) {
    return mod_registry().scan_mods_folder(folder);
}

void mod_registry_finish_scan() {
    // Without a stored order and enabled set: the opening order, and every mod
    // whose manifest asks for it enabled.
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    auto& r = mod_registry();
    std::lock_guard opened(r.opened_mods_mutex);
    r.mod_order_lookup.assign(r.opened_mods.size(), vuderu::mods::kNoOrder);
    for (size_t position = 0; position < r.opened_mods_order.size(); ++position) {
        r.mod_order_lookup[r.opened_mods_order[position]] = position;
    }
    for (const auto& mod : r.opened_mods) {
        if (mod.manifest.enabled_by_default) r.enabled_mods.insert(mod.manifest.mod_id);
    }
}

size_t mod_registry_register_content_type(const vuderu::mods::ModContentType& type) {
    return mod_registry().register_content_type(type);
}

void mod_registry_clear_opened_mods() { mod_registry().clear_opened_mods(); }

std::string mod_registry_mod_id(size_t mod_index) {
    const auto& r = mod_registry();
    return mod_index < r.num_opened_mods() ? r.get_mod_id(mod_index) : std::string();
}

std::filesystem::path mod_registry_mod_file_path(size_t mod_index) {
    const auto& r = mod_registry();
    return mod_index < r.num_opened_mods() ? r.get_mod_path_by_index(mod_index) : std::filesystem::path();
}

std::string mod_registry_dependency_id(size_t mod_index, size_t dependency_index) {
    const auto& r = mod_registry();
    if (mod_index >= r.num_opened_mods()) return {};
    const auto& dependencies = r.opened_mods[mod_index].manifest.dependencies;
    return dependency_index < dependencies.size() ? dependencies[dependency_index].mod_id : std::string();
}

int32_t mod_registry_dependency_status(size_t mod_index, const std::string& dependency_id) {
    const auto& r = mod_registry();
    return mod_index < r.num_opened_mods() ? r.is_dependency_met(mod_index, dependency_id) : 1;
}

std::vector<vuderu::mods::ModLoadErrorDetails> load_mods(const vuderu::GameRecord& game, const std::string&,
                                                         uint8_t*, uint32_t, uint32_t& bytes_used) {
    using namespace vuderu::mods;
    ModRegistry& r = mod_registry();
    bytes_used = 0;
    std::vector<ModLoadErrorDetails> errors;
    r.loaded_mods_by_id.clear();
    r.loaded_code_mods.clear();
    r.current_mod_game_index = -1;
    const auto game_index = r.mod_game_id_indices.find(game.mod_game_id);
    if (game_index == r.mod_game_id_indices.end()) return errors;

    // The enabled and auto-enabled mods of the game, in mod-index order.
    std::vector<size_t> taken;
    for (size_t i = 0; i < r.opened_mods.size(); ++i) {
        const OpenedMod& mod = r.opened_mods[i];
        const std::string& id = mod.manifest.mod_id;
        if (r.enabled_mods.count(id) == 0 && r.auto_enabled_mods.count(id) == 0) continue;
        if (std::find(mod.game_indices.begin(), mod.game_indices.end(), game_index->second) ==
            mod.game_indices.end()) {
            continue;
        }
        r.loaded_mods_by_id[id] = i;
        taken.push_back(i);
    }
    for (size_t i : taken) {
        std::string param;
        const ModLoadError e = r.prepare_mod_load(r.opened_mods[i], param);
        if (e != ModLoadError::Good) errors.push_back({r.opened_mods[i].manifest.mod_id, e, param});
    }
    for (size_t i : r.loaded_code_mods) {
        errors.push_back({r.opened_mods[i].manifest.mod_id, ModLoadError::FailedToLoadCode,
                          "mod code needs the mod loader, which this build does not have yet"});
    }
    if (errors.empty()) {
        r.current_mod_game_index = static_cast<int64_t>(game_index->second);
    } else {
        r.loaded_mods_by_id.clear();
        r.loaded_code_mods.clear();
    }
    return errors;
}

std::vector<std::string> mod_registry_registered_games() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    const auto& indices = mod_registry().mod_game_id_indices;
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
