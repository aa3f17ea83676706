#include "renderer/display_lists/state/preset_steps.h"

#include "renderer/frame/workload.h"

namespace VE64 {

void addWorldLights(const LightPresetLibrary& lights, std::vector<LightRecord>& out) {
    for (const auto& [name, preset] : lights.presetMap) {
        if (!preset.enabled) continue;
        for (const auto& [lightName, light] : preset.lights)
            if (light.enabled) out.push_back(light.record);
    }
}

void applyDrawCallPresets(PresetLibraries& presets, Workload& w, DrawCall& call) {
    // Without draw-call presets nothing can match: the key is not even made.
    if (presets.drawCalls.presetMap.empty()) return;
    const DrawCallKey key = DrawCallKey::fromDrawCall(call, w.drawData.callTiles);
    const std::vector<uint32_t>& matched = presets.drawCalls.findMaterials(key, presets.materials.presetMap);
    if (matched.empty()) return;
    // The translation of the call's world transform (row vectors: row 3); none
    // when the call used no world transform.
    float translation[3] = {0.0f, 0.0f, 0.0f};
    if (call.minWorldTransform <= call.maxWorldTransform && call.minWorldTransform < w.drawData.worldTransforms.size()) {
        const Matrix4& world = w.drawData.worldTransforms[call.minWorldTransform];
        for (int i = 0; i < 3; ++i) translation[i] = world.m[3][i];
    }
    for (uint32_t index : matched)
        applyMaterial(presets.drawCalls.matchedMaterials[index], call, translation, presets.lights, w.pointLights);
}

}  // namespace VE64
