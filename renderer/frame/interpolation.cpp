// Transform, tile and look-at interpolation at a presented frame's two weights,
// and the interpolators that upload the results.
#include "renderer/frame/interpolation.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "common/log.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/frame/viewport_conversions.h"
#include "renderer/frame/workload_queue.h"

namespace VE64 {

namespace {

// Raised by inverseTranspose for each matrix it replaces and read by singularInverseCount; atomic,
// so the two may run on different threads.
std::atomic<uint64_t> singularInverses{0};

bool finite(const Matrix4& m) {
    // One NaN or infinity among the sixteen elements is enough to fail the whole matrix.
    for (const auto& row : m.m)
        for (float v : row)
            if (!std::isfinite(v)) return false;
    return true;
}

Matrix4 fromArray(const std::array<float, 16>& a) {
    Matrix4 m;
    std::memcpy(m.m, a.data(), sizeof(m.m));
    return m;
}

// The inverse transpose of an affine matrix (fourth column 0, 0, 0, 1): the
// upper 3x3's cofactors over its determinant, and the fourth column the
// translation taken back through the inverse.
Matrix4 affineInverseTranspose(const Matrix4& m) {
    const auto& a = m.m;
    float c[3][3];
    // Taking the next two rows and columns cyclically gives each cofactor its sign without a
    // separate factor. For i = 0, j = 1 the columns are 2 and 0, so c[0][1] = a[1][2] * a[2][0] -
    // a[1][0] * a[2][2], already negated.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            c[i][j] = a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1];
        }
    }
    // One division: a zero determinant still gives non-finite elements.
    const float invDet = 1.0f / (a[0][0] * c[0][0] + a[0][1] * c[0][1] + a[0][2] * c[0][2]);
    Matrix4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r.m[i][j] = c[i][j] * invDet;
        r.m[3][i] = 0.0f;
    }
    // The translation sits in row 3, so its inverse lands in column 3 once transposed. A scale of
    // 2 with an x translation of 10 gives r.m[0][0] = 0.5 and r.m[0][3] = -5. This reads the 3x3
    // written above, so it must come after that loop.
    for (int j = 0; j < 3; ++j) r.m[j][3] = -(a[3][0] * r.m[j][0] + a[3][1] * r.m[j][1] + a[3][2] * r.m[j][2]);
    r.m[3][3] = 1.0f;
    return r;
}

}  // namespace

Matrix4 inverseTranspose(const Matrix4& m) {
    // The comparison is exact on purpose: the short form assumes this column, so a matrix that
    // differs from it at all, or holds a NaN there, takes the general inverse.
    const bool affine = m.m[0][3] == 0.0f && m.m[1][3] == 0.0f && m.m[2][3] == 0.0f && m.m[3][3] == 1.0f;
    Matrix4 transposed;
    if (affine) {
        transposed = affineInverseTranspose(m);
    } else {
        const Matrix4 inverse = m.inverse();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) transposed.m[i][j] = inverse.m[j][i];
    }
    // Singularity shows up in the result rather than through a determinant threshold. A scale of
    // (1, 1, 0) has determinant 0, so 1 / 0 is infinite and r.m[2][2] = 1 * infinity fails the
    // test. Nearly flat transforms with finite elements still pass.
    if (!finite(m) || !finite(transposed)) {
        // A transform scaled to zero (or carrying a NaN) has no inverse: its
        // normals keep the identity rather than a NaN.
        static cvlog::Limiter limiter(1);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer, "Interpolation: a singular world transform keeps identity normals");
        // The limiter holds back only the log line; the count rises for every replaced matrix.
        singularInverses.fetch_add(1);
        Matrix4 r = Matrix4::identity();
        return r;
    }
    return transposed;
}

uint64_t singularInverseCount() { return singularInverses.load(); }

