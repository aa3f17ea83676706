/*
 * Creates, grows, clears and releases the GPU images behind one render target. resize and the
 * setup calls all end in setup, which builds the new textures completely before it gives up the
 * old ones, so a refused size changes nothing. Framebuffers are not made there but on the first
 * clear that needs them, and they go away with the textures they bind. Each successful setup
 * raises textureGeneration, by which holders of outside framebuffers can tell that theirs are out
 * of date.
 */
#include "renderer/frame/render_target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/rhi/render_format.h"
#include "renderer/shaders/descriptor_sets.h"

namespace VE64 {

namespace {

// Keeps a scaled side within 1 to 16384, so a product that rounds to zero still gives a usable
// size.
uint32_t clampSide(long side) {
    if (side < 2) return 1;
    if (side >= 16384) return 16384;
    return static_cast<uint32_t>(side);
}

rhi::RenderTextureDesc targetDesc(uint32_t w, uint32_t h, const rhi::RenderMultisampling& multisampling,
                                  rhi::RenderFormat format, const rhi::RenderClearValue* clear, uint32_t flags) {
    rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(w, h, 1, format, flags);
    desc.multisampling = multisampling;
    // Only the pointer is stored, so the clear value must live until the texture has been created.
    desc.optimizedClearValue = clear;
    desc.committed = true;
    return desc;
}


}  // namespace

std::unique_ptr<rhi::RenderTextureView> fullTextureView(rhi::RenderTexture* texture, rhi::RenderFormat format) {
    rhi::RenderTextureViewDesc desc;
    desc.format = format;
    desc.dimension = rhi::RenderTextureViewDimension::TEXTURE_2D;
    desc.mipLevels = 1;
    desc.arraySize = 1;
    return texture->createTextureView(desc);
}

RenderTarget::RenderTarget(uint32_t address, uint32_t usage, const rhi::RenderMultisampling& multisampling,
                           bool usesHDR)
    : multisampling(multisampling), address(address), usage(usage), usesHDR(usesHDR) {}

RenderTarget::~RenderTarget() { releaseTextures(); }  // the sets' types are complete here

rhi::RenderFormat RenderTarget::colorBufferFormat(bool usesHDR) {
    return usesHDR ? rhi::RenderFormat::R16G16B16A16_UNORM : rhi::RenderFormat::R8G8B8A8_UNORM;
}

ScaledSize RenderTarget::computeScaledSize(uint32_t w, uint32_t h, const std::array<float, 4>& scale) {
    ScaledSize size;
    size.width = clampSide(std::lroundf(float(w) * scale[0]));
    size.height = clampSide(std::lroundf(float(h) * scale[1]));
    // The width the image would have if x were scaled like y; half the difference to the real
    // width is the extra strip on each side.
    const uint32_t reference = clampSide(std::lroundf(float(w) * scale[1]));
    const uint32_t gap = (size.width > reference ? size.width - reference : reference - size.width) / 2;
    const long rounded = std::lroundf(scale[1]);
    const uint32_t g = rounded < 2 ? 1 : static_cast<uint32_t>(rounded);
    // The amount that lifts the strip to the next multiple of the rounded y scale. For width 320
    // and scales 4 and 3, the widths are 1280 and 960, the gap is 160 and g is 3; 160 % 3 is 1, so
    // misalignX is 2 and 162 is a multiple of 3. The outer modulo turns a full g into 0.
    size.misalignX = (g - gap % g) % g;
    return size;
}

std::array<float, 4> RenderTarget::makeEvenScale(uint32_t w, const std::array<float, 4>& scale) {
    const uint32_t b = clampSide(std::lroundf(scale[0] * float(w)));
    std::array<float, 4> even = scale;
    // An odd width is raised by one: 320 at 5.334 rounds to 1707, becomes 1708 and gives a scale
    // of 5.3375. The width divides here, so it must not be zero.
    even[0] = float(b + (b & 1)) / float(w);
    return even;
}

uint64_t RenderTarget::bytesFor(uint32_t w, uint32_t h) const {
    const uint64_t pixels = uint64_t(w) * h;
    const uint64_t samples = std::max<uint32_t>(1, multisampling.sampleCount);
    if (usage == kUsageDepth) {
        // The depth image and the colour image bound beside it.
        return pixels * samples * (4 + rhi::RenderFormatSize(colorBufferFormat(usesHDR)));
    }
    const uint64_t pixelBytes = rhi::RenderFormatSize(colorBufferFormat(usesHDR));
    // A multisampled colour target also holds a single-sample resolved image. At 1280x960 with 4
    // samples of 4 bytes that is 19,660,800 plus 4,915,200 bytes.
    return pixels * samples * pixelBytes + (samples > 1 ? pixels * pixelBytes : 0);
}

bool RenderTarget::resize(RenderWorker* worker, uint32_t w, uint32_t h) {
    // False means either that the target is already large enough or that growing was refused, so
    // callers that need the size must look at width and height.
    if (w <= width && h <= height) return false;
    // Each side keeps its larger value: a 640x480 target asked for 320x960 becomes 640x960.
    const uint32_t newWidth = std::max(w, width), newHeight = std::max(h, height);
    return usage == kUsageDepth ? setupDepth(worker, newWidth, newHeight) : setupColor(worker, newWidth, newHeight);
}

bool RenderTarget::setupColor(RenderWorker* worker, uint32_t w, uint32_t h) { return setup(worker, w, h, false); }

bool RenderTarget::setupDepth(RenderWorker* worker, uint32_t w, uint32_t h) { return setup(worker, w, h, true); }

bool RenderTarget::setup(RenderWorker* worker, uint32_t w, uint32_t h, bool depth) {
    const uint64_t bytes = bytesFor(w, h);
    auto refuse = [&](const char* why) {
        // A caller may ask for the same size again and again; remembering the byte count of the
        // last refusal keeps the log to one message.
        if (refusedBytes_ != bytes) {
            refusedBytes_ = bytes;
            cvlog::log(cvlog::Renderer,
                       "Render target at 0x%08X: %ux%u with %u samples (%llu MiB) %s; keeping %ux%u", address, w, h,
                       multisampling.sampleCount, static_cast<unsigned long long>(bytes >> 20), why, width, height);
        }
        return false;
    };
    if (w == 0 || h == 0) return refuse("has no pixels");
    // Exactly 1 GiB still passes: one 16384x16384 single-sample image at 4 bytes per pixel is
    // accepted, while any further sample is not.
    if (bytes > kMaxTargetBytes) return refuse("is too large");

    rhi::RenderDevice* device = worker->device;
    const rhi::RenderFormat newFormat = depth ? depthBufferFormat() : colorBufferFormat(usesHDR);
    // These are the same values clearColorTarget and clearDepthTarget clear to, which is what lets
    // the optimized clear value take effect.
    rhi::RenderClearValue clear;
    clear.format = newFormat;
    if (depth) {
        clear.depth.depth = 1.0f;
        clear.depth.stencil = 0;
    } else {
        clear.color = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    const uint32_t flags = depth ? rhi::RenderTextureFlag::DEPTH_TARGET : rhi::RenderTextureFlag::RENDER_TARGET;
    auto newTexture = device->createTexture(targetDesc(w, h, multisampling, newFormat, &clear, flags));
    std::unique_ptr<rhi::RenderTextureView> newView;
    if (newTexture) newView = fullTextureView(newTexture.get(), newFormat);
    std::unique_ptr<rhi::RenderTexture> newResolved;
    std::unique_ptr<rhi::RenderTextureView> newResolvedView;
    if (!depth && multisampling.sampleCount >= 2 && newTexture) {
        rhi::RenderMultisampling single;
        newResolved = device->createTexture(targetDesc(w, h, single, newFormat, &clear, flags));
        if (newResolved) newResolvedView = fullTextureView(newResolved.get(), newFormat);
        // Dropping the main texture makes the check below refuse the size, so a multisampled
        // target never ends up without its resolved image.
        if (!newResolvedView) newTexture.reset();
    }
    if (!newTexture || !newView) return refuse("could not be created");

    // From here on nothing can be refused. The old pixels are not carried over, so a caller that
    // needs them has to draw them again.
    releaseTextures();
    width = w;
    height = h;
    // The downsampled image was released with the others, so its recorded factor no longer
    // describes anything.
    downsampledFactor = 0;
    format = newFormat;
    texture = std::move(newTexture);
    textureView = std::move(newView);
    resolvedTexture = std::move(newResolved);
    resolvedTextureView = std::move(newResolvedView);
    const std::string number = std::to_string(address);
    texture->setName((depth ? "Render Target Depth #" : "Render Target Color #") + number);
    if (resolvedTexture) resolvedTexture->setName("Render Target Color Resolved #" + number);
    // FramebufferStorage compares this number with the one it recorded to find framebuffers still
    // bound to the old textures.
    ++textureGeneration;
    return true;
}

// Descriptor sets, views and framebuffers refer to the textures, so they are released first. The
// width, height and generation stay as they were.
void RenderTarget::releaseTextures() {
    targetCopySet.reset();
    downsampleSet.reset();
    tileCopySet.reset();
    resolveSet.reset();
    readbackSet.reset();
    textureView.reset();
    resolvedTextureView.reset();
    framebuffer.reset();
    resolvedFramebuffer.reset();
    texture.reset();
    resolvedTexture.reset();
    downsampledTexture.reset();
    dummyTexture.reset();
}

void RenderTarget::ensureColorFramebuffer(rhi::RenderDevice* device) {
    if (framebuffer) return;
    const rhi::RenderTexture* colors[] = {texture.get()};
    rhi::RenderFramebufferDesc desc;
    desc.colorAttachments = colors;
    desc.colorAttachmentsCount = 1;
    framebuffer = device->createFramebuffer(desc);
}

void RenderTarget::ensureResolvedFramebuffer(rhi::RenderDevice* device) {
    // A target without a resolved image has nothing to bind, so resolvedFramebuffer stays null.
    if (resolvedFramebuffer || !resolvedTexture) return;
    const rhi::RenderTexture* colors[] = {resolvedTexture.get()};
    rhi::RenderFramebufferDesc desc;
    desc.colorAttachments = colors;
    desc.colorAttachmentsCount = 1;
    resolvedFramebuffer = device->createFramebuffer(desc);
}

void RenderTarget::ensureDepthFramebuffer(rhi::RenderDevice* device) {
    if (!dummyTexture) {
        // The colour image bound beside the depth image has the same size and sample count, as
        // attachments of one framebuffer must match. bytesFor already counts its memory.
        auto desc = targetDesc(width, height, multisampling, colorBufferFormat(usesHDR), nullptr,
                               rhi::RenderTextureFlag::RENDER_TARGET);
        dummyTexture = device->createTexture(desc);
        if (dummyTexture) dummyTexture->setName("Render Target Dummy");
    }
    if (framebuffer) return;
    const rhi::RenderTexture* colors[] = {dummyTexture.get()};
    rhi::RenderFramebufferDesc desc;
    desc.colorAttachments = colors;
    desc.colorAttachmentsCount = 1;
    desc.depthAttachment = texture.get();
    framebuffer = device->createFramebuffer(desc);
}

void RenderTarget::clearColorTarget(RenderWorker* worker) {
    if (isEmpty()) return;
    ensureColorFramebuffer(worker->device);
    if (!framebuffer) return;
    rhi::RenderCommandList* list = worker->commandList.get();
    // The image must be in the colour-write layout before it is bound and cleared.
    const rhi::RenderTextureBarrier barrier{texture.get(), rhi::RenderTextureLayout::COLOR_WRITE};
    list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &barrier, 1);
    list->setFramebuffer(framebuffer.get());
    list->clearColor(0, rhi::RenderColor{0.0f, 0.0f, 0.0f, 1.0f});
    // A clear changes the multisampled image only, so the resolved copy is now out of date.
    dirty = true;
}

void RenderTarget::clearDepthTarget(RenderWorker* worker) {
    if (isEmpty()) return;
    ensureDepthFramebuffer(worker->device);
    if (!framebuffer || !dummyTexture) return;
    rhi::RenderCommandList* list = worker->commandList.get();
    const rhi::RenderTextureBarrier barriers[] = {{texture.get(), rhi::RenderTextureLayout::DEPTH_WRITE},
                                                  {dummyTexture.get(), rhi::RenderTextureLayout::COLOR_WRITE}};
    // Both attachments need their write layouts, even though only the depth image is cleared.
    list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, 2);
    list->setFramebuffer(framebuffer.get());
    list->clearDepth(true, false, 1.0f, 0);
    dirty = true;
}

}  // namespace VE64
