/*
 * Fits the VI picture into a target and records the draw that shows it. The transform is pure
 * arithmetic on sizes; the run picks pipeline and sampler by filter, refreshes the descriptor set,
 * then sets viewport, scissor and constants before drawing. The descriptor set and the sampler it
 * was built with are the state kept between runs.
 */
#include "renderer/frame/vi_pass.h"

#include <cmath>

namespace VE64 {

// A 320 x 240 source at equal scales in a 1920 x 1080 window has aspect 1.33 against 1.78, so f =
// 1080 / 240 = 4.5. The picture is 1440 wide, its left edge at (0 - 160) * 4.5 + 960 = 240.
VIScreenTransform viScreenTransform(uint32_t windowWidth, uint32_t windowHeight, const VI& vi, const float scale[2],
                                    uint32_t divisor, bool useViewRectangle) {
    const float W = static_cast<float>(windowWidth);
    const float H = static_cast<float>(windowHeight);
    float sx = 320.0f, sy = 240.0f;
    if (useViewRectangle) {
        // A view without rows or columns (no mode set yet, a vertical scale of
        // 0) has no shape to fit: the fixed source is fitted in its place, not
        // a division by zero that would give the device no viewport at all.
        const VI::Rectangle view = vi.viewRectangle();
        if (view.width > 0 && view.height > 0) {
            sx = static_cast<float>(view.width);
            sy = static_cast<float>(view.height);
        }
    }
    const float d = static_cast<float>(divisor);
    // The divisor and any factor common to both scales cancel out in f, so only the ratio of
    // scale[0] to scale[1] changes where the picture lands.
    const float ex = scale[0] * sx / d;
    const float ey = scale[1] * sy / d;
    // Narrower than the window: fitted by height, else by width.
    const float f = (ex / ey < W / H) ? H / ey : W / ex;
    const auto mapX = [&](float x) { return (x * ex / sx - ex / 2.0f) * f + W / 2.0f; };
    const auto mapY = [&](float y) { return (y * ey / sy - ey / 2.0f) * f + H / 2.0f; };

    VIScreenTransform result;
    const VI::Region v = vi.viewportRegion();
    const float left = mapX(v.x * sx), top = mapY(v.y * sy);
    result.viewport = {left, top, mapX((v.x + v.width) * sx) - left, mapY((v.y + v.height) * sy) - top, 0.0f, 1.0f};
    const VI::Region s = vi.scissorRegion();
    // The scissor holds edges, not a size: right and bottom are the mapped far corners, 1680 and
    // 1080 in a 1920 x 1080 window with a 4:3 picture.
    result.scissor = {static_cast<int32_t>(std::lround(mapX(s.x * sx))),
                      static_cast<int32_t>(std::lround(mapY(s.y * sy))),
                      static_cast<int32_t>(std::lround(mapX((s.x + s.width) * sx))),
                      static_cast<int32_t>(std::lround(mapY((s.y + s.height) * sy)))};
    return result;
}

VIScreenTransform viScreenTransform(rhi::RenderSwapChain* swapChain, const VI& vi, const float scale[2],
                                    uint32_t divisor, bool useViewRectangle) {
    return viScreenTransform(swapChain->getWidth(), swapChain->getHeight(), vi, scale, divisor, useViewRectangle);
}

void VIPass::run(const VIPresentContext& context) {
    const ShaderLibrary& library = *context.shaderLibrary;
    // Linear is the default for both choices. Pixel scaling replaces only the pipeline and keeps
    // the linear sampler, so switching between those two filters does not rebuild the descriptor
    // set.
    const ShaderPipelineEntry* entry = &library.videoInterfaceLinear;
    const rhi::RenderSampler* chosen = library.linearSamplers.borderBorder.get();
    if (context.filtering == UserConfiguration::Filtering::Nearest) {
        entry = &library.videoInterfaceNearest;
        chosen = library.nearestSamplers.borderBorder.get();
    } else if (context.filtering == UserConfiguration::Filtering::AntiAliasedPixelScaling) {
        entry = &library.videoInterfacePixelScaling;
    }

    // The sampler is given to the set when it is constructed, so a different sampler needs a new
    // set, while a new texture only needs the write below.
    if (descriptorSet == nullptr || sampler != chosen) {
        // Made before the old one goes, so a rebuilt set is always a new object.
        auto rebuilt = std::make_unique<VideoInterfaceDescriptorSet>(chosen, context.device);
        descriptorSet = std::move(rebuilt);
        sampler = chosen;
    }
    descriptorSet->get()->setTexture(descriptorSet->gInput, context.texture, rhi::RenderTextureLayout::SHADER_READ);

    const VIScreenTransform transform =
        context.swapChain != nullptr
            ? viScreenTransform(context.swapChain, context.vi, context.scale, context.divisor, context.useViewRectangle)
            : viScreenTransform(context.targetWidth, context.targetHeight, context.vi, context.scale, context.divisor,
                                context.useViewRectangle);
    rhi::RenderCommandList* list = context.commandList;
    list->setViewports(&transform.viewport, 1);
    list->setScissors(&transform.scissor, 1);

    const VI::Rectangle view = context.vi.viewRectangle();
    const float d = static_cast<float>(context.divisor);
    VideoInterfaceCB constants;
    // The picture's size in image pixels after the divisor: a 320-wide view at scale 4 with
    // divisor 2 gives 640. It follows the view rectangle even when the fit above uses the fixed
    // source.
    constants.videoResolution[0] = static_cast<float>(view.width) * context.scale[0] / d;
    constants.videoResolution[1] = static_cast<float>(view.height) * context.scale[1] / d;
    constants.textureResolution[0] = static_cast<float>(context.textureResolution[0]);
    constants.textureResolution[1] = static_cast<float>(context.textureResolution[1]);
    constants.gamma = context.vi.gamma();

    list->setPipeline(entry->pipeline.get());
    // The descriptor set and push constants are bound against this layout, so it is set before
    // them.
    list->setGraphicsPipelineLayout(entry->pipelineLayout.get());
    list->setGraphicsDescriptorSet(descriptorSet->get(), 0);
    list->setGraphicsPushConstants(0, &constants);
    // No vertex data is bound; the three corners have to come from the vertex index.
    list->setVertexBuffers(0, nullptr, 0, nullptr);
    list->drawInstanced(3, 1, 0, 0);
}

}  // namespace VE64
