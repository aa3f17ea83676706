#pragma once
// Draw-call presets: which draw calls receive which material preset. A preset
// holds a key, a mask saying which tests compare it with a call's key (texture
// hashes bit 8, combiner bit 7, other modes bit 9, geometry mode bit 11 of
// `attribute`, and the mode bits compared) and a material's name. The library
// answers, per key hash, the materials of its enabled matching presets in name
// order, evaluated once per hash and kept until `clearMatches`.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "renderer/frame/draw_call_key.h"
#include "renderer/frame/material_presets.h"
#include "renderer/frame/preset_library.h"

namespace VE64 {

struct DrawCallMask {
    static constexpr uint64_t kTextureHashes = 1u << 8, kCombine = 1u << 7, kOtherMode = 1u << 9,
                              kGeometryMode = 1u << 11;
    uint32_t otherModeL = 0;
    uint32_t otherModeH = 0;
    uint32_t geometryMode = 0;
    uint64_t attribute = 0;
    // Every test on, every mode bit compared.
    static DrawCallMask full() { return {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, ~uint64_t{0}}; }
};

class PresetDrawCall : public PresetBase {
public:
    bool readJson(const PresetJson& entry) override;
    bool writeJson(PresetJson& entry) const override;
    // Whether the preset accepts a call of this key.
    bool matches(const DrawCallKey& key) const;

    DrawCallKey key;
    DrawCallMask mask;
    std::string materialPresetName;
};

extern template class PresetLibrary<PresetDrawCall>;

class DrawCallPresetLibrary : public PresetLibrary<PresetDrawCall> {
public:
    // The matches of the key's hash (indices into `matchedMaterials`, in the
    // order of the presets' names); the first sight of a hash walks the presets.
    // (One list per hash keeps the entries of a hash in their insertion order.)
    const std::vector<uint32_t>& findMaterials(const DrawCallKey& key, const std::map<std::string, PresetMaterial>& materials);
    void clearMatches();
    // A new copy for a material already matched under that name; nothing otherwise.
    void updateMaterial(const std::string& name, const PresetMaterial& material);

    std::vector<PresetMaterial> matchedMaterials;
    std::unordered_map<std::string, uint32_t> matchedMaterialIndices;
    std::unordered_map<uint64_t, std::vector<uint32_t>> matchesByKeyHash;
    std::unordered_map<uint64_t, bool> evaluatedKeyHashes;
};

}  // namespace VE64
