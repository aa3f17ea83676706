/*
 * Condenses the lights a scene uses into running totals and derives one sun light from them.
 * Directional lights are summed per distinct direction, weighted by brightness, while ambient
 * light is kept as a sum and a count. The totals grow until reset clears them, so it has to run
 * before a new collection starts. estimateSunLight reads only the directional totals and changes
 * nothing.
 */
#include "renderer/frame/light_estimator.h"

#include <cmath>


namespace VE64 {
namespace {

// Byte b of a light record in N64 byte order (host words).
uint8_t lightByte(RawLights lights, uint32_t index, uint32_t b) {
    // The words are in host order, so byte 0 is found at position 3 and byte 8 at 11. The index
    // wraps around the list, which must not be empty.
    return lights[index % lights.size()].bytes[b ^ 3];
}

}  // namespace

void LightEstimator::reset() {
    directionalLights.clear();
    pointLightIndices.clear();
    for (float& c : ambientSum) c = 0.0f;
    ambientCount = 0;
}

void LightEstimator::addLight(RawLights lights, uint32_t index, bool pointLighting) {
    // With point lighting on, a light whose byte 3 is not zero is passed over; with it off, that
    // byte is ignored.
    if (!pointLighting || lightByte(lights, index, 3) == 0) addDirectionalLight(lights, index);
}

void LightEstimator::addDirectionalLight(RawLights lights, uint32_t index) {
    float color[3];
    for (uint32_t c = 0; c < 3; ++c) color[c] = lightByte(lights, index, c) / 255.0f;
    // The squared length of the colour favours bright lights: white weighs 3, a grey of 0.2 only
    // 0.12, black 0.
    const float weight = color[0] * color[0] + color[1] * color[1] + color[2] * color[2];
    float direction[3];
    for (uint32_t c = 0; c < 3; ++c)
        direction[c] = static_cast<float>(static_cast<int8_t>(lightByte(lights, index, 8 + c))) / 127.0f;
    for (DirectionalLight& light : directionalLights) {
        // Exact comparison works because equal direction bytes always divide to equal floats.
        if (light.direction[0] == direction[0] && light.direction[1] == direction[1] &&
            light.direction[2] == direction[2]) {
            for (uint32_t c = 0; c < 3; ++c) light.colorSum[c] += color[c] * weight;
            light.weight += weight;
            return;
        }
    }
    DirectionalLight& added = directionalLights.emplace_back();
    for (uint32_t c = 0; c < 3; ++c) {
        added.direction[c] = direction[c];
        added.colorSum[c] = color[c] * weight;
    }
    added.weight = weight;
}

void LightEstimator::addAmbientLight(RawLights lights, uint32_t index) {
    for (uint32_t c = 0; c < 3; ++c) ambientSum[c] += lightByte(lights, index, c) / 255.0f;
    ++ambientCount;
}

LightRecord LightEstimator::estimateSunLight(float intensity, float distance) const {
    const DirectionalLight* pick = nullptr;
    float heaviest = 0.0f;
    for (const DirectionalLight& light : directionalLights) {
        // Starting at 0 with a strict test means a black light is never picked, so the division by
        // weight below cannot be by zero. On a tie the earlier light stays.
        if (light.weight > heaviest) {
            heaviest = light.weight;
            pick = &light;
        }
    }
    float D[3] = {0.5f, 1.0f, 0.0f};
    float C[3] = {0.8f, 0.7f, 0.6f};
    if (pick != nullptr) {
        for (uint32_t c = 0; c < 3; ++c) {
            D[c] = pick->direction[c];
            C[c] = pick->colorSum[c] / pick->weight;
        }
    }
    const float length = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
    LightRecord sun;
    for (uint32_t c = 0; c < 3; ++c) {
        // A zero direction has no length to divide by, so the sun is then placed at the origin.
        sun.position[c] = length > 0.0f ? D[c] / length * distance : 0.0f;
        sun.direction[c] = D[c];
        sun.diffuseColor[c] = C[c] * intensity;
        sun.specularColor[c] = sun.diffuseColor[c] * 0.5f;
    }
    sun.attenuationRadius = 1e11f;
    sun.pointRadius = distance * 0.01f;
    sun.spotFalloffCosine = 1.0f;
    sun.spotMaxCosine = 1.0f;
    sun.shadowOffset = 0.0f;
    sun.attenuationExponent = 1.0f;
    sun.flickerIntensity = 0.0f;
    sun.groupBits = 1;
    return sun;
}

}  // namespace VE64
