#include "frontend/renderer/texture_packs.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

#include "common/log.h"
#include "frontend/error_report.h"
#include "runtime/mods/mod_registry.h"
#include "common/printable.h"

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
    static ActionQueue* queue = new ActionQueue;
    return *queue;
}

void report(const char* message) {
    report_error(message);
    cvlog::log(cvlog::Frontend, "%s\n", message);
}

}  // namespace

void queue_texture_pack_action(TexturePackAction action) {
    ActionQueue& q = action_queue();
    std::lock_guard lock(q.lock);
    q.actions.push_back(std::move(action));
}

void enable_texture_pack(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod) {
    const std::string& mod_id = mod.manifest.mod_id;
    queue_texture_pack_action(TexturePackEnableAction{mod_id});
    const vuderu::config::ConfigSchema& schema = registry.get_mod_config_schema(mod_id);
    auto found = schema.option_index.find(kTexturePackOptionId);
    if (found == schema.option_index.end()) return;
    // An invalid switch leaves the secondary state as it was.
    if (!validate_texture_pack_option(schema.options[found->second], false)) return;
    if (texture_pack_option_is_on(registry.get_mod_config_value(mod_id, kTexturePackOptionId)))
        queue_texture_pack_action(TexturePackSecondaryEnableAction{mod_id});
    else
        queue_texture_pack_action(TexturePackSecondaryDisableAction{mod_id});
}

void disable_texture_pack(vuderu::mods::ModRegistry& /*registry*/, vuderu::mods::OpenedMod& mod) {
    queue_texture_pack_action(TexturePackDisableAction{mod.manifest.mod_id});
}

void secondary_enable_texture_pack(const std::string& mod_id) {
    queue_texture_pack_action(TexturePackSecondaryEnableAction{mod_id});
}

void secondary_disable_texture_pack(const std::string& mod_id) {
    queue_texture_pack_action(TexturePackSecondaryDisableAction{mod_id});
}

void trigger_texture_pack_update() { queue_texture_pack_action(TexturePackUpdateAction{}); }

bool validate_texture_pack_option(const vuderu::config::ConfigOption& option, bool report_problem) {
    using vuderu::config::ConfigOptionType;
    if (option.id != kTexturePackOptionId) return false;
    if (option.type == ConfigOptionType::Bool) return true;
    if (option.type == ConfigOptionType::Enum) {
        const auto* details = std::get_if<vuderu::config::EnumOptionDetails>(&option.details);
        if (details && details->choices.size() == 2) return true;
        if (report_problem)
            report("Mod has the special config option id for enabling an HD texture pack "
                   "(\"_vuderu_texture_pack_enabled\"), but the config option doesn't have exactly 2 values.");
        return false;
    }
    if (report_problem)
        report("Mod has the special config option id for enabling an HD texture pack "
               "(\"_vuderu_texture_pack_enabled\"), but the config option is not an enum.");
    return false;
}

bool texture_pack_option_is_on(const vuderu::config::ConfigValue& value) {
    if (const bool* on = std::get_if<bool>(&value)) return *on;
    if (const uint32_t* index = std::get_if<uint32_t>(&value)) return *index != 0;
    return false;
}

TexturePackSwitches::TexturePackSwitches(PathLookup mod_path) : mod_path_(std::move(mod_path)) {
    if (!mod_path_) mod_path_ = [](const std::string& mod_id) { return vuderu::mods::get_mod_path(mod_id); };
}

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
        actions.swap(q.actions);
    }
    if (actions.empty()) return false;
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