// Fills each workload's interpolated, previous and inverse-transpose lists for one presented
// frame. An unmatched workload gets inverse transposes only; its other two lists stay empty, which
// makes buildRequests fall back to the game's own transforms.
void interpolateWorldTransforms(const InterpolationContext& context) {
    WorkloadQueue& queue = *context.queue;
    const FrameMatch& current = *context.current;
    for (uint32_t w : current.workloadIndices) {
        Workload& workload = queue.slot(w);
        DrawData& d = workload.drawData;
        // Match records are found by the low two bits of the slot index, so slot 6 reads entry 2.
        // A list too short for that entry counts as unmatched.
        const WorkloadMatch* m = (w & 3) < current.workloadMatches.size() ? &current.workloadMatches[w & 3] : nullptr;
        // The lists live on in the workload and are filled by push_back, so without clearing they
        // would grow with each presented frame.
        d.interpWorldTransforms.clear();
        d.invTWorldTransforms.clear();
        d.prevWorldTransforms.clear();
        const bool k = context.previous != nullptr && m != nullptr && m->matched;
        if (!k) {
            for (const Matrix4& c : d.worldTransforms) d.invTWorldTransforms.push_back(inverseTranspose(c));
            continue;
        }
        const Workload& previous = queue.slot(m->prevWorkload);
        for (uint32_t l = 0; l < d.worldTransforms.size(); ++l) {
            const Matrix4& c = d.worldTransforms[l];
            const TransformInterpolation* r = l < m->worldInterpolations.size() ? &m->worldInterpolations[l] : nullptr;
            // prevIndex is checked against the previous workload's list before use. A transform
            // without a usable partner still pushes one entry to each list, because entry l must
            // stay the counterpart of worldTransforms[l].
            if (r != nullptr && r->matched && r->prevIndex < previous.drawData.worldTransforms.size()) {
                const Matrix4& p = previous.drawData.worldTransforms[r->prevIndex];
                Matrix4 out;
                r->interpolate(out, context.prevFrameWeight, p, c, true);
                d.prevWorldTransforms.push_back(out);
                // The current weight is evaluated second because out is reused: the inverse
                // transpose below must belong to the matrix drawn in this presented frame, not to
                // the one at the previous weight.
                r->interpolate(out, context.curFrameWeight, p, c, true);
                d.interpWorldTransforms.push_back(out);
                d.invTWorldTransforms.push_back(inverseTranspose(out));
            } else {
                d.interpWorldTransforms.push_back(c);
                d.prevWorldTransforms.push_back(c);
                d.invTWorldTransforms.push_back(inverseTranspose(c));
            }
        }
    }
}

namespace {

// The automatic aspect test: the projection's viewport spans the pair's
// scissor union, is wider than tall and has no origin.
bool fillsTheWidth(const DrawData& d, uint32_t t, const Projection& projection, const FramebufferPair& pair) {
    const uint32_t origin = t < d.viewportOrigins.size() ? d.viewportOrigins[t] : kCenterOrigin;
    return viewportFillsWidth(projectionViewportRect(d, t), projection.scissor, pair.scissorRect, origin);
}

// Vectors are rows here, so the first column alone produces clip-space x; y, z and w keep their
// values.
void scaleFirstColumn(Matrix4& m, float h) {
    for (int r = 0; r < 4; ++r) m.m[r][0] *= h;
}

}  // namespace

