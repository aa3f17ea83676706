#include "port/texture_packs.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "common/log.h"
#include "common/printable.h"
#include "frontend/renderer/texture_packs.h"
#include "port/port_system.h"
#include "renderer/app/application_paths.h"
#include "runtime/mods/mod_folders.h"

namespace cv::texture_packs {
namespace {

cv::detail::TexturePacksState& st() { return port_system().texture_packs; }

// A pack switched on or off goes to both of the renderer's lists: the port's
// (in load order) and the frontend's switches, which also follow the mod's own
// texture-pack option. The texture cache loads them merged.
void pack_enabled(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod) {
    on_pack_enabled(registry, mod);
    vuderuui::renderer::enable_texture_pack(registry, mod);
}

void pack_disabled(vuderu::mods::ModRegistry& registry, vuderu::mods::OpenedMod& mod) {
    on_pack_disabled(registry, mod);
    vuderuui::renderer::disable_texture_pack(registry, mod);
}

}  // namespace

vuderu::mods::ModContentType content_type() {
    vuderu::mods::ModContentType type;
    type.content_filename = "ve64.json";
    type.allow_runtime_toggle = true;
    type.on_enabled = pack_enabled;
    type.on_disabled = pack_disabled;
    type.on_reordered = on_packs_reordered;
    return type;
}

void register_content_type() {
    const size_t id = vuderu::mods::register_content_type(content_type());
    // ".rtz" texture packs, which the installer puts into the mods folder, open
    // as mods of this type; a pack without "mod.json" is named after its file.
    vuderu::mods::register_container_type("rtz", {static_cast<vuderu::mods::ModContentTypeId>(id)}, false);
    cvlog::log(cvlog::General, "mod content type registered: ve64.json (texture pack)");
}

void on_pack_enabled(vuderu::mods::ModRegistry&, vuderu::mods::OpenedMod& mod) {
    const std::string id = mod.manifest.mod_id;
    const std::string path = mod.manifest.mod_root_path.string();
    {
        std::lock_guard lock(st().mutex);
        auto it = std::find_if(st().packs.begin(), st().packs.end(), [&](const EnabledPack& p) { return p.mod_id == id; });
        if (it == st().packs.end()) {
            st().packs.push_back({id, path});
        } else {
            it->path = path;
        }
    }
    cvlog::log(cvlog::General, "texture pack on: %s (%s)", cvlog::printable(id).c_str(),
               cvlog::printable(path).c_str());
    push_pack_list();
}

void on_pack_disabled(vuderu::mods::ModRegistry&, vuderu::mods::OpenedMod& mod) {
    const std::string id = mod.manifest.mod_id;
    {
        std::lock_guard lock(st().mutex);
        std::erase_if(st().packs, [&](const EnabledPack& p) { return p.mod_id == id; });
    }
    cvlog::log(cvlog::General, "texture pack off: %s", cvlog::printable(id).c_str());
    push_pack_list();
}

void on_packs_reordered(vuderu::mods::ModRegistry&) { push_pack_list(); }

std::vector<std::string> ordered_paths(std::vector<EnabledPack> packs,
                                       const std::function<int64_t(const std::string&)>& order_of) {
    std::vector<std::pair<uint64_t, std::string>> keyed;
    keyed.reserve(packs.size());
    // Compared unsigned: an unknown mod's -1 sorts after every known position.
    for (EnabledPack& p : packs) keyed.emplace_back(static_cast<uint64_t>(order_of(p.mod_id)), std::move(p.path));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> paths;
    paths.reserve(keyed.size());
    for (auto& k : keyed) paths.push_back(std::move(k.second));
    return paths;
}

void push_pack_list() {
    // The order comes from the registry, which takes its own re-entrant mutex.
    const std::vector<std::string> paths = ordered_paths(enabled_packs(), vuderu::mods::get_mod_order_index);
    std::vector<const char*> pointers;
    pointers.reserve(paths.size());
    for (const std::string& p : paths) pointers.push_back(p.c_str());
    VE64::setPortTexturePacks(pointers.empty() ? nullptr : pointers.data(), static_cast<int>(pointers.size()));
    cvlog::log(cvlog::General, "texture packs: %zu enabled", paths.size());
}

std::vector<EnabledPack> enabled_packs() {
    std::lock_guard lock(st().mutex);
    return st().packs;
}

}  // namespace cv::texture_packs
