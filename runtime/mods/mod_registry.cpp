#include "runtime/mods/mod_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "runtime/version_number.h"

namespace vuderu::mods {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct OpenedMod {
    fs::path path;
    ModDetails details;
    std::vector<std::string> dependencies;  // ids, required then optional
    std::vector<size_t> content_types;
    bool has_code = false;
};

struct Registry {
    std::vector<std::string> mod_game_ids;
    std::string game_mode;
    fs::path mods_file;
    fs::path config_folder;
    std::vector<ModContentType> content_types;
    std::vector<OpenedMod> mods;  // by mod index, in opening order
    std::set<std::string> mod_ids;
    std::set<std::string> enabled;
};

Registry& registry() {
    static Registry r;
    return r;
}

const OpenedMod* mod_by_id(const std::string& id) {
    for (const OpenedMod& m : registry().mods) {
        if (m.details.mod_id == id) return &m;
    }
    return nullptr;
}

// Package files the scan recognises, by their last extension.
bool is_container_extension(const std::string& ext) { return ext == ".nrm"; }

bool read_file(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A zip archive ends with its end-of-central-directory record ("PK\5\6"),
// followed by at most a 65535-byte comment.
ModOpenError check_zip(const fs::path& path) {
    std::string bytes;
    if (!read_file(path, bytes)) return ModOpenError::FileReadError;
    const size_t window = std::min<size_t>(bytes.size(), 22 + 0xFFFF);
    const std::string_view tail(bytes.data() + bytes.size() - window, window);
    if (bytes.size() < 22 || tail.rfind(std::string_view("PK\x05\x06", 4)) == std::string_view::npos) {
        return ModOpenError::InvalidZip;
    }
    return ModOpenError::Good;
}

ModOpenError string_field(const json& doc, const char* key, bool required, std::string& out, std::string& param) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        if (!required) return ModOpenError::Good;
        param = key;
        return ModOpenError::MissingManifestField;
    }
    if (!it->is_string()) {
        param = key;
        return ModOpenError::IncorrectManifestFieldType;
    }
    out = it->get<std::string>();
    return ModOpenError::Good;
}

ModOpenError bool_field(const json& doc, const char* key, bool& out, std::string& param) {
    auto it = doc.find(key);
    if (it == doc.end()) return ModOpenError::Good;
    if (!it->is_boolean()) {
        param = key;
        return ModOpenError::IncorrectManifestFieldType;
    }
    out = it->get<bool>();
    return ModOpenError::Good;
}

ModOpenError version_field(const json& doc, const char* key, ModOpenError invalid, std::string& param) {
    std::string text;
    if (ModOpenError e = string_field(doc, key, true, text, param); e != ModOpenError::Good) return e;
    VersionNumber version;
    if (!VersionNumber::parse(text, version)) {
        param = text;
        return invalid;
    }
    return ModOpenError::Good;
}

// A dependency is "<mod id>" or "<mod id>:<version>".
ModOpenError dependency_field(const json& doc, const char* key, std::vector<std::string>& ids, std::string& param) {
    auto it = doc.find(key);
    if (it == doc.end()) return ModOpenError::Good;
    if (!it->is_array()) {
        param = key;
        return ModOpenError::IncorrectManifestFieldType;
    }
    for (const json& entry : *it) {
        if (!entry.is_string()) {
            param = key;
            return ModOpenError::IncorrectManifestFieldType;
        }
        const std::string text = entry.get<std::string>();
        const size_t colon = text.find(':');
        VersionNumber version;
        if (text.empty() || colon == 0 ||
            (colon != std::string::npos && !VersionNumber::parse(std::string_view(text).substr(colon + 1), version))) {
            param = text;
            return ModOpenError::InvalidDependencyString;
        }
        ids.push_back(text.substr(0, colon));
    }
    return ModOpenError::Good;
}

