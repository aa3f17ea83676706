/*
 * Loads and saves input profiles, their bindings and the controller entries as JSON. Loading has
 * two stages: the text is parsed into plain Parsed structs, where unusable content throws
 * ContentError, and then apply_controls writes the result into the profile registry. Because the
 * first stage changes no profile, a document that fails halfway can be dropped and the backup
 * tried with nothing to undo. Saving walks the registry in the other direction and hands over one
 * finished document. The single-player profiles must exist before anything is applied, so
 * load_controls creates them first.
 */
#include "input/controls_file.h"

#include <array>
#include <cmath>
#include <ios>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "common/printable.h"
#include "input/controller_registry.h"
#include "input/default_mappings.h"
#include "input/game_inputs.h"
#include "input/profiles.h"
#include "runtime/safe_file.h"

namespace vuderuinput {
namespace {

using json = nlohmann::json;

// Written by save_controls. The loader tests whether a "version" member is present and does not
// compare its value, so raising this number alone changes nothing on load.
constexpr int kFileVersion = 3;

// Content the loader cannot skip: a value of the wrong type where a record needs it.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bindings one mappings object gives each game input: either the device
// defaults, or up to two explicit slots.
struct InputMapping {
    // False means the input was absent or not an array and takes the device defaults. True with a
    // count of 0 is an empty array, for which apply_mappings writes nothing.
    bool explicit_slots = false;
    int count = 0;
    InputField slots[kBindingSlots] = {};
};
using ParsedMappings = std::array<InputMapping, kGameInputCount>;

struct ParsedProfile {
    std::string key;
    std::string name;
    InputDevice device = InputDevice::None;
    bool custom = false;
    std::optional<ParsedMappings> mappings;  // none: "mappings" absent
};

struct ParsedController {
    ControllerGUID guid;
    std::string profile;
};

// Everything a document says, checked before any of it is applied.
struct ParsedControls {
    bool legacy = false;
    std::optional<ParsedMappings> legacy_keyboard;
    std::optional<ParsedMappings> legacy_controller;
    // Tells a missing or mistyped list from an empty one: an empty array sets the flag, while a
    // missing one makes apply_controls return false.
    bool profiles_ok = false;
    std::vector<ParsedProfile> profiles;
    bool controllers_ok = false;
    std::vector<ParsedController> controllers;
};

// Narrows a JSON number to 32 bits: a fraction is cut toward zero and a value too wide keeps its
// low 32 bits. So 3.9 gives 3, 4294967297.0 gives 1 and 4294967295 gives -1. Booleans pass for
// input_id alone.
int32_t integer_of(const json& value, bool allow_bool, const char* what) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Converting a double outside the int64 range is undefined in C++, so the range is tested
        // first. The upper bound is excluded because 2^63 does not fit, while -2^63 does.
        if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
            throw ContentError(std::string(what) + " is out of range");
        }
        return static_cast<int32_t>(static_cast<int64_t>(d));
    }
    if (value.is_number_integer()) {  // signed and unsigned; wider values wrap
        return static_cast<int32_t>(value.get<int64_t>());
    }
    if (allow_bool && value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    throw ContentError(std::string(what) + " is not a number");
}

// Gives null both for a missing name and for a parent that is not an object, so callers need not
// test the parent. The pointer refers into the document and lives no longer than it.
const json* member(const json& object, const char* name) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Walks the game inputs known to the program, not the members in the file, so an unknown name is
// ignored. When m is not an object, each lookup gives null and the whole result means device
// defaults.
ParsedMappings parse_mappings(const json& m) {
    ParsedMappings parsed{};
    for (int i = 0; i < kGameInputCount; ++i) {
        const json* list = member(m, get_game_input_enum_name(static_cast<GameInput>(i)).c_str());
        InputMapping& mapping = parsed[static_cast<std::size_t>(i)];
        if (list == nullptr || !list->is_array()) {
            continue;  // device defaults
        }
        mapping.explicit_slots = true;
        // Extra bindings are dropped unread: with two slots, a list of three gives a count of 2,
        // and a malformed third entry raises no error.
        mapping.count = static_cast<int>(std::min<std::size_t>(list->size(), kBindingSlots));
        for (int j = 0; j < mapping.count; ++j) {
            const json& binding = (*list)[static_cast<std::size_t>(j)];
            const json* type = member(binding, "input_type");
            const json* id = member(binding, "input_id");
            // One incomplete binding rejects the whole mappings object and, during load_controls,
            // the whole file.
            if (type == nullptr || id == nullptr) {
                throw ContentError("a binding lacks input_type or input_id");
            }
            mapping.slots[j].input_type = static_cast<uint32_t>(integer_of(*type, false, "input_type"));
            mapping.slots[j].input_id = integer_of(*id, true, "input_id");
        }
    }
    return parsed;
}

