/*
 * Computes which vertices of a workload still need world-space output and records the compute
 * dispatch that produces them. The prepare step works out the range, stores it with the weights in
 * the inherited push-constant fields, points the descriptor set at the workload's buffers and
 * advances the output counters. The dispatch step reads those same fields and descriptors, so it
 * must follow the prepare call for the same workload.
 */
#include "renderer/frame/world_transform_pass.h"

#include "renderer/base/render_worker.h"
#include "renderer/frame/workload.h"
#include "renderer/shaders/shader_library.h"

namespace VE64 {

WorldTransformPass::WorldTransformPass(rhi::RenderDevice* device) : descriptorSet_(device) {}

void WorldTransformPass::prepare(Workload& workload, float prevWeight, float curWeight) {
    OutputBuffers& out = workload.outputBuffers;
    const uint32_t total = workload.drawData.vertexCount();
    // The counter is in bytes, at 16 per vertex. With 1600 bytes produced and 150 vertices in
    // total, the range starts at vertex 100 and holds 50. A total at or below the start gives 0
    // instead of wrapping the unsigned subtraction.
    vertexStart = static_cast<uint32_t>(out[3].produced / 16);
    vertexCount = total > vertexStart ? total - vertexStart : 0;
    prevFrameWeight = prevWeight;
    curFrameWeight = curWeight;

    rhi::RenderDescriptorSet* set = descriptorSet_.get();
    if (set != nullptr) {
        const DrawBuffers& b = workload.drawBuffers;
        // A buffer without views is bound without one; buffers not made yet are left out.
        const auto bind = [&](uint32_t descriptor, const BufferPair& pair, size_t view) {
            if (pair.destinationBuffer == nullptr) return;
            const rhi::RenderBufferFormattedView* formatted = pair.views.size() > view ? pair.views[view].get() : nullptr;
            set->setBuffer(descriptor, pair.destinationBuffer.get(), 0, nullptr, formatted);
        };
        bind(descriptorSet_.srcPos, b[0], 0);
        bind(descriptorSet_.srcVel, b[1], 0);
        // View 1 is used only when there are at least two. With one or none, the index equals the
        // view count, which fails the size check in bind, so the buffer is bound without a
        // formatted view.
        bind(descriptorSet_.srcNorm, b[4], b[4].views.size() >= 2 ? 1 : b[4].views.size());
        bind(descriptorSet_.srcIndices, b[6], 0);
        const rhi::RenderBufferStructuredView matrices{64, 0};
        const auto structured = [&](uint32_t descriptor, const rhi::RenderBuffer* buffer,
                                    const rhi::RenderBufferStructuredView& view) {
            if (buffer != nullptr) set->setBuffer(descriptor, buffer, 0, &view);
        };
        structured(descriptorSet_.worldMats, b[DrawBufferIndex::worldTransforms].destinationBuffer.get(), matrices);
        structured(descriptorSet_.invTWorldMats, b[DrawBufferIndex::invTWorldTransforms].destinationBuffer.get(),
                   matrices);
        structured(descriptorSet_.prevWorldMats, b[DrawBufferIndex::prevWorldTransforms].destinationBuffer.get(),
                   matrices);
        const rhi::RenderBufferStructuredView vectors{16, 0};
        structured(descriptorSet_.dstPos, out[3].buffer.get(), vectors);
        structured(descriptorSet_.dstNorm, out[4].buffer.get(), vectors);
        structured(descriptorSet_.dstVel, out[5].buffer.get(), vectors);
    }
    // Widened to 64 bits before multiplying so that large byte counts do not overflow. The
    // counters move here, not in dispatch, so a further prepare starts after this range even if
    // nothing was recorded.
    for (uint32_t i = 3; i <= 5; ++i) out[i].produced += uint64_t{vertexCount} * 16;
}

void WorldTransformPass::dispatch(RenderWorker* worker, const ShaderLibrary* library, Workload& workload) {
    if (vertexCount == 0 || worker == nullptr || library == nullptr) return;
    OutputBuffers& out = workload.outputBuffers;
    if (out[3].buffer == nullptr || out[4].buffer == nullptr || out[5].buffer == nullptr) return;
    rhi::RenderCommandList* list = worker->commandList.get();
    namespace Access = rhi::RenderBufferAccess;
    const rhi::RenderBufferBarrier write[3] = {{out[3].buffer.get(), Access::WRITE},
                                               {out[4].buffer.get(), Access::WRITE},
                                               {out[5].buffer.get(), Access::WRITE}};
    list->barriers(rhi::RenderBarrierStage::COMPUTE, write, 3, nullptr, 0);
    const ShaderPipelineEntry& entry = library->rspWorld;
    list->setPipeline(entry.pipeline.get());
    list->setComputePipelineLayout(entry.pipelineLayout.get());
    // Binding to the base type makes sizeof cover only the constants, leaving the descriptor set
    // member out of the push.
    const RSPWorldCB& constants = *this;
    list->setComputePushConstants(0, &constants, 0, sizeof(constants));
    list->setComputeDescriptorSet(descriptorSet_.get(), 0);
    // Rounds up to groups of 64: 64 vertices take one group, 65 take two.
    list->dispatch((vertexCount + 63) / 64, 1, 1);
    // Orders the shader's writes before later reads of the three outputs.
    const rhi::RenderBufferBarrier read[3] = {{out[3].buffer.get(), Access::READ},
                                              {out[4].buffer.get(), Access::READ},
                                              {out[5].buffer.get(), Access::READ}};
    list->barriers(rhi::RenderBarrierStage::COMPUTE, read, 3, nullptr, 0);
}

}  // namespace VE64
