#pragma once
// One device under the validation layer, the shader library and the uber raster
// pipelines, shared by every test of a program (the pixel program is large and
// lavapipe compiles it slowly), and a 64x64 draw of one draw state with the uber
// pipelines whose pixels the tests compare with the CPU model.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/shaders/raster_models.h"

namespace rastertest {

constexpr uint32_t kSize = 64;

// A quad over the whole target with attributes linear in the pixel position:
// value at pixel centre (x + 0.5, y + 0.5) = origin + (x + 0.5) perX + (y + 0.5) perY.
// Two triangles: top-left, top-right, bottom-left, then bottom-right, bottom-left,
// top-right; each one's flat colour is its first corner's.
struct Scene {
    bool rectangle = true;    // positions in clip space (else in pixels)
    float z = 0.5f;
    float uvOrigin[2] = {0, 0}, uvPerX[2] = {1, 0}, uvPerY[2] = {0, 1};
    shadertest::Float4 colorOrigin{1, 1, 1, 1}, colorPerX{0, 0, 0, 0}, colorPerY{0, 0, 0, 0};
    shadertest::Float4 memory{0.25f, 0.5f, 0.75f, 0.0f};  // target colour before the draw
    std::vector<float> backgroundDepth;        // 64x64, default 1
    float resolutionScale = 1.0f;
};

struct GpuState {
    rhitest::ValidationLog log;
    std::unique_ptr<rhi::RenderInterface> renderInterface;
    std::unique_ptr<rhi::RenderDevice> device;
    std::unique_ptr<rhi::RenderCommandQueue> queue;
    std::unique_ptr<rhi::RenderCommandList> list;
    std::unique_ptr<rhi::RenderCommandFence> fence;
    std::unique_ptr<VE64::ShaderLibrary> library;
    std::unique_ptr<VE64::RasterShaderUber> uber;
};

class RasterTest : public ::testing::Test {
public:
    // The model's pixel inputs for (x, y) of the scene.
    static rastermodel::Pixel pixelOf(const Scene& scene, uint32_t x, uint32_t y, bool firstTriangle);

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static GpuState* gpu;

    void run(const std::function<void(rhi::RenderCommandList&)>& record);
    std::unique_ptr<rhi::RenderBuffer> hostBuffer(const void* bytes, uint64_t size, rhi::RenderBufferFlags flags);
    std::unique_ptr<rhi::RenderTexture> texture(uint32_t width, uint32_t height, rhi::RenderFormat format,
                                                rhi::RenderTextureDimension dimension, const void* bytes,
                                                uint32_t bytesPerTexel);
    std::vector<uint32_t> readPixels(rhi::RenderTexture* target);

    // Draws the draw state over the scene with the uber pipeline the draw state's
    // depth switches pick (or with `pipeline` when given), then optionally the given
    // post-blend pipelines; returns the target's pixels (R8G8B8A8, little-endian words).
    std::vector<uint32_t> draw(const rastermodel::Draw& state, const Scene& scene,
                               std::vector<const rhi::RenderPipeline*> extra = {},
                               const rhi::RenderPipeline* pipeline = nullptr);

    size_t errorsBefore = 0;
};

uint32_t packColor(const shadertest::Float4& c);
int channelDistance(uint32_t a, uint32_t b);

}  // namespace rastertest
