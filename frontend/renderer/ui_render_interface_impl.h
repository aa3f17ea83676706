#pragma once
// The UI render interface's implementation: the document engine's render interface on
// the render hardware interface. It owns every GPU object it uses. Geometry goes
// straight into persistently mapped upload buffers that grow by half again and never
// shrink; buffers and textures let go of during a frame are kept until the next frame
// begins, because that frame's recorded work may still read them. Textures are
// uploaded synchronously on a copy queue of the interface's own (ui_textures.cpp).
// Everything but the image queue is used from the one thread that runs the UI hooks.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/engine/render_interface.h"
#include "frontend/renderer/ui_image_table.h"
#include "frontend/renderer/ui_render_interface.h"
#include "os/lock_free.h"
#include "renderer/rhi/render_interface.h"
#include "renderer/shaders/layout_builders.h"

namespace vuderuui {

// Handles the interface answers without issuing them: untextured geometry, and
// images by names that were never queued.
inline constexpr docengine::TextureHandle kWhiteTexture = 0;
inline constexpr docengine::TextureHandle kTransparentTexture = 1;
inline constexpr docengine::TextureHandle kFirstIssuedTexture = 2;

struct UIUploadBuffer {
    std::unique_ptr<rhi::RenderBuffer> buffer;
    uint32_t capacity = 0;
    uint32_t used = 0;
    uint8_t* mapped = nullptr;
    rhi::RenderBufferFlags flags = rhi::RenderBufferFlag::NONE;
};

struct UITextureEntry {
    std::unique_ptr<rhi::RenderTexture> texture;
    std::unique_ptr<rhi::RenderDescriptorSet> descriptorSet;
    uint32_t width = 0;
    uint32_t height = 0;
    bool transitioned = false;  // moved to shader-read layout by a draw
};

class RmlRenderInterface_VE64_impl final : public docengine::RenderInterface {
public:
    static constexpr uint32_t kInitialVertexBytes = 10240;
    static constexpr uint32_t kInitialIndexBytes = 4096;
    static constexpr uint32_t kVertexStride = 20;
    static constexpr uint32_t kPushConstantBytes = 72;

    RmlRenderInterface_VE64_impl(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device,
                                 const UIRenderSettings& settings);
    ~RmlRenderInterface_VE64_impl() override;

    // Whether every object of the set-up was made; `failure` names the first that was not.
    bool ready() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

    void begin(rhi::RenderCommandList* commandList, uint32_t width, uint32_t height);
    void end(rhi::RenderCommandList* commandList, rhi::RenderFramebuffer* framebuffer);
    // Any thread.
    void queue_image(ImageFromBytes&& image);

    // The document engine's interface.
    void RenderGeometry(const docengine::Vertex* vertices, int num_vertices, const int* indices, int num_indices,
                        docengine::TextureHandle texture, const docengine::Vector2f& translation) override;
    void EnableScissorRegion(bool enable) override { scissorEnabled_ = enable; }
    void SetScissorRegion(int x, int y, int width, int height) override;
    bool LoadTexture(docengine::TextureHandle& handle, docengine::Vector2i& dimensions,
                     const std::string& source) override;
    bool GenerateTexture(docengine::TextureHandle& handle, const uint8_t* pixels,
                         const docengine::Vector2i& dimensions) override;
    void ReleaseTexture(docengine::TextureHandle handle) override;
    void SetTransform(const docengine::Matrix4f* transform) override;

    // What tests and tools look at.
    uint32_t sampleCount() const { return multisampling_.sampleCount; }
    const UIUploadBuffer& vertexBuffer() const { return vertexBuffer_; }
    const UIUploadBuffer& indexBuffer() const { return indexBuffer_; }
    size_t retiredBufferCount() const { return retiredBuffers_.size(); }
    uint64_t stagingCapacity() const { return stagingCapacity_; }
    uint32_t lastUploadPitch() const { return lastUploadPitch_; }
    size_t textureCount() const { return textures_.size(); }
    const UITextureEntry* findTexture(docengine::TextureHandle handle) const;
    docengine::TextureHandle nextTextureHandle() const { return nextTexture_; }
    UIImageTable& imageTable() { return imageTable_; }
    rhi::RenderTexture* multisampledTarget() const { return msaaTarget_.get(); }
    uint64_t drawsSkipped() const { return drawsSkipped_; }
    uint64_t drawsRecorded() const { return drawsRecorded_; }

private:
    void setUp(rhi::RenderInterface* renderInterface);
    bool check(bool made, const char* what);
    void updateProjection();
    bool resizeMultisampledTarget(uint32_t width, uint32_t height);
    // Appends `bytes` to an upload buffer, growing it when needed; the offset written at
    // through `offset`. False when a grown buffer could not be made or mapped.
    bool append(UIUploadBuffer& upload, const void* data, uint32_t bytes, uint32_t& offset);
    bool makeUploadBuffer(UIUploadBuffer& upload, uint32_t capacity);
    void recordComposite(rhi::RenderFramebuffer* framebuffer);

