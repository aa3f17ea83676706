/*
 * Resets a frame's draw arrays, reports their sizes, and turns render parameters into a hash or
 * shader source. Clearing has two steps that belong together: all arrays are emptied, then entry 0
 * of the projection and world arrays is put back, so that index 0 is valid before anything is
 * appended. elementCount maps a range id to the size of its array.
 */
#include "renderer/base/draw_data.h"

#include <string>

#include <xxhash.h>

namespace VE64 {
namespace {

// Needs only a clear() member, so vectors with different allocators and the multimap can share one
// call.
template <class... Arrays>
void clearAll(Arrays&... arrays) {
    (arrays.clear(), ...);
}

}  // namespace

// Hashing the raw bytes works because five 32-bit fields leave no padding; padding bytes could
// give equal values different hashes.
uint64_t RenderParams::hash() const { return XXH3_64bits(this, sizeof(RenderParams)); }

// Values are written as unsigned decimal literals, so a flags value of 5 becomes "rp.flags = 5U;".
// The fields are assigned by name, so their order here is free.
std::string RenderParams::toShaderText() const {
    return "RenderParams rp;rp.omL = " + std::to_string(omL) + "U;rp.omH = " + std::to_string(omH) +
           "U;rp.ccL = " + std::to_string(ccL) + "U;rp.ccH = " + std::to_string(ccH) +
           "U;rp.flags = " + std::to_string(flags) + ";";
}

// A new array in DrawData must be added to this list, or its old entries would stay in front of
// the next frame's and shift the indices. The prev, interp and invT arrays are left empty and get
// no entry 0 here.
void DrawData::clear() {
    // Cleared, not freed: the next workload reuses the capacity.
    clearAll(posFloats, velFloats, tcFloats, tcVelFloats, normColBytes, viewProjIndices, worldIndices, fogIndices,
             lightIndices, lightCounts, lookAtIndices, faceIndices, modifyPosUints, posTransformed, posScreen,
             rdpParams, callTiles, renderParams, viewTransforms, projTransforms, viewProjTransforms,
             interpViewTransforms, interpProjTransforms, interpViewProjTransforms, prevViewTransforms,
             prevProjTransforms, prevViewProjTransforms, worldTransforms, prevWorldTransforms, invTWorldTransforms,
             interpWorldTransforms, rdpTiles, interpRdpTiles, gpuTiles, callTileStates, rspViewports, clipRatios,
             viewportOrigins, rspFogs, rspLights, rspLookAts, interpRspLookAts, loadOperations, triPosFloats,
             triTcFloats, triColorFloats, transformGroups, worldTransformGroups, viewProjTransformGroups,
             worldTransformSegmentedAddresses, worldTransformPhysicalAddresses, worldTransformVertexStarts,
             messages, messageLoadOperations, transformsByAddress);

    // Projection and world transform 0: identity, the whole-target viewport, the
    // default group.
    clipRatios.insert(clipRatios.end(), {1, 1, -1, -1});
    // The scale must be set because it defaults to zero, which would collapse every position;
    // translate stays at its zero default.
    RSPViewport viewport;
    viewport.scale[0] = viewport.scale[1] = viewport.scale[2] = 1.0f;
    rspViewports.push_back(viewport);
    const Matrix4 identity = Matrix4::identity();
    // The combined matrix can be the identity too, as it is the product of two identities.
    for (std::vector<Matrix4>* matrices : {&viewTransforms, &projTransforms, &viewProjTransforms, &worldTransforms})
        matrices->push_back(identity);
    transformGroups.push_back(TransformGroup{});
    // The zeros in the two group arrays are indices into transformGroups, so they refer to the
    // default group pushed just above.
    for (std::vector<uint32_t>* zero : {&worldTransformGroups, &viewProjTransformGroups,
                                        &worldTransformSegmentedAddresses, &worldTransformPhysicalAddresses,
                                        &worldTransformVertexStarts})
        zero->push_back(0);
    viewportOrigins.push_back(0);
}

// Counts array elements, not vertices or bytes: two vertices give 6 for posFloats and 2 for
// worldIndices. Count itself names no array and gives 0. A new id needs its own case, or it would
// also report 0.
uint64_t DrawData::elementCount(DrawRangeId id) const {
    switch (id) {
    case DrawRangeId::posFloats: return posFloats.size();
    case DrawRangeId::velFloats: return velFloats.size();
    case DrawRangeId::tcFloats: return tcFloats.size();
    case DrawRangeId::tcVelFloats: return tcVelFloats.size();
    case DrawRangeId::normColBytes: return normColBytes.size();
    case DrawRangeId::viewProjIndices: return viewProjIndices.size();
    case DrawRangeId::worldIndices: return worldIndices.size();
    case DrawRangeId::fogIndices: return fogIndices.size();
    case DrawRangeId::lightIndices: return lightIndices.size();
    case DrawRangeId::lightCounts: return lightCounts.size();
    case DrawRangeId::lookAtIndices: return lookAtIndices.size();
    case DrawRangeId::faceIndices: return faceIndices.size();
    case DrawRangeId::modifyPosUints: return modifyPosUints.size();
    case DrawRangeId::rdpParams: return rdpParams.size();
    case DrawRangeId::callTiles: return callTiles.size();
    case DrawRangeId::renderParams: return renderParams.size();
    case DrawRangeId::viewProjTransforms: return viewProjTransforms.size();
    case DrawRangeId::worldTransforms: return worldTransforms.size();
    case DrawRangeId::rdpTiles: return rdpTiles.size();
    case DrawRangeId::gpuTiles: return gpuTiles.size();
    case DrawRangeId::callTileStates: return callTileStates.size();
    case DrawRangeId::rspViewports: return rspViewports.size();
    case DrawRangeId::rspFogs: return rspFogs.size();
    case DrawRangeId::rspLights: return rspLights.size();
    case DrawRangeId::rspLookAts: return rspLookAts.size();
    case DrawRangeId::loadOperations: return loadOperations.size();
    case DrawRangeId::triPosFloats: return triPosFloats.size();
    case DrawRangeId::triTcFloats: return triTcFloats.size();
    case DrawRangeId::triColorFloats: return triColorFloats.size();
    case DrawRangeId::Count: break;
    }
    return 0;
}

}  // namespace VE64
