#pragma once
// The VI output pass: once per presented frame the texture holding the VI's
// picture is drawn into the swap chain with one full-screen triangle, fitted to
// the window with its aspect kept (letter- or pillar-boxed), through the chosen
// filter and the VI's gamma.
#include <cstdint>
#include <memory>

#include "renderer/frame/configuration.h"
#include "renderer/frame/vi.h"
#include "renderer/rhi/render_interface.h"
#include "renderer/shaders/shader_library.h"

namespace VE64 {

struct VIPresentContext {
    rhi::RenderDevice* device = nullptr;
    rhi::RenderCommandList* commandList = nullptr;
    rhi::RenderTexture* texture = nullptr;  // the VI picture, in its top-left corner
    rhi::RenderSwapChain* swapChain = nullptr;
    // The target's size when there is no swap chain (an off-screen image).
    uint32_t targetWidth = 0, targetHeight = 0;
    const ShaderLibrary* shaderLibrary = nullptr;
    float scale[2] = {1.0f, 1.0f};  // the image's pixels per VI pixel
    uint32_t divisor = 1;
    uint32_t textureResolution[2] = {};
    UserConfiguration::Filtering filtering = UserConfiguration::Filtering::AntiAliasedPixelScaling;
    VI vi;
    bool useViewRectangle = false;
};

struct VIScreenTransform {
    rhi::RenderViewport viewport;
    rhi::RenderRect scissor;
};

// Where the VI picture lands in a window of the given size: centred, as large as
// fits with its aspect kept. The source is the VI view rectangle, or 320 x 240
// when `useViewRectangle` is off.
VIScreenTransform viScreenTransform(uint32_t windowWidth, uint32_t windowHeight, const VI& vi, const float scale[2],
                                    uint32_t divisor, bool useViewRectangle);
VIScreenTransform viScreenTransform(rhi::RenderSwapChain* swapChain, const VI& vi, const float scale[2],
                                    uint32_t divisor, bool useViewRectangle);

class VIPass {
public:
    // Records the pass on the context's command list, into the framebuffer bound there.
    void run(const VIPresentContext& context);

    std::unique_ptr<VideoInterfaceDescriptorSet> descriptorSet;
    const rhi::RenderSampler* sampler = nullptr;  // the one the set was made with
};

}  // namespace VE64
