#pragma once
// The frontend's three callbacks around the renderer's own drawing: init once the
// device exists (the interface and the device), draw after each present pass with
// the swap chain's framebuffer bound on the command list, deinit when the
// renderer ends.
namespace rhi {
struct RenderCommandList;
struct RenderDevice;
struct RenderFramebuffer;
struct RenderInterface;
}  // namespace rhi

namespace VE64 {

class RenderHooks {
public:
    using InitCallback = void (*)(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device);
    using DrawCallback = void (*)(rhi::RenderCommandList* commandList, rhi::RenderFramebuffer* framebuffer);
    using DeinitCallback = void (*)();

    RenderHooks() = default;
    RenderHooks(InitCallback init, DrawCallback draw, DeinitCallback deinit)
        : init_(init), draw_(draw), deinit_(deinit) {}

    // Null when none was set.
    InitCallback init() const { return init_; }
    DrawCallback draw() const { return draw_; }
    DeinitCallback deinit() const { return deinit_; }

private:
    InitCallback init_ = nullptr;
    DrawCallback draw_ = nullptr;
    DeinitCallback deinit_ = nullptr;
};

}  // namespace VE64
