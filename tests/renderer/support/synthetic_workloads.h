#pragma once
// Small workloads written straight into a workload queue's slots: transform
// groups, world transforms with their vertices, projections of a pair and draw
// calls, as the display-list state would have filled them.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "renderer/frame/workload_queue.h"

namespace cvtest {

inline VE64::Matrix4 translation(float x, float y, float z) {
    VE64::Matrix4 m = VE64::Matrix4::identity();
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

class SyntheticWorkload {
public:
    explicit SyntheticWorkload(VE64::Workload& workload) : w_(workload) {
        w_.reset();
        w_.addFramebufferPair(0x100000, 0, 2, 320, 0x200000);
    }

    VE64::Workload& workload() { return w_; }
    VE64::DrawData& data() { return w_.drawData; }

    uint32_t group(const VE64::TransformGroup& g) {
        data().transformGroups.push_back(g);
        return uint32_t(data().transformGroups.size() - 1);
    }
    static VE64::TransformGroup idGroup(int32_t id, uint8_t matchByDrawCall = 0) {
        VE64::TransformGroup g;
        g.id = id;
        g.matchByDrawCall = matchByDrawCall;
        return g;
    }

    // A world transform and its vertices (x, y, z, s, t each).
    uint32_t world(const VE64::Matrix4& m, uint32_t groupIndex = 0,
                   std::initializer_list<std::initializer_list<float>> vertices = {}) {
        VE64::DrawData& d = data();
        const uint32_t index = uint32_t(d.worldTransforms.size());
        d.worldTransforms.push_back(m);
        d.worldTransformGroups.push_back(groupIndex);
        d.worldTransformVertexStarts.push_back(d.vertexCount());
        d.worldTransformSegmentedAddresses.push_back(0);
        d.worldTransformPhysicalAddresses.push_back(0);
        for (const auto& v : vertices) {
            const float* p = v.begin();
            d.posFloats.insert(d.posFloats.end(), {p[0], p[1], p[2]});
            d.velFloats.insert(d.velFloats.end(), {0.0f, 0.0f, 0.0f});
            d.tcFloats.insert(d.tcFloats.end(), {v.size() > 3 ? p[3] : 0.0f, v.size() > 4 ? p[4] : 0.0f});
            d.tcVelFloats.insert(d.tcVelFloats.end(), {0.0f, 0.0f});
            d.normColBytes.insert(d.normColBytes.end(), {0, 0, 127, 255});
            d.viewProjIndices.push_back(1);
            d.worldIndices.push_back(uint16_t(index));
            d.fogIndices.push_back(0);
            d.lightIndices.push_back(0);
            d.lightCounts.push_back(0);
            d.lookAtIndices.push_back(0);
        }
        return index;
    }

    // A projection transform and a projection of `type` using it in the last pair.
    uint32_t projection(const VE64::Matrix4& view, const VE64::Matrix4& proj, uint32_t type = 1,
                        uint32_t groupIndex = 0) {
        VE64::DrawData& d = data();
        const uint32_t t = uint32_t(d.viewTransforms.size());
        d.viewTransforms.push_back(view);
        d.projTransforms.push_back(proj);
        d.viewProjTransforms.push_back(view * proj);
        d.viewProjTransformGroups.push_back(groupIndex);
        VE64::RSPViewport v;
        v.scale[0] = 160, v.scale[1] = 120, v.scale[2] = 1;
        v.translate[0] = 160, v.translate[1] = 120;
        d.rspViewports.push_back(v);
        d.clipRatios.insert(d.clipRatios.end(), {1, 1, -1, -1});
        d.viewportOrigins.push_back(2048);
        w_.currentPair().addProjection(t, type);
        return t;
    }

    // A draw call of the last projection over world transforms [first, last].
    VE64::DrawCall& drawCall(uint32_t first, uint32_t last, uint64_t combine = 0x1234, uint32_t tiles = 0,
                             uint32_t geometryMode = 0) {
        VE64::DrawCall call;
        call.triangleCount = 1;
        call.combine = combine;
        call.minWorldTransform = uint16_t(first);
        call.maxWorldTransform = uint16_t(last);
        call.scissor = VE64::FixedRect(0, 0, 320 * 4, 240 * 4);
        call.geometryMode = geometryMode;
        call.firstTile = uint32_t(data().rdpTiles.size());
        call.tileCount = tiles;
        call.faceStart = uint32_t(data().faceIndices.size());
        data().faceIndices.insert(data().faceIndices.end(), {0, 0, 0});
        w_.currentPair().addDrawCall(call);
        w_.currentPair().scissorRect.merge(call.scissor);
        return w_.currentPair().projections.back().drawCalls.back();
    }

    // A draw-call tile with the given coordinates (quarter texels) and masks.
    uint32_t tile(float uls, float ult, int32_t masks = 32, int32_t maskt = 32, uint64_t hash = 1) {
        VE64::RDPTile t;
        t.masks = masks, t.maskt = maskt;
        t.uls = uls, t.ult = ult, t.lrs = uls + 124, t.lrt = ult + 124;
        data().rdpTiles.push_back(t);
        data().callTileStates.push_back({hash});
        return uint32_t(data().rdpTiles.size() - 1);
    }

private:
    VE64::Workload& w_;
};

// Builds the record of `index` and matches it with the other record of the
// queue, as the workload thread does for a new game frame.
inline void buildAndMatch(VE64::WorkloadQueue& queue, uint32_t index, bool& tiles, bool& lookAts) {
    std::swap(queue.previousMatch, queue.currentMatch);
    queue.frameMatches[queue.currentMatch].build(queue, &index, 1);
    bool uploads = false;
    queue.frameMatches[queue.currentMatch].match(nullptr, queue, queue.frameMatches[queue.previousMatch], nullptr,
                                                 uploads, tiles, lookAts);
}

}  // namespace cvtest
