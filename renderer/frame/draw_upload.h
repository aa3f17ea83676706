#pragma once
// A workload's draw data on the GPU: the 30 draw buffers its arrays are uploaded
// into (only the elements appended since the last submission), and the seven
// output buffers the vertex-processing passes write.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/base/draw_data.h"
#include "renderer/frame/buffer_uploader.h"

namespace VE64 {

class RenderWorker;

constexpr uint32_t kDrawBufferCount = 30;
constexpr uint32_t kOutputBufferCount = 7;

// Draw buffers by what they hold.
namespace DrawBufferIndex {
enum : uint32_t {
    rdpParams = 13,
    renderParams = 16,
    rdpTiles = 17,
    gpuTiles = 18,
    rspViewports = 19,
    rspFogs = 20,
    rspLights = 21,
    rspLookAts = 22,
    worldTransforms = 23,
    viewProjTransforms = 24,
    prevWorldTransforms = 25,
    invTWorldTransforms = 26,
    triPosFloats = 27,
    triTcFloats = 28,
    triColorFloats = 29,
};
}

// Output buffers: screen positions, texture coordinates, colours, world
// positions, normals and velocities (per vertex), then the raw indices.
struct OutputBuffer {
    std::unique_ptr<rhi::RenderBuffer> buffer;
    uint64_t capacity = 0;  // bytes
    uint64_t produced = 0;  // what a pass last wrote; 0 after a reset or growth
};

using DrawRanges = std::array<DrawRange, kDrawRangeCount>;
using DrawBuffers = std::array<BufferPair, kDrawBufferCount>;
using OutputBuffers = std::array<OutputBuffer, kOutputBufferCount>;

// The 23 requests of one submission, in the order the vertex pass reads them.
std::vector<BufferUpload> drawBufferUploads(const DrawData& data, const DrawRanges& ranges, DrawBuffers& buffers,
                                            bool raytracing);
// The two transform uploads a second uploader sends (view-projection, then world).
std::vector<BufferUpload> transformUploads(const DrawData& data, const DrawRanges& ranges, DrawBuffers& buffers);

// Grows one output buffer to hold `size` bytes: 1.5 x size rounded up to 256,
// STORAGE and UNORDERED_ACCESS besides `flags`; never shrinks.
void ensureOutputBuffer(RenderWorker* worker, OutputBuffer& output, uint64_t size, uint32_t flags);
// The capacity ensureOutputBuffer gives for `size` bytes.
uint64_t outputBufferCapacity(uint64_t size);

}  // namespace VE64
