// Opening one mod into the registry, and the scan of the mods folder.

#include <algorithm>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "common/printable.h"
#include "runtime/mods/mod_config_schema.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/install_record.h"
#include "runtime/mods/skipped_entries.h"

namespace vuderu::mods {
namespace {

namespace fs = std::filesystem;

// The manifest of a package kind that needs no "mod.json": named after the file,
// for every registered game.
void make_default_manifest(ModManifest& manifest, const ModRegistry& registry) {
    // Only the path and the file handle survive from the manifest passed in; every other field
    // goes back to its default, so the version and the dependencies are those of an empty
    // manifest.
    ModManifest fresh;
    fresh.mod_root_path = std::move(manifest.mod_root_path);
    fresh.file_handle = std::move(manifest.file_handle);
    std::vector<std::pair<uint64_t, std::string>> games;
    // The pairs put the index first so that sorting gives the games in the order they were
    // registered, whatever order the map yields: "b" registered before "a" comes out as b, a.
    for (const auto& [id, index] : registry.mod_game_id_indices) games.emplace_back(index, id);
    std::sort(games.begin(), games.end());
    for (auto& game : games) fresh.mod_game_ids.push_back(std::move(game.second));
    // Only the last extension is dropped, so "foo.tar.nrm" becomes "foo.tar". An empty path gives
    // an empty id, which open_mod then refuses.
    fresh.mod_id = fresh.mod_root_path.stem().string();
    fresh.display_name = fresh.mod_id;
    fresh.authors = {"Unknown"};
    manifest = std::move(fresh);
}

}  // namespace

// Picks the file handle by what is on disk: a regular file is read as a zip, a folder as loose
// files. The status follows links, so a link to a package opens like the package itself. A path
// whose status cannot be read is reported as DoesNotExist.
ModOpenError ModRegistry::open_mod_from_path(const fs::path& path, std::string& error_param,
                                             const std::vector<ModContentTypeId>& supported_content_types,
                                             bool requires_manifest) {
    ModManifest manifest;
    manifest.mod_root_path = path;
    error_param.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return ModOpenError::DoesNotExist;

    ModOpenError error = ModOpenError::Good;
    if (fs::is_regular_file(status)) {
        manifest.file_handle = std::make_unique<ZipModFileHandle>(path, error);
    } else if (fs::is_directory(status)) {
        manifest.file_handle = std::make_unique<LooseModFileHandle>(path, error);
    } else {
        return ModOpenError::NotAFileOrFolder;
    }
    // The handle's constructor reports through `error`, so a handle that failed to open must not
    // reach open_mod, which reads from it at once.
    if (error != ModOpenError::Good) return error;
    return open_mod(manifest, error_param, supported_content_types, requires_manifest);
}

ModOpenError ModRegistry::open_mod_from_memory(const uint8_t* data, size_t size, std::string& error_param,
                                               const std::vector<ModContentTypeId>& supported_content_types,
                                               bool requires_manifest) {
    ModManifest manifest;
    ModOpenError error = ModOpenError::Good;
    manifest.file_handle = std::make_unique<ZipModFileHandle>(data, size, error);
    if (error != ModOpenError::Good) return error;
    return open_mod(manifest, error_param, supported_content_types, requires_manifest);
}

// Shared end of both ways to open a mod. All checks and file reads work on local objects, and the
// finished mod is handed over in one step at the end, so a failure leaves nothing in opened_mods.
ModOpenError ModRegistry::open_mod(ModManifest& manifest, std::string& error_param,
                                   const std::vector<ModContentTypeId>& supported_content_types,
                                   bool requires_manifest) {
    config::Config config;  // the mod form: "storage" in "mod_config", no pending values
    bool found = false;
    const std::vector<uint8_t> manifest_bytes =
        manifest.file_handle->read_file("mod.json", found, kMaxManifestFileSize);
    if (found) {
        // Passing the config makes the parser add the schema's options to it; the stored values
        // further down are read into that same object.
        if (ModOpenError e = parse_mod_manifest(manifest, manifest_bytes, error_param, &config);
            e != ModOpenError::Good) {
            return e;
        }
    } else if (requires_manifest) {
        return ModOpenError::MissingManifest;
    } else {
        make_default_manifest(manifest, *this);
        // This id comes from a file name instead of "mod.json", and it will name files in its
        // turn. A package called "..nrm", for example, has the stem "." and is refused here.
        if (!is_safe_mod_id(manifest.mod_id)) {
            error_param = "id";
            return ModOpenError::InvalidManifestSchema;
        }
    }

    // From here on the id counts as taken until clear_opened_mods empties the set, so a second mod
    // with the same id ends as DuplicateMod.
    if (!mod_ids.insert(manifest.mod_id).second) {
        error_param = manifest.mod_id;
        return ModOpenError::DuplicateMod;
    }
    std::vector<uint64_t> game_indices;
    // One unregistered game refuses the mod even when its other games are known. The indices
    // gathered here are what OpenedMod::applies_to compares later.
    for (const std::string& game : manifest.mod_game_ids) {
        const auto it = mod_game_id_indices.find(game);
        if (it == mod_game_id_indices.end()) {
            error_param = game;
            return ModOpenError::WrongGame;
        }
        game_indices.push_back(it->second);
    }

    std::vector<ModContentTypeId> content_type_ids;
    // A mod has a content type when it holds that type's file. The lambda indexes content_types
    // unchecked, so its callers must pass ids below content_types.size().
    auto look_for = [&](ModContentTypeId id) {
        if (manifest.file_handle->file_exists(content_types[id].content_filename)) content_type_ids.push_back(id);
    };
    // An empty list means every registered type, in ascending id order; otherwise the given order
    // is kept. prepare_mod_load runs the on_enabled callbacks in this same order.
    if (supported_content_types.empty()) {
        for (ModContentTypeId id = 0; id < content_types.size(); ++id) look_for(id);
    } else {
        for (ModContentTypeId id : supported_content_types) {
            if (id < content_types.size()) look_for(id);
        }
    }

    config.set_id(manifest.mod_id);
    config.set_mod_version(manifest.version.to_string());
    parse_mod_config_storage(manifest.mod_id, config);

    bool has_thumbnail = false;
    std::vector<uint8_t> thumbnail =
        manifest.file_handle->read_file("thumb.dds", has_thumbnail, kMaxThumbnailFileSize);
    // The DDS picture wins when both exist. A mod with neither still opens.
    if (!has_thumbnail) {
        thumbnail = manifest.file_handle->read_file("thumb.png", has_thumbnail, kMaxThumbnailFileSize);
    }

    // The local objects are moved from here on and must not be read again. The slow file reads are
    // over by now, so the mutex taken inside is held only briefly.
    add_opened_mod(std::move(manifest), std::move(config), std::move(game_indices), std::move(content_type_ids),
                   std::move(thumbnail));
    return ModOpenError::Good;
}

// Replaces the opened mods with those found in the folder, then adds the in-memory ones. It leaves
// the mods config marked unsettled, which holds back its saving until restore_mods_config runs.
std::vector<ModOpenErrorDetails> ModRegistry::scan_mods_folder(const fs::path& folder) {
    std::vector<ModOpenErrorDetails> failures;
    if (!clear_opened_mods()) return failures;
    skipped_entries.clear();
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return failures;  // a missing or unreadable folder holds no mods
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path path = it->path();
        if (path.filename() == kInstallRecordName) continue;  // the installer's, while it works
        // A separate error code, so that one unreadable entry is skipped as a non-mod and does not
        // end the scan, as an error in `ec` would.
        std::error_code status_ec;
        const fs::file_status status = fs::status(path, status_ec);
        std::vector<ModContentTypeId> supported;
        // Folders keep these defaults: they need a "mod.json" and are searched for every content
        // type.
        bool requires_manifest = true;
        bool is_mod = false;
        if (!status_ec && fs::is_regular_file(status)) {
            // The keys carry the dot and the match is exact in case: "a.nrm" is found, "a.NRM" is
            // not and falls through to the skip message.
            const auto kind = container_types.find(path.extension().string());
            if (kind != container_types.end()) {
                supported = kind->second.supported_content_types;
                requires_manifest = kind->second.requires_manifest;
                is_mod = true;
            }
        } else if (!status_ec && fs::is_directory(status)) {
            is_mod = true;
        }
        if (!is_mod) {
            // A package's name in other letters is told why, in the words the
            // mods page and the installer use.
            std::string why;
            if (!status_ec && fs::is_regular_file(status)) {
                const std::string known = package_extension_in_other_letters(path, package_extensions(*this));
                if (!known.empty()) why = ": " + package_letters_reason(known);
            }
            cvlog::verbatim(cvlog::Stream::Out, "Skipping non-mod %s%s\n",
                            cvlog::printable(path.filename().string()).c_str(), why.c_str());
            skipped_entries.push_back(path);
            continue;
        }
        cvlog::verbatim(cvlog::Stream::Out, "Opening mod %s\n", cvlog::printable(path.stem().string()).c_str());
        std::string param;
        const ModOpenError error = open_mod_from_path(path, param, supported, requires_manifest);
        // A failed mod does not stop the scan. Directory order is unspecified, so of two packages
        // with one id the first met opens and the other is listed as DuplicateMod.
        if (error != ModOpenError::Good) failures.push_back({path, error, param});
    }
    std::fflush(stdout);
    // Raised only after the messages are flushed. The failures gathered so far are lost with the
    // exception, while the mods already opened stay in the registry.
    if (ec) throw fs::filesystem_error("directory_iterator::operator++", folder, ec);

