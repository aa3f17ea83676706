/*
 * Reads and writes draw-call presets as JSON, tests them against a call's key and caches which
 * materials each key receives. Reading accepts two layouts, "filter" or "key" with "mask", and
 * brings both to the same key and mask that `matches` uses. `findMaterials` runs those tests once
 * per key hash and stores indices into `matchedMaterials`, so a change to the presets shows for a
 * hash already seen only after `clearMatches`.
 */
#include "renderer/frame/draw_call_presets.h"

#include "renderer/frame/preset_library_file.h"

namespace VE64 {

template class PresetLibrary<PresetDrawCall>;

namespace {

void keyFromJson(const PresetJson& v, DrawCallKey& key) {
    key.clear();
    if (v.contains("textureHashes")) {
        // The listed values are not read. Every slot becomes all ones, which counts as a hash, so
        // the texture test fails unless the call itself carries that value.
        for (uint64_t& hash : key.tmemHashes) hash = ~uint64_t{0};
    } else if (v.contains("tmemHashes")) {
        const PresetJson& hashes = v.at("tmemHashes");
        // A list shorter than eight leaves the remaining slots at the 0 set by `clear`; entries
        // past the eighth are ignored.
        for (uint32_t i = 0; i < DrawCallKey::kHashSlots && i < hashes.size(); ++i)
            key.tmemHashes[i] = presetInteger(hashes.at(i), 64);
    }
    if (v.contains("combine")) {
        // The low half goes to `combineL`, as in `DrawCallKey::fromDrawCall`: 0x1122334455667788
        // gives L 0x55667788 and H 0x11223344.
        const uint64_t combine = presetInteger(v.at("combine"), 64);
        key.combineL = uint32_t(combine);
        key.combineH = uint32_t(combine >> 32);
    } else {
        key.combineL = presetUint32(v, "combineL", 0);
        key.combineH = presetUint32(v, "combineH", 0);
    }
    key.otherModeL = presetUint32(v, "otherModeL", 0);
    key.otherModeH = presetUint32(v, "otherModeH", 0);
    key.geometryMode = presetUint32(v, "geometryMode", 0);
}

void maskFromJson(const PresetJson& v, DrawCallMask& mask) {
    // An absent mode mask is 0 and compares no bits; an absent "attribute" turns all four tests
    // off, and the preset then accepts every call.
    mask.otherModeL = presetUint32(v, "otherModeL", 0);
    mask.otherModeH = presetUint32(v, "otherModeH", 0);
    mask.geometryMode = presetUint32(v, "geometryMode", 0);
    mask.attribute = presetUint64(v, "attribute", 0);
}

}  // namespace

bool PresetDrawCall::readJson(const PresetJson& entry) {
    if (!PresetBase::readJson(entry)) return false;
    key.clear();
    mask = DrawCallMask{};
    if (entry.contains("filter")) {
        const PresetJson& filter = entry.at("filter");
        keyFromJson(filter, key);
        mask = DrawCallMask::full();
        // A signed 32-bit number, sign-extended.
        mask.attribute = uint64_t(int64_t(int32_t(presetUint32(filter, "enabledAttributes", 0))));
    } else {
        if (entry.contains("key")) keyFromJson(entry.at("key"), key);
        if (entry.contains("mask")) maskFromJson(entry.at("mask"), mask);
    }
    materialPresetName = presetString(entry, "materialPresetName");
    return true;
}

bool PresetDrawCall::writeJson(PresetJson& entry) const {
    if (!PresetBase::writeJson(entry)) return false;
    // Only the "key" and "mask" layout is written, so a preset read from a "filter" entry is saved
    // in that layout.
    PresetJson& k = entry["key"];
    k["tmemHashes"] = PresetJson::array();
    for (uint64_t hash : key.tmemHashes) k["tmemHashes"].push_back(hash);
    k["combineL"] = key.combineL;
    k["combineH"] = key.combineH;
    k["otherModeL"] = key.otherModeL;
    k["otherModeH"] = key.otherModeH;
    k["geometryMode"] = key.geometryMode;
    PresetJson& m = entry["mask"];
    m["otherModeL"] = mask.otherModeL;
    m["otherModeH"] = mask.otherModeH;
    m["geometryMode"] = mask.geometryMode;
    m["attribute"] = mask.attribute;
    entry["materialPresetName"] = materialPresetName;
    return true;
}

bool PresetDrawCall::matches(const DrawCallKey& call) const {
    const uint64_t tests = mask.attribute;
    // Containment both ways makes the sets of non-zero hashes equal, whatever their order or
    // repeats: {A, B} matches {B, A, A} but not {A}. A preset without hashes matches only calls
    // without hashes.
    if ((tests & DrawCallMask::kTextureHashes) && !(key.hashesContainedIn(call) && call.hashesContainedIn(key)))
        return false;
    // Both combiner words must be equal: a material meant for one combiner mode
    // must not land on calls that share only one word of it.
    if ((tests & DrawCallMask::kCombine) && (call.combineL != key.combineL || call.combineH != key.combineH))
        return false;
    // XOR leaves the differing bits and the mask picks those that count: key 0x12 and call 0x3412
    // differ by 0x3400, which mask 0xFF reduces to 0, a match.
    if ((tests & DrawCallMask::kOtherMode) &&
        (((call.otherModeL ^ key.otherModeL) & mask.otherModeL) != 0 ||
         ((call.otherModeH ^ key.otherModeH) & mask.otherModeH) != 0))
        return false;
    if ((tests & DrawCallMask::kGeometryMode) && ((call.geometryMode ^ key.geometryMode) & mask.geometryMode) != 0)
        return false;
    return true;
}

const std::vector<uint32_t>& DrawCallPresetLibrary::findMaterials(
    const DrawCallKey& key, const std::map<std::string, PresetMaterial>& materials) {
    const uint64_t hash = DrawCallKeyHasher()(key);
    bool& evaluated = evaluatedKeyHashes[hash];
    std::vector<uint32_t>& found = matchesByKeyHash[hash];
    // The separate flag tells a hash that matched nothing from one not yet seen, so an empty list
    // is not worked out again.
    if (evaluated) return found;
    evaluated = true;
    for (const auto& [name, preset] : presetMap) {
        if (!preset.enabled || !preset.matches(key)) continue;
        const auto material = materials.find(preset.materialPresetName);
        if (material == materials.end()) continue;
        // Presets naming the same material share one copy and one index; if several of them match
        // a key, that index appears in its list once for each.
        auto index = matchedMaterialIndices.find(preset.materialPresetName);
        if (index == matchedMaterialIndices.end()) {
            index = matchedMaterialIndices.emplace(preset.materialPresetName, uint32_t(matchedMaterials.size())).first;
            matchedMaterials.push_back(material->second);
        }
        found.push_back(index->second);
    }
    return found;
}

void DrawCallPresetLibrary::clearMatches() {
    // All four go together, because the cached lists and the name map hold indices into
    // `matchedMaterials`.
    matchedMaterials.clear();
    matchedMaterialIndices.clear();
    matchesByKeyHash.clear();
    evaluatedKeyHashes.clear();
}

void DrawCallPresetLibrary::updateMaterial(const std::string& name, const PresetMaterial& material) {
    const auto index = matchedMaterialIndices.find(name);
    // Overwriting in place keeps the index, so the cached lists stay valid and pick up the new
    // copy.
    if (index != matchedMaterialIndices.end()) matchedMaterials[index->second] = material;
}

}  // namespace VE64
