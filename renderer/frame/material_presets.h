#pragma once
// Material presets: masked material attributes, a light preset attached by
// name with its scale, tints and attenuations, and the interpolation flag, set
// on every draw call an enabled, matching draw-call preset names them for.
#include <string>
#include <vector>

#include "renderer/frame/light_presets.h"
#include "renderer/frame/material_attributes.h"
#include "renderer/frame/preset_library.h"

namespace VE64 {

struct DrawCall;

class PresetMaterial : public PresetBase {
public:
    bool readJson(const PresetJson& entry) override;
    bool writeJson(PresetJson& entry) const override;

    MaterialAttributes attributes;  // all 0, mask 0
    std::string lightPresetName;
    float lightPrimColorTint = 0.0f;
    float lightPrimAlphaAttenuation = 0.0f;
    float lightEnvColorTint = 0.0f;
    float lightEnvAlphaAttenuation = 0.0f;
    float lightScale = 1.0f;
    bool interpolationEnabled = true;
};

using MaterialPresetLibrary = PresetLibrary<PresetMaterial>;
extern template class PresetLibrary<PresetMaterial>;

// The nineteen-key object; missing keys read as 0, but the specular colour, the
// specular exponent and both alpha multipliers as 1.
void materialAttributesToJson(PresetJson& value, const MaterialAttributes& attributes);
void materialAttributesFromJson(const PresetJson& value, MaterialAttributes& attributes);

// The material on a call: its attributes by mask and its interpolation flag;
// then the enabled lights of the light preset it names (its own flag not
// consulted), in name order, placed by `lightScale` and the call's world
// translation and tinted by the call's colours, appended to `lights`.
void applyMaterial(const PresetMaterial& material, DrawCall& call, const float worldTranslation[3],
                   const LightPresetLibrary& lightPresets, std::vector<LightRecord>& lights);

}  // namespace VE64
