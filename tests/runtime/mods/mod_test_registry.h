/*
 * Builds mod registries in memory from short specs: a spec becomes a manifest, its game ids are
 * registered and turned into indices, and the result goes to the registry as an opened mod. The
 * order lookup is rebuilt after each addition, so a test can query the registry between additions.
 * Two readers show the outcome: one turns the order into mod ids, the other empties the save
 * queue.
 */
#pragma once
// Registries built by hand for the mod tests: mods with games, dependencies,
// content types, versions and options, without opening any file.
#include <string>
#include <vector>

#include "runtime/mods/mod_registry.h"

namespace cvtest {

struct ModSpec {
    // Not explicit, so a call can pass {"beta"} where a spec is expected.
    ModSpec(std::string mod_id) : id(std::move(mod_id)) {}
    std::string id;
    std::vector<std::string> games = {"g"};
    std::vector<std::string> requires_ids;  // "id" or "id:1.2.3"
    std::vector<std::string> optional_ids;
    std::vector<vuderu::mods::ModContentTypeId> types;
    vuderu::VersionNumber version{1, 0, 0, ""};
    bool custom_gamemode = false;
    bool enabled_by_default = true;
};

inline void add_mod(vuderu::mods::ModRegistry& r, const ModSpec& spec,
                    vuderu::config::Config config = vuderu::config::Config()) {
    using namespace vuderu::mods;
    ModManifest m;
    m.mod_id = spec.id;
    m.display_name = "Mod " + spec.id;
    m.version = spec.version;
    m.custom_gamemode = spec.custom_gamemode;
    m.enabled_by_default = spec.enabled_by_default;
    m.mod_game_ids = spec.games;
    for (const auto* list : {&spec.requires_ids, &spec.optional_ids}) {
        for (const std::string& text : *list) {
            ModDependency d;
            parse_dependency_string(text, d);
            d.optional = list == &spec.optional_ids;
            // The size before the push is the index the dependency is about to take, so the lookup
            // is filled first.
            m.dependencies_by_id.emplace(d.mod_id, m.dependencies.size());
            m.dependencies.push_back(d);
        }
    }
    std::vector<uint64_t> games;
    for (const std::string& g : spec.games) {
        // Registered first because at() throws for an id that is not in the lookup.
        r.register_mod_game_id(g);
        games.push_back(r.mod_game_id_indices.at(g));
    }
    config.set_id(spec.id);
    r.add_opened_mod(std::move(m), std::move(config), std::move(games), std::vector<ModContentTypeId>(spec.types), {});
    r.rebuild_mod_order_lookup();
}

// The ids of the registry's order.
inline std::vector<std::string> order_ids(const vuderu::mods::ModRegistry& r) {
    std::vector<std::string> ids;
    for (size_t index : r.opened_mods_order) ids.push_back(r.opened_mods[index].manifest.mod_id);
    return ids;
}

// Takes every queued save request; returns their kinds (the variant's index).
inline std::vector<size_t> drain_requests(vuderu::mods::ModRegistry& r) {
    std::vector<size_t> kinds;
    vuderu::mods::ModConfigQueueRequest request;
    while (r.config_save_queue.try_dequeue(request)) kinds.push_back(request.index());
    return kinds;
}

}  // namespace cvtest
