#pragma once
// The material attributes a material preset can set on a draw call, each
// selected by its bit of `enabledAttributes` (bit numbers are not in field
// order; bit 12 and bits 19 and up select nothing).
#include <cstdint>

namespace VE64 {

struct MaterialAttributes {
    enum Bit : uint32_t {
        kIgnoreNormalFactor = 1u << 0, kUVDetailScale = 1u << 1, kReflectionFactor = 1u << 2,
        kReflectionFresnelFactor = 1u << 3, kRoughnessFactor = 1u << 4, kRefractionFactor = 1u << 5,
        kShadowCatcherFactor = 1u << 6, kSpecularColor = 1u << 7, kSpecularExponent = 1u << 8,
        kSolidAlphaMultiplier = 1u << 9, kShadowAlphaMultiplier = 1u << 10, kDepthOrderBias = 1u << 11,
        kShadowRayBias = 1u << 13, kSelfLight = 1u << 14, kLightGroupMaskBits = 1u << 15,
        kDiffuseColorMix = 1u << 16, kRSPLightDiffuseMix = 1u << 17, kDepthDecalBias = 1u << 18,
    };

    float rspLightDiffuseMix = 0.0f;
    float ignoreNormalFactor = 0.0f;
    float uvDetailScale = 0.0f;
    float reflectionFactor = 0.0f;
    float reflectionFresnelFactor = 0.0f;
    float roughnessFactor = 0.0f;
    float refractionFactor = 0.0f;
    float shadowCatcherFactor = 0.0f;
    float specularColor[3] = {};
    float specularExponent = 0.0f;
    float solidAlphaMultiplier = 0.0f;
    float shadowAlphaMultiplier = 0.0f;
    float depthOrderBias = 0.0f;
    float depthDecalBias = 0.0f;
    float shadowRayBias = 0.0f;
    float selfLight[3] = {};
    uint32_t lightGroupMaskBits = 0;
    float diffuseColorMix[4] = {};
    uint32_t enabledAttributes = 0;

    // Every attribute whose bit is set in the low 24 bits of `from`'s mask takes
    // `from`'s value; the others keep theirs (the mask itself is left alone).
    void applyFrom(const MaterialAttributes& from);
};

}  // namespace VE64