void interpolateProjectionGroup(const InterpolationContext& context, const ProjectionGroup& group, uint32_t index,
                                bool perspective) {
    // Works on lists that interpolateViewProjections has already sized and seeded. A projection
    // skipped below therefore keeps the game's own matrices, without the aspect scale.
    WorkloadQueue& queue = *context.queue;
    const FrameMatch& current = *context.current;
    for (const ProjectionRef& ref : group) {
        Workload& w = queue.slot(ref.workload);
        const FramebufferPair& pair = w.pairs[ref.framebufferPair];
        const Projection& projection = pair.projections[ref.projection];
        if (projection.scissor.isEmpty()) continue;
        DrawData& d = w.drawData;
        const uint32_t t = projection.transformsIndex;
        if (t >= d.viewTransforms.size() || t >= d.projTransforms.size() || t >= d.interpViewTransforms.size())
            continue;
        const WorkloadMatch* m =
            (ref.workload & 3) < current.workloadMatches.size() ? &current.workloadMatches[ref.workload & 3] : nullptr;
        const TransformInterpolation* r = nullptr;
        const Workload* previous = nullptr;
        // A camera override turns interpolation off for the whole workload, not just for the
        // overridden group, so both weights then show the same view.
        if (context.previous != nullptr && m != nullptr && m->matched && !w.cameraOverride.enabled &&
            t < m->projectionInterpolations.size() && m->projectionInterpolations[t].matched) {
            r = &m->projectionInterpolations[t];
            previous = &queue.slot(m->prevWorkload);
            if (r->prevIndex >= previous->drawData.viewTransforms.size() ||
                r->prevIndex >= previous->drawData.projTransforms.size())
                r = nullptr;
        }

        // A transform with no group entry uses group 0, and a group number outside the list uses
        // kDefaultGroup.
        const uint32_t g = t < d.viewProjTransformGroups.size() ? d.viewProjTransformGroups[t] : 0;
        const TransformGroup& group = g < d.transformGroups.size() ? d.transformGroups[g] : kDefaultGroup;
        float h = 1.0f;
        // Mode 2 always applies the scale, mode 0 only to a projection that fills the width, and
        // other modes leave h at 1. For a 16:9 output of a 4:3 game aspectRatioScale is 1.333, so
        // h is 0.75 and x shrinks to keep proportions.
        if (group.aspectMode == 2 || (group.aspectMode == 0 && fillsTheWidth(d, t, projection, pair)))
            h = 1.0f / context.aspectRatioScale;

        Matrix4 v = d.viewTransforms[t], q = d.projTransforms[t];
        // Group numbers are counted separately per projection type, so the perspective test keeps
        // an orthographic group with the same index from being overridden. The replacement comes
        // before the scaling, so an overridden projection gets the aspect scale too.
        if (w.cameraOverride.enabled && perspective && index == w.cameraOverride.group) {
            v = fromArray(w.cameraOverride.view);
            q = fromArray(w.cameraOverride.projection);
        }
        scaleFirstColumn(q, h);

        if (r != nullptr) {
            const Matrix4& vp = previous->drawData.viewTransforms[r->prevIndex];
            r->interpolate(d.interpViewTransforms[t], context.curFrameWeight, vp, v, true);
            r->interpolate(d.prevViewTransforms[t], context.prevFrameWeight, vp, v, true);
            if (r->interpolatePosition || r->interpolateRotation) {
                // The stored previous projection is unscaled, so a copy gets the same h as q.
                // Blending without it would make the picture's width change with the weight.
                // Working on a copy leaves the previous workload's data intact for the next
                // presented frame.
                Matrix4 pp = previous->drawData.projTransforms[r->prevIndex];
                scaleFirstColumn(pp, h);
                d.interpProjTransforms[t] = lerpMatrix(pp, q, context.curFrameWeight);
                d.prevProjTransforms[t] = lerpMatrix(pp, q, context.prevFrameWeight);
            } else {
                d.interpProjTransforms[t] = d.prevProjTransforms[t] = q;
            }
        } else {
            d.interpViewTransforms[t] = d.prevViewTransforms[t] = v;
            d.interpProjTransforms[t] = d.prevProjTransforms[t] = q;
        }
        // The product is rebuilt from the interpolated parts, view first because vectors are rows,
        // so it agrees with the separate view and projection matrices.
        d.interpViewProjTransforms[t] = d.interpViewTransforms[t] * d.interpProjTransforms[t];
        d.prevViewProjTransforms[t] = d.prevViewTransforms[t] * d.prevProjTransforms[t];
    }
}

