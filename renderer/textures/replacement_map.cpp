#include "renderer/textures/replacement_map.h"

#include <algorithm>

#include "renderer/textures/file_system.h"

namespace VE64 {
namespace {

std::string slashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string lowerASCII(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// The image extension of a path, lower-cased; empty for a name whose only '.'
// is its first character, or without one.
std::string imageExtension(const std::string& path) {
    const size_t nameStart = path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1;
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart) return {};
    return lowerASCII(path.substr(dot));
}

// The key an image's file name gives under the pack's auto path; false when
// it gives none.
bool autoPathKey(const std::string& fileName, ReplacementAutoPath autoPath, std::string& key) {
    if (autoPath == ReplacementAutoPath::Rice) {
        const size_t h = fileName.find('#');
        const size_t u = fileName.rfind('_');
        if (h == std::string::npos || u == std::string::npos || u <= h) return false;
        key = fileName.substr(h + 1, u - h - 1);
    } else {
        key = fileName.substr(0, fileName.find('.'));
    }
    key = lowerASCII(key);
    return true;
}

}  // namespace

void ReplacementDatabase::resolvePaths(FileSystem& fileSystem, uint32_t directoryIndex, ReplacementMap& map,
                                       ReplacementPathSet& preloads) const {
    std::unordered_map<std::string, std::string> autoPaths;
    for (FileSystemIterator it = fileSystem.begin(), end = fileSystem.end(); it != end; ++it) {
        const std::string& path = *it;
        const std::string extension = imageExtension(path);
        if (extension != ".dds" && extension != ".png") continue;
        const size_t slash = path.find_last_of("/\\");
        const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
        std::string key;
        if (!autoPathKey(fileName, configuration.autoPath, key)) continue;
        autoPaths[key] = slashes(path);  // the last in iteration order wins
    }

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
            const std::string base = removeKnownExtension(slashes(texture.path));
            for (const char* extension : kImageExtensions) {
                const std::string canonical = fileSystem.makeCanonical(base + extension);
                if (canonical.empty()) continue;
                if (fileSystem.exists(canonical)) {
                    add(hash, slashes(canonical), texture);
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
