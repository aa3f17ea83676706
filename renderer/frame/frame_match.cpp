// Transform groups and match records: the per-component decisions of one
// pairing, building a frame's record and pairing one world transform.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <xxhash.h>

#include "renderer/frame/interpolation.h"
#include "renderer/frame/workload_queue.h"

namespace VE64 {

namespace {

// Decides how one transform moves between two game frames and blends it, builds a frame's record,
// and pairs a single world transform. A pairing first copies the earlier decisions, then updates
// position, rotation, perspective and decomposition, and interpolate() later reads the resulting
// flags and the two decomposition slots. FrameMatch::build() sorts the projections of the given
// workloads into groups that share framebuffers and matrices, and clears the match records that
// the matching step fills. matchTransformPair() ties both together: it updates the record of one
// current transform and writes vertex and texture coordinate velocities into the current workload.
float length3(const float v[4]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

// ---- TransformInterpolation ----

void TransformInterpolation::reset() {
    decomposition[0] = DecomposedTransform{};
    decomposition[1] = DecomposedTransform{};
    std::memset(translationDelta, 0, sizeof(translationDelta));
    currentSlot = 0;
    interpolatePosition = interpolateRotation = interpolateScale = interpolateSkew = interpolatePerspective = false;
    decompose = true;
    arcMade = false;
}

// Takes over only the slot the prior record used last. updateDecomposition() then writes the other
// slot, so the copied one becomes the previous side. With prior slot 1, slot 1 is copied, the new
// decomposition goes to slot 0, and interpolate() blends from 1 to 0. It therefore has to run
// before the update methods.
void TransformInterpolation::copyDecisions(const TransformInterpolation& prior) {
    decomposition[prior.currentSlot & 1] = prior.decomposition[prior.currentSlot & 1];
    std::memcpy(translationDelta, prior.translationDelta, sizeof(translationDelta));
    currentSlot = prior.currentSlot;
    interpolatePosition = prior.interpolatePosition;
    interpolateRotation = prior.interpolateRotation;
    interpolateScale = prior.interpolateScale;
    interpolateSkew = prior.interpolateSkew;
    interpolatePerspective = prior.interpolatePerspective;
    decompose = prior.decompose;
    arcMade = false;
}

void TransformInterpolation::updatePosition(const Matrix4& previous, const Matrix4& current, uint8_t mode) {
    // Mode 2 decides by comparing this step with the stored last one. After a step of 10 along x,
    // a step of 12 the same way gives s = 12 and 12 / 10 < 10, so it is blended; a jump of 200
    // gives 20 and is not. A sideways or reversed step clamps c to 1e-6, which makes s huge and
    // rejects all but tiny moves. With a stored step of zero, a move of 5e-6 or more is rejected.
    if (mode == 2) {
        float d[4];
        for (int i = 0; i < 4; ++i) d[i] = current.m[3][i] - previous.m[3][i];
        const float a = length3(d), b = length3(translationDelta);
        const float da = std::max(a, 1e-6f), db = std::max(b, 1e-6f);
        float c = 0.0f;
        for (int i = 0; i < 3; ++i) c += (translationDelta[i] / db) * (d[i] / da);
        c = std::max(c, 1e-6f);
        const float s = a / c;
        interpolatePosition = s < 5.0f || s / db < 10.0f;
        // Stored whatever the decision was, since the next frame measures its step against this
        // one and transformMatchCost() predicts the next position from it.
        std::memcpy(translationDelta, d, sizeof(d));
        return;
    }
    interpolatePosition = mode == 1;
    // Without mode 2 no motion is predicted: a zero delta makes transformMatchCost() compare with
    // the plain previous position.
    std::memset(translationDelta, 0, sizeof(translationDelta));
}

// Mode 2 of scale and skew counts only together with rotation mode 2; with rotation mode 1, a
// scale mode of 2 leaves scale unblended. Mode 1 turns each one on by itself.
void TransformInterpolation::updateRotation(const Matrix4&, const Matrix4&, uint8_t rotationMode, uint8_t scaleMode,
                                            uint8_t skewMode) {
    interpolateScale = scaleMode == 1;
    interpolateSkew = skewMode == 1;
    if (rotationMode == 2) {
        interpolateRotation = true;
        if (scaleMode == 2) interpolateScale = true;
        if (skewMode == 2) interpolateSkew = true;
    } else {
        interpolateRotation = rotationMode == 1;
    }
}

void TransformInterpolation::updatePerspective(uint8_t mode) { interpolatePerspective = mode == 1; }

void TransformInterpolation::updateDecomposition(const Matrix4& current, uint8_t decomposeMode) {
    // The slot in use becomes the previous side and the other is overwritten, so exactly one call
    // per pairing is needed; a second one would push the previous frame's decomposition out.
    const uint8_t slot = currentSlot ^ 1;
    decomposition[slot] = decomposeMode != 0 ? DecomposedTransform(current) : DecomposedTransform{};
    currentSlot = slot;
    decompose = decomposeMode != 0;
    // The cached arc belongs to the old pair of rotations and has to be made again.
    arcMade = false;
}

namespace {

// q x p, q on the left; (x, y, z, w).
void quaternionProduct(const float q[4], const float p[4], float out[4]) {
    out[0] = q[3] * p[0] + q[0] * p[3] + q[1] * p[2] - q[2] * p[1];
    out[1] = q[3] * p[1] - q[0] * p[2] + q[1] * p[3] + q[2] * p[0];
    out[2] = q[3] * p[2] + q[0] * p[1] - q[1] * p[0] + q[2] * p[3];
    out[3] = q[3] * p[3] - q[0] * p[0] - q[1] * p[1] - q[2] * p[2];
}

float dot4(const float a[4], const float b[4]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }

}  // namespace

// Blends the decomposed parts when both slots hold a valid decomposition, and otherwise falls back
// to blending the matrices. Although const, the first decomposed call stores the arc in the object
// for later weights.
void TransformInterpolation::interpolate(Matrix4& out, float weight, const Matrix4& previous, const Matrix4& current,
                                         bool slerp) const {
    const DecomposedTransform& d1 = decomposition[currentSlot & 1];
    const DecomposedTransform& d0 = decomposition[(currentSlot & 1) ^ 1];
    if (decompose && d0.valid && d1.valid) {
        DecomposedTransform from = d0;
        // When just one side is mirrored, the two rotations may lie far apart though the
        // transforms look alike, so three equivalent forms of the previous side are tried.
        if (d0.mirrored != d1.mirrored) {
            // The previous rotation turned by 180 degrees about the axis that
            // brings it nearest the current one; the scale carries the turn.
            static constexpr float kTurns[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
            float best[4];
            std::memcpy(best, d0.rotation, sizeof(best));
            // The absolute value is used because a quaternion and its negation are the same
            // rotation.
            float bestDot = std::fabs(dot4(best, d1.rotation));
            int bestTurn = -1;
            for (int t = 0; t < 3; ++t) {
                float candidate[4];
                quaternionProduct(d0.rotation, kTurns[t], candidate);
                const float dot = std::fabs(dot4(candidate, d1.rotation));
                // Strictly greater, so on a tie the untouched rotation, or the earlier axis, is
                // kept.
                if (dot > bestDot) {
                    bestDot = dot;
                    bestTurn = t;
                    std::memcpy(best, candidate, sizeof(best));
                }
            }
            std::memcpy(from.rotation, best, sizeof(best));
            if (bestTurn >= 0) {
                // A half turn about x equals a scale of (1, -1, -1), so negating the other two
                // axes cancels it: with turn 0 a scale of (2, 3, 4) becomes (2, -3, -4).
                for (int i = 0; i < 3; ++i)
                    if (i != bestTurn) from.scale[i] = -from.scale[i];
            }
        }
        // The arc depends on the two rotations and not on the weight, so the generated frames
        // between one pair of game frames can share it.
        if (!arcMade) {
            arc = rotationArc(from.rotation, d1.rotation);
            arcMade = true;
        }
        const DecomposedTransform r =
            interpolateDecomposed(from, d1, weight, interpolatePosition, interpolateRotation, interpolateScale,
                                  interpolateSkew, interpolatePerspective, slerp, &arc);
        out = composeMatrix(r);
        return;
    }
    // The matrix blend takes no scale or skew decision; those two flags matter only on the
    // decomposed path.
    lerpMatrixParts(out, previous, current, interpolatePosition, interpolateRotation, interpolatePerspective, weight);
}

// ---- building a frame's record ----

bool framebufferPairsCompatible(WorkloadQueue& queue, const ProjectionRef& a, const ProjectionRef& b) {
    if (a.workload == b.workload && a.framebufferPair == b.framebufferPair) return true;
    const FramebufferPair& pa = queue.slot(a.workload).pairs[a.framebufferPair];
    const FramebufferPair& pb = queue.slot(b.workload).pairs[b.framebufferPair];
    const bool depthA = pa.depthRead || pa.depthWrite;
    const bool depthB = pb.depthRead || pb.depthWrite;
    // Differing depth addresses separate the pairs only when both use depth; a pair that neither
    // reads nor writes it fits either way.
    if (depthA && depthB && pa.depthAddress != pb.depthAddress) return false;
    if (pa.colorAddress != pb.colorAddress || pa.colorFormat != pb.colorFormat || pa.colorSiz != pb.colorSiz)
        return false;
    return pa.colorWidth == pb.colorWidth;
}

namespace {

// The view or projection entry t of a workload, the identity past its end.
const Matrix4& entryOf(const std::vector<Matrix4>& list, uint32_t t) {
    // Static, because the result is returned by reference and has to outlive the call.
    static const Matrix4 identity = Matrix4::identity();
    return t < list.size() ? list[t] : identity;
}

}  // namespace

bool projectionFitsGroup(WorkloadQueue& queue, const ProjectionGroup& group, const ProjectionRef& ref) {
    // Only the first member is compared, so the group must not be empty, and small differences
    // cannot add up from member to member.
    const ProjectionRef& rep = group.front();
    if (!framebufferPairsCompatible(queue, ref, rep)) return false;
    const DrawData& a = queue.slot(ref.workload).drawData;
    const DrawData& b = queue.slot(rep.workload).drawData;
    const uint32_t ta = projectionOf(queue, ref).transformsIndex, tb = projectionOf(queue, rep).transformsIndex;
    if (matrixL1Distance(entryOf(a.viewTransforms, ta), entryOf(b.viewTransforms, tb)) > 1e-6f) return false;
    return matrixL1Distance(entryOf(a.projTransforms, ta), entryOf(b.projTransforms, tb)) <= 1e-6f;
}

void FrameMatch::build(WorkloadQueue& queue, const uint32_t* indices, uint32_t count) {
    static std::atomic<uint64_t> builds{0};
    // The counter is shared by all records, so a stamp names one build of one record. The matching
    // compares it to tell whether a kept draw-call index still belongs to the record's present
    // contents.
    buildStamp = ++builds;
    // Until match() runs again, this record offers no earlier decisions to a later frame.
    matched = false;
    perspectiveGroups.clear();
    orthographicGroups.clear();
    workloadIndices.assign(indices, indices + count);
    for (uint32_t w : workloadIndices) {
        Workload& workload = queue.slot(w);
        for (uint32_t p = 0; p < workload.pairs.size(); ++p) {
            const FramebufferPair& pair = workload.pairs[p];
            for (uint32_t j = 0; j < pair.projections.size(); ++j) {
                const uint32_t type = pair.projections[j].type;
                std::vector<ProjectionGroup>* target = type == Projection::kPerspective    ? &perspectiveGroups
                                                       : type == Projection::kOrthographic ? &orthographicGroups
                                                                                           : nullptr;
                if (target == nullptr) continue;
                const ProjectionRef ref{w & 3, p, j};
                bool placed = false;
                // The first group that fits takes the projection. Members thus stay in workload,
                // pair and projection order, which matters because the matching pairs the members
                // of two groups by position.
                for (ProjectionGroup& group : *target) {
                    if (projectionFitsGroup(queue, group, ref)) {
                        group.push_back(ref);
                        placed = true;
                        break;
                    }
                }
                if (!placed) target->push_back(ProjectionGroup{ref});
            }
        }
    }
    scene = PresetScene{};
    // A workload built again (a paused re-run) keeps the lights it was given.
    for (const ProjectionGroup& group : perspectiveGroups) {
        for (const ProjectionRef& ref : group) {
            Workload& workload = queue.slot(ref.workload);
            if (workload.pointLightsAdded) continue;
            Projection& projection = workload.pairs[ref.framebufferPair].projections[ref.projection];
            for (const LightRecord& light : workload.pointLights) projection.addPointLight(light);
        }
    }
    // Set only after the loop above: several projections can share a workload, and a flag set at
    // the first of them would leave the others without its lights.
    for (uint32_t w : workloadIndices) queue.slot(w).pointLightsAdded = true;
    workloadMatches.resize(WorkloadQueue::kSlotCount);
    for (WorkloadMatch& m : workloadMatches) m.clear();
}

void WorkloadMatch::clear() {
    projectionInterpolations.clear();
    worldInterpolations.clear();
    tileMatches.clear();
    lookAtMatches.clear();
    usedPrevWorld.clear();
    usedPrevTiles.clear();
    usedPrevLookAts.clear();
    prevWorkload = 0;
    matched = false;
}

bool FrameMatch::hasCameraOverride(WorkloadQueue& queue) const {
    for (uint32_t w : workloadIndices)
        if (queue.slot(w).cameraOverride.enabled) return true;
    return false;
}

// ---- pairing one world transform ----

namespace {

// The vertices of world transform i: false when its start or range passes the
// workload's vertex arrays.
bool vertexRange(const Workload& w, uint32_t i, uint32_t& first, uint32_t& count) {
    const DrawData& d = w.drawData;
    const uint32_t vertices = d.vertexCount();
    if (i >= d.worldTransformVertexStarts.size()) return false;
    first = d.worldTransformVertexStarts[i];
    // The last transform runs to the end of the vertices. With starts 0, 4, 10 and 12 vertices,
    // transform 1 covers 4 to 10 and transform 2 covers 10 to 12.
    const uint32_t end = i + 1 < d.worldTransformVertexStarts.size() ? d.worldTransformVertexStarts[i + 1] : vertices;
    if (first > vertices || end > vertices || end < first) return false;
    count = end - first;
    // In 64 bits, so that the products with 3 and 2 below cannot wrap.
    const uint64_t last = uint64_t{first} + count;
    return 3 * last <= d.posFloats.size() && 3 * last <= d.velFloats.size() && 2 * last <= d.tcFloats.size() &&
           2 * last <= d.tcVelFloats.size();
}

// Compares by bits: 0.0 and -0.0 hash differently, and an empty range equals another empty range.
uint64_t hashFloats(const VertexArray<float>& array, size_t offset, size_t count) {
    return XXH3_64bits(array.data() + offset, count * sizeof(float));
}

float unwrap(float delta, float period) {
    // Takes the short way round a wrapping coordinate: with period 64, a delta of 60 becomes -4,
    // while 20 stays. A period that is zero, negative or not finite leaves the delta alone.
    if (period > 0.0f && std::isfinite(period) && std::fabs(delta) > 0.5f * period) delta -= std::round(delta / period) * period;
    return delta;
}

}  // namespace

void matchTransformPair(Workload& wc, const Workload& wp, WorkloadMatch& mc, const WorkloadMatch* mp, uint32_t i,
                        uint32_t k, MatchChanges& changes) {
    DrawData& dc = wc.drawData;
    const DrawData& dp = wp.drawData;
    if (i >= dc.worldTransforms.size() || i >= mc.worldInterpolations.size() || k >= dp.worldTransforms.size())
        return;
    TransformInterpolation& r = mc.worldInterpolations[i];
    const uint32_t g = i < dc.worldTransformGroups.size() ? dc.worldTransformGroups[i] : 0;
    const TransformGroup& group = g < dc.transformGroups.size() ? dc.transformGroups[g] : kDefaultGroup;
    const Matrix4& c = dc.worldTransforms[i];
    const Matrix4& p = dp.worldTransforms[k];
    // Before the updates, since position mode 2 reads the copied delta and the decomposition
    // update flips the copied slot.
    if (mp != nullptr && k < mp->worldInterpolations.size()) r.copyDecisions(mp->worldInterpolations[k]);
    r.updatePosition(p, c, group.positionMode);
    r.updateRotation(p, c, group.rotationMode, group.scaleMode, group.skewMode);
    r.updatePerspective(group.perspectiveMode);
    r.updateDecomposition(c, group.decompose);
    r.prevIndex = k;
    r.matched = true;
    // Keeps the draw-call pairing from giving the same previous transform to another current one.
    if (k < mc.usedPrevWorld.size()) mc.usedPrevWorld[k] = true;

    uint32_t fc = 0, nc = 0, fp = 0, np = 0;
    // The transform stays matched when the vertex ranges are unusable or differ in length; only
    // the velocities are left out, as the vertices then have no one-to-one partners.
    if (!vertexRange(wc, i, fc, nc) || !vertexRange(wp, k, fp, np) || nc != np) return;

    bool unchanged = true;
    // Texture coordinate mode 2 needs to know whether the positions moved, even when no position
    // velocities are wanted.
    const bool hashPositions = group.vertexMode != 0 || group.texcoordMode == 2;
    if (hashPositions) {
        const bool equal = hashFloats(dc.posFloats, 3 * size_t{fc}, 3 * size_t{nc}) ==
                           hashFloats(dp.posFloats, 3 * size_t{fp}, 3 * size_t{np});
        if (group.vertexMode != 0) {
            if (!equal) {
                for (size_t j = 0; j < 3 * size_t{nc}; ++j)
                    dc.velFloats[3 * size_t{fc} + j] = dc.posFloats[3 * size_t{fc} + j] - dp.posFloats[3 * size_t{fp} + j];
                changes.velocitiesWritten = true;
                unchanged = false;
            }
        } else {
            unchanged = equal;
        }
    }

    if (group.texcoordMode == 0) return;
    // Mode 2 writes texture coordinate velocities only for vertices whose positions stayed the
    // same; the other nonzero modes do not look at the positions.
    if (!(group.texcoordMode == 2 && !unchanged)) {
        const bool equal = hashFloats(dc.tcFloats, 2 * size_t{fc}, 2 * size_t{nc}) ==
                           hashFloats(dp.tcFloats, 2 * size_t{fp}, 2 * size_t{np});
        if (!equal && nc > 0) {
            for (size_t v = 0; v < nc; ++v) {
                for (int a = 0; a < 2; ++a) {
                    const float delta = dc.tcFloats[2 * (fc + v) + a] - dp.tcFloats[2 * (fp + v) + a];
                    dc.tcVelFloats[2 * (fc + v) + a] = unwrap(delta, wc.texcoordWrapPeriod[a]);
                }
            }
        }
    }
    changes.texcoordVelocitiesWritten = true;
}

}  // namespace VE64