void interpolateViewProjections(const InterpolationContext& context) {
    WorkloadQueue& queue = *context.queue;
    const FrameMatch& current = *context.current;
    for (uint32_t w : current.workloadIndices) {
        DrawData& d = queue.slot(w).drawData;
        // Starting from the game's matrices gives the lists their sizes, covers transforms that
        // are in no group, and drops what an earlier presented frame wrote.
        d.interpViewTransforms = d.prevViewTransforms = d.viewTransforms;
        d.interpProjTransforms = d.prevProjTransforms = d.projTransforms;
        d.interpViewProjTransforms = d.prevViewProjTransforms = d.viewProjTransforms;
    }
    // The position in the list is passed on as the group number that a camera override is compared
    // with.
    for (uint32_t i = 0; i < current.perspectiveGroups.size(); ++i)
        interpolateProjectionGroup(context, current.perspectiveGroups[i], i, true);
    for (uint32_t i = 0; i < current.orthographicGroups.size(); ++i)
        interpolateProjectionGroup(context, current.orthographicGroups[i], i, false);
}

// Calls visit(drawData, match) for each workload of the current frame that was
// matched with one of the previous frame's.
template <typename Visit>
void forEachMatchedWorkload(const InterpolationContext& context, Visit visit) {
    // Without a previous frame nothing is visited and the interpolated lists keep old contents;
    // buildRequests makes the same test before it uses tiles or look-ats.
    if (context.previous == nullptr) return;
    const FrameMatch& current = *context.current;
    for (uint32_t w : current.workloadIndices) {
        if ((w & 3) >= current.workloadMatches.size()) continue;
        const WorkloadMatch& m = current.workloadMatches[w & 3];
        if (m.matched) visit(context.queue->slot(w).drawData, m);
    }
}

void interpolateTiles(const InterpolationContext& context) {
    forEachMatchedWorkload(context, [&](DrawData& d, const WorkloadMatch& m) {
        // The fresh copy lets unmatched tiles keep their current coordinates and makes each
        // presented frame start from the game's values.
        d.interpRdpTiles = d.rdpTiles;
        for (uint32_t i = 0; i < d.interpRdpTiles.size() && i < m.tileMatches.size(); ++i) {
            const TileMatch& t = m.tileMatches[i];
            if (!t.matched) continue;
            RDPTile& tile = d.interpRdpTiles[i];
            float* values[4] = {&tile.uls, &tile.ult, &tile.lrs, &tile.lrt};
            // A coordinate that went from 10 to 14 becomes 10 + 4 * 0.25 = 11 at weight 0.25.
            for (int c = 0; c < 4; ++c) *values[c] = t.previous[c] + (*values[c] - t.previous[c]) * context.curFrameWeight;
        }
    });
}

void interpolateLookAts(const InterpolationContext& context) {
    // Look-ats are stepped back from the current vector by the share of the change not yet
    // reached. At weight 0.25 a component now at 1.0 with a delta of 0.4 becomes 1.0 - 0.75 * 0.4
    // = 0.7; at weight 1 nothing is taken off.
    const float back = 1.0f - context.curFrameWeight;
    forEachMatchedWorkload(context, [&](DrawData& d, const WorkloadMatch& m) {
        d.interpRspLookAts = d.rspLookAts;
        for (uint32_t i = 0; i < d.interpRspLookAts.size() && i < m.lookAtMatches.size(); ++i) {
            const LookAtMatch& l = m.lookAtMatches[i];
            if (!l.matched) continue;
            for (int c = 0; c < 3; ++c) {
                d.interpRspLookAts[i].x[c] -= back * l.deltaX[c];
                d.interpRspLookAts[i].y[c] -= back * l.deltaY[c];
            }
        }
    });
}

// ---- the interpolators ----

WorkloadInterpolator::~WorkloadInterpolator() { uploader_.reset(); }

void WorkloadInterpolator::createUploader(rhi::RenderDevice* device) {
    // Because construction comes first, an exception from it leaves the old uploader in place.
    auto replacement = std::make_unique<BufferUploader>(device);
    uploader_ = std::move(replacement);  // the old one is stopped and joined as it goes
}

