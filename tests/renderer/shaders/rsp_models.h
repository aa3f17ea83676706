#pragma once
// CPU models of the RSP vertex programs, written from their descriptions in the
// same float steps, reading the workload's draw data as the programs read its
// uploaded buffers.
#include <array>
#include <cstdint>
#include <vector>

#include "renderer/base/draw_data.h"

namespace shadertest {

using Vec4 = std::array<float, 4>;

struct ProcessedVertex {
    Vec4 pos;  // screen x, y, z and w
    float tc[2];
    Vec4 col;
};

// Vertex v of the process program at the given current-frame weight.
ProcessedVertex processVertex(const VE64::DrawData& d, uint32_t v, float curFrameWeight);

// The modify program's edits applied in order to screen positions.
void modifyPositions(std::vector<Vec4>& screenPos, const std::vector<uint32_t>& edits);

struct WorldVertex {
    Vec4 pos, norm, vel;
};
WorldVertex worldVertex(const VE64::DrawData& d, const std::vector<VE64::Matrix4>& worldMats,
                        const std::vector<VE64::Matrix4>& invTWorldMats, const std::vector<VE64::Matrix4>& prevWorldMats,
                        uint32_t v, float prevFrameWeight, float curFrameWeight);

// The smoothed normals the program writes for the triangles of [start, start + count).
std::vector<Vec4> smoothNormals(const std::vector<Vec4>& worldPos, const std::vector<uint32_t>& colors,
                                const std::vector<uint32_t>& faces, uint32_t start, uint32_t count,
                                std::vector<Vec4> normals);

}  // namespace shadertest
