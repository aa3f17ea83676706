#pragma once
// The three-level draw list of a workload: framebuffer pairs (one per colour and
// depth image the game drew into, in order), each holding projections (runs of
// draw calls under one RSP projection or one kind of 2D primitive), each holding
// draw calls. Every level is reused frame after frame: arrays keep the elements
// past their count, with their storage, for the next frame to refill.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "renderer/frame/draw_call.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/frame/framebuffer_operation.h"
#include "renderer/frame/light_estimator.h"

namespace VE64 {

// An array that keeps its elements past the count it is in use to. Appending
// takes the next kept element, reset for reuse, before it makes a new one.
template <class T>
class CountedArray {
public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { count_ = 0; }
    T& operator[](size_t i) { return storage_[i]; }
    const T& operator[](size_t i) const { return storage_[i]; }
    T& at(size_t i) { return storage_.at(checked(i)); }
    const T& at(size_t i) const { return storage_.at(checked(i)); }
    T& back() { return storage_[count_ - 1]; }
    const T& back() const { return storage_[count_ - 1]; }
    T* begin() { return storage_.data(); }
    T* end() { return storage_.data() + count_; }
    const T* begin() const { return storage_.data(); }
    const T* end() const { return storage_.data() + count_; }
    // The appended element, reset.
    T& emplace_back() {
        if (count_ < storage_.size()) {
            resetElement(storage_[count_]);
        } else {
            if (storage_.size() == storage_.capacity()) storage_.reserve(std::max<size_t>(4, 2 * storage_.size()));
            storage_.emplace_back();
        }
        return storage_[count_++];
    }
    void push_back(const T& value) { emplace_back() = value; }
    // Elements kept, in use or not.
    size_t storageSize() const { return storage_.size(); }

private:
    size_t checked(size_t i) const { return i < count_ ? i : storage_.size(); }
    static void resetElement(T& element) {
        if constexpr (requires { element.reset(); })
            element.reset();
        else
            element = T();
    }
    std::vector<T> storage_;
    size_t count_ = 0;
};

// A CPU change to a framebuffer in RDRAM that is patched into its GPU copy.
using FramebufferUpload = FramebufferOperation;

// A run of draw calls under one projection: `transformsIndex` into the draw
// data's projection arrays, `type` 1 perspective, 2 orthographic, 3 rectangles,
// 4 raw RDP triangles.
struct Projection {
    static constexpr uint32_t kPerspective = 1, kOrthographic = 2, kRectangle = 3, kTriangle = 4;

    uint32_t type = 0;
    uint32_t transformsIndex = 0;
    CountedArray<DrawCall> drawCalls;
    LightEstimator lightEstimator;
    CountedArray<LightRecord> pointLights;
    FixedRect scissor;  // union of its draw calls' scissors
    uint8_t flags = 0;

    void reset();
    // Copies the draw call in and merges its scissor (an empty one changes nothing).
    void addDrawCall(const DrawCall& call);
    void addPointLight(const LightRecord& light);
    // Whether its draw calls index faceIndices through RSP-transformed vertices.
    bool usesTransforms() const { return type == kPerspective || type == kOrthographic; }
};

// A run of draw calls that target one colour image and possibly one depth image.
struct FramebufferPair {
    static constexpr uint32_t kDepthClear = 1;  // flags: clears the next pair's depth

    uint32_t colorAddress = 0;
    uint8_t colorFormat = 0;
    uint8_t colorSiz = 0;
    uint16_t colorWidth = 0;
    bool colorChanged = false;         // the colour image was resized or overdrawn by another
    uint32_t depthAddress = 0;
    bool depthChanged = false;
    uint32_t flags = 0;
    uint32_t displayListAddress = 0;   // when it was closed
    uint64_t displayListCounter = 0;
    CountedArray<Projection> projections;
    uint32_t drawCallCount = 0;
    bool depthRead = false;            // some draw call compares depth
    bool depthWrite = false;           // some draw call updates depth
    bool syncRequired = false;         // its result must reach RDRAM
    bool readsFramebuffer = false;
    bool fillRectOnly = true;          // every draw call so far a fill rectangle
    std::vector<uint32_t> discardedFramebuffers;
    // Framebuffer operations the render side prepares and applies around the
    // pair's draws: uploads of CPU changes, tile copies of framebuffer regions
    // its loads read, and reinterpretations of them, before its draws; the end
    // list after them.
    std::vector<FramebufferOperation> startOperations;
    std::vector<FramebufferOperation> endOperations;
    uint32_t cycleTypeCounters[4] = {};
    uint32_t ditherPatternCounts[4] = {};  // by RGB dither mode: magic square, Bayer, noise, none
    FixedRect drawColorRect;
    FixedRect drawDepthRect;
    FixedRect scissorRect;             // union of the draw calls' scissors
    uint32_t reason = 0;               // why it was closed, 1-5

    // Clears it for reuse, keeping the storage of its arrays.
    void reset();
    bool isEmpty() const { return drawCallCount == 0 && startOperations.empty() && endOperations.empty(); }
    bool lastProjectionMatches(uint32_t transformsIndex, uint32_t type) const {
        return !projections.empty() && projections.back().transformsIndex == transformsIndex &&
               projections.back().type == type;
    }
    bool isCurrentProjection(uint32_t transformsIndex, uint32_t type) const {
        return lastProjectionMatches(transformsIndex, type);
    }
    // The index of the appended projection.
    uint32_t addProjection(uint32_t transformsIndex, uint32_t type);
    // Appends to the last projection (one is opened when there is none) and keeps
    // the depth, fill-only, cycle-type and dither bookkeeping.
    void addDrawCall(const DrawCall& call);
    // False only for a pair whose one draw call is a blend-colour overlay rectangle.
    bool isDisplayable() const;
};

// printf into a new string (empty when nothing or an error is formatted).
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace VE64