// The manifest's keys in their order; the first failure ends the reading.
ModOpenError parse_manifest(const std::string& text, OpenedMod& mod, std::string& param) {
    const json doc = json::parse(text, nullptr, false, false);
    if (doc.is_discarded()) return ModOpenError::FailedToParseManifest;
    if (!doc.is_object()) return ModOpenError::InvalidManifestSchema;
    ModDetails& d = mod.details;
    std::string game_id, ignored;
    ModOpenError e = string_field(doc, "game_id", true, game_id, param);
    if (e == ModOpenError::Good) e = string_field(doc, "id", true, d.mod_id, param);
    if (e == ModOpenError::Good) e = string_field(doc, "display_name", true, d.display_name, param);
    if (e == ModOpenError::Good) e = string_field(doc, "description", false, ignored, param);
    if (e == ModOpenError::Good) e = string_field(doc, "short_description", false, ignored, param);
    if (e == ModOpenError::Good) e = version_field(doc, "version", ModOpenError::InvalidVersionString, param);
    if (e == ModOpenError::Good) {
        auto it = doc.find("authors");
        if (it == doc.end()) {
            param = "authors";
            e = ModOpenError::MissingManifestField;
        } else if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const json& a) { return a.is_string(); })) {
            param = "authors";
            e = ModOpenError::IncorrectManifestFieldType;
        }
    }
    if (e == ModOpenError::Good) {
        e = version_field(doc, "minimum_vuderu_version", ModOpenError::InvalidMinimumVuderuVersionString, param);
    }
    if (e == ModOpenError::Good) e = bool_field(doc, "enabled_by_default", d.enabled_by_default, param);
    if (e == ModOpenError::Good) e = bool_field(doc, "custom_gamemode", d.custom_gamemode, param);
    if (e == ModOpenError::Good) e = dependency_field(doc, "dependencies", mod.dependencies, param);
    if (e == ModOpenError::Good) e = dependency_field(doc, "optional_dependencies", mod.dependencies, param);
    if (e == ModOpenError::Good) d.mod_game_ids = {game_id};
    return e;
}

ModOpenError open_folder_mod(const fs::path& path, std::string& param) {
    Registry& r = registry();
    OpenedMod mod;
    mod.path = path;
    std::error_code ec;
    if (!fs::exists(path / "mod.json", ec)) return ec ? ModOpenError::FileReadError : ModOpenError::MissingManifest;
    std::string text;
    if (!read_file(path / "mod.json", text)) return ModOpenError::FileReadError;
    if (ModOpenError e = parse_manifest(text, mod, param); e != ModOpenError::Good) return e;

    if (!r.mod_ids.insert(mod.details.mod_id).second) {
        param = mod.details.mod_id;
        return ModOpenError::DuplicateMod;
    }
    for (const std::string& game : mod.details.mod_game_ids) {
        if (std::find(r.mod_game_ids.begin(), r.mod_game_ids.end(), game) == r.mod_game_ids.end()) {
            param = game;
            return ModOpenError::WrongGame;
        }
    }
    for (size_t i = 0; i < r.content_types.size(); ++i) {
        if (fs::exists(path / r.content_types[i].content_filename, ec)) mod.content_types.push_back(i);
    }
    mod.has_code = fs::exists(path / "mod_binary.bin", ec) || fs::exists(path / "mod_syms.bin", ec);
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        if (entry.path().extension() == ".so") mod.has_code = true;
    }
    r.mods.push_back(std::move(mod));
    return ModOpenError::Good;
}

}  // namespace

std::recursive_mutex& mod_registry_mutex() {
    static std::recursive_mutex m;
    return m;
}

std::optional<ModDetails> get_mod_details(const std::string& mod_id) {
    std::lock_guard lock(mod_registry_mutex());
    const OpenedMod* m = mod_by_id(mod_id);
    if (m == nullptr) return std::nullopt;
    return m->details;
}

std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id) {
    std::lock_guard lock(mod_registry_mutex());
    std::vector<ModDetails> out;
    for (const OpenedMod& m : registry().mods) {
        const auto& games = m.details.mod_game_ids;
        if (std::find(games.begin(), games.end(), mod_game_id) != games.end()) out.push_back(m.details);
    }
    return out;
}

bool is_mod_enabled(const std::string& mod_id) {
    std::lock_guard lock(mod_registry_mutex());
    return registry().enabled.count(mod_id) != 0;
}

bool is_mod_auto_enabled(const std::string&) {
    // Mods are enabled automatically only as dependencies of enabled mods, which
    // the mod loader's dependency resolution decides.
    return false;
}

int64_t get_mod_order_index(const std::string& mod_id) {
    std::lock_guard lock(mod_registry_mutex());
    const auto& mods = registry().mods;
    for (size_t i = 0; i < mods.size(); ++i) {
        if (mods[i].details.mod_id == mod_id) return static_cast<int64_t>(i);
    }
    return -1;
}

}  // namespace vuderu::mods

using vuderu::mods::ModOpenError;
using vuderu::mods::registry;

void mod_registry_register_game(const std::string& mod_game_id) {
    auto& ids = registry().mod_game_ids;
    if (std::find(ids.begin(), ids.end(), mod_game_id) == ids.end()) ids.push_back(mod_game_id);
}

void mod_registry_set_game_mode(const std::string& mode_id) { registry().game_mode = mode_id; }
void mod_registry_set_mods_file(const std::filesystem::path& path) { registry().mods_file = path; }
void mod_registry_set_config_folder(const std::filesystem::path& path) { registry().config_folder = path; }

