/*
 * Collects texture pack actions from any thread in one process-wide queue and turns them into the
 * list of packs to load. `apply_queued_actions` empties the queue, applies the actions in order to
 * two sets of mod ids, and hands the target the packs whose mod is enabled and not switched off by
 * its own option. Only the queue has a lock; the two sets rely on being used from a single thread.
 */
#include "renderer/textures/texture_pack_switches.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "common/log.h"
#include "common/printable.h"
#include "runtime/mods/mod_registry.h"

namespace vuderuui::renderer {
namespace {

struct ActionQueue {
    std::mutex lock;
    std::vector<TexturePackAction> actions;
    ActionQueue() { actions.reserve(1024); }
};

// Lives for the whole process: actions queued before the renderer context
// exists wait here for its first display list.
ActionQueue& action_queue() {
    // Never deleted, so a thread that queues an action during process exit does not meet a
    // destroyed mutex.
    static ActionQueue* queue = new ActionQueue;
    return *queue;
}

}  // namespace

void queue_texture_pack_action(TexturePackAction action) {
    ActionQueue& q = action_queue();
    std::lock_guard lock(q.lock);
    q.actions.push_back(std::move(action));
}

TexturePackSwitches::TexturePackSwitches(PathLookup mod_path) : mod_path_(std::move(mod_path)) {
    if (!mod_path_) mod_path_ = [](const std::string& mod_id) { return vuderu::mods::get_mod_path(mod_id); };
}

// The two sets are independent, so a mod's own option is remembered while the mod is disabled. An
// update action matches no branch and changes neither set, but it still counts as an action and so
// causes a reload.
void TexturePackSwitches::apply(const TexturePackAction& action) {
    std::visit(
        [this](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, TexturePackEnableAction>) enabled_.insert(a.mod_id);
            else if constexpr (std::is_same_v<A, TexturePackDisableAction>) enabled_.erase(a.mod_id);
            else if constexpr (std::is_same_v<A, TexturePackSecondaryEnableAction>) secondary_disabled_.erase(a.mod_id);
            else if constexpr (std::is_same_v<A, TexturePackSecondaryDisableAction>) secondary_disabled_.insert(a.mod_id);
        },
        action);
}

std::vector<std::string> TexturePackSwitches::active_packs() const {
    std::vector<std::string> ids;
    // With a, b and c enabled and c and d switched off by their option, this gives a and b, while
    // `switched_off_packs` gives only c.
    for (const std::string& id : enabled_)
        if (!secondary_disabled_.contains(id)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<ReplacementDirectory> TexturePackSwitches::switched_off_packs() const {
    std::vector<std::string> ids;
    for (const std::string& id : secondary_disabled_)
        if (enabled_.contains(id)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    std::vector<ReplacementDirectory> packs;
    for (const std::string& id : ids) {
        std::filesystem::path path = mod_path_(id);
        if (!path.empty()) packs.push_back({std::move(path), std::string()});
    }
    return packs;
}

bool TexturePackSwitches::apply_queued_actions(TexturePackTarget& target) {
    std::vector<TexturePackAction> actions;
    {
        ActionQueue& q = action_queue();
        std::lock_guard lock(q.lock);
        // The swap keeps the lock short: packs load without it, and actions queued meanwhile wait
        // for the next call.
        actions.swap(q.actions);
    }
    if (actions.empty()) return false;
    // All actions are applied before the list is built, so many changes cost one load.
    for (const TexturePackAction& action : actions) apply(action);

    std::vector<ReplacementDirectory> directories;
    for (const std::string& id : active_packs()) {
        std::filesystem::path path = mod_path_(id);
        // An empty path would name the current folder as a pack: a mod the
        // registry does not know (any more) has no pack to load.
        if (path.empty()) {
            cvlog::log(cvlog::Frontend, "the texture pack of mod \"%s\" is skipped: the mod has no known path",
                       cvlog::printable(id).c_str());
            continue;
        }
        directories.push_back({std::move(path), std::string()});
    }
    // Also reached when packs are on but each was skipped for lack of a path.
    if (directories.empty())
        target.clear_replacement_directories();
    else
        target.load_replacement_directories(directories);
    return true;
}

namespace detail {
void clear_texture_pack_actions() {
    ActionQueue& q = action_queue();
    std::lock_guard lock(q.lock);
    q.actions.clear();
}
}  // namespace detail

}  // namespace vuderuui::renderer
