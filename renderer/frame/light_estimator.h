#pragma once
// One "sun" light per perspective projection, estimated from the N64 lights its
// draw calls used: directional lights of one direction are merged, weighted by
// their brightness, and the heaviest one becomes the sun. The lights come from a
// light table as the RSP holds it (the RSP hands its own).
#include <cstdint>
#include <span>
#include <vector>

namespace VE64 {

// One light as the RSP holds it (the microcode's 16-byte record).
struct RawLight {
    uint8_t bytes[16] = {};
};

// A light table as the RSP holds it, read at an index modulo its size.
inline constexpr uint32_t kRawLightCount = 8;
using RawLights = std::span<const RawLight, kRawLightCount>;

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
    // Light `index` of the table: directional unless point lighting is on and
    // the light is marked as a point light (which is left out).
    void addLight(RawLights lights, uint32_t index, bool pointLighting);
    void addDirectionalLight(RawLights lights, uint32_t index);
    void addAmbientLight(RawLights lights, uint32_t index);
    // The same with the table of what holds one as `lights` (the RSP).
    template <typename Holder>
        requires requires(const Holder& holder) { RawLights(holder.lights); }
    void addLight(const Holder& holder, uint32_t index, bool pointLighting) {
        addLight(RawLights(holder.lights), index, pointLighting);
    }
    template <typename Holder>
        requires requires(const Holder& holder) { RawLights(holder.lights); }
    void addDirectionalLight(const Holder& holder, uint32_t index) {
        addDirectionalLight(RawLights(holder.lights), index);
    }
    template <typename Holder>
        requires requires(const Holder& holder) { RawLights(holder.lights); }
    void addAmbientLight(const Holder& holder, uint32_t index) {
        addAmbientLight(RawLights(holder.lights), index);
    }
    LightRecord estimateSunLight(float intensity, float distance) const;

    std::vector<DirectionalLight> directionalLights;
    std::vector<uint32_t> pointLightIndices;  // filled by the display-list state
    float ambientSum[4] = {};
    uint32_t ambientCount = 0;
};

}  // namespace VE64
