#pragma once
// Texture packs carried by mods: a mod whose root holds "ve64.json" is a texture
// pack. The port keeps the packs of the enabled mods and hands the renderer
// their paths in the mods' load order whenever the list or the order changes;
// the renderer loads them at its next screen update.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vuderu::mods {
class ModRegistry;
struct ModContentType;
struct OpenedMod;
}  // namespace vuderu::mods

namespace cv::texture_packs {

struct EnabledPack {
    std::string mod_id;
    std::string path;  // UTF-8, as the renderer turns it back into a path
};

// The content type: "ve64.json", switched while the game runs; a mod switched
// on or off is handed to the port's list and to the frontend's switches.
vuderu::mods::ModContentType content_type();
// Registers the content type with the mod registry (once, before the frontend
// is set up).
void register_content_type();

// The registry's callbacks; they run while it holds its (re-entrant) mutex.
void on_pack_enabled(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod);
void on_pack_disabled(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod);
void on_packs_reordered(vuderu::mods::ModRegistry& registry);

// Hands the enabled packs to the renderer in load order.
void push_pack_list();

// The packs in load order: by each mod's position (`order_of`, -1 for a mod the
// registry does not know, which goes after every known one).
std::vector<std::string> ordered_paths(std::vector<EnabledPack> packs,
                                       const std::function<int64_t(const std::string&)>& order_of);

// The enabled packs in the order they were switched on.
std::vector<EnabledPack> enabled_packs();

}  // namespace cv::texture_packs
