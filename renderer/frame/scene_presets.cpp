/*
 * Moves scene presets between their JSON entries and PresetScene's fields. Both directions let
 * PresetBase handle its share first and stop if it fails, then treat this class's fields one by
 * one under the same key names.
 */
#include "renderer/frame/scene_presets.h"

#include "renderer/frame/preset_library_file.h"

namespace VE64 {

// The header declares this instantiation extern, so the library's members are compiled here, where
// preset_library_file.h is included.
template class PresetLibrary<PresetScene>;

// When the base fails, the fields below keep their values. Otherwise each one is overwritten, even
// if its key is absent: an entry without tonemapExposure gives 0, not the constructed 0.35.
bool PresetScene::readJson(const PresetJson& entry) {
    if (!PresetBase::readJson(entry)) return false;
    static constexpr float kZero[3] = {0, 0, 0};
    estimateAmbientLight = presetBool(entry, "estimateAmbientLight", true);
    ambientLightIntensity = presetFloat(entry, "ambientLightIntensity", 0.03f);
    presetFloats(entry, "ambientBaseColor", ambientBaseColor, 3, kZero);
    presetFloats(entry, "ambientNoGIColor", ambientNoGIColor, 3, kZero);
    presetFloats(entry, "eyeLightDiffuseColor", eyeLightDiffuseColor, 3, kZero);
    presetFloats(entry, "eyeLightSpecularColor", eyeLightSpecularColor, 3, kZero);
    giDiffuseStrength = presetFloat(entry, "giDiffuseStrength", 0.0f);
    giBackgroundStrength = presetFloat(entry, "giBackgroundStrength", 0.0f);
    tonemapExposure = presetFloat(entry, "tonemapExposure", 0.0f);
    tonemapWhite = presetFloat(entry, "tonemapWhite", 0.0f);
    tonemapBlack = presetFloat(entry, "tonemapBlack", 0.0f);
    minLuminance = presetFloat(entry, "minLuminance", 0.0f);
    luminanceRange = presetFloat(entry, "luminanceRange", 0.0f);
    lumaUpdateTime = presetFloat(entry, "lumaUpdateTime", 0.0f);
    return true;
}

// The keys must match those in readJson, or a saved value would come back as a default. Widening
// float to double is exact.
bool PresetScene::writeJson(PresetJson& entry) const {
    if (!PresetBase::writeJson(entry)) return false;
    entry["estimateAmbientLight"] = estimateAmbientLight;
    entry["ambientLightIntensity"] = double(ambientLightIntensity);
    entry["ambientBaseColor"] = presetFloatArray(ambientBaseColor, 3);
    entry["ambientNoGIColor"] = presetFloatArray(ambientNoGIColor, 3);
    entry["eyeLightDiffuseColor"] = presetFloatArray(eyeLightDiffuseColor, 3);
    entry["eyeLightSpecularColor"] = presetFloatArray(eyeLightSpecularColor, 3);
    entry["giDiffuseStrength"] = double(giDiffuseStrength);
    entry["giBackgroundStrength"] = double(giBackgroundStrength);
    entry["tonemapExposure"] = double(tonemapExposure);
    entry["tonemapWhite"] = double(tonemapWhite);
    entry["tonemapBlack"] = double(tonemapBlack);
    entry["minLuminance"] = double(minLuminance);
    entry["luminanceRange"] = double(luminanceRange);
    entry["lumaUpdateTime"] = double(lumaUpdateTime);
    return true;
}

}  // namespace VE64
