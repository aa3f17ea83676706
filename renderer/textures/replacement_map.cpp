#include "renderer/textures/replacement_map.h"

#include <algorithm>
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

// The key an image's file name gives under the pack's auto path, lower-cased
// into `key`; false when it gives none.
bool autoPathKey(std::string_view fileName, ReplacementAutoPath autoPath, std::string& key) {
    std::string_view part;
    if (autoPath == ReplacementAutoPath::Rice) {
        const size_t h = fileName.find('#');
        const size_t u = fileName.rfind('_');
        if (h == std::string_view::npos || u == std::string_view::npos || u <= h) return false;
        part = fileName.substr(h + 1, u - h - 1);
    } else {
        part = fileName.substr(0, fileName.find('.'));
    }
    key.assign(part);
    for (char& c : key) c = lowerASCII(c);
    return true;
}

}  // namespace

void ReplacementDatabase::resolvePaths(FileSystem& fileSystem, uint32_t directoryIndex, ReplacementMap& map,
                                       ReplacementPathSet& preloads) const {
    std::unordered_map<std::string, std::string> autoPaths;
    autoPaths.reserve(textures.size());
    std::string key;
    for (FileSystemIterator it = fileSystem.begin(), end = fileSystem.end(); it != end; ++it) {
        const std::string& path = *it;
        const size_t slash = path.find_last_of("/\\");
        const std::string_view fileName =
            slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
        if (!hasExtension(fileName, ".dds") && !hasExtension(fileName, ".png")) continue;
        if (!autoPathKey(fileName, configuration.autoPath, key)) continue;
        autoPaths.insert_or_assign(key, forwardSlashes(path));  // the last in iteration order wins
    }
    map.reserve(map.size() + textures.size());

    auto add = [&](uint64_t hash, const std::string& relativePath, const ReplacementTexture& texture) {
        if (map.contains(hash)) return;  // the first entry that resolves wins
        const ReplacementOperation resolvedOperation = resolveOperation(relativePath, texture.operation);
        map.emplace(hash, ReplacementResolvedPath{directoryIndex, hash, relativePath, resolvedOperation,
                                                  texture.operation, resolveShift(relativePath, texture.shift),
                                                  texture.shift});
        if (resolvedOperation == ReplacementOperation::Preload) preloads.insert(relativePath);
    };

    for (const ReplacementTexture& texture : textures) {
        if (!texture.path.empty()) {
            const uint64_t hash = stringToHash(texture.hashes.ve64);
            const std::string base = removeKnownExtension(forwardSlashes(texture.path));
            for (const char* extension : kImageExtensions) {
                const std::string canonical = fileSystem.makeCanonical(base + extension);
                if (canonical.empty()) continue;
                if (fileSystem.exists(canonical)) {
                    add(hash, forwardSlashes(canonical), texture);
                    break;
                }
            }
        } else {
            const std::string& key =
                configuration.autoPath == ReplacementAutoPath::Rice ? texture.hashes.rice : texture.hashes.ve64;
            auto found = autoPaths.find(key);
            if (found != autoPaths.end()) add(stringToHash(texture.hashes.ve64), found->second, texture);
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