std::optional<ParsedMappings> parse_named_mappings(const json& object, const char* name) {
    const json* m = member(object, name);
    if (m == nullptr) {
        return std::nullopt;
    }
    return parse_mappings(*m);
}

// A missing member gives an empty string, which for a key or name makes the profile be skipped; a
// member of another type throws instead.
std::string string_member(const json& object, const char* name) {
    const json* value = member(object, name);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_string()) {
        throw ContentError(std::string("\"") + name + "\" is not a string");
    }
    return value->get<std::string>();
}

ParsedProfile parse_profile(const json& element) {
    if (!element.is_object()) {
        throw ContentError("a profile is not an object");
    }
    ParsedProfile p;
    p.key = string_member(element, "key");
    p.name = string_member(element, "name");
    if (const json* device = member(element, "device")) {
        if (!device->is_string()) {
            throw ContentError("\"device\" is not a string");
        }
        // A string other than "Keyboard", even an unknown one, counts as a controller. A missing
        // member leaves None, and the profile is skipped.
        p.device = device->get<std::string>() == "Keyboard" ? InputDevice::Keyboard : InputDevice::Controller;
    }
    if (const json* custom = member(element, "custom")) {
        if (!custom->is_boolean()) {
            throw ContentError("\"custom\" is not a boolean");
        }
        p.custom = custom->get<bool>();
    }
    if (p.key.empty() || p.name.empty() || p.device == InputDevice::None) {
        return p;  // skipped when applied; its mappings are not read
    }
    p.mappings = parse_named_mappings(element, "mappings");
    return p;
}

// An entry whose profile will not exist is skipped before its guid is read.
std::optional<ParsedController> parse_controller(const json& element, const std::set<std::string>& known_keys) {
    const json* guid = member(element, "guid");
    const json* profile = member(element, "profile");
    // An entry of the wrong shape is dropped quietly, but once the guid object and a usable
    // profile are found, a bad field inside the guid throws and rejects the file.
    if (guid == nullptr || !guid->is_object() || profile == nullptr || !profile->is_string()) {
        return std::nullopt;
    }
    const std::string& key = profile->get_ref<const std::string&>();
    // The key may belong to a profile of this document, which is not registered yet at this point,
    // or to one already in the registry.
    if (known_keys.count(key) == 0 && get_profile_index(key) < 0) {
        return std::nullopt;
    }
    ParsedController c;
    const json* serial = member(*guid, "serial");
    if (serial == nullptr || !serial->is_string()) {
        throw ContentError("a controller's serial is missing or not a string");
    }
    c.guid.serial = serial->get<std::string>();
    int32_t* parts[] = {&c.guid.vendor, &c.guid.product, &c.guid.version, &c.guid.crc16};
    const char* names[] = {"vendor", "product", "version", "crc16"};
    for (int i = 0; i < 4; ++i) {
        const json* value = member(*guid, names[i]);
        if (value == nullptr || !value->is_number()) {
            throw ContentError(std::string("a controller's ") + names[i] + " is missing or not a number");
        }
        *parts[i] = integer_of(*value, false, names[i]);
    }
    // The hash is not stored in the file; it is derived again from the four numbers, and the
    // serial plays no part in it.
    c.guid.hash = compute_controller_hash(c.guid.vendor, c.guid.product, c.guid.version, c.guid.crc16);
    c.profile = profile->get<std::string>();
    return c;
}

