// The sun light estimated from the RSP lights a projection's draw calls used:
// the default sun, merging lights of one direction, the heaviest pick, point
// lights left out, and a light without a direction.
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/frame/light_estimator.h"
#include "renderer/display_lists/state/rsp.h"

namespace {

using VE64::LightEstimator;
using VE64::LightRecord;

// Plants light i: colour and direction bytes in N64 byte order (byte b at b ^ 3).
void plant(VE64::RSP& rsp, uint32_t i, uint8_t r, uint8_t g, uint8_t b, int8_t x, int8_t y, int8_t z,
           uint8_t pointMark = 0) {
    uint8_t* bytes = rsp.lights[i].bytes;
    const uint8_t values[11] = {r, g, b, pointMark, 0, 0, 0, 0, uint8_t(x), uint8_t(y), uint8_t(z)};
    for (uint32_t k = 0; k < 11; ++k) bytes[k ^ 3] = values[k];
}

void expectVec(const float* v, float x, float y, float z, const char* what) {
    EXPECT_NEAR(v[0], x, 1e-5) << what;
    EXPECT_NEAR(v[1], y, 1e-5) << what;
    EXPECT_NEAR(v[2], z, 1e-5) << what;
}

TEST(LightEstimator, WithoutDirectionalLightsTheDefaultSunShines) {
    const LightEstimator estimator;
    const LightRecord sun = estimator.estimateSunLight(2.0f, 1000.0f);
    expectVec(sun.direction, 0.5f, 1.0f, 0.0f, "direction");
    expectVec(sun.diffuseColor, 1.6f, 1.4f, 1.2f, "diffuse");
    expectVec(sun.specularColor, 0.8f, 0.7f, 0.6f, "specular");
    expectVec(sun.position, 447.21359f, 894.42719f, 0.0f, "position");
    EXPECT_EQ(sun.attenuationRadius, 1e11f);
    EXPECT_EQ(sun.pointRadius, 10.0f);
    EXPECT_EQ(sun.spotFalloffCosine, 1.0f);
    EXPECT_EQ(sun.spotMaxCosine, 1.0f);
    EXPECT_EQ(sun.shadowOffset, 0.0f);
    EXPECT_EQ(sun.attenuationExponent, 1.0f);
    EXPECT_EQ(sun.flickerIntensity, 0.0f);
    EXPECT_EQ(sun.groupBits, 1u);
}

TEST(LightEstimator, LightsOfOneDirectionMergeAndTheHeaviestWins) {
    VE64::RSP rsp(nullptr);
    plant(rsp, 0, 255, 0, 0, 0, 127, 0);
    plant(rsp, 1, 0, 0, 255, 0, 127, 0);   // same direction: merged, weights 1 and 1
    plant(rsp, 2, 200, 200, 200, 127, 0, 0);  // brighter alone (weight 1.85) but lighter than 2
    plant(rsp, 3, 10, 20, 30, 0, 0, 0);    // the ambient light
    LightEstimator estimator;
    for (uint32_t i = 0; i < 3; ++i) estimator.addLight(rsp, i, false);
    estimator.addAmbientLight(rsp, 3);
    estimator.addAmbientLight(rsp, 3);
    ASSERT_EQ(estimator.directionalLights.size(), 2u);
    EXPECT_FLOAT_EQ(estimator.directionalLights[0].weight, 2.0f);
    EXPECT_EQ(estimator.ambientCount, 2u);
    EXPECT_FLOAT_EQ(estimator.ambientSum[2], 60.0f / 255.0f);
    const LightRecord sun = estimator.estimateSunLight(1.0f, 10.0f);
    expectVec(sun.diffuseColor, 0.5f, 0.0f, 0.5f, "merged colour");
    expectVec(sun.direction, 0.0f, 1.0f, 0.0f, "direction");
    expectVec(sun.position, 0.0f, 10.0f, 0.0f, "position");

    // Equal weights: the first entry stays the pick.
    LightEstimator tie;
    plant(rsp, 4, 0, 255, 0, 127, 0, 0);
    plant(rsp, 5, 255, 0, 0, 0, 0, 127);
    tie.addDirectionalLight(rsp, 4);
    tie.addDirectionalLight(rsp, 5);
    expectVec(tie.estimateSunLight(1.0f, 1.0f).diffuseColor, 0.0f, 1.0f, 0.0f, "first of equals");
}

TEST(LightEstimator, PointLightsAreLeftOutOnlyWithPointLighting) {
    VE64::RSP rsp(nullptr);
    plant(rsp, 0, 255, 255, 255, 0, 127, 0, 1);
    LightEstimator estimator;
    estimator.addLight(rsp, 0, true);
    EXPECT_TRUE(estimator.directionalLights.empty());
    estimator.addLight(rsp, 0, false);
    EXPECT_EQ(estimator.directionalLights.size(), 1u);
    estimator.reset();
    EXPECT_TRUE(estimator.directionalLights.empty());
    EXPECT_EQ(estimator.ambientCount, 0u);
}

TEST(LightEstimator, ABlackLightIsNoSunAndALightWithoutDirectionGivesNoNaN) {
    VE64::RSP rsp(nullptr);
    plant(rsp, 0, 0, 0, 0, 0, 127, 0);  // weight 0: not picked
    LightEstimator black;
    black.addDirectionalLight(rsp, 0);
    expectVec(black.estimateSunLight(1.0f, 1.0f).direction, 0.5f, 1.0f, 0.0f, "default");

    plant(rsp, 1, 255, 128, 0, 0, 0, 0);  // picked, but no direction to place it along
    LightEstimator flat;
    flat.addDirectionalLight(rsp, 1);
    const LightRecord sun = flat.estimateSunLight(1.0f, 100.0f);
    for (float p : sun.position) EXPECT_FALSE(std::isnan(p));
    expectVec(sun.position, 0.0f, 0.0f, 0.0f, "position");
    EXPECT_FLOAT_EQ(sun.diffuseColor[0], 1.0f);
}

}  // namespace