    for (const auto& [mod_id, span] : in_memory_mods) {
        if (opened_mods_by_id.count(mod_id) != 0) continue;  // the folder's mod of that id wins
        std::string param;
        // A manifest is required because there is no file name to derive an id from. On failure
        // the registered id stands where a folder mod has its path.
        const ModOpenError error = open_mod_from_memory(span.data, span.size, param, {}, true);
        if (error != ModOpenError::Good) failures.push_back({mod_id, error, param});
    }
    return failures;
}

}  // namespace vuderu::mods

namespace vuderu::mods {

// Meant to follow a scan: it works out the order of the opened mods, enables the chosen ones and
// lets the mods config be saved again.
void ModRegistry::restore_mods_config() {
    std::unordered_set<std::string> stored_enabled;
    std::vector<bool> listed;
    {
        // The save thread may be copying the order and the latest game mode.
        std::lock_guard opened(opened_mods_mutex);
        std::vector<std::string> stored_order;
        const std::string latest_before = latest_game_mode;
        load_mods_config(mods_config_path, stored_enabled, stored_order, latest_game_mode);
        if (mods_config_kept) {
            // A scan after the first: the mods opened before it keep the
            // choices they had, saved yet or not, and so does the game mode
            // started last; the file speaks for the other mods.
            KeptModChoices kept = std::move(*mods_config_kept);
            mods_config_kept.reset();
            // Mods known before the scan ignore the file entirely. With kept order a, b and only a
            // enabled, and a file listing b, c with both enabled, the order becomes a, b, c and
            // the enabled mods a and c; b stays off.
            const std::unordered_set<std::string> known(kept.order.begin(), kept.order.end());
            for (const std::string& id : stored_order)
                if (known.count(id) == 0) kept.order.push_back(id);
            for (const std::string& id : stored_enabled)
                if (known.count(id) == 0) kept.enabled.insert(id);
            stored_order = std::move(kept.order);
            stored_enabled = std::move(kept.enabled);
            latest_game_mode = latest_before;
        }

        // Unlisted mods keep their opening position as key; listed ones sort after
        // them by their (last) stored position.
        const size_t n = opened_mods.size();
        // With x, y, z opened as 0, 1, 2 and the stored order z, x, the keys are z = 3, x = 4 and
        // y = 1, giving y, z, x. No two keys are equal, so the unstable sort has one possible
        // result.
        std::vector<size_t> key(n);
        listed.assign(n, false);
        for (size_t i = 0; i < n; ++i) key[i] = i;
        for (size_t p = 0; p < stored_order.size(); ++p) {
            const auto it = opened_mods_by_id.find(stored_order[p]);
            // Stored ids of mods that are not open leave gaps in the keys, which do not affect the
            // sorting.
            if (it == opened_mods_by_id.end()) continue;
            key[it->second] = n + p;
            listed[it->second] = true;
        }
        opened_mods_order.resize(n);
        for (size_t i = 0; i < n; ++i) opened_mods_order[i] = i;
        std::sort(opened_mods_order.begin(), opened_mods_order.end(),
                  [&](size_t a, size_t b) { return key[a] < key[b]; });
        rebuild_mod_order_lookup();
    }
    for (size_t j = 0; j < listed.size(); ++j) {
        const ModManifest& manifest = opened_mods[j].manifest;
        // enabled_by_default counts only for mods the stored order does not list; a listed mod
        // that is not in the enabled set was turned off and stays off.
        if (stored_enabled.count(manifest.mod_id) != 0 || (!listed[j] && manifest.enabled_by_default)) {
            enable_mod(manifest.mod_id, true, false);
        }
    }
    bool save_now = false;
    {
        std::lock_guard opened(opened_mods_mutex);
        mods_config_unsettled = false;
        // Both flags change under the mutex that flush_config_saves holds when it tests them. A
        // flush either came earlier and left its request in the deferred flag, or comes later and
        // writes the file itself, so no save is lost.
        save_now = std::exchange(mods_config_save_deferred, false);
    }
    if (save_now) config_save_queue.enqueue(ModConfigQueueSave{});
}

}  // namespace vuderu::mods
