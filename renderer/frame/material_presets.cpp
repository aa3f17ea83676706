/*
 * Copies, reads and writes material attributes through one table, and puts a material preset on a
 * draw call. The table gives each float attribute's JSON key, mask bit and byte offset, so masked
 * copying, writing and reading are the same loop over it. PresetMaterial adds the settings outside
 * the mask: the light preset's name, its scale, tints and attenuations, and the interpolation
 * flag. applyMaterial brings both together and turns the named preset's lights into world lights
 * for the call.
 */
#include "renderer/frame/material_presets.h"

#include "renderer/frame/preset_library_file.h"

#include <cstddef>

#include "renderer/frame/draw_call.h"

namespace VE64 {

template class PresetLibrary<PresetMaterial>;

namespace {

// The float attributes: their key, mask bit, place, float count and the
// reader's value for a missing key. `lightGroupMaskBits` and the mask itself
// are the two integers, handled beside the table.
struct FloatAttribute {
    const char* key;
    uint32_t bit;
    size_t offset;
    uint32_t count;
    float missing;
};
// The field name serves as JSON key and as offset, so the two cannot drift apart, but renaming a
// field also renames its key, and presets saved under the old one then read as the missing value.
// The count is given by hand and must not exceed the field's array size, since the loops below
// trust it.
#define VE64_ATTRIBUTE(field, bit, count, missing) \
    {#field, MaterialAttributes::bit, offsetof(MaterialAttributes, field), count, missing}
constexpr FloatAttribute kFloatAttributes[] = {
    VE64_ATTRIBUTE(rspLightDiffuseMix, kRSPLightDiffuseMix, 1, 0.0f),
    VE64_ATTRIBUTE(ignoreNormalFactor, kIgnoreNormalFactor, 1, 0.0f),
    VE64_ATTRIBUTE(uvDetailScale, kUVDetailScale, 1, 0.0f),
    VE64_ATTRIBUTE(reflectionFactor, kReflectionFactor, 1, 0.0f),
    VE64_ATTRIBUTE(reflectionFresnelFactor, kReflectionFresnelFactor, 1, 0.0f),
    VE64_ATTRIBUTE(roughnessFactor, kRoughnessFactor, 1, 0.0f),
    VE64_ATTRIBUTE(refractionFactor, kRefractionFactor, 1, 0.0f),
    VE64_ATTRIBUTE(shadowCatcherFactor, kShadowCatcherFactor, 1, 0.0f),
    VE64_ATTRIBUTE(specularColor, kSpecularColor, 3, 1.0f),
    VE64_ATTRIBUTE(specularExponent, kSpecularExponent, 1, 1.0f),
    VE64_ATTRIBUTE(solidAlphaMultiplier, kSolidAlphaMultiplier, 1, 1.0f),
    VE64_ATTRIBUTE(shadowAlphaMultiplier, kShadowAlphaMultiplier, 1, 1.0f),
    VE64_ATTRIBUTE(depthOrderBias, kDepthOrderBias, 1, 0.0f),
    VE64_ATTRIBUTE(depthDecalBias, kDepthDecalBias, 1, 0.0f),
    VE64_ATTRIBUTE(shadowRayBias, kShadowRayBias, 1, 0.0f),
    VE64_ATTRIBUTE(selfLight, kSelfLight, 3, 0.0f),
    VE64_ATTRIBUTE(diffuseColorMix, kDiffuseColorMix, 4, 0.0f),
};
#undef VE64_ATTRIBUTE

// Points at the first of the attribute's `count` floats inside `a`. This works only for float
// fields, which is why the integer `lightGroupMaskBits` has no row in the table.
float* floats(MaterialAttributes& a, const FloatAttribute& f) {
    return reinterpret_cast<float*>(reinterpret_cast<char*>(&a) + f.offset);
}
const float* floats(const MaterialAttributes& a, const FloatAttribute& f) {
    return reinterpret_cast<const float*>(reinterpret_cast<const char*>(&a) + f.offset);
}

}  // namespace

void MaterialAttributes::applyFrom(const MaterialAttributes& from) {
    // With a mask of 0x90 only bits 4 and 7 are set, so `roughnessFactor` and the three floats of
    // `specularColor` are copied and the rest stays. Applying several materials in turn therefore
    // layers them: for an attribute set by two, the later one wins.
    const uint32_t m = from.enabledAttributes & 0xFFFFFFu;
    for (const FloatAttribute& f : kFloatAttributes) {
        if (!(m & f.bit)) continue;
        for (uint32_t i = 0; i < f.count; ++i) floats(*this, f)[i] = floats(from, f)[i];
    }
    if (m & kLightGroupMaskBits) lightGroupMaskBits = from.lightGroupMaskBits;
}

void materialAttributesToJson(PresetJson& value, const MaterialAttributes& a) {
    value = PresetJson::object();
    for (const FloatAttribute& f : kFloatAttributes)
        value[f.key] = f.count == 1 ? PresetJson(double(*floats(a, f))) : presetFloatArray(floats(a, f), f.count);
    value["lightGroupMaskBits"] = a.lightGroupMaskBits;
    value["enabledAttributes"] = a.enabledAttributes;
}

void materialAttributesFromJson(const PresetJson& v, MaterialAttributes& a) {
    for (const FloatAttribute& f : kFloatAttributes) {
        // Four entries cover the largest count in the table, that of `diffuseColorMix`; an
        // attribute with more floats needs a longer array here.
        const float missing[4] = {f.missing, f.missing, f.missing, f.missing};
        if (f.count == 1) *floats(a, f) = presetFloat(v, f.key, f.missing);
        else presetFloats(v, f.key, floats(a, f), f.count, missing);
    }
    a.lightGroupMaskBits = presetUint32(v, "lightGroupMaskBits", 0);
    a.enabledAttributes = presetUint32(v, "enabledAttributes", 0);
}

bool PresetMaterial::readJson(const PresetJson& entry) {
    if (!PresetBase::readJson(entry)) return false;
    if (!entry.contains("description")) return false;
    const PresetJson& description = entry.at("description");
    if (!description.is_object()) throw std::range_error("a material's \"description\" is not an object");
    // Read into a local first, so an exception during the conversion leaves `attributes` as it
    // was.
    MaterialAttributes read;
    materialAttributesFromJson(description, read);
    attributes = read;
    lightPresetName = presetString(entry, "lightPresetName");
    lightPrimColorTint = presetFloat(entry, "lightPrimColorTint", 0.0f);
    lightPrimAlphaAttenuation = presetFloat(entry, "lightPrimAlphaAttenuation", 0.0f);
    lightEnvColorTint = presetFloat(entry, "lightEnvColorTint", 0.0f);
    lightEnvAlphaAttenuation = presetFloat(entry, "lightEnvAlphaAttenuation", 0.0f);
    lightScale = presetFloat(entry, "lightScale", 1.0f);
    interpolationEnabled = presetBool(entry, "interpolationEnabled", true);
    return true;
}

bool PresetMaterial::writeJson(PresetJson& entry) const {
    if (!PresetBase::writeJson(entry)) return false;
    materialAttributesToJson(entry["description"], attributes);
    entry["lightPresetName"] = lightPresetName;
    entry["lightPrimColorTint"] = double(lightPrimColorTint);
    entry["lightPrimAlphaAttenuation"] = double(lightPrimAlphaAttenuation);
    entry["lightEnvColorTint"] = double(lightEnvColorTint);
    entry["lightEnvAlphaAttenuation"] = double(lightEnvAlphaAttenuation);
    entry["lightScale"] = double(lightScale);
    entry["interpolationEnabled"] = interpolationEnabled;
    return true;
}

void applyMaterial(const PresetMaterial& material, DrawCall& call, const float translation[3],
                   const LightPresetLibrary& lightPresets, std::vector<LightRecord>& lights) {
    call.materialAttributes.applyFrom(material.attributes);
    // Set without a mask bit: a material that changes nothing else still overwrites the call's
    // flag, with true unless its preset says otherwise.
    call.interpolationEnabled = material.interpolationEnabled;
    if (material.lightPresetName.empty()) return;
    const auto preset = lightPresets.presetMap.find(material.lightPresetName);
    if (preset == lightPresets.presetMap.end()) return;
    // Blends from no change at amount 0 to a full multiply by the colour at amount 1. With amount
    // 0.5 and a channel of 0.2 the factor is 1 + 0.5 * (0.2 - 1) = 0.6. Zero, negative and NaN
    // amounts leave the light alone.
    const auto tint = [](LightRecord& light, float amount, const float* color) {
        if (!(amount > 0.0f)) return;
        for (int i = 0; i < 3; ++i) {
            light.diffuseColor[i] *= 1.0f + amount * (color[i] - 1.0f);
            light.specularColor[i] *= 1.0f + amount * (color[i] - 1.0f);
        }
    };
    // The same blend on the radius: 500 with amount 1 and alpha 0.5 becomes 250.
    const auto attenuate = [](LightRecord& light, float amount, float alpha) {
        if (amount > 0.0f) light.attenuationRadius *= 1.0f + amount * (alpha - 1.0f);
    };
    for (const auto& [name, entry] : preset->second.lights) {
        if (!entry.enabled) continue;
        // Works on a copy, because the preset's record is shared by every call the material is
        // applied to.
        LightRecord light = entry.record;
        // The stored position is an offset from the call: 10 with a scale of 2 and a translation
        // of 100 gives 120. The attenuation radius grows by the same scale, while `pointRadius`
        // and `shadowOffset` keep their stored size.
        for (int i = 0; i < 3; ++i) light.position[i] = material.lightScale * light.position[i] + translation[i];
        light.attenuationRadius *= material.lightScale;
        tint(light, material.lightPrimColorTint, call.primColor);
        attenuate(light, material.lightPrimAlphaAttenuation, call.primColor[3]);
        tint(light, material.lightEnvColorTint, call.envColor);
        attenuate(light, material.lightEnvAlphaAttenuation, call.envColor[3]);
        lights.push_back(light);
    }
}

}  // namespace VE64
