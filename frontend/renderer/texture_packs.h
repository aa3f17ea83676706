#pragma once
// Which mods' texture packs the renderer loads. Two switches govern a pack: the
// primary one follows whether the mod is enabled; the secondary one follows the
// mod's own option "_vuderu_texture_pack_enabled", through which a user keeps a
// mod enabled with its pack off. Changes arrive from any thread as queued
// actions; the renderer context applies them on the Gfx thread at the start of
// each display list and, when any arrived, hands the renderer the new list of
// packs (ascending mod id order).

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "runtime/config_types.h"

namespace vuderu::mods {
class ModRegistry;
struct OpenedMod;
}  // namespace vuderu::mods

namespace vuderuui::renderer {

inline constexpr const char* kTexturePackOptionId = "_vuderu_texture_pack_enabled";

struct TexturePackEnableAction {
    std::string mod_id;
};
struct TexturePackDisableAction {
    std::string mod_id;
};
struct TexturePackSecondaryEnableAction {
    std::string mod_id;
};
struct TexturePackSecondaryDisableAction {
    std::string mod_id;
};
struct TexturePackUpdateAction {};
using TexturePackAction = std::variant<TexturePackEnableAction, TexturePackDisableAction,
                                       TexturePackSecondaryEnableAction, TexturePackSecondaryDisableAction,
                                       TexturePackUpdateAction>;

// Producers, any thread. The enable and disable handlers of the texture-pack
// mod content type: enabling also queues the secondary switch from the mod's
// option when the option is valid (checked without a message).
void enable_texture_pack(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod);
void disable_texture_pack(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod);
void secondary_enable_texture_pack(const std::string& mod_id);
void secondary_disable_texture_pack(const std::string& mod_id);
void trigger_texture_pack_update();
void queue_texture_pack_action(TexturePackAction action);

// Whether an option is a usable texture-pack switch: its id is the special one
// and it is a Bool, or an Enum of exactly two values. With `report`, a special
// option of another shape is shown to the user.
bool validate_texture_pack_option(const vuderu::config::ConfigOption& option, bool report);
// Whether an option's value turns the pack on (Bool true, Enum index not 0).
bool texture_pack_option_is_on(const vuderu::config::ConfigValue& value);

// One pack to load: the mod's package or folder, and a base path inside it.
struct ReplacementDirectory {
    std::filesystem::path pack_path;
    std::string base_path;
    bool operator==(const ReplacementDirectory&) const = default;
};

// Where the chosen packs go: the renderer's texture cache.
class TexturePackTarget {
public:
    virtual ~TexturePackTarget() = default;
    // Drops the loaded packs and loads these, in order.
    virtual void load_replacement_directories(const std::vector<ReplacementDirectory>& directories) = 0;
    virtual void clear_replacement_directories() = 0;
};

// The two switch sets, kept by the renderer context and touched only by the
// Gfx thread.
class TexturePackSwitches {
public:
    using PathLookup = std::function<std::filesystem::path(const std::string& mod_id)>;
    // `mod_path` defaults to the mod registry's.
    explicit TexturePackSwitches(PathLookup mod_path = {});

    // Takes every queued action; when at least one came, hands the target the
    // packs that are on. Returns whether any action came.
    bool apply_queued_actions(TexturePackTarget& target);
    // The ids whose pack is on, ascending.
    std::vector<std::string> active_packs() const;
    // The packs of the enabled mods whose own option turns their pack off:
    // left out even where another list names them.
    std::vector<ReplacementDirectory> switched_off_packs() const;

    const std::unordered_set<std::string>& enabled() const { return enabled_; }
    const std::unordered_set<std::string>& secondary_disabled() const { return secondary_disabled_; }

private:
    void apply(const TexturePackAction& action);

    PathLookup mod_path_;
    std::unordered_set<std::string> enabled_;
    std::unordered_set<std::string> secondary_disabled_;
};

namespace detail {
// Drops every queued action (tests).
void clear_texture_pack_actions();
}  // namespace detail

}  // namespace vuderuui::renderer