ParsedControls parse_controls(const json& root) {
    ParsedControls parsed;
    // A document without "version" is read as the legacy layout, with both mappings at the root. A
    // root that is not an object lands here too: both lookups give nullopt and both single-player
    // profiles get their defaults.
    if (!root.is_object() || !root.contains("version")) {
        parsed.legacy = true;
        parsed.legacy_keyboard = parse_named_mappings(root, "keyboard");
        parsed.legacy_controller = parse_named_mappings(root, "controller");
        return parsed;
    }
    const json* profiles = member(root, "profiles");
    if (profiles == nullptr || !profiles->is_array()) {
        return parsed;
    }
    parsed.profiles_ok = true;
    for (const json& element : *profiles) {
        parsed.profiles.push_back(parse_profile(element));
    }
    const json* controllers = member(root, "controllers");
    if (controllers == nullptr || !controllers->is_array()) {
        return parsed;
    }
    parsed.controllers_ok = true;
    std::set<std::string> known_keys;
    // These are the same three conditions as in parse_profile and apply_controls, so a key is
    // known when its profile is going to be added. A change to one of the tests must be made in
    // the others too.
    for (const ParsedProfile& p : parsed.profiles) {
        if (!p.key.empty() && !p.name.empty() && p.device != InputDevice::None) {
            known_keys.insert(p.key);
        }
    }
    for (const json& element : *controllers) {
        if (auto c = parse_controller(element, known_keys)) {
            parsed.controllers.push_back(std::move(*c));
        }
    }
    return parsed;
}

// Writes the listed slots and no others: an explicit list with one binding sets slot 0 and does
// not touch slot 1.
void apply_mappings(const ParsedMappings& mappings, int32_t profile, InputDevice device) {
    for (int i = 0; i < kGameInputCount; ++i) {
        const auto input = static_cast<GameInput>(i);
        const InputMapping& m = mappings[static_cast<std::size_t>(i)];
        if (m.explicit_slots) {
            for (int j = 0; j < m.count; ++j) {
                set_input_binding(profile, input, j, m.slots[j]);
            }
            continue;
        }
        // Reading a default freezes the default tables, so replacements through
        // set_default_keyboard_mapping and its controller twin must come before this runs.
        const std::vector<InputField>& defaults = get_default_mapping(device, input);
        for (std::size_t j = 0; j < defaults.size() && j < kBindingSlots; ++j) {
            set_input_binding(profile, input, static_cast<int>(j), defaults[j]);
        }
    }
}

// Applies a checked document; the result of load_controls.
bool apply_controls(const ParsedControls& parsed) {
    if (parsed.legacy) {
        const int32_t keyboard = get_sp_keyboard_profile_index();
        const int32_t controller = get_sp_controller_profile_index();
        if (parsed.legacy_keyboard) {
            apply_mappings(*parsed.legacy_keyboard, keyboard, InputDevice::Keyboard);
        } else {
            apply_default_bindings(keyboard, InputDevice::Keyboard);
        }
        if (parsed.legacy_controller) {
            apply_mappings(*parsed.legacy_controller, controller, InputDevice::Controller);
        } else {
            apply_default_bindings(controller, InputDevice::Controller);
        }
        return true;
    }
    if (!parsed.profiles_ok) {
        return false;
    }
    for (const ParsedProfile& p : parsed.profiles) {
        if (p.key.empty() || p.name.empty() || p.device == InputDevice::None) {
            continue;
        }
        // Bindings go to the index add_profile returns, not to the position in the file, since
        // skipped entries make the two differ.
        const int32_t index = add_profile(p.key, p.name, p.device, p.custom);
        if (p.mappings) {
            apply_mappings(*p.mappings, index, p.device);
        } else {
            apply_default_bindings(index, p.device);
        }
    }
    if (!parsed.controllers_ok) {
        return false;
    }
    for (const ParsedController& c : parsed.controllers) {
        // Keys are resolved here, after the loop above has added the profiles, because
        // parse_controller may accept a key that has no index yet.
        const int32_t profile = get_profile_index(c.profile);
        if (profile >= 0) {
            set_controller_profile(c.guid, profile);
        }
    }
    return true;
}

