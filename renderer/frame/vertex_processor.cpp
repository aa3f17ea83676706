/*
 * Prepares and records the compute passes that turn a workload's raw vertices into positions,
 * texture coordinates and colours for drawing. `setup` works out which vertices are new, stores
 * the shader constants and fills the descriptor sets; `recordCommands` then uses those counts and
 * sets, so it has to follow `setup` for the same workload. A second pass overwrites chosen
 * positions after the first has written them.
 */
#include "renderer/frame/vertex_processor.h"

#include "renderer/base/render_worker.h"
#include "renderer/frame/workload.h"
#include "renderer/shaders/shader_library.h"

namespace VE64 {

namespace {

namespace Index = DrawBufferIndex;

// Record lists the process program reads as structured buffers.
constexpr uint32_t kRecordBuffers[] = {Index::rspViewports, Index::rspFogs,           Index::rspLights,
                                       Index::rspLookAts,   Index::viewProjTransforms, Index::worldTransforms};

// Leaves the descriptor as it was when the buffer or the requested view does not exist.
void setFormatted(rhi::RenderDescriptorSet* set, uint32_t descriptor, const BufferPair& pair, size_t view) {
    if (pair.destinationBuffer == nullptr || pair.views.size() <= view) return;
    set->setBuffer(descriptor, pair.destinationBuffer.get(), 0, nullptr, pair.views[view].get());
}

}  // namespace

VertexProcessor::VertexProcessor(rhi::RenderDevice* device)
    : device_(device), processSet_(device), modifySet_(device) {
    // Without a device there is no placeholder buffer, and `setup` then only does its counting if
    // the sets are null as well.
    if (device_ != nullptr) {
        emptyRecords_ = device_->createBuffer(
            {256, rhi::RenderHeapType::DEFAULT, rhi::RenderBufferFlag::STORAGE, false});
    }
}

VertexProcessor::~VertexProcessor() = default;

// Takes on the vertices added since the output was last extended and advances the produced byte
// counts past them. Calling it again with no new vertices therefore finds nothing to process.
void VertexProcessor::setup(Workload& workload, float prevWeight, float curWeight) {
    OutputBuffers& out = workload.outputBuffers;
    const uint64_t total = workload.drawData.vertexCount();
    // A position takes 16 bytes, so the bytes already produced give the first new vertex: 640
    // bytes and 100 vertices in total mean start 40 and count 60.
    vertexStart = static_cast<uint32_t>(out[0].produced / 16);
    vertexCount = total > vertexStart ? static_cast<uint32_t>(total - vertexStart) : 0;
    prevFrameWeight = prevWeight;
    curFrameWeight = curWeight;
    // Bytes per vertex in the three outputs: 16 for positions, 8 for texture coordinates and 16
    // for colours.
    out[0].produced += uint64_t{vertexCount} * 16;
    out[1].produced += uint64_t{vertexCount} * 8;
    out[2].produced += uint64_t{vertexCount} * 16;

    const DrawBuffers& b = workload.drawBuffers;
    rhi::RenderDescriptorSet* set = processSet_.get();
    if (set != nullptr) {
        const uint32_t formatted[] = {processSet_.srcPos, processSet_.srcVel, processSet_.srcTc,
                                      processSet_.srcTcVel};
        for (uint32_t i = 0; i < 4; ++i) setFormatted(set, formatted[i], b[i], 0);
        // Colours and normals are two views of one list.
        setFormatted(set, processSet_.srcCol, b[4], 0);
        setFormatted(set, processSet_.srcNorm, b[4], 1);
        const uint32_t indices[] = {processSet_.srcViewProjIndices, processSet_.srcWorldIndices,
                                    processSet_.srcFogIndices,      processSet_.srcLightIndices,
                                    processSet_.srcLightCounts,     processSet_.srcLookAtIndices};
        // The six index lists are entries 5 to 10 of the draw buffers, so the order of `indices`
        // must follow the order of those buffers.
        for (uint32_t i = 0; i < 6; ++i) setFormatted(set, indices[i], b[5 + i], 0);
        const uint32_t records[] = {processSet_.rspViewportVector, processSet_.rspFogVector,
                                    processSet_.rspLightVector,    processSet_.rspLookAtVector,
                                    processSet_.viewProjTransforms, processSet_.worldTransforms};
        for (uint32_t i = 0; i < 6; ++i) {
            // `records` and kRecordBuffers are paired by position and must be changed together. An
            // absent list is replaced by the placeholder so that its descriptor still points at a
            // real buffer.
            const rhi::RenderBuffer* buffer = b[kRecordBuffers[i]].destinationBuffer.get();
            set->setBuffer(records[i], buffer != nullptr ? buffer : emptyRecords_.get());
        }
        // The set keeps the buffer bound here; if an output buffer is replaced later, another
        // `setup` is needed to bind the new one.
        if (out[0].buffer) set->setBuffer(processSet_.dstPos, out[0].buffer.get());
        if (out[1].buffer) set->setBuffer(processSet_.dstTc, out[1].buffer.get());
        if (out[2].buffer) set->setBuffer(processSet_.dstCol, out[2].buffer.get());
    }

    // Each modification takes two uints, so 10 uints make 5 modifications.
    modifyCount = static_cast<uint32_t>(workload.drawData.modifyPosUints.size() / 2);
    if (rhi::RenderDescriptorSet* modify = modifySet_.get(); modify != nullptr) {
        setFormatted(modify, modifySet_.srcModifyPos, b[static_cast<uint32_t>(DrawRangeId::modifyPosUints)], 0);
        if (out[0].buffer) modify->setBuffer(modifySet_.screenPos, out[0].buffer.get());
    }
}

void VertexProcessor::recordCommands(RenderWorker* worker, const ShaderLibrary* library, Workload& workload) {
    rhi::RenderCommandList* list = worker->commandList.get();
    OutputBuffers& out = workload.outputBuffers;
    namespace Access = rhi::RenderBufferAccess;
    namespace Stage = rhi::RenderBarrierStage;
    if (vertexCount != 0) {
        // The outputs are made writable for compute here and readable for graphics after the
        // dispatch, so draws wait for the finished vertices.
        rhi::RenderBufferBarrier write[3] = {
            {out[0].buffer.get(), Access::WRITE}, {out[1].buffer.get(), Access::WRITE}, {out[2].buffer.get(), Access::WRITE}};
        list->barriers(Stage::COMPUTE, write, 3, nullptr, 0);
        const ShaderPipelineEntry& entry = library->rspProcess;
        list->setPipeline(entry.pipeline.get());
        list->setComputePipelineLayout(entry.pipelineLayout.get());
        // Binding to the RSPProcessCB part keeps the push constants, and the sizeof below, to that
        // struct and not the whole processor.
        const RSPProcessCB& constants = *this;
        list->setComputePushConstants(0, &constants, 0, sizeof(constants));
        list->setComputeDescriptorSet(processSet_.get(), 0);
        // Groups of 64 vertices, rounded up: 130 vertices need 3 groups.
        list->dispatch((vertexCount + 63) / 64, 1, 1);
        rhi::RenderBufferBarrier read[3] = {
            {out[0].buffer.get(), Access::READ}, {out[1].buffer.get(), Access::READ}, {out[2].buffer.get(), Access::READ}};
        list->barriers(Stage::GRAPHICS, read, 3, nullptr, 0);
    }
    // Runs after the main pass because both write the position buffer; in the other order the
    // processed positions would replace the modified ones. It also runs when there are no new
    // vertices.
    if (modifyCount != 0) {
        rhi::RenderBufferBarrier write{out[0].buffer.get(), Access::WRITE};
        list->barriers(Stage::COMPUTE, &write, 1, nullptr, 0);
        const ShaderPipelineEntry& entry = library->rspModify;
        list->setPipeline(entry.pipeline.get());
        list->setComputePipelineLayout(entry.pipelineLayout.get());
        const RSPModifyCB constants{modifyCount};
        list->setComputePushConstants(0, &constants, 0, sizeof(constants));
        list->setComputeDescriptorSet(modifySet_.get(), 0);
        list->dispatch((modifyCount + 63) / 64, 1, 1);
        rhi::RenderBufferBarrier read{out[0].buffer.get(), Access::READ};
        list->barriers(Stage::GRAPHICS, &read, 1, nullptr, 0);
    }
}

}  // namespace VE64
