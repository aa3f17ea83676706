#include <nlohmann/json.hpp>

#include "runtime/mods/mod_manifest.h"

#include "runtime/config.h"
#include "runtime/mods/json_fields.h"
#include "runtime/mods/mod_config_schema.h"

namespace vuderu::mods {
namespace {

using nlohmann::json;

using json_fields::fail;
using json_fields::is_string_array;

constexpr json_fields::Codes kManifestCodes{ModOpenError::MissingManifestField, ModOpenError::IncorrectManifestFieldType};

// A string member; absent optional members leave `out` alone.
ModOpenError get_string_field(const json& doc, const char* key, bool required, std::string& out,
                              std::string& error_param) {
    return json_fields::get(doc, key, required, out, error_param, kManifestCodes);
}

ModOpenError get_version_field(const json& doc, const char* key, ModOpenError invalid, VersionNumber& out,
                               std::string& error_param) {
    std::string text;
    if (ModOpenError e = get_string_field(doc, key, true, text, error_param); e != ModOpenError::Good) return e;
    if (!VersionNumber::parse(text, out)) return fail(error_param, text, invalid);
    return ModOpenError::Good;
}

ModOpenError get_string_array_field(const json& doc, const char* key, bool required, std::vector<std::string>& out,
                                    std::string& error_param) {
    return json_fields::get(doc, key, required, out, error_param, kManifestCodes);
}

ModOpenError get_bool_field(const json& doc, const char* key, bool& out, std::string& error_param) {
    return json_fields::get(doc, key, false, out, error_param, kManifestCodes);
}

ModOpenError get_dependencies(const json& doc, const char* key, bool optional, ModManifest& manifest,
                              std::string& error_param) {
    std::vector<std::string> texts;
    if (ModOpenError e = get_string_array_field(doc, key, false, texts, error_param); e != ModOpenError::Good) return e;
    for (const std::string& text : texts) {
        ModDependency dependency;
        if (!parse_dependency_string(text, dependency)) {
            return fail(error_param, text, ModOpenError::InvalidDependencyString);
        }
        dependency.optional = optional;
        manifest.dependencies_by_id.emplace(dependency.mod_id, manifest.dependencies.size());
        manifest.dependencies.push_back(std::move(dependency));
    }
    return ModOpenError::Good;
}

ModOpenError get_native_libraries(const json& doc, ModManifest& manifest, std::string& error_param) {
    const auto it = doc.find("native_libraries");
    if (it == doc.end()) return ModOpenError::Good;
    if (!it->is_object()) return fail(error_param, "native_libraries", ModOpenError::IncorrectManifestFieldType);
    for (const auto& [name, exports] : it->items()) {  // ascending byte order of the names
        if (!is_string_array(exports)) {
            return fail(error_param, "native_libraries", ModOpenError::IncorrectManifestFieldType);
        }
        NativeLibraryManifest library{name, {}};
        for (const json& e : exports) library.exports.push_back(e.get<std::string>());
        manifest.native_libraries.push_back(std::move(library));
    }
    return ModOpenError::Good;
}

ModOpenError get_config_schema(const json& doc, config::Config* config, std::string& error_param) {
    const auto it = doc.find("config_schema");
    if (it == doc.end()) return ModOpenError::Good;
    if (!it->is_object()) return fail(error_param, "config_schema", ModOpenError::IncorrectManifestFieldType);
    const auto options = it->find("options");
    if (options == it->end()) return fail(error_param, "options", ModOpenError::MissingConfigSchemaField);
    if (!options->is_array()) return fail(error_param, "options", ModOpenError::IncorrectManifestFieldType);
    for (const json& option : *options) {
        if (ModOpenError e = parse_mod_config_option(option, config, error_param); e != ModOpenError::Good) return e;
    }
    if (config == nullptr) return ModOpenError::Good;
    for (const json& option : *options) {
        switch (parse_option_dependencies(option, *config)) {
            case ModOpenError::Good: break;
            case ModOpenError::InvalidDisableOptionDependency:
                return fail(error_param, "disabled_from", ModOpenError::InvalidDisableOptionDependency);
            default: return fail(error_param, "hidden_from", ModOpenError::InvalidHiddenOptionDependency);
        }
    }
    return ModOpenError::Good;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

bool is_dependency_id(std::string_view id) {
    if (id == "*" || id == ".") return true;
    if (id.empty() || !(is_ascii_letter(id[0]) || id[0] == '_')) return false;
    for (char c : id) {
        if (!(is_ascii_letter(c) || is_ascii_digit(c) || c == '_')) return false;
    }
    return true;
}

}  // namespace

bool parse_dependency_string(std::string_view text, ModDependency& out) {
    const size_t colon = text.find(':');
    const std::string_view id = text.substr(0, colon);
    VersionNumber version;
    if (!is_dependency_id(id)) return false;
    if (colon != std::string_view::npos && !VersionNumber::parse(text.substr(colon + 1), version)) return false;
    out.mod_id = std::string(id);
    out.version = version;
    return true;
}

bool is_safe_mod_id(std::string_view id) {
    if (id.empty() || id == "." || id == "..") return false;
    for (char c : id) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

ModOpenError parse_mod_manifest(ModManifest& manifest, const std::vector<uint8_t>& bytes, std::string& error_param,
                                config::Config* config) {
    const json doc = json::parse(bytes.begin(), bytes.end(), nullptr, false, false);
    if (doc.is_discarded()) return ModOpenError::FailedToParseManifest;
    if (!doc.is_object()) return ModOpenError::InvalidManifestSchema;

    std::string game_id;
    ModOpenError e = get_string_field(doc, "game_id", true, game_id, error_param);
    if (e != ModOpenError::Good) return e;
    manifest.mod_game_ids.push_back(std::move(game_id));
    if ((e = get_string_field(doc, "id", true, manifest.mod_id, error_param)) != ModOpenError::Good) return e;
    if (!is_safe_mod_id(manifest.mod_id)) return fail(error_param, "id", ModOpenError::InvalidManifestSchema);
    if ((e = get_string_field(doc, "display_name", true, manifest.display_name, error_param)) != ModOpenError::Good) {
        return e;
    }
    if ((e = get_string_field(doc, "description", false, manifest.description, error_param)) != ModOpenError::Good) {
        return e;
    }
    if ((e = get_string_field(doc, "short_description", false, manifest.short_description, error_param)) !=
        ModOpenError::Good) {
        return e;
    }
    if ((e = get_version_field(doc, "version", ModOpenError::InvalidVersionString, manifest.version, error_param)) !=
        ModOpenError::Good) {
        return e;
    }
    if ((e = get_string_array_field(doc, "authors", true, manifest.authors, error_param)) != ModOpenError::Good) {
        return e;
    }
    if ((e = get_version_field(doc, "minimum_vuderu_version", ModOpenError::InvalidMinimumVuderuVersionString,
                               manifest.minimum_vuderu_version, error_param)) != ModOpenError::Good) {
        return e;
    }
    if ((e = get_bool_field(doc, "enabled_by_default", manifest.enabled_by_default, error_param)) !=
        ModOpenError::Good) {
        return e;
    }
    if ((e = get_bool_field(doc, "custom_gamemode", manifest.custom_gamemode, error_param)) != ModOpenError::Good) {
        return e;
    }
    if ((e = get_dependencies(doc, "dependencies", false, manifest, error_param)) != ModOpenError::Good) return e;
    if ((e = get_dependencies(doc, "optional_dependencies", true, manifest, error_param)) != ModOpenError::Good) {
        return e;
    }
    if ((e = get_native_libraries(doc, manifest, error_param)) != ModOpenError::Good) return e;
    return get_config_schema(doc, config, error_param);
}

}  // namespace vuderu::mods
