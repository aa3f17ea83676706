/*
 * Builds the display-list state, links it to the renderer and keeps its call stack and interrupt
 * line. Construction creates the RSP and RDP and resets everything, while the draw buffer,
 * framebuffer renderer and object cache exist only once setup has received the links. One
 * multisampling choice, derived from those links, is given to the render targets and the
 * framebuffer renderer alike, at setup and again when the user changes it.
 */
#include "renderer/display_lists/state/state.h"

#include <bit>
#include <cstring>

#include "common/log.h"
#include "renderer/display_lists/state/processor_calls.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/rhi/render_interface.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/shaders/multisampling.h"
#include "renderer/shaders/shader_library.h"
#include "runtime/rdram.h"

namespace VE64 {

State::State(uint8_t* rdram, uint32_t* miIntr, InterruptCheck interruptCheck)
    : rdram_(rdram), miIntr_(miIntr), interruptCheck_(std::move(interruptCheck)) {
    // pushReturnAddress stops at this same depth, so pushes never reallocate the stack.
    displayListStack_.reserve(kMaxDisplayListDepth);
    rsp_ = std::make_unique<RSP>(this);
    rdp_ = std::make_unique<RDP>(this);
    // Comes last because reset calls into both the RSP and the RDP.
    reset();
}

State::~State() = default;

rhi::RenderMultisampling State::multisamplingFromLinks() const {
    const uint32_t samples = links_.userConfig ? links_.userConfig->sampleCount() : 1;
    const bool locations = links_.device && links_.device->getCapabilities().sampleLocations;
    const rhi::RenderSampleCounts four = rhi::RenderSampleCount::COUNT_4;
    // Four samples count as supported only when the colour and the depth format both allow them.
    const bool fourSamples = links_.device &&
                             (links_.device->getSampleCountsSupported(rhi::RenderFormat::R8G8B8A8_UNORM) & four) &&
                             (links_.device->getSampleCountsSupported(rhi::RenderFormat::D32_FLOAT) & four);
    return standardMultisampling(samples, locations, fourSamples);
}

void State::setup(const ComponentLinks& links) {
    links_ = links;
    // Resetting first destroys the old object before its successor is built, so the two never
    // exist together.
    drawBuffer_.reset();
    drawBuffer_ = std::make_unique<DrawBuffer>(links_.device);
    framebufferRenderer_.reset();
    framebufferRenderer_ =
        std::make_unique<FramebufferRenderer>(links_.framebufferWorker, false, links_.option, links_.shaderLibrary);
    framebufferObjectCache_.reset();
    framebufferObjectCache_ = std::make_unique<FramebufferObjectCache>(links_.device);
    rdp_->setGBI();
    const rhi::RenderMultisampling multisampling = multisamplingFromLinks();
    renderTargetManager.setMultisampling(multisampling);
    framebufferRenderer_->updateMultisampling(multisampling);
    renderTargetManager.setColorFormat(links_.shaderLibrary ? int32_t(links_.shaderLibrary->usesHDR) : 0);
    updateMultisampleShift();
}

void State::reset() {
    displayListAddress = 0;
    displayListCounter = 0;
    checkFramebuffers = true;
    frameCounter = 0;
    screenImageHash = 0;
    unchangedVICount = 0;
    workloadSlotIndex = 0;
    lightsInUse = false;
    drawCallRange = {};
    replacementGroup = {};
    rsp_->reset();
    rdp_->reset();
    resetPendingDrawCall();
}

void State::updateMultisampling() {
    const rhi::RenderMultisampling multisampling = multisamplingFromLinks();
    // Framebuffer objects bind the render targets, so they go before the targets are released.
    if (framebufferObjectCache_) framebufferObjectCache_->clear();
    renderTargetManager.releaseAll();
    renderTargetManager.setMultisampling(multisampling);
    dummyDepthTarget_.reset();
    if (framebufferRenderer_) {
        framebufferRenderer_->updateMultisampling(multisampling);
        framebufferRenderer_->releaseDummies();
    }
    updateMultisampleShift();
}

void State::updateMultisampleShift() {
    const uint32_t samples = renderTargetManager.sampleCount();
    // The shift is the base-2 logarithm: 8 samples give 3. Any other count leaves the previous
    // shift in place.
    if (std::has_single_bit(samples) && samples <= 8) multisampleShift = std::countr_zero(samples);
}

uint8_t* State::fromRDRAM(uint32_t address, uint32_t bytes) const {
    // Subtracting avoids the 32-bit wrap of address + bytes: 0xFFFFFFFC plus 8 would give 4 and
    // pass. The first test keeps the subtraction itself from wrapping.
    if (bytes > vuderu::kRdramSize || address > vuderu::kRdramSize - bytes) return nullptr;
    return rdram_ + address;
}

bool State::pushReturnAddress(const DisplayListCommand* command) {
    if (displayListStack_.size() >= kMaxDisplayListDepth) {
        static cvlog::Limiter limiter(1);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer,
                       "display list at 0x%X nests calls deeper than %zu: the deeper calls are skipped",
                       displayListAddress, kMaxDisplayListDepth);
        return false;
    }
    displayListStack_.push_back(command);
    return true;
}

const DisplayListCommand* State::popReturnAddress() {
    if (displayListStack_.empty()) return nullptr;
    const DisplayListCommand* command = displayListStack_.back();
    displayListStack_.pop_back();
    return command;
}

void State::truncateDisplayListStack(size_t depth) {
    // Only ever shrinks, since resizing upwards would append null return addresses.
    if (depth < displayListStack_.size()) displayListStack_.resize(depth);
}

void State::raiseInterrupt(uint32_t bit) {
    // The bit is set before the callback runs so that the callback sees it, and OR keeps other
    // pending interrupts.
    if (miIntr_) *miIntr_ |= bit;
    if (interruptCheck_) interruptCheck_(*this);
}

void State::setExtendedOpcode(uint32_t opcode) {
    if (links_.displayListProcessor) links_.displayListProcessor->setExtendedOpcode(static_cast<uint8_t>(opcode));
}

void State::resetExtended() {
    extendedPair[0] = extendedPair[1] = 8092.0f;
    extendedWords[0] = extendedWords[1] = 0;
    // All bits set means no override: completeWorkload then takes the rate from the VI history,
    // and render-to-RAM from the emulator configuration.
    frameRateHint = 0xFFFF;
    renderToRAMOverride = 0xFF;
    vertexCountGate = 0;
    extendedScale = 1.0f;
    extendedAddressing = false;
    rsp_->resetExtended();
    rdp_->resetExtended();
}

void State::resetPendingDrawCall() {
    pendingDrawCall = DrawCall();
    // The new call holds only defaults, so every attribute must be marked or updateDrawCall would
    // skip those unchanged since the previous call.
    drawCallChanges.set(kAllDrawCallChanges);
}

}  // namespace VE64
