// Enabling and disabling mods: the user's set, the set of mods they require
// (never stored; rebuilt from the user's set), the blocked versions, and the
// content-type callbacks while a game runs.

#include "runtime/mods/mod_registry.h"

namespace vuderu::mods {
namespace {

// The first differing part decides, so 1.2.9 is lower than 1.3.0 because 2 < 3, whatever the patch
// numbers. Equal versions count as lower or equal, and suffixes take no part.
bool version_lower_or_equal(const VersionNumber& a, const VersionNumber& b) {
    if (a.major != b.major) return a.major < b.major;
    if (a.minor != b.minor) return a.minor < b.minor;
    return a.patch <= b.patch;
}

}  // namespace

std::string get_mod_block_reason_text(int32_t reason) {
    switch (static_cast<ModBlockReason>(reason)) {
        case ModBlockReason::IntegratedIntoGame: return "This mod has already been integrated into the game";
        case ModBlockReason::VersionHasIssues: return "This version of the mod is known to cause issues. Please update it";
        case ModBlockReason::ModHasIssues: return "This mod is known to cause issues. Please uninstall it";
        default: return "Reason is unknown";
    }
}

// A block covers its recorded version and everything below: recorded as 1.2.3, it blocks 1.2.3 and
// leaves 1.2.4 usable. An entry whose reason is 0 blocks nothing.
bool ModRegistry::is_mod_blocked(const std::string& mod_id, const VersionNumber& version) const {
    const auto it = blocked_mods.find(mod_id);
    if (it == blocked_mods.end() || it->second.reason == 0) return false;
    const VersionNumber& highest = it->second.version;
    // -1.-1.-1 without a suffix blocks every version. It has to be tested before the comparison,
    // where 1.0.0 would count as higher than -1 and pass.
    if (highest.major == -1 && highest.minor == -1 && highest.patch == -1 && highest.suffix.empty()) return true;
    return version_lower_or_equal(version, highest);
}

int32_t ModRegistry::get_mod_block_reason(const std::string& mod_id) const {
    const auto it = blocked_mods.find(mod_id);
    return it == blocked_mods.end() ? 0 : it->second.reason;
}

VersionNumber ModRegistry::get_mod_block_version(const std::string& mod_id) const {
    const auto it = blocked_mods.find(mod_id);
    // An unlisted mod yields the same value that blocks every version when registered, so the
    // version alone does not tell whether a mod is blocked.
    return it == blocked_mods.end() ? VersionNumber{-1, -1, -1, ""} : it->second.version;
}

void ModRegistry::call_content_callbacks(OpenedMod& mod, bool enabled) {
    for (ModContentTypeId id : mod.content_type_ids) {
        const ModContentType& type = content_types[id];
        auto callback = enabled ? type.on_enabled : type.on_disabled;
        if (callback != nullptr) callback(*this, mod);
    }
}

// Adds every mod that `mod_id` requires, directly or through others, to `into`;
// with `call_callbacks`, runs the on_enabled callbacks of each newly added mod
// that is opened.
void ModRegistry::enable_dependencies(const std::string& mod_id, std::unordered_set<std::string>& into,
                                      bool call_callbacks) {
    std::vector<std::string> work{mod_id};
    while (!work.empty()) {
        // Moved out before the pop, because the pushes below may reallocate the vector.
        const std::string id = std::move(work.back());
        work.pop_back();
        const auto opened = opened_mods_by_id.find(id);
        if (opened == opened_mods_by_id.end()) continue;
        // Copied: a callback may not add mods, but the manifest is read across calls.
        const std::vector<ModDependency> dependencies = opened_mods[opened->second].manifest.dependencies;
        for (const ModDependency& dependency : dependencies) {
            if (dependency.optional) continue;
            // `into` is also the visited set, which ends cycles: if A requires B and B requires A,
            // the walk from A adds B, then A, then finds B present and stops.
            if (into.count(dependency.mod_id) != 0 || is_mod_blocked(dependency.mod_id, dependency.version)) continue;
            // A required mod that is not opened still enters the set; its turn in the loop then
            // ends at the lookup, as its manifest is unknown.
            into.insert(dependency.mod_id);
            work.push_back(dependency.mod_id);
            if (call_callbacks) {
                const auto dependency_mod = opened_mods_by_id.find(dependency.mod_id);
                if (dependency_mod != opened_mods_by_id.end()) {
                    call_content_callbacks(opened_mods[dependency_mod->second], true);
                }
            }
        }
    }
}

void ModRegistry::enable_mod(const std::string& mod_id, bool enabled, bool save) {
    std::lock_guard opened(opened_mods_mutex);
    const auto it = opened_mods_by_id.find(mod_id);
    if (it == opened_mods_by_id.end()) return;
    OpenedMod& mod = opened_mods[it->second];
    const bool game_running = current_mod_game_index != -1;
    // These refusals return before the save at the end, so a refused request neither changes the
    // sets nor queues a write.
    if (game_running && !mod.runtime_toggleable) return;
    if (game_running && !mod.applies_to(current_mod_game_index)) return;
    if (is_mod_blocked(mod_id, mod.manifest.version)) return;

    if (enabled) {
        // Only a real insertion goes further, so enabling a mod twice runs its callbacks once.
        if (enabled_mods.insert(mod_id).second) {
            if (game_running) call_content_callbacks(mod, true);
            enable_dependencies(mod_id, auto_enabled_mods, game_running);
        }
    } else if (enabled_mods.erase(mod_id) != 0) {
        if (game_running) call_content_callbacks(mod, false);
        // Rebuilt from the mods still enabled, since a requirement may be shared: with A and B
        // both requiring C, disabling A keeps C through B, and disabling B as well drops it. No
        // callbacks run here, as this only computes the set.
        std::unordered_set<std::string> required;
        for (const std::string& id : enabled_mods) enable_dependencies(id, required, false);
        if (game_running) {
            for (const std::string& id : auto_enabled_mods) {
                if (required.count(id) != 0) continue;
                const auto dependency_mod = opened_mods_by_id.find(id);
                if (dependency_mod != opened_mods_by_id.end()) {
                    call_content_callbacks(opened_mods[dependency_mod->second], false);
                }
            }
        }
        // Replaced last: the loop above needs the old set to find which mods are no longer
        // required.
        auto_enabled_mods = std::move(required);
    }
    if (save) config_save_queue.enqueue(ModConfigQueueSave{});
}

}  // namespace vuderu::mods
