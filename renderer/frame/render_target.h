#pragma once
// The host GPU image standing for one N64 colour or depth image at one RDRAM
// address, at the renderer's resolution. It owns the textures, views and
// framebuffers of the image and only ever grows.
#include <array>
#include <cstdint>
#include <memory>

#include "renderer/frame/fixed_rect.h"
#include "renderer/rhi/render_interface.h"

namespace VE64 {

class RenderWorker;
class ShaderLibrary;
struct BoxFilterDescriptorSet;
struct FbWriteInputDescriptorSet;
struct PooledTexture;
struct RenderTargetCopyDescriptorSet;
struct TextureCopyDescriptorSet;

// A 2D view of a texture's one mip level and layer in the given format.
std::unique_ptr<rhi::RenderTextureView> fullTextureView(rhi::RenderTexture* texture, rhi::RenderFormat format);

struct ScaledSize {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t misalignX = 0;
};

class RenderTarget {
public:
    static constexpr uint32_t kUsageColor = 1;
    static constexpr uint32_t kUsageDepth = 2;
    // Largest texture memory one target may ask for (all its images); a bigger
    // size is refused and the target keeps what it has.
    static constexpr uint64_t kMaxTargetBytes = uint64_t(1) << 30;

    RenderTarget(uint32_t address, uint32_t usage, const rhi::RenderMultisampling& multisampling, bool usesHDR);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    static rhi::RenderFormat colorBufferFormat(bool usesHDR);
    static rhi::RenderFormat depthBufferFormat() { return rhi::RenderFormat::D32_FLOAT; }
    // Size of an N64 image at a scale; misalignX keeps a horizontally expanded
    // image's extra width split on a whole multiple of the integer scale.
    static ScaledSize computeScaledSize(uint32_t width, uint32_t height, const std::array<float, 4>& scale);
    // The scale with x changed so the scaled width is even.
    static std::array<float, 4> makeEvenScale(uint32_t width, const std::array<float, 4>& scale);

    // Grows to at least (width, height); true when the textures were remade.
    // A size whose textures cannot be made is refused (false, told once per
    // size) and the target keeps its textures.
    bool resize(RenderWorker* worker, uint32_t width, uint32_t height);
    bool setupColor(RenderWorker* worker, uint32_t width, uint32_t height);
    bool setupDepth(RenderWorker* worker, uint32_t width, uint32_t height);
    void releaseTextures();

    void clearColorTarget(RenderWorker* worker);
    void clearDepthTarget(RenderWorker* worker);
    // Draws the changed pixels of an uploaded N64-resolution image (`width` x
    // `height` pixels, its first row at `rowStart`) into the target at its scale.
    void copyFromTexture(RenderWorker* worker, PooledTexture* pooled, uint32_t width, uint32_t height,
                         uint32_t rowStart, const ShaderLibrary* shaderLibrary);
    // Draws a depth source into this colour target as N64 depth words, or a
    // colour source into this depth target, over the rectangle.
    void copyFromTarget(RenderWorker* worker, RenderTarget* source, uint32_t left, uint32_t top, uint32_t width,
                        uint32_t height, const ShaderLibrary* shaderLibrary);
    // The same over the drawn rectangle of the framebuffer both images hold (its
    // part at or right of and below the origin): false, and nothing drawn, when
    // there is no source, it holds no image or the rectangle is empty.
    bool copyDrawnAreaFrom(RenderWorker* worker, RenderTarget* source, const FixedRect& drawn,
                           const ShaderLibrary* shaderLibrary);
    // Resolves a multisampled colour image drawn into since the last resolve (with
    // the copy engine, or with a draw when the library has no hardware resolve).
    void resolveIfNeeded(RenderWorker* worker, const ShaderLibrary* shaderLibrary);
    // Makes this target a single-sample copy of the source, with its scale.
    void resolveFrom(RenderWorker* worker, RenderTarget* source, const ShaderLibrary* shaderLibrary);
    // Box-filters the readable image by `downsampleMultiplier` into `downsampledTexture`.
    void downsample(RenderWorker* worker, const ShaderLibrary* shaderLibrary);
    void markDirty() { dirty = true; }

    rhi::RenderTexture* readableTexture() const { return resolvedTexture ? resolvedTexture.get() : texture.get(); }
    rhi::RenderTextureView* readableTextureView() const {
        return resolvedTexture ? resolvedTextureView.get() : textureView.get();
    }
    bool isEmpty() const { return texture == nullptr; }
    bool isMultisampled() const { return resolvedTexture != nullptr; }
    // Bytes of the images a target of this size would hold.
    uint64_t bytesFor(uint32_t width, uint32_t height) const;

    std::unique_ptr<rhi::RenderTexture> texture;
    std::unique_ptr<rhi::RenderTexture> resolvedTexture;
    std::unique_ptr<rhi::RenderTextureView> textureView;
    std::unique_ptr<rhi::RenderTextureView> resolvedTextureView;
    std::unique_ptr<rhi::RenderTexture> downsampledTexture;
    uint32_t downsampledFactor = 0;
    std::unique_ptr<rhi::RenderTexture> dummyTexture;
    std::unique_ptr<rhi::RenderFramebuffer> framebuffer;
    std::unique_ptr<rhi::RenderFramebuffer> resolvedFramebuffer;
    std::unique_ptr<RenderTargetCopyDescriptorSet> targetCopySet;
    std::unique_ptr<BoxFilterDescriptorSet> downsampleSet;
    std::unique_ptr<TextureCopyDescriptorSet> tileCopySet;  // the readable image, for tile copies
    std::unique_ptr<TextureCopyDescriptorSet> resolveSet;   // the multisampled image, for the shader resolve
    std::unique_ptr<FbWriteInputDescriptorSet> readbackSet; // the readable image, for read-backs
    rhi::RenderMultisampling multisampling;
    rhi::RenderFormat format = rhi::RenderFormat::UNKNOWN;
    uint32_t address = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t textureGeneration = 0;
    uint32_t usage = 0;
    std::array<float, 4> resolutionScale = {1.0f, 1.0f, 0.0f, 0.0f};
    uint32_t downsampleMultiplier = 1;
    uint32_t misalignX = 0;
    uint32_t invMisalignX = 0;
    bool dirty = false;
    bool usesHDR = false;

private:
    bool setup(RenderWorker* worker, uint32_t width, uint32_t height, bool depth);
    void ensureColorFramebuffer(rhi::RenderDevice* device);
    void ensureDepthFramebuffer(rhi::RenderDevice* device);
    void ensureResolvedFramebuffer(rhi::RenderDevice* device);
    // Draws the multisampled `source` averaged into `framebuffer` over (0, 0, w, h).
    void shaderResolve(RenderWorker* worker, RenderTarget* source, rhi::RenderFramebuffer* destination, uint32_t w,
                       uint32_t h, const ShaderLibrary* shaderLibrary);
    uint64_t refusedBytes_ = 0;
};

}  // namespace VE64
