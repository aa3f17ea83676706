#pragma once
// Frame interpolation: between two game frames the renderer presents frames in
// which every moving thing sits between where it was in the previous game frame
// and where it is in the current one.
//
// Per game frame the workload thread builds a `FrameMatch` record from the
// workload (its projections grouped by camera) and matches it against the
// previous frame's record: world transforms by the game's group ids and through
// draw calls that look alike, projection groups by distance, tiles and look-at
// vectors through draw calls. Each pairing stores what to interpolate in a
// `TransformInterpolation`, `TileMatch` or `LookAtMatch`. Per presented frame
// the interpolations write the workload's interp/prev arrays at the frame's two
// weights (0 the previous game frame, 1 the current one) and the four
// `WorkloadInterpolator`s upload them.
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/base/matrix.h"
#include "renderer/base/matrix_math.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/debugger.h"
#include "renderer/frame/scene_presets.h"

namespace VE64 {

class RenderWorker;
class WorkloadQueue;
struct Workload;

// One projection: workload, framebuffer pair in it, projection in that pair.
struct ProjectionRef {
    uint32_t workload = 0;
    uint32_t framebufferPair = 0;
    uint32_t projection = 0;
};
// Projections of one type, compatible pairs and equal view and projection
// matrices; the first is the representative.
using ProjectionGroup = std::vector<ProjectionRef>;

// What the interpolation does with one transform.
struct TransformInterpolation {
    DecomposedTransform decomposition[2];  // this frame's at currentSlot, the previous frame's at the other
    float translationDelta[4] = {};        // current minus previous translation, from the last match
    uint8_t currentSlot = 0;
    bool interpolatePosition = false;
    bool interpolateRotation = false;
    bool interpolateScale = false;
    bool interpolateSkew = false;
    bool interpolatePerspective = false;
    bool decompose = true;
    uint32_t prevIndex = 0;
    bool matched = false;
    // The rotation arc between the two decompositions, made by the first
    // interpolation after they change and kept for the frame's other weights.
    mutable RotationArc arc;
    mutable bool arcMade = false;

    // Decompositions, delta, slot and the five flags zeroed; decompose on.
    void reset();
    // The current decomposition, delta, slot and the six flags of a prior
    // record: what updateDecomposition, which always follows, keeps (it
    // rewrites the other slot and forgets the arc).
    void copyDecisions(const TransformInterpolation& prior);
    // Mode 2: interpolated unless the step is at least 5 units and at least ten
    // times the last one (after dividing by the cosine of the turn); 1 on; else off.
    void updatePosition(const Matrix4& previous, const Matrix4& current, uint8_t mode);
    void updateRotation(const Matrix4& previous, const Matrix4& current, uint8_t rotationMode, uint8_t scaleMode,
                        uint8_t skewMode);
    void updatePerspective(uint8_t mode);
    // The other slot becomes current and holds current's decomposition (or is zeroed).
    void updateDecomposition(const Matrix4& current, uint8_t decompose);
    // The matrix at `weight` between previous (0) and current (1).
    void interpolate(Matrix4& out, float weight, const Matrix4& previous, const Matrix4& current, bool slerp) const;
};

struct TileMatch {
    float step[4] = {};      // uls, ult, lrs, lrt change per game frame
    float previous[4] = {};  // last frame's coordinates without wrap-around
    bool matched = false;
};

struct LookAtMatch {
    float deltaX[4] = {};
    float deltaY[4] = {};
    bool matched = false;
};

struct WorkloadMatch {
    std::vector<TransformInterpolation> projectionInterpolations;  // per viewProjTransforms entry
    std::vector<TransformInterpolation> worldInterpolations;       // per worldTransforms entry
    std::vector<TileMatch> tileMatches;                            // per rdpTiles entry
    std::vector<LookAtMatch> lookAtMatches;                        // per rspLookAts entry
    std::vector<bool> usedPrevWorld, usedPrevTiles, usedPrevLookAts;
    uint32_t prevWorkload = 0;
    bool matched = false;

    // Unmatched with empty lists, which keep their capacity.
    void clear();
};

// Which velocity arrays a pairing wrote.
struct MatchChanges {
    bool velocitiesWritten = false;
    bool texcoordVelocitiesWritten = false;
};

// What the workload thread knows about one game frame.
struct FrameMatch {
    PresetScene scene;
    std::vector<WorkloadMatch> workloadMatches;
    std::vector<ProjectionGroup> perspectiveGroups;
    std::vector<ProjectionGroup> orthographicGroups;
    std::vector<uint32_t> workloadIndices;
    bool matched = false;
    uint64_t buildStamp = 0;  // different after every build

