// The mod order (which mods load first, whose hooks and events run first, how
// texture packs stack, how the mod menu lists them), the mod game ids and the
// game modes that mods offer.

#include "runtime/mods/mod_registry.h"

namespace vuderu::mods {

int64_t ModRegistry::mod_game_index(const std::string& mod_game_id) const {
    const auto it = mod_game_id_indices.find(mod_game_id);
    return it == mod_game_id_indices.end() ? -1 : static_cast<int64_t>(it->second);
}

int64_t ModRegistry::get_mod_order_index(const std::string& mod_id) const {
    const auto index = find_mod(mod_id);
    if (!index || *index >= mod_order_lookup.size()) return -1;
    return static_cast<int64_t>(mod_order_lookup[*index]);
}

void ModRegistry::set_mod_index(const std::string& mod_game_id, const std::string& mod_id, int64_t target) {
    std::lock_guard opened(opened_mods_mutex);
    const int64_t game = mod_game_index(mod_game_id);
    const auto found = opened_mods_by_id.find(mod_id);
    if (found == opened_mods_by_id.end()) return;
    const size_t moved = found->second;
    // The walk below would insert such a mod without removing its old entry.
    if (!mod_game_id.empty() && !opened_mods[moved].applies_to(game)) return;

    // Positions count only the game's mods; the others keep their places.
    std::vector<size_t>& order = opened_mods_order;
    bool inserted = false;
    bool removed = false;
    int64_t position = 0;
    for (size_t j = 0; j < order.size() && !(inserted && removed);) {
        const size_t entry = order[j];
        if (!mod_game_id.empty() && !opened_mods[entry].applies_to(game)) {
            ++j;
            continue;
        }
        if (position == target) {
            order.insert(order.begin() + static_cast<ptrdiff_t>(j), moved);
            inserted = true;
        } else if (entry == moved) {
            order.erase(order.begin() + static_cast<ptrdiff_t>(j));
            removed = true;
        }
        ++j;
        ++position;
    }
    if (!inserted) order.push_back(moved);
    rebuild_mod_order_lookup();

    for (ModContentTypeId id : opened_mods[moved].content_type_ids) {
        if (auto callback = content_types[id].on_reordered) callback(*this);
    }
    config_save_queue.enqueue(ModConfigQueueSave{});
}

size_t ModRegistry::num_game_modes(const std::string& mod_game_id, bool include_inactive) const {
    const int64_t game = mod_game_index(mod_game_id);
    size_t count = 0;
    for (const OpenedMod& mod : opened_mods) {
        if (!mod.manifest.custom_gamemode) continue;
        if (!mod_game_id.empty() && !mod.applies_to(game)) continue;
        const std::string& id = mod.manifest.mod_id;
        if (include_inactive || is_mod_enabled(id) || is_mod_auto_enabled(id)) ++count;
    }
    return count;
}

std::string ModRegistry::get_latest_game_mode() {
    std::lock_guard opened(opened_mods_mutex);
    return latest_game_mode;
}

void ModRegistry::set_latest_game_mode(const std::string& mode_id) {
    {
        std::lock_guard opened(opened_mods_mutex);
        latest_game_mode = mode_id;
    }
    config_save_queue.enqueue(ModConfigSetLatestGamemode{});
}

}  // namespace vuderu::mods
