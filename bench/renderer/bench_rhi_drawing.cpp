// Render hardware interface, drawing side: creating a small graphics pipeline, draw
// calls recorded per unit of time, and a present round trip (acquire, clear, present,
// wait) to a window on a virtual X server of our own.
#include <benchmark/benchmark.h>

#define NO_SDL_VULKAN_TYPEDEFS
#include <SDL2/SDL.h>

#include <memory>

#include "renderer/rhi/vulkan_interface.h"
#include "tests/renderer/rhi/flat_programs.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace {

using namespace rhi;

// A device and the flat test programs owned by one benchmark run, optionally created for a window.
// When creation fails the constructor returns early and leaves `programs` null, so callers test
// ready(), or `device` when they need no programs.
struct Flat {
    std::unique_ptr<RenderInterface> renderInterface;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<rhitest::FlatPrograms> programs;

    explicit Flat(SDL_Window* window = nullptr) {
        VulkanInterfaceOptions options;
        options.window = window;
        renderInterface = createVulkanInterface(options);
        // The device is created inside the condition, and only once the interface is known to
        // exist.
        if (renderInterface == nullptr || (device = renderInterface->createDevice()) == nullptr) {
            return;
        }
        programs = std::make_unique<rhitest::FlatPrograms>(*device);
    }

    // The programs were made from the device and must go before it; the interface is released
    // last, as a member, after this body.
    ~Flat() {
        programs.reset();
        device.reset();
    }

    bool ready() const { return programs && programs->ready(); }

    // Blended over the target, clipped to the depth range.
    RenderGraphicsPipelineDesc pipelineDesc() const {
        // Dereferences `programs`, so it may be called only once ready() has returned true.
        RenderGraphicsPipelineDesc desc = programs->pipelineDesc();
        desc.renderTargetBlend[0].blendEnabled = true;
        desc.renderTargetBlend[0].srcBlend = RenderBlend::SRC_ALPHA;
        desc.renderTargetBlend[0].dstBlend = RenderBlend::INV_SRC_ALPHA;
        desc.depthClipEnabled = true;
        return desc;
    }
};

