/*
 * Records the menus' geometry into a command list the renderer supplies. The owner class controls
 * the lifetime of the implementation object, which holds the GPU objects, and forwards frames and
 * queued images to it. In a frame, begin chooses the target and pipeline, drains the image queue
 * and maps the upload buffers; RenderGeometry then copies each draw's data into them and records
 * it; end composites the multisampled target when one is in use and unmaps the buffers. Draws that
 * arrive outside begin and end find no command list and are dropped.
 */
#include "frontend/renderer/ui_render_interface.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <mutex>

#include "common/log.h"
#include "frontend/engine/font.h"
#include "frontend/renderer/ui_render_interface_impl.h"
#include "ui_geometry_frag.spv.h"
#include "ui_geometry_vert.spv.h"

namespace vuderuui {

namespace {

// The last column is the byte offset in docengine::Vertex: two floats of position fill 0 to 7,
// four colour bytes 8 to 11 and two floats of texture coordinate 12 to 19, 20 bytes in all. The
// assertion below compares sizes only, so reordering the fields of the vertex would compile and
// draw wrongly.
const rhi::RenderInputElement kInputElements[] = {
    {"POSITION", 0, 0, rhi::RenderFormat::R32G32_FLOAT, 0, 0},
    {"COLOR", 0, 1, rhi::RenderFormat::R8G8B8A8_UNORM, 0, 8},
    {"TEXCOORD", 0, 2, rhi::RenderFormat::R32G32_FLOAT, 0, 12},
};
static_assert(sizeof(docengine::Vertex) == RmlRenderInterface_VE64_impl::kVertexStride);

// Copied byte for byte into the vertex stage's push constant range, so the order of the fields
// must match what the shader reads: 64 bytes of matrix, then 8 of translation, 72 together.
struct PushConstants {
    float matrix[16];
    float translation[2];
};
static_assert(sizeof(PushConstants) == RmlRenderInterface_VE64_impl::kPushConstantBytes);

// Shared by the three kinds of skipped draw in RenderGeometry, so a flood of one kind can hold
// back messages of another; drawsSkipped_ still counts each of them.
cvlog::Limiter g_skippedDraws{4, 1000};

}  // namespace

UIScissor ui_scissor_rect(bool enabled, int32_t x, int32_t y, int32_t width, int32_t height, int32_t frameWidth,
                          int32_t frameHeight) {
    UIScissor result;
    // A negative frame size counts as 0, because std::clamp needs a lower bound that is not above
    // the upper one. A frame without area gives an empty rectangle even with scissoring off.
    const int64_t frameRight = std::max<int32_t>(frameWidth, 0), frameBottom = std::max<int32_t>(frameHeight, 0);
    int64_t left = 0, top = 0, right = frameRight, bottom = frameBottom;
    if (enabled) {
        // In 64 bits, so that no sum of the engine's values can wrap.
        left = std::clamp<int64_t>(x, 0, frameRight);
        top = std::clamp<int64_t>(y, 0, frameBottom);
        // Measured from the unclamped x, so the part off the frame is lost rather than shifted: x
        // -10 and width 50 in a frame 100 wide give 0 to 40, not 0 to 50. With left as the lower
        // bound, a negative width ends as an empty rectangle instead of an inverted one.
        right = std::clamp<int64_t>(int64_t(x) + width, left, frameRight);
        bottom = std::clamp<int64_t>(int64_t(y) + height, top, frameBottom);
    }
    result.rect = {int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
    result.empty = right <= left || bottom <= top;
    return result;
}

// ---- The owner ----

RmlRenderInterface_VE64::RmlRenderInterface_VE64() = default;
// Defaulted here and not in the header, since unique_ptr can destroy the implementation only where
// its type is complete.
RmlRenderInterface_VE64::~RmlRenderInterface_VE64() = default;

bool RmlRenderInterface_VE64::init(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device,
                                   const UIRenderSettings& settings) {
    // The old interface goes first, so a failure further down leaves none at all, and images
    // queued in the meantime are dropped.
    reset();
    if (renderInterface == nullptr || device == nullptr) {
        cvlog::log(cvlog::Frontend, "UI render interface: no render device to draw with.");
        return false;
    }
    auto made = std::make_unique<RmlRenderInterface_VE64_impl>(renderInterface, device, settings);
    if (!made->ready()) {
        cvlog::log(cvlog::Frontend, "UI render interface: %s could not be made; the UI will not be drawn.",
                   made->failure().c_str());
        return false;
    }
    // The GPU objects were made without the lock; it covers just the pointer's change, so queue
    // calls on other threads are not held up by the set-up.
    std::unique_lock lock(implMutex_);
    impl_ = std::move(made);
    return true;
}

// The pointer is good until the next init or reset, either of which destroys the object behind it.
docengine::RenderInterface* RmlRenderInterface_VE64::get_rml_interface() { return impl_.get(); }

void RmlRenderInterface_VE64::start(rhi::RenderCommandList* commandList, uint32_t width, uint32_t height) {
    // Reads impl_ without the mutex, so start and end must not overlap init or reset on another
    // thread.
    if (impl_ != nullptr && commandList != nullptr) impl_->begin(commandList, width, height);
}

void RmlRenderInterface_VE64::end(rhi::RenderCommandList* commandList, rhi::RenderFramebuffer* framebuffer) {
    if (impl_ != nullptr) impl_->end(commandList, framebuffer);
}

void RmlRenderInterface_VE64::queue_image_from_bytes_file(const std::string& source,
                                                          std::span<const uint8_t> bytes) {
    // Held until the image is handed over, so that reset cannot destroy the implementation in the
    // middle of the call. Being shared, it lets several threads queue at once. The bytes are
    // copied, so the caller's span need not outlive the call.
    std::shared_lock lock(implMutex_);
    if (impl_ == nullptr) return;
    ImageFromBytes image;
    image.kind = ImageFromBytes::EncodedFile;
    image.source = source;
    image.bytes.assign(bytes.begin(), bytes.end());
    impl_->queue_image(std::move(image));
}

void RmlRenderInterface_VE64::queue_image_from_bytes_rgba32(const std::string& source,
                                                            std::span<const uint8_t> bytes, uint32_t width,
                                                            uint32_t height) {
    std::shared_lock lock(implMutex_);
    if (impl_ == nullptr) return;
    ImageFromBytes image;
    image.kind = ImageFromBytes::RGBA32;
    // Capped before the cast: a width above INT32_MAX would otherwise turn negative. The capped
    // value is still far above kMaxQueuedImageSize.
    image.width = int32_t(std::min<uint32_t>(width, INT32_MAX));
    image.height = int32_t(std::min<uint32_t>(height, INT32_MAX));
    image.source = source;
    image.bytes.assign(bytes.begin(), bytes.end());
    impl_->queue_image(std::move(image));
}

void RmlRenderInterface_VE64::reset() {
    // Declared outside the locked block, so the implementation is destroyed after the mutex is
    // released. Queue calls then see null and return instead of waiting for the GPU objects to be
    // torn down.
    std::unique_ptr<RmlRenderInterface_VE64_impl> gone;
    {
        std::unique_lock lock(implMutex_);
        gone = std::move(impl_);
    }
}

// ---- Set-up ----

RmlRenderInterface_VE64_impl::RmlRenderInterface_VE64_impl(rhi::RenderInterface* renderInterface,
                                                           rhi::RenderDevice* device,
                                                           const UIRenderSettings& settings)
    : device_(device) {
    inputSlot_ = {0, kVertexStride, rhi::RenderInputSlotClassification::PER_VERTEX};
    projectionTransform_ = projection_ * transform_;
    const uint32_t preferred = settings.preferredSampleCount;
    // Accepts a power of two that the device lists in its bit mask. For 8, 8 & 7 is 0 and passes;
    // for 6, 6 & 5 is 4 and is refused. With a mask of 7 (1, 2 and 4 samples), 8 & 7 is 0 as well,
    // so the sample count stays as it was.
    if (preferred >= 2 && (preferred & (preferred - 1)) == 0 &&
        (device_->getSampleCountsSupported(rhi::RenderFormat::B8G8R8A8_UNORM) & preferred) != 0) {
        multisampling_.sampleCount = preferred;
    }
    setUp(renderInterface);
}

bool RmlRenderInterface_VE64_impl::check(bool made, const char* what) {
    // Keeps the name of the first failure, which is the one worth reporting. The result is passed
    // through so that setUp can stop there, as its later steps use the objects made by earlier
    // ones.
    if (!made && failure_.empty()) failure_ = what;
    return made;
}

void RmlRenderInterface_VE64_impl::setUp(rhi::RenderInterface* renderInterface) {
    // Set before the buffers are made, because makeUploadBuffer passes the flags to the device,
    // and append reads them again when it grows a buffer.
    vertexBuffer_.flags = rhi::RenderBufferFlag::VERTEX;
    indexBuffer_.flags = rhi::RenderBufferFlag::INDEX;
    if (!check(makeUploadBuffer(vertexBuffer_, kInitialVertexBytes), "the vertex upload buffer")) return;
    if (!check(makeUploadBuffer(indexBuffer_, kInitialIndexBytes), "the index upload buffer")) return;

    rhi::RenderSamplerDesc samplerDesc;
    samplerDesc.minFilter = rhi::RenderFilter::LINEAR;
    samplerDesc.magFilter = rhi::RenderFilter::LINEAR;
    samplerDesc.mipmapMode = rhi::RenderFilter::LINEAR;
    samplerDesc.addressU = samplerDesc.addressV = samplerDesc.addressW = rhi::RenderTextureAddressMode::CLAMP;
    samplerDesc.mipLODBias = -0.5f;
    samplerDesc.maxAnisotropy = 16;
    samplerDesc.anisotropyEnabled = false;
    samplerDesc.comparisonEnabled = false;
    samplerDesc.borderColor = rhi::RenderBorderColor::OPAQUE_BLACK;
    samplerDesc.minLOD = 0.0f;
    samplerDesc.maxLOD = FLT_MAX;
    samplerDesc.shaderVisibility = rhi::RenderShaderVisibility::ALL;
    sampler_ = device_->createSampler(samplerDesc);
    if (!check(sampler_ != nullptr, "the sampler")) return;

    const rhi::RenderShaderFormat format = renderInterface->getCapabilities().shaderFormat;
    // The embedded shaders are SPIR-V, so an interface that expects another format is turned away
    // before they reach the device.
    if (!check(format == rhi::RenderShaderFormat::SPIRV, "a shader of the interface's shader format")) return;
    vertexShader_ = device_->createShader(ui_geometry_vert, sizeof(ui_geometry_vert), "main", format);
    if (!check(vertexShader_ != nullptr, "the vertex shader")) return;
    pixelShader_ = device_->createShader(ui_geometry_frag, sizeof(ui_geometry_frag), "main", format);
    if (!check(pixelShader_ != nullptr, "the pixel shader")) return;

    const rhi::RenderSampler* samplers[] = {sampler_.get()};
    samplerSet_.begin();
    samplerSet_.addImmutableSampler(1, samplers, 1);
    samplerSet_.end();
    samplerSet_.create(device_);
    if (!check(samplerSet_.get() != nullptr, "the sampler's descriptor set")) return;

    textureSetDesc_.begin();
    textureDescriptorIndex_ = textureSetDesc_.addRange(rhi::RenderDescriptorRangeType::TEXTURE, 1, 2);
    textureSetDesc_.end();

    VE64::PipelineLayoutBuilder layout;
    layout.begin(false, true);
    layout.addPushConstant(0, 0, 0, kPushConstantBytes, rhi::RenderShaderStageFlag::VERTEX);
    // The order fixes the set numbers: the sampler becomes set 0, bound once in begin, and the
    // texture set 1, bound for each draw.
    layout.addDescriptorSet(samplerSet_.desc());
    layout.addDescriptorSet(textureSetDesc_.desc());
    layout.end();
    pipelineLayout_ = layout.create(device_);
    if (!check(pipelineLayout_ != nullptr, "the pipeline layout")) return;

    rhi::RenderGraphicsPipelineDesc desc =
        VE64::alphaBlended2DPipelineDesc(pipelineLayout_.get(), vertexShader_.get(), pixelShader_.get(),
                                         rhi::RenderFormat::B8G8R8A8_UNORM, &inputSlot_, kInputElements,
                                         uint32_t(std::size(kInputElements)));
    pipeline_ = device_->createGraphicsPipeline(desc);
    if (!check(pipeline_ != nullptr, "the UI pipeline")) return;

    if (multisampling_.sampleCount >= 2) {
        rhi::RenderGraphicsPipelineDesc msaaDesc = desc;
        msaaDesc.multisampling = multisampling_;
        msaaPipeline_ = device_->createGraphicsPipeline(msaaDesc);
        if (!check(msaaPipeline_ != nullptr, "the multisampled UI pipeline")) return;

        rhi::RenderGraphicsPipelineDesc compositeDesc = desc;
        // Drawing over a target cleared to transparent black has already weighted the colours by
        // their alpha, so the composite must not do it again. White at alpha 0.5 is stored as 0.5;
        // a second weighting would make it 0.25 and darken soft edges.
        compositeDesc.renderTargetBlend[0].srcBlend = rhi::RenderBlend::ONE;
        compositePipeline_ = device_->createGraphicsPipeline(compositeDesc);
        if (!check(compositePipeline_ != nullptr, "the UI composite pipeline")) return;

        resolveSet_ = device_->createDescriptorSet(textureSetDesc_.desc());
        if (!check(resolveSet_ != nullptr, "the resolved UI's descriptor set")) return;

        // One triangle that covers the whole -1 to 1 square: its long edge runs through the corner
        // (1, -1), where the texture coordinates come to (1, 1). The visible part therefore maps
        // the resolved texture exactly once across the frame.
        const docengine::Vertex triangle[3] = {
            {{-1.0f, 1.0f}, {255, 255, 255, 255}, {0.0f, 0.0f}},
            {{-1.0f, -3.0f}, {255, 255, 255, 255}, {0.0f, 2.0f}},
            {{3.0f, 1.0f}, {255, 255, 255, 255}, {2.0f, 0.0f}},
        };
        screenTriangle_ = device_->createBuffer(
            {sizeof(triangle), rhi::RenderHeapType::UPLOAD, rhi::RenderBufferFlag::VERTEX});
        if (!check(screenTriangle_ != nullptr, "the full-screen triangle")) return;
        void* mapped = screenTriangle_->map();
        if (!check(mapped != nullptr, "the full-screen triangle's mapping")) return;
        std::memcpy(mapped, triangle, sizeof(triangle));
        screenTriangle_->unmap();
    }

    copyQueue_ = device_->createCommandQueue(rhi::RenderCommandListType::COPY);
    if (!check(copyQueue_ != nullptr, "the copy queue")) return;
    copyList_ = copyQueue_->createCommandList();
    if (!check(copyList_ != nullptr, "the copy command list")) return;
    copyFence_ = device_->createCommandFence();
    check(copyFence_ != nullptr, "the copy fence");
}

RmlRenderInterface_VE64_impl::~RmlRenderInterface_VE64_impl() {
    // Fonts and elements keep handles per render interface: they must forget this one.
    docengine::ReleaseFontTextures(this);
    // Still mapped only when the object goes between begin and end; otherwise end has unmapped
    // both buffers.
    if (vertexBuffer_.mapped != nullptr) vertexBuffer_.buffer->unmap();
    if (indexBuffer_.mapped != nullptr) indexBuffer_.buffer->unmap();
    retiredBuffers_.clear();
    retiredTextures_.clear();
    // The framebuffer and the descriptor set refer to the two targets, so they are released before
    // them.
    msaaFramebuffer_.reset();
    resolveSet_.reset();
    msaaTarget_.reset();
    resolveTarget_.reset();
    textures_.clear();
}

bool RmlRenderInterface_VE64_impl::makeUploadBuffer(UIUploadBuffer& upload, uint32_t capacity) {
    // Made in a local first, so a failure leaves the upload's previous buffer in place. The new
    // buffer is not mapped here; begin does that.
    auto buffer = device_->createBuffer({capacity, rhi::RenderHeapType::UPLOAD, upload.flags});
    if (buffer == nullptr) return false;
    upload.buffer = std::move(buffer);
    upload.capacity = capacity;
    upload.used = 0;
    upload.mapped = nullptr;
    return true;
}

// ---- Frames ----

void RmlRenderInterface_VE64_impl::updateProjection() { projectionTransform_ = projection_ * transform_; }

void RmlRenderInterface_VE64_impl::SetTransform(const docengine::Matrix4f* transform) {
    // A null transform means none. The product is copied into each draw's push constants, so a
    // change affects the draws that follow and not those already recorded.
    transform_ = transform != nullptr ? *transform : docengine::Matrix4f::Identity();
    updateProjection();
}

void RmlRenderInterface_VE64_impl::SetScissorRegion(int x, int y, int width, int height) {
    // Stored as given; clipping waits until a draw, when the rectangle is fitted to the frame's
    // size.
    scissor_[0] = x;
    scissor_[1] = y;
    scissor_[2] = width;
    scissor_[3] = height;
}

bool RmlRenderInterface_VE64_impl::resizeMultisampledTarget(uint32_t width, uint32_t height) {
    // Doubles as the mark of failure: if a step below fails, the null framebuffer makes begin try
    // again on the next frame, even at an unchanged size.
    msaaFramebuffer_.reset();
    rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(width, height, 1, rhi::RenderFormat::B8G8R8A8_UNORM);
    desc.flags = rhi::RenderTextureFlag::RENDER_TARGET;
    resolveTarget_ = device_->createTexture(desc);
    // Set after the resolve target was made from the same description, which leaves that one with
    // a single sample.
    desc.multisampling = multisampling_;
    msaaTarget_ = device_->createTexture(desc);
    if (resolveTarget_ == nullptr || msaaTarget_ == nullptr) return false;
    const rhi::RenderTexture* attachments[] = {msaaTarget_.get()};
    rhi::RenderFramebufferDesc framebufferDesc;
    framebufferDesc.colorAttachments = attachments;
    framebufferDesc.colorAttachmentsCount = 1;
    msaaFramebuffer_ = device_->createFramebuffer(framebufferDesc);
    if (msaaFramebuffer_ == nullptr) return false;
    // The set still names the resolve target that was just replaced, so it has to be pointed at
    // the new one before recordComposite binds it.
    resolveSet_->setTexture(textureDescriptorIndex_, resolveTarget_.get(), rhi::RenderTextureLayout::SHADER_READ);
    return true;
}

void RmlRenderInterface_VE64_impl::begin(rhi::RenderCommandList* commandList, uint32_t width, uint32_t height) {
    commandList_ = commandList;
    const int32_t w = int32_t(std::min<uint32_t>(width, INT32_MAX)), h = int32_t(std::min<uint32_t>(height, INT32_MAX));
    msaaActive_ = false;
    if (multisampling_.sampleCount >= 2 && w > 0 && h > 0) {
        // Compares with the size of the frame before, so it must run before frameWidth_ and
        // frameHeight_ are updated below.
        const bool sameSize = w == frameWidth_ && h == frameHeight_ && msaaFramebuffer_ != nullptr;
        msaaActive_ = sameSize || resizeMultisampledTarget(width, height);
        if (!msaaActive_) {
            // Drawn without multisampling this frame; tried again on the next.
            static cvlog::Limiter told{3};
            if (told.allow()) {
                cvlog::log(cvlog::Frontend, "UI render interface: the %ux%u multisampled target could not be made.",
                           width, height);
            }
            msaaFramebuffer_.reset();
        }
    }
    // The pipeline's sample count has to match the target's. Pipeline, layout and sampler set are
    // bound once here, and the frame's draws rely on them staying bound.
    commandList_->setPipeline(msaaActive_ ? msaaPipeline_.get() : pipeline_.get());
    commandList_->setGraphicsPipelineLayout(pipelineLayout_.get());
    commandList_->setGraphicsDescriptorSet(samplerSet_.get(), 0);

    frameWidth_ = w;
    frameHeight_ = h;
    // With 0 as the top edge and the height as the bottom one, vertices are given in pixels from
    // the top left corner, y growing downwards.
    projection_ = docengine::Matrix4f::ProjectOrtho(0.0f, float(w), float(h), 0.0f, -10000.0f, 10000.0f);
    updateProjection();

    // Frees what the previous frame's draws may have used, and the loop below rewinds the upload
    // buffers over their data. The caller must therefore begin a frame only once the GPU has
    // finished with the one before.
    retiredBuffers_.clear();
    retiredTextures_.clear();
    drainImageQueue();

    for (UIUploadBuffer* upload : {&vertexBuffer_, &indexBuffer_}) {
        upload->used = 0;
        if (upload->mapped == nullptr) upload->mapped = static_cast<uint8_t*>(upload->buffer->map());
    }

    if (msaaActive_) {
        const rhi::RenderTextureBarrier toTarget{msaaTarget_.get(), rhi::RenderTextureLayout::COLOR_WRITE};
        commandList_->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &toTarget, 1);
        commandList_->setFramebuffer(msaaFramebuffer_.get());
        // Transparent black, so that pixels no menu touches carry no colour and no alpha into the
        // composite.
        commandList_->clearColor(0, rhi::RenderColor{0.0f, 0.0f, 0.0f, 0.0f});
    }
}

bool RmlRenderInterface_VE64_impl::append(UIUploadBuffer& upload, const void* data, uint32_t bytes,
                                          uint32_t& offset) {
    const uint64_t needed = uint64_t(upload.used) + bytes;
    if (needed > upload.capacity) {
        // Growing starts an empty buffer instead of copying the old one, whose draws keep their
        // offsets into it. With 60000 bytes used of 65536, a request for 10000 needs 70000, so a
        // buffer of 105000 is made and the new data lands at offset 0.
        const uint64_t capacity = ui_grown_capacity(needed);
        if (capacity > UINT32_MAX) return false;
        auto grown = device_->createBuffer({capacity, rhi::RenderHeapType::UPLOAD, upload.flags});
        if (grown == nullptr) return false;
        auto* mapped = static_cast<uint8_t*>(grown->map());
        if (mapped == nullptr) return false;
        if (upload.mapped != nullptr) upload.buffer->unmap();
        // Draws already recorded this frame still point into the old buffer, so it is kept until
        // the next begin.
        retiredBuffers_.push_back(std::move(upload.buffer));
        upload.buffer = std::move(grown);
        upload.capacity = uint32_t(capacity);
        upload.mapped = mapped;
        upload.used = 0;
    }
    // Null when mapping failed in begin; the draw is then skipped by RenderGeometry.
    if (upload.mapped == nullptr) return false;
    std::memcpy(upload.mapped + upload.used, data, bytes);
    offset = upload.used;
    upload.used += bytes;
    return true;
}

void RmlRenderInterface_VE64_impl::RenderGeometry(const docengine::Vertex* vertices, int num_vertices,
                                                  const int* indices, int num_indices,
                                                  docengine::TextureHandle texture,
                                                  const docengine::Vector2f& translation) {
    if (commandList_ == nullptr || num_vertices <= 0 || num_indices <= 0) return;
    const UIScissor scissor =
        ui_scissor_rect(scissorEnabled_, scissor_[0], scissor_[1], scissor_[2], scissor_[3], frameWidth_, frameHeight_);
    if (scissor.empty) return;
    // An index past the vertices would make the GPU read outside this draw's data.
    for (int i = 0; i < num_indices; ++i) {
        // The unsigned comparison also catches negative indices: -1 becomes 4294967295, which is
        // above any vertex count.
        if (uint32_t(indices[i]) >= uint32_t(num_vertices)) {
            ++drawsSkipped_;
            if (g_skippedDraws.allow()) {
                cvlog::log(cvlog::Frontend, "UI render interface: a draw's index %d is outside its %d vertices; skipped.",
                           indices[i], num_vertices);
            }
            return;
        }
    }
    UITextureEntry* entry = textureForDraw(texture);
    if (entry == nullptr) {
        ++drawsSkipped_;
        if (g_skippedDraws.allow()) {
            cvlog::log(cvlog::Frontend, "UI render interface: a draw names texture %llu, which is not loaded; skipped.",
                       static_cast<unsigned long long>(texture));
        }
        return;
    }
    const uint64_t vertexBytes = uint64_t(num_vertices) * kVertexStride;
    const uint64_t indexBytes = uint64_t(num_indices) * sizeof(uint32_t);
    uint32_t vertexOffset = 0, indexOffset = 0;
    // The sizes are checked in 64 bits before they are cast to 32. If the vertices fit but the
    // indices do not, the vertex bytes already appended stay unused until the next frame rewinds
    // the buffer.
    if (vertexBytes > UINT32_MAX / 2 || indexBytes > UINT32_MAX / 2 ||
        !append(vertexBuffer_, vertices, uint32_t(vertexBytes), vertexOffset) ||
        !append(indexBuffer_, indices, uint32_t(indexBytes), indexOffset)) {
        ++drawsSkipped_;
        if (g_skippedDraws.allow()) {
            cvlog::log(cvlog::Frontend, "UI render interface: no upload buffer for %d vertices and %d indices; skipped.",
                       num_vertices, num_indices);
        }
        return;
    }

    const rhi::RenderViewport viewport{0.0f, 0.0f, float(frameWidth_), float(frameHeight_), 0.0f, 1.0f};
    commandList_->setViewports(&viewport, 1);
    commandList_->setScissors(&scissor.rect, 1);
    // Built after append, which may have put a new buffer in place. Each view starts at its own
    // draw's data, so indices count from that draw's first vertex: a second quad of 4 vertices
    // begins at byte 80 and still uses indices 0 to 3.
    rhi::RenderIndexBufferView indexView{rhi::RenderBufferReference(indexBuffer_.buffer.get(), indexOffset),
                                         uint32_t(indexBytes), rhi::RenderFormat::R32_UINT};
    commandList_->setIndexBuffer(&indexView);
    rhi::RenderVertexBufferView vertexView{rhi::RenderBufferReference(vertexBuffer_.buffer.get(), vertexOffset),
                                           uint32_t(vertexBytes)};
    commandList_->setVertexBuffers(0, &vertexView, 1, &inputSlot_);
    // Needed once per texture, before it is first sampled; the flag lives in the texture's entry,
    // so later draws and frames skip the barrier.
    if (!entry->transitioned) {
        const rhi::RenderTextureBarrier toRead{entry->texture.get(), rhi::RenderTextureLayout::SHADER_READ};
        commandList_->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
        entry->transitioned = true;
    }
    commandList_->setGraphicsDescriptorSet(entry->descriptorSet.get(), 1);
    PushConstants constants;
    std::memcpy(constants.matrix, projectionTransform_.m, sizeof(constants.matrix));
    constants.translation[0] = translation.x;
    constants.translation[1] = translation.y;
    commandList_->setGraphicsPushConstants(0, &constants, 0, sizeof(constants));
    commandList_->drawIndexedInstanced(uint32_t(num_indices), 1, 0, 0, 0);
    ++drawsRecorded_;
}

void RmlRenderInterface_VE64_impl::recordComposite(rhi::RenderFramebuffer* framebuffer) {
    rhi::RenderTextureBarrier toResolve[] = {
        {msaaTarget_.get(), rhi::RenderTextureLayout::RESOLVE_SOURCE},
        {resolveTarget_.get(), rhi::RenderTextureLayout::RESOLVE_DEST},
    };
    // The multisampled target must be readable and the resolve target writable before the resolve;
    // the second barrier then brings the result into the layout that resolveSet_ was written with.
    commandList_->barriers(rhi::RenderBarrierStage::COPY, nullptr, 0, toResolve, 2);
    commandList_->resolveTexture(resolveTarget_.get(), msaaTarget_.get());
    const rhi::RenderTextureBarrier toRead{resolveTarget_.get(), rhi::RenderTextureLayout::SHADER_READ};
    commandList_->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
    commandList_->setFramebuffer(framebuffer);
    // The caller's framebuffer is drawn to without multisampling, so the multisampled pipeline
    // bound in begin cannot stay. The layout and both sets are bound again with the new one.
    commandList_->setPipeline(compositePipeline_.get());
    commandList_->setGraphicsPipelineLayout(pipelineLayout_.get());
    commandList_->setGraphicsDescriptorSet(samplerSet_.get(), 0);
    commandList_->setGraphicsDescriptorSet(resolveSet_.get(), 1);
    const rhi::RenderViewport viewport{0.0f, 0.0f, float(frameWidth_), float(frameHeight_), 0.0f, 1.0f};
    commandList_->setViewports(&viewport, 1);
    // The last menu draw may have left a small scissor rectangle behind, which would cut the
    // composite down to it.
    const rhi::RenderRect whole{0, 0, frameWidth_, frameHeight_};
    commandList_->setScissors(&whole, 1);
    rhi::RenderVertexBufferView view{rhi::RenderBufferReference(screenTriangle_.get()),
                                     uint32_t(3 * kVertexStride)};
    commandList_->setVertexBuffers(0, &view, 1, &inputSlot_);
    PushConstants constants{};
    // The triangle is already in clip coordinates, so neither the projection nor the document's
    // transform may apply; the translation is zeroed along with the constants.
    const docengine::Matrix4f identity;
    std::memcpy(constants.matrix, identity.m, sizeof(constants.matrix));
    commandList_->setGraphicsPushConstants(0, &constants, 0, sizeof(constants));
    commandList_->drawInstanced(3, 1, 0, 0);
}

void RmlRenderInterface_VE64_impl::end(rhi::RenderCommandList* commandList, rhi::RenderFramebuffer* framebuffer) {
    if (commandList_ == nullptr) commandList_ = commandList;
    // Runs while the command list and msaaActive_ are still set. With a null framebuffer the
    // multisampled menus are not composited, and nothing of them reaches the frame.
    if (commandList_ != nullptr && msaaActive_ && framebuffer != nullptr) recordComposite(framebuffer);
    for (UIUploadBuffer* upload : {&vertexBuffer_, &indexBuffer_}) {
        if (upload->mapped != nullptr) upload->buffer->unmap();
        upload->mapped = nullptr;
    }
    msaaActive_ = false;
    // From here until the next begin, RenderGeometry returns at once instead of recording into a
    // list the caller may already have submitted.
    commandList_ = nullptr;
}

}  // namespace vuderuui
