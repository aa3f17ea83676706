/*
 * Turns the enabling, disabling and switching of texture packs into queued actions; no pack is
 * loaded or unloaded here. A pack has a main state, which follows its mod, and a secondary one,
 * which a mod can drive through a config option with the id kTexturePackOptionId. Enabling a mod
 * queues the main action first, then the secondary state that the option's value asks for.
 */
#include "frontend/renderer/texture_packs.h"

#include "common/log.h"
#include "frontend/error_report.h"
#include "runtime/mods/mod_registry.h"

namespace vuderuui::renderer {
namespace {

void report(const char* message) {
    report_error(message);
    cvlog::log(cvlog::Frontend, "%s\n", message);
}

}  // namespace

void enable_texture_pack(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod) {
    const std::string& mod_id = mod.manifest.mod_id;
    // Queued before the option is looked up, so a mod without the option, or with an invalid one,
    // still has its pack enabled.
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
    // An option with another id is refused without a report, even when report_problem is set.
    if (option.id != kTexturePackOptionId) return false;
    if (option.type == ConfigOptionType::Bool) return true;
    if (option.type == ConfigOptionType::Enum) {
        // get_if gives null when the details hold another alternative, so such an Enum is refused
        // like one with three choices instead of throwing.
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

// A bool counts as it stands, an enum by its choice's index: 0 is off, 1 is on. A value of another
// type is off.
bool texture_pack_option_is_on(const vuderu::config::ConfigValue& value) {
    if (const bool* on = std::get_if<bool>(&value)) return *on;
    if (const uint32_t* index = std::get_if<uint32_t>(&value)) return *index != 0;
    return false;
}

}  // namespace vuderuui::renderer
