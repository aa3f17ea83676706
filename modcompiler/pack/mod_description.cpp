/*
 * Turns the JSON description of a mod into a ModDescription and then into linker options. Parsing
 * goes top down: small typed readers check a value, copy it out and, apart from number, word the
 * error themselves, so the parser just stops at the first failure. After the lists are read, a
 * second pass checks the names that will become linker symbols. linker_defsyms gives those names
 * addresses and relies on that pass having accepted them. The order of the import and event lists
 * matters beyond this point, because their indices decide the placeholder addresses.
 */
#include "modcompiler/pack/mod_description.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <set>

namespace N64Vuderu::pack {
namespace {

using json = nlohmann::json;

// Names that become linker symbols must be C identifiers.
bool identifier(const std::string& name) {
    // The casts to unsigned char matter because the cctype functions are undefined for negative
    // values, which a plain char from non-ASCII text can hold. An empty name is refused first, so
    // name[0] is a real character.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Accepts a non-negative JSON integer or a string that strtoull reads completely. Negative and
// fractional JSON numbers are neither unsigned nor strings, so they fail. It sets no error text,
// which is left to address, and out is untouched on failure.
bool number(const json& value, uint32_t& out) {
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        // The check is made on the 64-bit value, before narrowing: 0x100000000 would otherwise
        // turn into 0 without notice.
        if (v > 0xFFFFFFFF) return false;
        out = static_cast<uint32_t>(v);
        return true;
    }
    if (!value.is_string()) return false;
    const std::string text = value.get<std::string>();
    if (text.empty()) return false;
    char* end = nullptr;
    // Base 0 lets the prefix choose the radix: "0x1000" and "4096" both give 4096, while a leading
    // 0 means octal, so "010" gives 8. end must reach the terminator, which refuses trailing
    // characters as in "0x10 bytes".
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (*end != '\0' || v > 0xFFFFFFFF) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// Reads a required string member. The caller must already know that object is a JSON object, and
// where names the enclosing item in the message.
bool text(const json& object, const char* key, std::string& out, std::string& error, const char* where) {
    // contains has to come first: operator[] on a const json object is undefined for a missing
    // key, so the order of these tests is what keeps the lookups valid.
    if (!object.contains(key) || !object[key].is_string() || object[key].get<std::string>().empty()) {
        error = std::string(where) + ": \"" + key + "\" must be a non-empty string";
        return false;
    }
    out = object[key].get<std::string>();
    return true;
}

// Reads a required 32-bit member through number and supplies the message that number leaves out. A
// missing key and an unreadable value get the same text.
bool address(const json& object, const char* key, uint32_t& out, std::string& error, const char* where) {
    if (!object.contains(key) || !number(object[key], out)) {
        error = std::string(where) + ": \"" + key + "\" must be a 32-bit number or hexadecimal string";
        return false;
    }
    return true;
}

// Appends to out rather than replacing it, and an empty array is valid. Names read before a bad
// item stay in out, so callers must not use the list after a failure. Duplicates pass here; claim
// looks for them later among imports and events.
bool names(const json& value, std::vector<std::string>& out, std::string& error, const char* where) {
    if (!value.is_array()) {
        error = std::string(where) + " must be an array of names";
        return false;
    }
    for (const json& item : value) {
        if (!item.is_string() || item.get<std::string>().empty()) {
            error = std::string(where) + " must hold non-empty strings";
            return false;
        }
        out.push_back(item.get<std::string>());
    }
    return true;
}

// Shared reader for replacements and hooks, which have the same three required members. With hooks
// false an "at_return" member is ignored and the field keeps its default of false.
bool patches(const json& value, std::vector<DescribedPatch>& out, std::string& error, const char* where,
             bool hooks) {
    if (!value.is_array()) {
        error = std::string(where) + " must be an array";
        return false;
    }
    for (const json& item : value) {
        if (!item.is_object()) {
            error = std::string(where) + " must hold objects";
            return false;
        }
        DescribedPatch patch;
        if (!text(item, "function", patch.function, error, where) ||
            !address(item, "section_rom", patch.section_rom, error, where) ||
            !address(item, "vram", patch.vram, error, where))
            return false;
        if (hooks && item.contains("at_return")) {
            if (!item["at_return"].is_boolean()) {
                error = std::string(where) + ": \"at_return\" must be true or false";
                return false;
            }
            patch.at_return = item["at_return"].get<bool>();
        }
        out.push_back(std::move(patch));
    }
    return true;
}

}  // namespace

// On failure out may hold the lists read so far, so it is meaningful just when the result is true.
// The caller should pass an empty error, since two of the checks below test whether a helper has
// already written one.
bool parse_mod_description(const std::string& input, ModDescription& out, std::string& error) {
    out = ModDescription{};
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next test reports like a root that is no object.
    const json root = json::parse(input, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the description is not a JSON object";
        return false;
    }
    if (root.contains("exports") && !names(root["exports"], out.exports, error, "\"exports\"")) return false;
    if (root.contains("events") && !names(root["events"], out.events, error, "\"events\"")) return false;
    if (root.contains("imports")) {
        const json& imports = root["imports"];
        if (!imports.is_object()) {
            error = "\"imports\" must be an object of dependency ids";
            return false;
        }
        // A json object keeps its members sorted by key, so dependencies are visited in order of
        // their ids and the names within one in list order. {"b": ["x"], "a": ["y"]} therefore
        // gives y import index 0 and x index 1. That index picks the placeholder address and the
        // relocation's symbol_index.
        for (const auto& [dependency, list] : imports.items()) {
            std::vector<std::string> functions;
            if (!names(list, functions, error, "an import list")) return false;
            for (std::string& name : functions) out.imports.push_back({dependency, std::move(name)});
        }
    }
    if (root.contains("callbacks")) {
        if (!root["callbacks"].is_array()) {
            error = "\"callbacks\" must be an array";
            return false;
        }
        for (const json& item : root["callbacks"]) {
            DescribedCallback callback;
            if (!item.is_object() || !text(item, "dependency", callback.dependency, error, "a callback") ||
                !text(item, "event", callback.event, error, "a callback") ||
                !text(item, "function", callback.function, error, "a callback")) {
                // text has already explained a bad member. If error is still empty, the item was
                // not an object, because the short circuit skipped the readers.
                if (error.empty()) error = "\"callbacks\" must hold objects";
                return false;
            }
            out.callbacks.push_back(std::move(callback));
        }
    }
    if (root.contains("calls")) {
        if (!root["calls"].is_array()) {
            error = "\"calls\" must be an array";
            return false;
        }
        for (const json& item : root["calls"]) {
            DescribedCall call;
            if (!item.is_object() || !text(item, "name", call.name, error, "a call") ||
                !address(item, "section_rom", call.section_rom, error, "a call") ||
                !address(item, "section_vram", call.section_vram, error, "a call") ||
                !address(item, "vram", call.vram, error, "a call")) {
                // The same convention as for callbacks: an empty error here means that the item
                // itself had the wrong type.
                if (error.empty()) error = "\"calls\" must hold objects";
                return false;
            }
            out.calls.push_back(std::move(call));
        }
    }
    if (root.contains("replacements") && !patches(root["replacements"], out.replacements, error, "\"replacements\"", false))
        return false;
    if (root.contains("hooks") && !patches(root["hooks"], out.hooks, error, "\"hooks\"", true)) return false;

    // Imports, events and called routines are told apart by their symbol's name.
    std::set<std::string> symbols;
    // Checks one name and records it in symbols, which is shared across the three loops below. An
    // event named like an import is thus refused as well as a repeat within one list. pack_mod
    // looks relocation targets up by name alone, so a duplicate would make one entry hide the
    // other. Exports and patch functions are not claimed, since they name functions the object
    // defines itself.
    auto claim = [&](const std::string& name, const char* what) {
        if (!identifier(name)) {
            error = std::string(what) + " \"" + name + "\" is not a C identifier";
            return false;
        }
        if (!symbols.insert(name).second) {
            error = std::string(what) + " \"" + name + "\" is named twice among the imports, events and calls";
            return false;
        }
        return true;
    };
    for (const DescribedImport& import : out.imports)
        if (!claim(import.name, "import")) return false;
    for (const std::string& event : out.events)
        if (!claim(event, "event")) return false;
    for (const DescribedCall& call : out.calls)
        if (!claim(call.name, "call")) return false;
    return true;
}

// Writes one option per import, event and call. Names go out unquoted, which works because
// parse_mod_description has limited them to C identifiers.
std::string linker_defsyms(const ModDescription& description) {
    std::string out;
    char line[512];
    auto define = [&](const std::string& name, uint32_t value) {
        // The value is padded to eight digits, so import 2 called foo becomes
        // --defsym=foo=0x81000008.
        std::snprintf(line, sizeof line, "--defsym=%s=0x%08X\n", name.c_str(), value);
        out += line;
    };
    // Placeholders are four bytes apart to stay word-aligned, as a jal target must be, and
    // distinct. The import range has room for 0x800000 / 4 = 2097152 entries before it would reach
    // the event base.
    for (size_t i = 0; i < description.imports.size(); ++i)
        define(description.imports[i].name, kImportPlaceholderBase + 4 * static_cast<uint32_t>(i));
    for (size_t i = 0; i < description.events.size(); ++i)
        define(description.events[i], kEventPlaceholderBase + 4 * static_cast<uint32_t>(i));
    // A called routine keeps its real address instead of a placeholder, so pack_mod can take its
    // section offset from the description.
    for (const DescribedCall& call : description.calls) define(call.name, call.vram);
    return out;
}

}  // namespace N64Vuderu::pack