std::vector<vuderu::mods::ModOpenErrorDetails> mod_registry_scan_folder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    mod_registry_clear_opened_mods();
    std::vector<vuderu::mods::ModOpenErrorDetails> failures;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return failures;  // a missing or unreadable folder holds no mods
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path path = it->path();
        std::error_code status_ec;
        const fs::file_status status = fs::status(path, status_ec);
        const bool is_folder = !status_ec && fs::is_directory(status);
        const bool is_package = !status_ec && fs::is_regular_file(status) &&
                                vuderu::mods::is_container_extension(path.extension().string());
        if (!is_folder && !is_package) {
            std::printf("Skipping non-mod %s%s\n", path.stem().c_str(), path.extension().c_str());
            continue;
        }
        std::printf("Opening mod %s\n", path.stem().c_str());
        std::string param;
        ModOpenError error;
        if (is_folder) {
            error = vuderu::mods::open_folder_mod(path, param);
        } else {
            error = vuderu::mods::check_zip(path);
            if (error == ModOpenError::Good) {
                std::printf("Skipping mod package %s: packages are opened once the mod loader is in place\n",
                            path.filename().c_str());
            }
        }
        if (error != ModOpenError::Good) failures.push_back({path, error, param});
    }
    std::fflush(stdout);
    if (ec) throw fs::filesystem_error("directory_iterator::operator++", folder, ec);
    return failures;
}

void mod_registry_finish_scan() {
    // Without a stored enabled set, every mod that asks for it is enabled, in
    // opening order. Takes the registry's mutex itself (the scan calls it after
    // releasing the mutex to print the failures).
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    auto& r = registry();
    r.enabled.clear();
    for (const auto& m : r.mods) {
        if (m.details.enabled_by_default) r.enabled.insert(m.details.mod_id);
    }
}

size_t mod_registry_register_content_type(const vuderu::mods::ModContentType& type) {
    registry().content_types.push_back(type);
    return registry().content_types.size() - 1;
}

void mod_registry_clear_opened_mods() {
    auto& r = registry();
    r.mods.clear();
    r.mod_ids.clear();
    r.enabled.clear();
}

std::string mod_registry_mod_id(size_t mod_index) {
    const auto& mods = registry().mods;
    return mod_index < mods.size() ? mods[mod_index].details.mod_id : std::string();
}

std::filesystem::path mod_registry_mod_file_path(size_t mod_index) {
    const auto& mods = registry().mods;
    return mod_index < mods.size() ? mods[mod_index].path : std::filesystem::path();
}

std::string mod_registry_dependency_id(size_t mod_index, size_t dependency_index) {
    const auto& mods = registry().mods;
    if (mod_index >= mods.size() || dependency_index >= mods[mod_index].dependencies.size()) return {};
    return mods[mod_index].dependencies[dependency_index];
}

int32_t mod_registry_dependency_status(size_t mod_index, const std::string& dependency_id) {
    const auto& mods = registry().mods;
    if (mod_index >= mods.size()) return 1;
    const auto& deps = mods[mod_index].dependencies;
    if (std::find(deps.begin(), deps.end(), dependency_id) == deps.end()) return 1;
    return 2;  // no mod is loaded into a game by this build
}

std::vector<vuderu::mods::ModLoadErrorDetails> load_mods(const vuderu::GameRecord& game, const std::string&,
                                                         uint8_t*, uint32_t, uint32_t& bytes_used) {
    auto& r = registry();
    bytes_used = 0;
    std::vector<vuderu::mods::ModLoadErrorDetails> errors;
    for (const auto& m : r.mods) {
        const auto& games = m.details.mod_game_ids;
        if (r.enabled.count(m.details.mod_id) == 0 ||
            std::find(games.begin(), games.end(), game.mod_game_id) == games.end()) {
            continue;
        }
        if (m.has_code) {
            errors.push_back({m.details.mod_id, vuderu::mods::ModLoadError::FailedToLoadCode,
                              "mod code needs the mod loader, which this build does not have yet"});
            continue;
        }
        for (size_t type : m.content_types) {
            const auto& t = r.content_types[type];
            if (t.on_enabled) t.on_enabled({m.path, m.details.mod_id});
        }
    }
    return errors;
}

std::vector<std::string> mod_registry_registered_games() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    return registry().mod_game_ids;
}

std::string mod_registry_game_mode() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    return registry().game_mode;
}

std::filesystem::path mod_registry_mods_file() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    return registry().mods_file;
}

std::filesystem::path mod_registry_config_folder() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    return registry().config_folder;
}
