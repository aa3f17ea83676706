#pragma once
// Which mods' texture packs the renderer loads. Two switches govern a pack: the
// primary one follows whether the mod is enabled; the secondary one follows the
// mod's own option "_vuderu_texture_pack_enabled", through which a user keeps a
// mod enabled with its pack off. Changes arrive from any thread as queued
// actions (the producers are the mod menu's and the texture-pack content type's,
// frontend/renderer/texture_packs.h); the renderer context applies them on the
// Gfx thread at the start of each display list and, when any arrived, hands the
// renderer the new list of packs (ascending mod id order). The names are the
// menus' (vuderuui::renderer), which queue the actions; the frame only reads them.

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

namespace vuderuui::renderer {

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

// Any thread.
void queue_texture_pack_action(TexturePackAction action);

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
