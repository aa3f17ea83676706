#pragma once
// A pack's replacement map: for every texture hash (in the pack's hash version)
// the pack replaces, the file that replaces it, how it is loaded and whether it
// is sampled with a half-texel shift. Built by
// `ReplacementDatabase::resolvePaths` from the database's entries that name
// their image and those whose image is found by its file name (the auto path).
// Look-ups walk the packs from the last to the first: a later pack wins.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "renderer/textures/replacement_database.h"

namespace VE64 {

struct ReplacementResolvedPath {
    uint32_t directoryIndex = 0;
    uint64_t hash = 0;
    std::string relativePath;  // '/' separated, with its extension
    ReplacementOperation resolvedOperation = ReplacementOperation::Auto;
    ReplacementOperation operation = ReplacementOperation::Auto;
    ReplacementShift resolvedShift = ReplacementShift::Auto;
    ReplacementShift shift = ReplacementShift::Auto;
};

// The first hit walking the packs from the last to the first, each looked up
// with the texture's hash in that pack's version (`hashesByVersion`, versions
// 0 to 5); packs of other versions are skipped, and with `onlyHash` not 0 so
// are the packs under whose version the texture's hash is not `onlyHash`. Null
// without a hit.
const ReplacementResolvedPath* findReplacement(const std::vector<ReplacementMap>& maps,
                                               const std::vector<uint32_t>& mapHashVersions,
                                               const uint64_t (&hashesByVersion)[kNativeHashVersion + 1],
                                               uint64_t onlyHash = 0);

}  // namespace VE64
