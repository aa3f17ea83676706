#pragma once
// Frame interpolation between two processed workloads, in its least form: a
// slot lists the workloads it covers and nothing is matched or interpolated, so
// every display frame draws the workload as it is.
#include <cstdint>
#include <vector>

namespace VE64 {

class BufferUploader;
class RenderWorker;
class WorkloadQueue;

// The transforms of one processed workload and the workload indices it covers.
struct InterpolationFrameSlot {
    std::vector<uint32_t> workloadIndices;
    bool interpolatesWorld = false;  // the second interpolation pass runs for it
};

// Which extra passes the matcher switched on.
struct TransformMatchFlags {
    bool uploadTransforms = false;  // the transform uploader joins the frame's uploaders
    bool thirdPass = false;
    bool fourthPass = false;
};

// Fills the slot with workload `index` alone.
inline void buildInterpolationSlot(InterpolationFrameSlot& slot, uint32_t index) {
    slot.workloadIndices.assign(1, index);
    slot.interpolatesWorld = false;
}

// Pairs the current slot's transforms with the previous slot's. Nothing is
// paired yet: no extra pass runs.
inline TransformMatchFlags matchTransforms(InterpolationFrameSlot& current, RenderWorker* worker,
                                           WorkloadQueue& queue, InterpolationFrameSlot& previous,
                                           BufferUploader* transformUploader) {
    (void)current, (void)worker, (void)queue, (void)previous, (void)transformUploader;
    return {};
}

// Whether the slot has anything to interpolate.
inline bool hasInterpolation(const InterpolationFrameSlot& slot) { return slot.interpolatesWorld; }

}  // namespace VE64
