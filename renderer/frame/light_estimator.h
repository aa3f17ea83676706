#pragma once
// One "sun" light per perspective projection, estimated from the N64 lights its
// draw calls used: directional lights of one direction are merged, weighted by
// their brightness, and the heaviest one becomes the sun.
#include <cstdint>
#include <vector>

namespace VE64 {

class RSP;

// A light description, as the light presets and the workload's point-light list hold it.
struct LightRecord {
    float position[3] = {};
    float direction[3] = {};
    float diffuseColor[3] = {};
    float attenuationRadius = 0.0f;
    float pointRadius = 0.0f;
    float spotFalloffCosine = 0.0f;
    float spotMaxCosine = 0.0f;
    float specularColor[3] = {};
    float shadowOffset = 0.0f;
    float attenuationExponent = 0.0f;
    float flickerIntensity = 0.0f;
    uint32_t groupBits = 0;
};

class LightEstimator {
public:
    struct DirectionalLight {
        float direction[4] = {};  // x, y, z, 0
        float colorSum[4] = {};   // r, g, b, 0: colours times their weights
        float weight = 0.0f;
    };

    void reset();
    // Light `index` of the RSP's table: directional unless point lighting is on and
    // the light is marked as a point light (which is left out).
    void addLight(const RSP& rsp, uint32_t index, bool pointLighting);
    void addDirectionalLight(const RSP& rsp, uint32_t index);
    void addAmbientLight(const RSP& rsp, uint32_t index);
    LightRecord estimateSunLight(float intensity, float distance) const;

    std::vector<DirectionalLight> directionalLights;
    std::vector<uint32_t> pointLightIndices;  // filled by the display-list state
    float ambientSum[4] = {};
    uint32_t ambientCount = 0;
};

}  // namespace VE64