void GraphicsPipelineCreation(benchmark::State& state) {
    Flat flat;
    if (!flat.ready()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    const RenderGraphicsPipelineDesc desc = flat.pipelineDesc();
    for (auto _ : state) {
        // The pipeline is destroyed at the end of each iteration, so its destruction is timed
        // along with its creation.
        auto pipeline = flat.device->createGraphicsPipeline(desc);
        benchmark::DoNotOptimize(pipeline.get());
    }
}
BENCHMARK(GraphicsPipelineCreation)->Unit(benchmark::kMicrosecond);

// Records `range(0)` draws, each with its own push constants, into one render pass;
// items per second are draw calls recorded (the list is reset, not submitted).
void DrawCallRecording(benchmark::State& state) {
    Flat flat;
    if (!flat.ready()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    auto pipeline = flat.device->createGraphicsPipeline(flat.pipelineDesc());
    RenderTextureDesc targetDesc = RenderTextureDesc::Texture2D(320, 240, 1, RenderFormat::R8G8B8A8_UNORM);
    targetDesc.flags = RenderTextureFlag::RENDER_TARGET;
    auto target = flat.device->createTexture(targetDesc);
    // The contents are never written: the draws are recorded but not executed, so no vertex is
    // ever fetched.
    RenderBufferDesc vertexDesc;
    vertexDesc.size = 4096;
    vertexDesc.heapType = RenderHeapType::UPLOAD;
    vertexDesc.flags = RenderBufferFlag::VERTEX;
    auto vertices = flat.device->createBuffer(vertexDesc);
    const RenderTexture* attachments[] = {target.get()};
    RenderFramebufferDesc framebufferDesc;
    framebufferDesc.colorAttachments = attachments;
    framebufferDesc.colorAttachmentsCount = 1;
    auto framebuffer = flat.device->createFramebuffer(framebufferDesc);
    auto queue = flat.device->createCommandQueue(RenderCommandListType::DIRECT);
    auto list = queue ? queue->createCommandList() : nullptr;
    // A missing queue also leaves `list` null, so this one test covers it.
    if (!pipeline || !target || !vertices || !framebuffer || !list) {
        state.SkipWithError("set-up failed");
        return;
    }
    const auto draws = static_cast<uint32_t>(state.range(0));
    const RenderViewport viewport{0, 0, 320, 240, 0, 1};
    const RenderRect scissor{0, 0, 320, 240};
    const RenderVertexBufferView view{RenderBufferReference(vertices.get()), 4096};
    for (auto _ : state) {
        // Nothing is submitted, so the list can be recorded again at once, without a fence. The
        // barrier, framebuffer and bindings are recorded once per pass and their cost is spread
        // over the draws.
        list->begin();
        RenderTextureBarrier barrier{target.get(), RenderTextureLayout::COLOR_WRITE};
        list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &barrier, 1);
        list->setFramebuffer(framebuffer.get());
        list->setPipeline(pipeline.get());
        list->setGraphicsPipelineLayout(flat.programs->layout.get());
        list->setViewports(&viewport, 1);
        list->setScissors(&scissor, 1);
        list->setVertexBuffers(0, &view, 1, &flat.programs->slot);
        for (uint32_t i = 0; i < draws; i++) {
            // Red steps with the draw number and wraps after 256 draws, so neighbouring draws
            // never push the same constants.
            const RenderColor colour{float(i & 255) / 255.0f, 0.5f, 0.25f, 1.0f};
            list->setGraphicsPushConstants(0, &colour);
            // The first vertex wraps every 100 draws, which keeps the range within 300 vertices
            // however many draws are asked for: draw 250 starts at vertex 150.
            list->drawInstanced(3, 1, (i % 100) * 3, 0);
        }
        list->end();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * draws);
    // The list refers to the objects below it and goes first, then the framebuffer before the
    // texture it wraps. The queue and finally `flat`, with the device, follow on return.
    list.reset();
    framebuffer.reset();
    vertices.reset();
    target.reset();
    pipeline.reset();
}
BENCHMARK(DrawCallRecording)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame: acquire, clear the image, present, and wait for the frame's fence.
void PresentRoundTrip(benchmark::State& state) {
    // Declared first so that the X server outlives the window, the device and SDL, which all
    // depend on it.
    rhitest::VirtualDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("no virtual X server");
        return;
    }
    if (!display.startSDL(SDL_INIT_VIDEO)) {
        state.SkipWithError("SDL could not start");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("rhi", 0, 0, 320, 240, SDL_WINDOW_VULKAN | SDL_WINDOW_SHOWN);
    {
        // The inner scope destroys the device and interface before the window they were created
        // for.
        Flat flat(window);
        // Each creation below is skipped when what it needs is null, so a failure anywhere ends up
        // in the single check that follows.
        auto queue = flat.device ? flat.device->createCommandQueue(RenderCommandListType::DIRECT) : nullptr;
        RenderSwapChainDesc desc;
        desc.window = window;
        desc.format = RenderFormat::B8G8R8A8_UNORM;
        desc.textureCount = 2;
        auto swapChain = queue ? queue->createSwapChain(desc) : nullptr;
        auto list = queue ? queue->createCommandList() : nullptr;
        auto fence = flat.device ? flat.device->createCommandFence() : nullptr;
        auto acquired = flat.device ? flat.device->createCommandSemaphore() : nullptr;
        auto rendered = flat.device ? flat.device->createCommandSemaphore() : nullptr;
        if (!swapChain || !swapChain->resize() || !list || !fence || !acquired || !rendered) {
            state.SkipWithError("no swap chain");
        } else {
            std::vector<std::unique_ptr<RenderFramebuffer>> framebuffers;
            // The swap chain may hold a different number of images than the two requested, so the
            // count is read back and each image gets its own framebuffer.
            for (uint32_t i = 0; i < swapChain->getTextureCount(); i++) {
                const RenderTexture* attachments[] = {swapChain->getTexture(i)};
                RenderFramebufferDesc framebufferDesc;
                framebufferDesc.colorAttachments = attachments;
                framebufferDesc.colorAttachmentsCount = 1;
                framebuffers.push_back(flat.device->createFramebuffer(framebufferDesc));
            }
            uint32_t frame = 0;
            for (auto _ : state) {
                uint32_t index = 0;
                // `acquired` is signalled once the image can be written. Images need not come back
                // in turn, so `index` selects both the texture and its framebuffer.
                swapChain->acquireTexture(acquired.get(), &index);
                RenderTexture* texture = swapChain->getTexture(index);
                list->begin();
                RenderTextureBarrier toTarget{texture, RenderTextureLayout::COLOR_WRITE};
                list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toTarget, 1);
                list->setFramebuffer(framebuffers[index].get());
                // Red alternates between 0 on even frames and 1 on odd ones, so consecutive frames
                // differ.
                list->clearColor(0, {float(frame++ & 1), 0.5f, 0.0f, 1.0f});
                RenderTextureBarrier toPresent{texture, RenderTextureLayout::PRESENT};
                // The image must be in the present layout before it is handed back. No later
                // command in the list uses it; the `rendered` semaphore orders the present after
                // this work.
                list->barriers(RenderBarrierStage::NONE, nullptr, 0, &toPresent, 1);
                list->end();
                const RenderCommandList* lists[] = {list.get()};
                RenderCommandSemaphore* waits[] = {acquired.get()};
                RenderCommandSemaphore* signals[] = {rendered.get()};
                // The clear waits for `acquired`, then signals `rendered` for the present and the
                // fence for the CPU.
                queue->executeCommandLists(lists, 1, waits, 1, signals, 1, fence.get());
                RenderCommandSemaphore* presentWaits[] = {rendered.get()};
                swapChain->present(index, presentWaits, 1);
                // One list, one fence and one pair of semaphores serve every frame, so only one
                // frame may be in flight; the list must not be recorded again before this returns.
                queue->waitForCommandFence(fence.get());
            }
        }
        // Reached on the failure path too, where the device may be null. The fence covers the
        // submission but not the present that waits on `rendered`, so the device is idled before
        // these objects are released.
        if (flat.device != nullptr) {
            vkDeviceWaitIdle(static_cast<VulkanDevice&>(*flat.device).vk);
        }
        // The framebuffers have already gone with the block above, ahead of the swap chain whose
        // images they wrap. The queue goes last because it created the list and the swap chain.
        rendered.reset();
        acquired.reset();
        fence.reset();
        list.reset();
        swapChain.reset();
        queue.reset();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(PresentRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
