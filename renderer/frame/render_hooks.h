#pragma once
// The frontend's callbacks around the renderer's own drawing: init once the
// device exists (the interface and the device), draw after each present pass with
// the swap chain's framebuffer bound on the command list, deinit when the
// renderer ends, and whether a present pass is wanted at all.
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
    // Asked before a present pass: false when the frame would show what the last shown one
    // does (nothing under the frontend's drawing changes, nor its drawing), so that the
    // pass draws and presents nothing.
    using WantedCallback = bool (*)();

    RenderHooks() = default;
    RenderHooks(InitCallback init, DrawCallback draw, DeinitCallback deinit, WantedCallback wanted = nullptr)
        : init_(init), draw_(draw), deinit_(deinit), wanted_(wanted) {}

    // Null when none was set.
    InitCallback init() const { return init_; }
    DrawCallback draw() const { return draw_; }
    DeinitCallback deinit() const { return deinit_; }
    WantedCallback wanted() const { return wanted_; }

private:
    InitCallback init_ = nullptr;
    DrawCallback draw_ = nullptr;
    DeinitCallback deinit_ = nullptr;
    WantedCallback wanted_ = nullptr;
};

}  // namespace VE64
