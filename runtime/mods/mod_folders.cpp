#include "runtime/mods/mod_folders.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "common/printable.h"
#include "modcompiler/decode/decoder.h"
#include "modcompiler/live/live_generator_counters.h"
#include "runtime/config_path.h"
#include "runtime/exit_actions.h"
#include "runtime/mods/install_record.h"
#include "runtime/mods/skipped_entries.h"

namespace vuderu {

std::filesystem::path get_mods_directory() { return get_config_path() / "mods"; }

}  // namespace vuderu

namespace vuderu::mods {

void initialize_mod_vuderuiler() {
    N64Vuderu::prepare_decoder();
    N64Vuderu::reset_live_generator_counters();
}

void prepare_mod_folders() {
    initialize_mod_vuderuiler();
    const std::filesystem::path config = get_config_path();
    std::filesystem::create_directories(get_mods_directory());
    std::filesystem::create_directories(config / "mod_config");
    // No install of this program runs yet: what one that did not finish left
    // is taken back, by its record (a player's ".new" and ".old" files stay),
    // unless another copy of the program is changing the folder.
    finish_unfinished_install_at_start(get_mods_directory());
    std::lock_guard lock(mod_registry_mutex());
    mod_registry_set_mods_file(config / "mods.json");
    mod_registry_set_config_folder(config / "mod_config");
    // A fatal exit tears no static object down: the choices made last are
    // written by the exit actions. The list is the process's: added once.
    static std::atomic<bool> exit_action_added{false};
    if (!exit_action_added.exchange(true)) add_exit_action("mod choices", end_mod_config_saves);
}

void scan_mods() {
    // Held from the scan to the end of the restore, so no call sees a half-built set.
    std::lock_guard lock(mod_registry_mutex());
    if (mod_registry().mods_loaded()) {
        cvlog::log(cvlog::Mods, "the mods folder is scanned again once no game runs its mods");
        return;
    }
    std::vector<ModOpenErrorDetails> failures = mod_registry_scan_folder(get_mods_directory());
    for (const ModOpenErrorDetails& f : failures) {
        // A failure without a parameter has no brackets: they would say nothing.
        const std::string param = f.error_param.empty() ? "" : " (" + cvlog::printable(f.error_param) + ")";
        cvlog::verbatim(cvlog::Stream::Out, "Error opening mod %s: %s%s\n",
                        cvlog::printable(f.mod_path.string()).c_str(), error_to_string(f.error).c_str(), param.c_str());
    }
    std::fflush(stdout);
    mod_registry().open_failures = std::move(failures);
    mod_registry().restore_mods_config();
}

std::vector<ModOpenFailure> get_mod_open_failures() {
    std::lock_guard lock(mod_registry_mutex());
    std::vector<ModOpenFailure> out;
    const ModRegistry& registry = mod_registry();
    for (const ModOpenErrorDetails& f : registry.open_failures) {
        std::string reason = error_to_string(f.error);
        if (!f.error_param.empty()) reason += " (" + f.error_param + ")";
        out.push_back({f.mod_path.filename().string(), std::move(reason)});
    }
    const std::vector<std::string> extensions = package_extensions(registry);
    for (const std::filesystem::path& entry : registry.skipped_entries) {
        if (is_library_of_an_opened_mod(registry, entry)) continue;
        out.push_back({entry.filename().string(), skipped_entry_reason(entry, extensions)});
    }
    return out;
}

size_t register_content_type(const ModContentType& type) {
    std::lock_guard lock(mod_registry_mutex());
    return mod_registry_register_content_type(type);
}

bool register_container_type(const std::string& extension, const std::vector<ModContentTypeId>& content_types,
                             bool requires_manifest) {
    std::lock_guard lock(mod_registry_mutex());
    return mod_registry().register_container_type(extension, content_types, requires_manifest);
}

void register_in_memory_mod(const std::string& mod_id, const uint8_t* data, size_t size) {
    std::lock_guard lock(mod_registry_mutex());
    mod_registry().add_in_memory_mod(mod_id, data, size);
}

void register_blocked_mod(const std::string& mod_id, int32_t reason, const VersionNumber& version) {
    std::lock_guard lock(mod_registry_mutex());
    mod_registry().register_blocked_mod(mod_id, reason, version);
}

std::string get_mod_display_name(size_t mod_index) {
    std::lock_guard lock(mod_registry_mutex());
    const ModRegistry& r = mod_registry();
    return mod_index < r.num_opened_mods() ? r.get_mod_display_name(mod_index) : std::string();
}

bool clear_opened_mods() {
    std::lock_guard lock(mod_registry_mutex());
    return mod_registry_clear_opened_mods();
}

std::filesystem::path get_mod_path_by_index(size_t mod_index) {
    std::lock_guard lock(mod_registry_mutex());
    return mod_registry().get_mod_path_by_index(mod_index);
}

int32_t is_dependency_met(size_t mod_index, const std::string& dependency_id) {
    std::lock_guard lock(mod_registry_mutex());
    return mod_registry().is_dependency_met(mod_index, dependency_id);
}

}  // namespace vuderu::mods
