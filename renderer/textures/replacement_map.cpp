#include "renderer/textures/replacement_map.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "renderer/textures/file_system.h"

namespace VE64 {
namespace {

char lowerASCII(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether a file name's extension (from its last '.', not a leading one) is
// `extension` (lower-case) in any letter case.
bool hasExtension(std::string_view fileName, std::string_view extension) {
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0 || fileName.size() - dot != extension.size()) return false;
    for (size_t i = 0; i < extension.size(); i++)
        if (lowerASCII(fileName[dot + i]) != extension[i]) return false;
    return true;
}

// Where in an image's file name the key its file name gives under the pack's
// auto path lies; false when it gives none.
bool autoPathKey(std::string_view fileName, ReplacementAutoPath autoPath, size_t& offset, size_t& length) {
    if (autoPath == ReplacementAutoPath::Rice) {
        const size_t h = fileName.find('#');
        const size_t u = fileName.rfind('_');
        if (h == std::string_view::npos || u == std::string_view::npos || u <= h) return false;
        offset = h + 1;
        length = u - h - 1;
    } else {
        offset = 0;
        length = std::min(fileName.find('.'), fileName.size());
    }
    return true;
}

}  // namespace

void ReplacementDatabase::resolvePaths(FileSystem& fileSystem, uint32_t directoryIndex, ReplacementMap& map,
                                       ReplacementPathSet& preloads) const {
    // The keys of the entries found by file name, each text once, in a table
    // of open addressing; per key the path of the last image in iteration
    // order whose lower-cased file-name key is that text.
    const bool rice = configuration.autoPath == ReplacementAutoPath::Rice;
    auto keyOf = [rice](const ReplacementTexture& t) -> const std::string& {
        return rice ? t.hashes.rice : t.hashes.ve64;
    };
    // The key texts one after another, so that a probe reads few lines.
    std::string keyArena;
    std::vector<std::pair<uint32_t, uint32_t>> keySpans;  // offset and length in `keyArena`
    struct Slot {
        uint32_t hash = 0;          // the text's hash, its low bits
        uint32_t key = UINT32_MAX;  // the key's index in `keySpans`, or empty
    };
    std::vector<uint32_t> keyOfTexture(textures.size(), UINT32_MAX);
    size_t capacity = 16;
    while (capacity < textures.size() * 2) capacity *= 2;
    std::vector<Slot> slots(capacity);
    const std::hash<std::string_view> hasher;
    // The slot of a key text: its own or the empty one where it would go.
    auto slotOf = [&](std::string_view text, size_t hash) -> Slot& {
        for (size_t i = hash & (capacity - 1);; i = (i + 1) & (capacity - 1)) {
            Slot& slot = slots[i];
            if (slot.key == UINT32_MAX) return slot;
            if (slot.hash == static_cast<uint32_t>(hash) && keySpans[slot.key].second == text.size() &&
                std::string_view(keyArena).substr(keySpans[slot.key].first, text.size()) == text)
                return slot;
        }
    };
    for (size_t i = 0; i < textures.size(); i++) {
        if (!textures[i].path.empty()) continue;
        const std::string& text = keyOf(textures[i]);
        if (keyArena.size() + text.size() > UINT32_MAX) throw std::length_error("texture pack keys too long");
        const size_t hash = hasher(text);
        Slot& slot = slotOf(text, hash);
        if (slot.key == UINT32_MAX) {
            slot = {static_cast<uint32_t>(hash), static_cast<uint32_t>(keySpans.size())};
            keySpans.emplace_back(static_cast<uint32_t>(keyArena.size()), static_cast<uint32_t>(text.size()));
            keyArena += text;
        }
        keyOfTexture[i] = slot.key;
    }
    std::vector<std::string> keyPaths(keySpans.size());
    std::vector<uint32_t> keyUses(keySpans.size(), 0);  // the entries still to take the path
    for (uint32_t key : keyOfTexture)
        if (key != UINT32_MAX) keyUses[key]++;
    std::string lowered;
    for (FileSystemIterator it = fileSystem.begin(), end = fileSystem.end(); !keySpans.empty() && it != end; ++it) {
        const std::string& path = *it;
        const size_t slash = path.find_last_of("/\\");
        const std::string_view fileName =
            slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
        if (!hasExtension(fileName, ".dds") && !hasExtension(fileName, ".png")) continue;
        size_t offset = 0, length = 0;
        if (!autoPathKey(fileName, configuration.autoPath, offset, length)) continue;
        std::string_view key = fileName.substr(offset, length);
        if (std::any_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            lowered.assign(key);
            for (char& c : lowered) c = lowerASCII(c);
            key = lowered;
        }
        const Slot& slot = slotOf(key, hasher(key));
        if (slot.key == UINT32_MAX) continue;
        std::string& found = keyPaths[slot.key];
        found.assign(path);
        std::replace(found.begin(), found.end(), '\\', '/');
    }
    map.reserve(map.size() + textures.size());

    // `relativePath` is taken when `take` is set.
    auto add = [&](uint64_t hash, std::string& relativePath, const ReplacementTexture& texture, bool take) {
        if (map.contains(hash)) return;  // the first entry that resolves wins
        const ReplacementOperation resolvedOperation = resolveOperation(relativePath, texture.operation);
        const ReplacementShift resolvedShift = resolveShift(relativePath, texture.shift);
        if (resolvedOperation == ReplacementOperation::Preload) preloads.insert(relativePath);
        map.emplace(hash, ReplacementResolvedPath{directoryIndex, hash, take ? std::move(relativePath) : relativePath,
                                                  resolvedOperation, texture.operation, resolvedShift, texture.shift});
    };

    for (size_t i = 0; i < textures.size(); i++) {
        const ReplacementTexture& texture = textures[i];
        if (!texture.path.empty()) {
            const uint64_t hash = stringToHash(texture.hashes.ve64);
            const std::string base = removeKnownExtension(forwardSlashes(texture.path));
            for (const char* extension : kImageExtensions) {
                const std::string canonical = fileSystem.makeCanonical(base + extension);
                if (canonical.empty()) continue;
                if (fileSystem.exists(canonical)) {
                    std::string relativePath = forwardSlashes(canonical);
                    add(hash, relativePath, texture, true);
                    break;
                }
            }
        } else {
            const uint32_t key = keyOfTexture[i];
            std::string& path = keyPaths[key];
            if (!path.empty()) add(stringToHash(texture.hashes.ve64), path, texture, --keyUses[key] == 0);
        }
    }
}

void ReplacementDatabase::refreshOperations(ReplacementMap& map) const {
    for (auto& [hash, value] : map) value.resolvedOperation = resolveOperation(value.relativePath, value.operation);
}

void ReplacementDatabase::refreshShifts(ReplacementMap& map) const {
    for (auto& [hash, value] : map) value.resolvedShift = resolveShift(value.relativePath, value.shift);
}

const ReplacementResolvedPath* findReplacement(const std::vector<ReplacementMap>& maps,
                                               const std::vector<uint32_t>& mapHashVersions,
                                               const uint64_t (&hashesByVersion)[kNativeHashVersion + 1],
                                               uint64_t onlyHash) {
    for (size_t d = maps.size(); d-- > 0;) {
        const uint32_t version = d < mapHashVersions.size() ? mapHashVersions[d] : 0;
        if (version > kNativeHashVersion) continue;
        if (onlyHash != 0 && hashesByVersion[version] != onlyHash) continue;
        auto found = maps[d].find(hashesByVersion[version]);
        if (found != maps[d].end()) return &found->second;
    }
    return nullptr;
}

}  // namespace VE64