const std::vector<BufferUpload>& WorkloadInterpolator::buildRequests(const InterpolationContext& context) {
    // Requests carry raw pointers into the workloads' lists and buffer pairs, so they hold only
    // until those lists are next refilled. The returned list is the member itself and is
    // overwritten by the next call.
    requests_.clear();
    WorkloadQueue& queue = *context.queue;
    const FrameMatch& current = *context.current;
    const auto add = [&](const void* data, size_t count, uint64_t stride, BufferPair& target) {
        BufferUpload u;
        u.data = data;
        u.start = 0;
        u.end = count;
        u.stride = stride;
        u.bufferFlags = rhi::RenderBufferFlag::STORAGE;
        u.target = &target;
        requests_.push_back(std::move(u));
    };
    for (uint32_t w : current.workloadIndices) {
        Workload& workload = queue.slot(w);
        DrawData& d = workload.drawData;
        DrawBuffers& b = workload.drawBuffers;
        const bool matched = (w & 3) < current.workloadMatches.size() && current.workloadMatches[w & 3].matched;
        switch (kind_) {
            case Kind::tiles:
                // An unmatched workload adds no request. The size test rejects an interpolated
                // list shorter than the count about to be read from it.
                if (context.previous == nullptr || !matched || d.interpRdpTiles.size() < d.rdpTiles.size()) break;
                add(d.interpRdpTiles.data(), d.rdpTiles.size(), sizeof(RDPTile), b[DrawBufferIndex::rdpTiles]);
                break;
            case Kind::lookAts:
                if (context.previous == nullptr || !matched || d.interpRspLookAts.size() < d.rspLookAts.size()) break;
                add(d.interpRspLookAts.data(), d.rspLookAts.size(), sizeof(RSPLookAt), b[DrawBufferIndex::rspLookAts]);
                break;
            case Kind::world: {
                const size_t n = d.worldTransforms.size();
                // World transforms are requested whether matched or not. The fallback sends the
                // same matrices as current and previous, so an unmatched workload shows no
                // movement between the two.
                const bool interpolated = matched && d.interpWorldTransforms.size() >= n && d.prevWorldTransforms.size() >= n;
                add(interpolated ? d.interpWorldTransforms.data() : d.worldTransforms.data(), n, sizeof(Matrix4),
                    b[DrawBufferIndex::worldTransforms]);
                add(interpolated ? d.prevWorldTransforms.data() : d.worldTransforms.data(), n, sizeof(Matrix4),
                    b[DrawBufferIndex::prevWorldTransforms]);
                // There is no fallback here: the inverse transposes exist only once
                // interpolateWorldTransforms has run for this workload.
                if (d.invTWorldTransforms.size() >= n)
                    add(d.invTWorldTransforms.data(), n, sizeof(Matrix4), b[DrawBufferIndex::invTWorldTransforms]);
                break;
            }
            case Kind::viewProj: {
                const size_t n = d.viewProjTransforms.size();
                // No match test is needed, since interpolateViewProjections fills this list for
                // unmatched workloads as well.
                const bool interpolated = d.interpViewProjTransforms.size() >= n;
                add(interpolated ? d.interpViewProjTransforms.data() : d.viewProjTransforms.data(), n, sizeof(Matrix4),
                    b[DrawBufferIndex::viewProjTransforms]);
                break;
            }
        }
    }
    return requests_;
}

bool WorkloadInterpolator::upload(const InterpolationContext& context) {
    // The list is built before the early returns, so requests() reflects this context even when
    // nothing is submitted.
    buildRequests(context);
    if (uploader_ == nullptr || context.worker == nullptr) return false;
    if ((kind_ == Kind::tiles || kind_ == Kind::lookAts) && requests_.empty()) return false;
    uploader_->submit(context.worker, requests_);
    return true;
}

}  // namespace VE64
