/*
 * Overlays materials on draw calls and converts them to and from JSON. A material's mask decides
 * which attributes replace those already on a call, while the JSON side stores each value together
 * with the mask, so switched-off values survive a save. Applying a material can also add lights:
 * it looks up a light preset by name, places copies of its enabled lights around a given point and
 * adjusts them by the call's colors. The library's own presets are only read while being applied.
 */
#include "renderer/presets/material_presets.h"

#include "renderer/draw_call.h"

namespace VE64 {

// Copies just the fields whose bit is set in the source's mask; the rest keep what an earlier
// material or the call gave them. When several materials are applied in turn, the last one to
// enable a field wins. This object's own mask is not changed.
void MaterialAttributes::applyFrom(const MaterialAttributes& from) {
    // Only the low 24 bits can select a field; higher bits are ignored here, though the JSON
    // functions keep them.
    const uint32_t m = from.enabledAttributes & 0xFFFFFFu;
    const auto take = [&](uint32_t bit, auto& field, const auto& value) {
        if (m & bit) field = value;
    };
    take(kRSPLightDiffuseMix, rspLightDiffuseMix, from.rspLightDiffuseMix);
    take(kIgnoreNormalFactor, ignoreNormalFactor, from.ignoreNormalFactor);
    take(kUVDetailScale, uvDetailScale, from.uvDetailScale);
    take(kReflectionFactor, reflectionFactor, from.reflectionFactor);
    take(kReflectionFresnelFactor, reflectionFresnelFactor, from.reflectionFresnelFactor);
    take(kRoughnessFactor, roughnessFactor, from.roughnessFactor);
    take(kRefractionFactor, refractionFactor, from.refractionFactor);
    take(kShadowCatcherFactor, shadowCatcherFactor, from.shadowCatcherFactor);
    // Arrays can't be assigned as a whole, so they are copied element by element and not through
    // take.
    if (m & kSpecularColor)
        for (int i = 0; i < 3; ++i) specularColor[i] = from.specularColor[i];
    take(kSpecularExponent, specularExponent, from.specularExponent);
    take(kSolidAlphaMultiplier, solidAlphaMultiplier, from.solidAlphaMultiplier);
    take(kShadowAlphaMultiplier, shadowAlphaMultiplier, from.shadowAlphaMultiplier);
    take(kDepthOrderBias, depthOrderBias, from.depthOrderBias);
    take(kDepthDecalBias, depthDecalBias, from.depthDecalBias);
    take(kShadowRayBias, shadowRayBias, from.shadowRayBias);
    if (m & kSelfLight)
        for (int i = 0; i < 3; ++i) selfLight[i] = from.selfLight[i];
    take(kLightGroupMaskBits, lightGroupMaskBits, from.lightGroupMaskBits);
    if (m & kDiffuseColorMix)
        for (int i = 0; i < 4; ++i) diffuseColorMix[i] = from.diffuseColorMix[i];
}

void materialAttributesToJson(PresetJson& value, const MaterialAttributes& a) {
    // Starts from a fresh object, dropping whatever the value held before.
    value = PresetJson::object();
    // Widening a float to double is exact, so no precision is lost at this step.
    value["rspLightDiffuseMix"] = double(a.rspLightDiffuseMix);
    value["ignoreNormalFactor"] = double(a.ignoreNormalFactor);
    value["uvDetailScale"] = double(a.uvDetailScale);
    value["reflectionFactor"] = double(a.reflectionFactor);
    value["reflectionFresnelFactor"] = double(a.reflectionFresnelFactor);
    value["roughnessFactor"] = double(a.roughnessFactor);
    value["refractionFactor"] = double(a.refractionFactor);
    value["shadowCatcherFactor"] = double(a.shadowCatcherFactor);
    value["specularColor"] = presetFloatArray(a.specularColor, 3);
    value["specularExponent"] = double(a.specularExponent);
    value["solidAlphaMultiplier"] = double(a.solidAlphaMultiplier);
    value["shadowAlphaMultiplier"] = double(a.shadowAlphaMultiplier);
    value["depthOrderBias"] = double(a.depthOrderBias);
    value["depthDecalBias"] = double(a.depthDecalBias);
    value["shadowRayBias"] = double(a.shadowRayBias);
    value["selfLight"] = presetFloatArray(a.selfLight, 3);
    value["lightGroupMaskBits"] = a.lightGroupMaskBits;
    value["diffuseColorMix"] = presetFloatArray(a.diffuseColorMix, 4);
    // Must be saved with the values: without the mask a reader could not tell a switched-off value
    // from an active one.
    value["enabledAttributes"] = a.enabledAttributes;
}

// The keys must match those of materialAttributesToJson. The fallbacks are 1 for the specular
// color, its exponent and the two alpha multipliers, and 0 for the rest, the mask included, so
// with the fallback mask no attribute is applied.
void materialAttributesFromJson(const PresetJson& v, MaterialAttributes& a) {
    static constexpr float kZero[4] = {0, 0, 0, 0}, kOne[3] = {1, 1, 1};
    a.rspLightDiffuseMix = presetFloat(v, "rspLightDiffuseMix", 0.0f);
    a.ignoreNormalFactor = presetFloat(v, "ignoreNormalFactor", 0.0f);
    a.uvDetailScale = presetFloat(v, "uvDetailScale", 0.0f);
    a.reflectionFactor = presetFloat(v, "reflectionFactor", 0.0f);
    a.reflectionFresnelFactor = presetFloat(v, "reflectionFresnelFactor", 0.0f);
    a.roughnessFactor = presetFloat(v, "roughnessFactor", 0.0f);
    a.refractionFactor = presetFloat(v, "refractionFactor", 0.0f);
    a.shadowCatcherFactor = presetFloat(v, "shadowCatcherFactor", 0.0f);
    presetFloats(v, "specularColor", a.specularColor, 3, kOne);
    a.specularExponent = presetFloat(v, "specularExponent", 1.0f);
    a.solidAlphaMultiplier = presetFloat(v, "solidAlphaMultiplier", 1.0f);
    a.shadowAlphaMultiplier = presetFloat(v, "shadowAlphaMultiplier", 1.0f);
    a.depthOrderBias = presetFloat(v, "depthOrderBias", 0.0f);
    a.depthDecalBias = presetFloat(v, "depthDecalBias", 0.0f);
    a.shadowRayBias = presetFloat(v, "shadowRayBias", 0.0f);
    presetFloats(v, "selfLight", a.selfLight, 3, kZero);
    a.lightGroupMaskBits = presetUint32(v, "lightGroupMaskBits", 0);
    presetFloats(v, "diffuseColorMix", a.diffuseColorMix, 4, kZero);
    a.enabledAttributes = presetUint32(v, "enabledAttributes", 0);
}

// Returns false when the base part is refused or "description" is absent, and throws when
// "description" is there but is not an object. Callers must be ready for both outcomes.
bool PresetMaterial::readJson(const PresetJson& entry) {
    if (!PresetBase::readJson(entry)) return false;
    if (!entry.contains("description")) return false;
    const PresetJson& description = entry.at("description");
    if (!description.is_object()) throw std::range_error("a material's \"description\" is not an object");
    // Read into a local first, so an exception part way through leaves the material's attributes
    // as they were. The fields after it are assigned directly and have no such protection.
    MaterialAttributes read;
    materialAttributesFromJson(description, read);
    attributes = read;
    lightPresetName = presetString(entry, "lightPresetName");
    lightPrimColorTint = presetFloat(entry, "lightPrimColorTint", 0.0f);
    lightPrimAlphaAttenuation = presetFloat(entry, "lightPrimAlphaAttenuation", 0.0f);
    lightEnvColorTint = presetFloat(entry, "lightEnvColorTint", 0.0f);
    lightEnvAlphaAttenuation = presetFloat(entry, "lightEnvAlphaAttenuation", 0.0f);
    // A scale of 1 keeps the light preset's own size, and the tint and attenuation amounts of 0
    // above switch those adjustments off.
    lightScale = presetFloat(entry, "lightScale", 1.0f);
    interpolationEnabled = presetBool(entry, "interpolationEnabled", true);
    return true;
}

bool PresetMaterial::writeJson(PresetJson& entry) const {
    if (!PresetBase::writeJson(entry)) return false;
    // Indexing creates the "description" entry that readJson insists on.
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

// Changes the call first, then appends lights to the list; those already in it stay. The
// attributes and the interpolation flag are therefore applied even when the light preset's name is
// empty or unknown, which merely ends the function early.
void applyMaterial(const PresetMaterial& material, DrawCall& call, const float translation[3],
                   const LightPresetLibrary& lightPresets, std::vector<LightRecord>& lights) {
    call.materialAttributes.applyFrom(material.attributes);
    call.interpolationEnabled = material.interpolationEnabled;
    if (material.lightPresetName.empty()) return;
    const auto preset = lightPresets.presetMap.find(material.lightPresetName);
    if (preset == lightPresets.presetMap.end()) return;
    const auto tint = [](LightRecord& light, float amount, const float* color) {
        // Written as a negated test so that NaN is turned away along with zero and negative
        // amounts.
        if (!(amount > 0.0f)) return;
        for (int i = 0; i < 3; ++i) {
            // Moves the factor from 1 towards the color as the amount grows: amount 0.5 with a
            // component of 0.2 gives 1 + 0.5 * (0.2 - 1) = 0.6, and amount 1 gives the color
            // itself.
            light.diffuseColor[i] *= 1.0f + amount * (color[i] - 1.0f);
            light.specularColor[i] *= 1.0f + amount * (color[i] - 1.0f);
        }
    };
    const auto attenuate = [](LightRecord& light, float amount, float alpha) {
        // The same blend for the radius: amount 1 with alpha 0.25 leaves a quarter of it, while
        // alpha 1 changes nothing.
        if (amount > 0.0f) light.attenuationRadius *= 1.0f + amount * (alpha - 1.0f);
    };
    for (const auto& [name, entry] : preset->second.lights) {
        if (!entry.enabled) continue;
        // A copy, so scaling and tinting never reach the library's record and don't build up from
        // one draw call to the next.
        LightRecord light = entry.record;
        // The preset's positions are offsets from the translation, scaled but not rotated: scale
        // 2, offset 3 and translation 10 give 16. The radius below takes the same scale, so the
        // reach grows with the spacing.
        for (int i = 0; i < 3; ++i) light.position[i] = material.lightScale * light.position[i] + translation[i];
        light.attenuationRadius *= material.lightScale;
        tint(light, material.lightPrimColorTint, call.primColor);
        attenuate(light, material.lightPrimAlphaAttenuation, call.primColor[3]);
        // Primitive and environment adjustments multiply: a factor of 0.6 from the first and 0.5
        // from the second leaves 0.3 of the light's color.
        tint(light, material.lightEnvColorTint, call.envColor);
        attenuate(light, material.lightEnvAlphaAttenuation, call.envColor[3]);
        lights.push_back(light);
    }
}

}  // namespace VE64
