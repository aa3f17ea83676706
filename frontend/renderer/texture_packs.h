#pragma once
// The producers of the texture-pack switches (renderer/textures/texture_pack_switches.h):
// the enable and disable handlers of the texture-pack mod content type, the mod
// menu's secondary switch, and the check of a mod's own switch option, which
// reports a malformed one to the user.

#include <string>

#include "renderer/textures/texture_pack_switches.h"
#include "runtime/config_types.h"

namespace vuderu::mods {
class ModRegistry;
struct OpenedMod;
}  // namespace vuderu::mods

namespace vuderuui::renderer {

inline constexpr const char* kTexturePackOptionId = "_vuderu_texture_pack_enabled";

// Producers, any thread. The enable and disable handlers of the texture-pack
// mod content type: enabling also queues the secondary switch from the mod's
// option when the option is valid (checked without a message).
void enable_texture_pack(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod);
void disable_texture_pack(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod);
void secondary_enable_texture_pack(const std::string& mod_id);
void secondary_disable_texture_pack(const std::string& mod_id);
void trigger_texture_pack_update();

// Whether an option is a usable texture-pack switch: its id is the special one
// and it is a Bool, or an Enum of exactly two values. With `report`, a special
// option of another shape is shown to the user.
bool validate_texture_pack_option(const vuderu::config::ConfigOption& option, bool report);
// Whether an option's value turns the pack on (Bool true, Enum index not 0).
bool texture_pack_option_is_on(const vuderu::config::ConfigValue& value);

}  // namespace vuderuui::renderer
