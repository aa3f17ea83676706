#pragma once
// The UI's render interface: draws what the document engine emits into the frame the
// renderer is about to present, through the render hardware interface.
//
// The UI loop calls, from the renderer's UI hooks:
//   init (init hook)  ->  per frame: start, the context's update and render, end  ->  reset (deinit hook)
// Without multisampling the UI is drawn straight into the framebuffer the caller has
// bound on the command list before `start`; with it, into a multisampled target that
// `end` resolves and blends over the caller's framebuffer. The queue calls may come
// from any thread once the interface exists.
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <span>
#include <string>

#include "frontend/engine/render_interface.h"
#include "renderer/rhi/render_interface.h"

namespace vuderuui {

class RmlRenderInterface_VE64_impl;

struct UIRenderSettings {
    // Used when the device supports it for B8G8R8A8 targets; otherwise one sample.
    uint32_t preferredSampleCount = 8;
};

class RmlRenderInterface_VE64 {
public:
    RmlRenderInterface_VE64();
    ~RmlRenderInterface_VE64();
    RmlRenderInterface_VE64(const RmlRenderInterface_VE64&) = delete;
    RmlRenderInterface_VE64& operator=(const RmlRenderInterface_VE64&) = delete;

    // Makes the GPU objects, replacing an interface made before. False (logged, and no
    // interface kept) when one of them could not be made.
    bool init(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device,
              const UIRenderSettings& settings = {});
    // The interface to hand to the document engine; null when none was made.
    docengine::RenderInterface* get_rml_interface();
    // Begins a UI frame on `commandList`, `width` x `height` pixels.
    void start(rhi::RenderCommandList* commandList, uint32_t width, uint32_t height);
    // Ends the frame; `framebuffer` is the caller's, the UI's target with multisampling.
    void end(rhi::RenderCommandList* commandList, rhi::RenderFramebuffer* framebuffer);
    // Queue an image under `source` for the documents that name it: the bytes of a PNG,
    // DDS or SVG file, or raw RGBA pixels (rows top to bottom, no padding). A later
    // image under the same name replaces the earlier one. Images queued while no
    // interface exists are dropped. Names not queued here are looked up among the
    // menus' named images (frontend/image_sources.h).
    void queue_image_from_bytes_file(const std::string& source, std::span<const uint8_t> bytes);
    void queue_image_from_bytes_rgba32(const std::string& source, std::span<const uint8_t> bytes, uint32_t width,
                                       uint32_t height);
    // Destroys the interface.
    void reset();

    RmlRenderInterface_VE64_impl* impl() { return impl_.get(); }

private:
    // Held shared by the queue calls of other threads, alone while the interface is
    // made or destroyed.
    std::shared_mutex implMutex_;
    std::unique_ptr<RmlRenderInterface_VE64_impl> impl_;
};

// ---- Sizes the interface works with ----

// Bytes between the rows of a texture upload: width x 4 rounded up to 256.
constexpr uint32_t ui_texture_row_pitch(uint32_t width) { return (width * 4 + 255) / 256 * 256; }
// Capacity of an upload or staging buffer grown to hold `needed` bytes: half again.
constexpr uint64_t ui_grown_capacity(uint64_t needed) { return needed + needed / 2; }

// The scissor rectangle of a draw in a `frameWidth` x `frameHeight` frame: the whole
// frame when scissoring is off, else the rectangle clipped to the frame (negative
// offsets and sizes past the edges included). `empty` tells that nothing is left.
struct UIScissor {
    rhi::RenderRect rect;
    bool empty = false;
};
UIScissor ui_scissor_rect(bool enabled, int32_t x, int32_t y, int32_t width, int32_t height, int32_t frameWidth,
                          int32_t frameHeight);

}  // namespace vuderuui
