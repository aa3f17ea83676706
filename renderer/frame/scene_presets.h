#pragma once
// Scene presets: ambient and eye light, global-illumination strengths, tone
// mapping and eye adaptation. The renderer's per-draw records hold one made with
// the construction values; a preset read from a file takes the reader's
// defaults for what its entry lacks (mostly 0), not the construction values.
#include "renderer/frame/preset_library.h"

namespace VE64 {

class PresetScene : public PresetBase {
public:
    bool readJson(const PresetJson& entry) override;
    bool writeJson(PresetJson& entry) const override;

    bool estimateAmbientLight = true;
    float ambientLightIntensity = 0.03f;
    float ambientBaseColor[3] = {0.03f, 0.03f, 0.03f};
    float ambientNoGIColor[3] = {0.03f, 0.03f, 0.03f};
    float eyeLightDiffuseColor[3] = {0.008f, 0.008f, 0.008f};
    float eyeLightSpecularColor[3] = {0.004f, 0.004f, 0.004f};
    float giDiffuseStrength = 1.5f;
    float giBackgroundStrength = 0.5f;
    float tonemapExposure = 0.35f;
    float tonemapWhite = 1.05f;
    float tonemapBlack = 0.0f;
    float minLuminance = 0.3f;
    float luminanceRange = 0.0f;
    float lumaUpdateTime = 1.1f;
};

using ScenePresetLibrary = PresetLibrary<PresetScene>;
extern template class PresetLibrary<PresetScene>;

}  // namespace VE64