// Far above any real controls file.
constexpr uint64_t kMaxControlsFileSize = 16u << 20;

// Reads and checks one file; nothing when it is missing or cannot be read,
// parsed or used (`problem` then says why, empty for a missing file).
std::optional<ParsedControls> read_controls_file(const std::filesystem::path& path, std::string& problem,
                                                 bool& regular_file) {
    const vuderu::FileContents contents = vuderu::read_file_contents(path, kMaxControlsFileSize);
    regular_file = contents.regular_file;
    problem.clear();
    if (contents.status == vuderu::FileContents::Status::missing) return std::nullopt;
    if (contents.status == vuderu::FileContents::Status::unusable) {
        problem = contents.problem;
        return std::nullopt;
    }
    std::istringstream stream(contents.bytes);
    json document;
    if (!read_json(stream, document)) {
        problem = contents.bytes.empty() ? "is empty" : "is not valid JSON";
        return std::nullopt;
    }
    try {
        return parse_controls(document);
    } catch (const ContentError& e) {
        problem = std::string("cannot be used: ") + e.what();
        return std::nullopt;
    }
}

json binding_json(InputField f) {
    json binding = json::object();
    binding["input_id"] = f.input_id;
    binding["input_type"] = f.input_type;
    return binding;
}

// Writes kBindingSlots entries for each input, so a saved file reads back as explicit lists and
// its profiles no longer follow the default tables.
json mappings_of(int32_t profile) {
    json mappings = json::object();
    for (int i = 0; i < kGameInputCount; ++i) {
        const auto input = static_cast<GameInput>(i);
        json& slots = mappings[get_game_input_enum_name(input)];
        slots = json::array();
        for (int j = 0; j < kBindingSlots; ++j) {
            slots.push_back(binding_json(load_input_binding(profile, input, j)));
        }
    }
    return mappings;
}

}  // namespace

bool read_json(std::istream& stream, json& out) {
    if (!stream.good()) {
        return false;
    }
    try {
        stream >> out;  // the first complete value; what follows is not examined
    } catch (const json::exception&) {
        return false;
    } catch (const std::ios_base::failure&) {  // a read error of the stream itself
        return false;
    }
    return true;
}

bool read_json_with_backup(const std::filesystem::path& path, json& out) {
    // Missing, unreadable and malformed files are passed over alike, with no log line and no move
    // to the side, unlike in load_controls.
    for (const std::filesystem::path& candidate : {path, vuderu::path_with_suffix(path, ".bak")}) {
        const vuderu::FileContents contents = vuderu::read_file_contents(candidate, kMaxControlsFileSize);
        if (contents.status != vuderu::FileContents::Status::ok) continue;
        std::istringstream stream(contents.bytes);
        if (read_json(stream, out)) return true;
    }
    return false;
}

bool save_json_with_backup(const std::filesystem::path& path, const json& document) {
    // Serials come from the device and may not be UTF-8: such bytes are written as
    // U+FFFD rather than failing the whole file.
    const std::string text = document.dump(4, ' ', false, json::error_handler_t::replace);
    std::string error;
    if (!vuderu::replace_file(path, text, {}, error)) {
        cvlog::log(cvlog::Input, "Could not save the controls: %s.", error.c_str());
        return false;
    }
    return true;
}

bool load_profile_mappings(const json& object, int32_t profile, InputDevice device, const char* name) {
    std::optional<ParsedMappings> parsed;
    // Parsing finishes before apply_mappings starts, so a bad binding late in the object cannot
    // leave the profile half changed.
    try {
        parsed = parse_named_mappings(object, name);
    } catch (const ContentError&) {
        return false;
    }
    if (!parsed) {
        return false;
    }
    apply_mappings(*parsed, profile, device);
    return true;
}