    // ui_textures.cpp
    void drainImageQueue();
    UITextureEntry* textureForDraw(docengine::TextureHandle handle);
    bool createTextureFromPixels(docengine::TextureHandle handle, const uint8_t* pixels, uint32_t width,
                                 uint32_t height);
    bool makeTextureEntry(docengine::TextureHandle handle, std::unique_ptr<rhi::RenderTexture> texture,
                          uint32_t width, uint32_t height);
    // Ends, submits and waits for the copy list.
    void submitCopies();

    rhi::RenderDevice* device_;
    std::string failure_;

    int32_t scissor_[4] = {0, 0, 0, 0};
    int32_t frameWidth_ = 0;
    int32_t frameHeight_ = 0;
    rhi::RenderMultisampling multisampling_;
    docengine::Matrix4f projection_;
    docengine::Matrix4f transform_;
    docengine::Matrix4f projectionTransform_;

    std::unordered_map<docengine::TextureHandle, UITextureEntry> textures_;
    docengine::TextureHandle nextTexture_ = kFirstIssuedTexture;

    UIUploadBuffer vertexBuffer_;
    UIUploadBuffer indexBuffer_;
    std::unique_ptr<rhi::RenderSampler> sampler_;
    std::unique_ptr<rhi::RenderShader> vertexShader_;
    std::unique_ptr<rhi::RenderShader> pixelShader_;
    VE64::DescriptorSetBuilder samplerSet_;
    VE64::DescriptorSetBuilder textureSetDesc_;
    uint32_t textureDescriptorIndex_ = 0;
    std::unique_ptr<rhi::RenderPipelineLayout> pipelineLayout_;
    std::unique_ptr<rhi::RenderPipeline> pipeline_;
    std::unique_ptr<rhi::RenderPipeline> msaaPipeline_;
    // Blends the resolved UI over the caller's target; the UI's colours are
    // already multiplied by their alpha there.
    std::unique_ptr<rhi::RenderPipeline> compositePipeline_;

    std::unique_ptr<rhi::RenderTexture> msaaTarget_;
    std::unique_ptr<rhi::RenderTexture> resolveTarget_;
    std::unique_ptr<rhi::RenderFramebuffer> msaaFramebuffer_;
    std::unique_ptr<rhi::RenderDescriptorSet> resolveSet_;
    std::unique_ptr<rhi::RenderBuffer> screenTriangle_;
    bool msaaActive_ = false;  // multisampling on and its targets made for this frame

    std::unique_ptr<rhi::RenderCommandQueue> copyQueue_;
    std::unique_ptr<rhi::RenderCommandList> copyList_;
    std::unique_ptr<rhi::RenderBuffer> stagingBuffer_;
    uint64_t stagingCapacity_ = 0;
    uint32_t lastUploadPitch_ = 0;
    std::unique_ptr<rhi::RenderCommandFence> copyFence_;

    rhi::RenderInputSlot inputSlot_;
    bool scissorEnabled_ = false;
    rhi::RenderCommandList* commandList_ = nullptr;
    std::vector<std::unique_ptr<rhi::RenderBuffer>> retiredBuffers_;
    std::vector<UITextureEntry> retiredTextures_;
    uint64_t drawsSkipped_ = 0;
    uint64_t drawsRecorded_ = 0;

    moodycamel::ConcurrentQueue<ImageFromBytes> imageQueue_{1024};
    UIImageTable imageTable_;
};

}  // namespace vuderuui