    // Rebuilt from the listed workloads: groups, point lights, cleared matches.
    void build(WorkloadQueue& queue, const uint32_t* indices, uint32_t count);
    // Pairs this (just built) record with `previous`; uploads the velocity
    // arrays it changed through `uploader` (uploadsSubmitted) and reports
    // whether tiles or look-at vectors moved.
    void match(RenderWorker* worker, WorkloadQueue& queue, FrameMatch& previous, BufferUploader* uploader,
               bool& uploadsSubmitted, bool& tilesChanged, bool& lookAtsChanged);
    // Whether any listed workload has its camera override on.
    bool hasCameraOverride(WorkloadQueue& queue) const;
};

bool framebufferPairsCompatible(WorkloadQueue& queue, const ProjectionRef& a, const ProjectionRef& b);
bool projectionFitsGroup(WorkloadQueue& queue, const ProjectionGroup& group, const ProjectionRef& ref);
// Records that world transform i of the current workload continues world
// transform k of the previous one, with its velocities.
void matchTransformPair(Workload& current, const Workload& previous, WorkloadMatch& currentMatch,
                        const WorkloadMatch* previousMatch, uint32_t i, uint32_t k, MatchChanges& changes);
// The workload's groupIdTransforms and idlessTransforms.
void indexTransformIds(Workload& workload);
uint64_t drawCallKey(const struct DrawCall& call, uint32_t idHash);

struct TransformMatchCost {
    float position = 3.4028235e38f;
    float rotation = 3.4028235e38f;
    float screen = 3.4028235e38f;
    bool valid = false;
};
TransformMatchCost transformMatchCost(const Matrix4& current, const Matrix4& currentViewProj, const Matrix4& previous,
                                      const Matrix4& previousViewProj, const TransformInterpolation* prior);
// What the cost reads of one world transform under its view-projection, made
// once per transform when it is ranked against many.
struct TransformCostTerms {
    float determinant;  // of the upper-left 3x3
    float translation[3];
    float rows[3][3];   // rows of the upper-left 3x3, normalised
    float screen[3];    // the translation through the view-projection, divided by w
};
TransformCostTerms transformCostTerms(const Matrix4& transform, const Matrix4& viewProj);
TransformMatchCost transformMatchCost(const TransformCostTerms& current, const TransformCostTerms& previous,
                                      const TransformInterpolation* prior);

// What every interpolation of a presented frame works from.
struct InterpolationContext {
    RenderWorker* worker = nullptr;
    WorkloadQueue* queue = nullptr;
    FrameMatch* current = nullptr;
    FrameMatch* previous = nullptr;  // null: nothing to interpolate from
    float curFrameWeight = 1.0f;
    float prevFrameWeight = 0.0f;
    float aspectRatioScale = 1.0f;  // output aspect ratio / the game's
};

void interpolateWorldTransforms(const InterpolationContext& context);
void interpolateViewProjections(const InterpolationContext& context);
void interpolateProjectionGroup(const InterpolationContext& context, const ProjectionGroup& group, uint32_t index,
                                bool perspective);
void interpolateTiles(const InterpolationContext& context);
void interpolateLookAts(const InterpolationContext& context);
// The transpose of the inverse; the identity's upper 3x3 (and a counted note)
// for a matrix that is singular or not finite.
Matrix4 inverseTranspose(const Matrix4& m);
// Inverse transposes replaced so far.
uint64_t singularInverseCount();

// One kind of interpolated data and the uploader that sends it.
class WorkloadInterpolator {
public:
    enum class Kind { tiles, lookAts, world, viewProj };
    explicit WorkloadInterpolator(Kind kind) : kind_(kind) {}
    ~WorkloadInterpolator();
    WorkloadInterpolator(const WorkloadInterpolator&) = delete;
    WorkloadInterpolator& operator=(const WorkloadInterpolator&) = delete;

    // A new uploader; a previous one is stopped and destroyed after it exists.
    void createUploader(rhi::RenderDevice* device);
    // Stops, joins and destroys the uploader.
    void destroyUploader() { uploader_.reset(); }
    // The requests of its kind for the current record's workloads, submitted
    // (tiles and look-ats only when there are any). True when submitted.
    bool upload(const InterpolationContext& context);
    // Builds the request list without submitting it.
    const std::vector<BufferUpload>& buildRequests(const InterpolationContext& context);

    BufferUploader* uploader() const { return uploader_.get(); }
    const std::vector<BufferUpload>& requests() const { return requests_; }

private:
    Kind kind_;
    std::unique_ptr<BufferUploader> uploader_;
    std::vector<BufferUpload> requests_;
};

}  // namespace VE64
