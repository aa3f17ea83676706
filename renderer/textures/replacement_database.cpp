/*
 * Reads and writes the replacement database as JSON, and answers lookups by texture hash and by
 * path. Reading fills the list of textures and then builds an index from hash to list position,
 * which lookups and additions rely on. Operations and shifts left at Auto are resolved on request
 * from the path filters and the configured defaults. Anything that changes the texture list other
 * than addReplacement has to rebuild the index with buildHashMap.
 */
#include "renderer/textures/replacement_database.h"
#include "common/log.h"
#include "renderer/textures/file_system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include <nlohmann/json.hpp>

namespace VE64 {
using nlohmann::json;

namespace {

// An enumeration from its text: a value outside the table (or of another
// JSON type) reads as the table's first value and is counted.
template <typename E, size_t N>
E readEnum(const json& object, const char* key, E absent, const char* const (&texts)[N], uint32_t& unknown) {
    // A missing key gives `absent` and is not counted; only a value that is present but matches no
    // text adds to `unknown`. The texts must stand in the order of the enumeration's values, as
    // the position found is cast to the enumeration.
    auto found = object.find(key);
    if (found == object.end()) return absent;
    for (size_t i = 0; i < N; i++)
        if (*found == texts[i]) return static_cast<E>(i);
    unknown++;
    return static_cast<E>(0);
}

template <typename E, size_t N>
const char* enumText(E value, const char* const (&texts)[N]) {
    // A value beyond the table is written as the first text, so the array is never read out of
    // range.
    const auto index = static_cast<size_t>(value);
    return index < N ? texts[index] : texts[0];
}

// Throws "cannot use value() with ..." for a value that is not an object, as
// every key read goes through value().
void requireObject(const json& j) {
    if (!j.is_object()) (void)j.value("", 0);
}

// The array under `key` without copying it (empty when absent); throws "type
// must be array, but is ..." for another type, as reading it as an array would.
const json::array_t& arrayAt(const json& object, const char* key) {
    // Static because a reference to it is returned. Otherwise the reference points into `object`,
    // which must outlive its use.
    static const json::array_t empty;
    auto found = object.find(key);
    if (found == object.end()) return empty;
    if (!found->is_array()) (void)found->get<json::array_t>();  // the library's own type error
    return found->get_ref<const json::array_t&>();
}

}  // namespace

void from_json(const json& j, ReplacementDatabase& d) {
    // Everything is read into local variables first, so an exception from a malformed value leaves
    // `d` as it was.
    requireObject(j);
    uint32_t unknown = 0;
    ReplacementConfiguration configuration;
    if (j.contains("configuration")) {
        const json& c = j.at("configuration");
        requireObject(c);
        // Read before the shift because the default depends on it: a configuration without a
        // version counts as 1 and gets None, while version 3 or later gets Half. An explicit
        // "defaultShift" wins over both.
        configuration.configurationVersion = c.value("configurationVersion", 1u);
        const ReplacementShift shiftDefault =
            configuration.configurationVersion >= 3 ? ReplacementShift::Half : ReplacementShift::None;
        configuration.autoPath = readEnum(c, "autoPath", ReplacementAutoPath::VE64, kReplacementAutoPathTexts, unknown);
        configuration.defaultOperation =
            readEnum(c, "defaultOperation", ReplacementOperation::Stream, kReplacementOperationTexts, unknown);
        configuration.defaultShift = readEnum(c, "defaultShift", shiftDefault, kReplacementShiftTexts, unknown);
        configuration.hashVersion = c.value("hashVersion", 1u);
    }
    std::vector<ReplacementTexture> textures;
    const json::array_t& textureArray = arrayAt(j, "textures");
    textures.reserve(textureArray.size());
    for (const json& t : textureArray) {
        requireObject(t);
        ReplacementTexture texture;
        texture.path = t.value("path", std::string());
        if (t.contains("hashes")) {
            const json& h = t.at("hashes");
            requireObject(h);
            // The "ve64v1" key is the fallback: when both are present, "ve64" replaces it. Only
            // "ve64" is written back.
            texture.hashes.ve64 = h.value("ve64v1", std::string());
            if (h.contains("ve64")) texture.hashes.ve64 = h.at("ve64").get<std::string>();
            texture.hashes.rice = h.value("rice", std::string());
        }
        texture.operation = readEnum(t, "operation", ReplacementOperation::Auto, kReplacementOperationTexts, unknown);
        texture.shift = readEnum(t, "shift", ReplacementShift::Auto, kReplacementShiftTexts, unknown);
        textures.push_back(std::move(texture));
    }
    std::vector<ReplacementOperationFilter> operationFilters;
    for (const json& f : arrayAt(j, "operationFilters")) {
        requireObject(f);
        // Wildcards get forward slashes here because wildcardMatch compares characters exactly and
        // treats '\' and '/' as different.
        operationFilters.push_back({forwardSlashes(f.value("wildcard", std::string())),
                                    readEnum(f, "operation", ReplacementOperation::Stream, kReplacementOperationTexts, unknown)});
    }
    std::vector<ReplacementShiftFilter> shiftFilters;
    for (const json& f : arrayAt(j, "shiftFilters")) {
        requireObject(f);
        shiftFilters.push_back({forwardSlashes(f.value("wildcard", std::string())),
                                readEnum(f, "shift", ReplacementShift::Half, kReplacementShiftTexts, unknown)});
    }
    std::vector<std::string> extraFiles;
    for (const json& e : arrayAt(j, "extraFiles")) extraFiles.push_back(e.get<std::string>());

    d.configuration = configuration;
    d.textures = std::move(textures);
    d.operationFilters = std::move(operationFilters);
    d.shiftFilters = std::move(shiftFilters);
    d.extraFiles = std::move(extraFiles);
    d.unknownEnumerations = unknown;
    // Must follow the move of the textures, since the index holds positions in d.textures.
    d.buildHashMap();
    // The older version's shift default has already been turned into an explicit value, so the
    // database can carry the current version without changing meaning.
    d.configuration.configurationVersion = kConfigurationVersion;
}

void to_json(json& j, const ReplacementDatabase& d) {
    j = json::object();
    j["configuration"] = {{"autoPath", enumText(d.configuration.autoPath, kReplacementAutoPathTexts)},
                          {"configurationVersion", kConfigurationVersion},
                          {"defaultOperation", enumText(d.configuration.defaultOperation, kReplacementOperationTexts)},
                          {"defaultShift", enumText(d.configuration.defaultShift, kReplacementShiftTexts)},
                          {"hashVersion", d.configuration.hashVersion}};
    j["extraFiles"] = d.extraFiles;
    json operationFilters = json::array();
    for (const ReplacementOperationFilter& f : d.operationFilters)
        operationFilters.push_back({{"operation", enumText(f.operation, kReplacementOperationTexts)}, {"wildcard", f.wildcard}});
    j["operationFilters"] = std::move(operationFilters);
    json shiftFilters = json::array();
    for (const ReplacementShiftFilter& f : d.shiftFilters)
        shiftFilters.push_back({{"shift", enumText(f.shift, kReplacementShiftTexts)}, {"wildcard", f.wildcard}});
    j["shiftFilters"] = std::move(shiftFilters);
    json textures = json::array();
    for (const ReplacementTexture& t : d.textures) {
        // Both hashes are written even when empty; an empty one reads back as empty.
        json entry = {{"hashes", {{"rice", t.hashes.rice}, {"ve64", t.hashes.ve64}}}, {"path", t.path}};
        // Auto is left out because a missing key reads back as Auto.
        if (t.operation != ReplacementOperation::Auto) entry["operation"] = enumText(t.operation, kReplacementOperationTexts);
        if (t.shift != ReplacementShift::Auto) entry["shift"] = enumText(t.shift, kReplacementShiftTexts);
        textures.push_back(std::move(entry));
    }
    j["textures"] = std::move(textures);
}

bool writeReplacementDatabase(const ReplacementDatabase& database, std::ostream& stream) {
    try {
        // Converts through to_json above. The text is complete before anything reaches the stream,
        // so a dump that throws, as it does on a string that is not valid UTF-8, writes nothing.
        const json j = database;
        stream << j.dump(4, ' ', false) << '\n';
    } catch (const json::exception& e) {
        cvlog::verbatim(cvlog::Stream::Err, "JSON writing error: %s\n", e.what());
        return false;
    }
    return !stream.bad();
}

uint32_t ReplacementDatabase::addReplacement(const ReplacementTexture& texture) {
    const uint64_t hash = stringToHash(texture.hashes.ve64);
    auto found = textureIndexByHash.find(hash);
    if (found != textureIndexByHash.end()) {
        // Overwrites in place, so the entry keeps its index and the other positions in the map
        // stay valid.
        textures[found->second] = texture;
        return found->second;
    }
    const auto index = static_cast<uint32_t>(textures.size());
    // The size before push_back is the position the new entry will take.
    textureIndexByHash[hash] = index;
    textures.push_back(texture);
    return index;
}

ReplacementTexture ReplacementDatabase::getReplacement(uint64_t hash) const {
    auto found = textureIndexByHash.find(hash);
    // Returns a copy, or a default-constructed replacement for an unknown hash, so a caller cannot
    // change the database through it.
    return found == textureIndexByHash.end() ? ReplacementTexture() : textures[found->second];
}

// Entries without a ve64 hash stay in the list but are not indexed, as their empty text would
// otherwise all become hash 0. When two entries share a hash, the later one is found.
void ReplacementDatabase::buildHashMap() {
    textureIndexByHash.clear();
    textureIndexByHash.reserve(textures.size());
    for (uint32_t i = 0; i < textures.size(); i++)
        if (!textures[i].hashes.ve64.empty()) textureIndexByHash[stringToHash(textures[i].hashes.ve64)] = i;
}

ReplacementOperation ReplacementDatabase::resolveOperation(const std::string& relativePath,
                                                           ReplacementOperation operation) const {
    // An operation set on the texture itself wins over every filter and the default.
    if (operation != ReplacementOperation::Auto) return operation;
    ReplacementOperation result = configuration.defaultOperation;
    for (const ReplacementOperationFilter& filter : operationFilters)
        if (wildcardMatch(relativePath, filter.wildcard)) result = filter.operation;
    return result;
}

ReplacementShift ReplacementDatabase::resolveShift(const std::string& relativePath, ReplacementShift shift) const {
    // Follows the same precedence as resolveOperation: the texture's own value, then the last
    // matching filter, then the default.
    if (shift != ReplacementShift::Auto) return shift;
    ReplacementShift result = configuration.defaultShift;
    for (const ReplacementShiftFilter& filter : shiftFilters)
        if (wildcardMatch(relativePath, filter.wildcard)) result = filter.shift;
    return result;
}

uint64_t ReplacementDatabase::stringToHash(const std::string& text) {
    // Parsing stops at the first character that is not a hexadecimal digit, and text with none
    // gives 0. Letter case and leading zeros do not matter: "AB" and "00ab" are the same hash.
    return std::strtoull(text.c_str(), nullptr, 16);
}

std::string ReplacementDatabase::hashToString(uint64_t hash) {
    // Sixteen digits and the terminator. Short values are padded with zeros, so 0xAB becomes
    // "00000000000000ab".
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ReplacementDatabase::removeKnownExtension(const std::string& path) {
    if (path.size() < 4) return path;
    // Only this copy is lowered for the comparison; the path returned keeps its case, so "Foo.DDS"
    // gives "Foo".
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return tail == ".dds" || tail == ".png" ? path.substr(0, path.size() - 4) : path;
}

bool wildcardMatch(const std::string& text, const std::string& pattern) {
    // `star` is the pattern position of the latest '*' and `starText` the text position up to
    // which it has matched so far. Going back to the latest '*' alone is enough, so no recursion
    // is needed.
    size_t t = 0, p = 0, star = std::string::npos, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            t++;
            p++;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The '*' first matches nothing, and matching goes on with the pattern after it.
            star = p++;
            starText = t;
        } else if (star != std::string::npos) {
            // On a mismatch the latest '*' takes one more character and the rest is tried again.
            // For "ui/a.png" and "*.png" this repeats until the '*' covers "ui/a"; a '/' is
            // matched like any other character.
            t = ++starText;
            p = star + 1;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') p++;
    // The text is used up, so only trailing '*' may remain: "ab" matches "ab*" but not "ab?".
    return p == pattern.size();
}

}  // namespace VE64