bool load_controls(const std::filesystem::path& path) {
    create_sp_profiles();
    std::string problem;
    bool regular_file = false;
    std::optional<ParsedControls> parsed = read_controls_file(path, problem, regular_file);
    // A missing file leaves problem empty, so this marks a file that was found but could not be
    // used. It must be taken now, because reading the backup overwrites problem.
    const bool main_unusable = !parsed && !problem.empty();
    if (main_unusable) {
        // Moved out of the ".bak" rotation, so that the next save does not push
        // a good backup out with it.
        std::string kept;
        // Something under this name that is not a regular file is reported but left where it is.
        if (regular_file) {
            std::string error;
            const std::filesystem::path aside = vuderu::keep_damaged_file(path, error);
            kept = aside.empty() ? "; it " + error : "; it was kept as \"" + cvlog::printable(aside.string()) + "\"";
        }
        cvlog::log(cvlog::Input, "Controls file \"%s\" %s%s; trying its backup.",
                   cvlog::printable(path.string()).c_str(), problem.c_str(), kept.c_str());
    }
    if (!parsed) {
        const std::filesystem::path backup = vuderu::path_with_suffix(path, ".bak");
        bool backup_regular = false;
        parsed = read_controls_file(backup, problem, backup_regular);
        // A backup standing in for a file that is simply missing is used without a log line.
        if (parsed && main_unusable) {
            cvlog::log(cvlog::Input, "Using the controls of \"%s\".", cvlog::printable(backup.string()).c_str());
        } else if (!parsed && !problem.empty()) {
            cvlog::log(cvlog::Input, "Backup file \"%s\" %s.", cvlog::printable(backup.string()).c_str(),
                       problem.c_str());
        }
        // Silent when both files are missing, as on a first start.
        if (!parsed && (main_unusable || !problem.empty())) {
            cvlog::log(cvlog::Input, "No readable controls for \"%s\"; using the default controls.",
                       cvlog::printable(path.string()).c_str());
        }
    }
    if (!parsed) {
        apply_default_bindings(get_sp_keyboard_profile_index(), InputDevice::Keyboard);
        apply_default_bindings(get_sp_controller_profile_index(), InputDevice::Controller);
        return false;
    }
    try {
        return apply_controls(*parsed);
    } catch (const std::length_error&) {
        // More profiles or controllers than a run can hold: keep what fitted.
        cvlog::log(cvlog::Input, "%s holds more profiles or controllers than can be kept; the rest was left out",
                   path.c_str());
        return false;
    }
}

bool save_controls(const std::filesystem::path& path) {
    json root = json::object();
    root["version"] = kFileVersion;
    json& profiles = root["profiles"];
    // Made an array even when no entry follows; otherwise the member would stay null and the
    // loader, which tests is_array, would return false.
    profiles = json::array();
    const int32_t profile_count = get_profile_count();
    for (int32_t i = 0; i < profile_count; ++i) {
        json p = json::object();
        p["key"] = get_profile_key(i);
        p["name"] = get_profile_name(i);
        p["device"] = get_profile_device(i) == InputDevice::Keyboard ? "Keyboard" : "Controller";
        p["custom"] = is_profile_custom(i);
        p["mappings"] = mappings_of(i);
        profiles.push_back(std::move(p));
    }
    json& controllers = root["controllers"];
    controllers = json::array();
    const int32_t entry_count = get_controller_entry_count();
    for (int32_t i = 0; i < entry_count; ++i) {
        const ControllerEntry& entry = get_controller_entry(i);
        const int32_t profile = get_controller_entry_profile(i);
        // The file names a profile by its key, so an entry whose index matches no profile cannot
        // be expressed and is left out.
        if (profile < 0 || profile >= profile_count) {
            continue;
        }
        json guid = json::object();
        guid["serial"] = entry.guid.serial;
        guid["vendor"] = entry.guid.vendor;
        guid["product"] = entry.guid.product;
        guid["version"] = entry.guid.version;
        guid["crc16"] = entry.guid.crc16;
        json c = json::object();
        c["guid"] = std::move(guid);
        c["profile"] = get_profile_key(profile);
        controllers.push_back(std::move(c));
    }
    return save_json_with_backup(path, root);
}

}  // namespace vuderuinput
