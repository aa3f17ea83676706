// The workload queue without a GPU: the ring's hand-off, the producer sleeping at
// the retained slot, repetition while paused, orderly stops at every wait, the
// display frames and weights each workload yields, cut-short sequences, the
// configuration snapshot and the interpolation key. A recording frame renderer
// stands in for drawing, and a small present loop raises presentedCount where a
// test asks for one. The clock is a manual one: no frame is ever late.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "os/clock.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/workload_queue.h"

namespace {

using namespace std::chrono_literals;
using VE64::FrameRenderRequest;
using VE64::FrameSequence;
using VE64::UserConfiguration;
using VE64::WorkloadQueue;

constexpr uint32_t kScreen = 0x100000;

struct RecordedFrame {
    uint32_t slot = 0;
    uint64_t workloadId = 0;
    float weightA = 0, weightB = 0, frameDelta = 0;
    uint32_t targetIndex = 0;
    bool hasTarget = false;
    bool firstFrame = false;
    VE64::RenderTargetKey key;
    uint32_t pairIndex = 0;
    VE64::FrameParameters parameters;
    FrameSequence sequences[2];
    uint32_t activeSequence = 0;
};

// Records each frame; can hold the workload thread inside a chosen frame.
class RecordingRenderer : public VE64::WorkloadFrameRenderer {
public:
    explicit RecordingRenderer(VE64::FrameSharedState& shared) : shared_(shared) {}

    void renderFrame(WorkloadQueue& queue, const FrameRenderRequest& r) override {
        RecordedFrame f;
        f.slot = r.workloadIndex;
        f.workloadId = queue.workloads[r.workloadIndex].workloadId;
        f.weightA = r.weightA;
        f.weightB = r.weightB;
        f.frameDelta = r.frameDelta;
        f.targetIndex = r.targetIndex;
        f.hasTarget = r.target != nullptr;
        f.firstFrame = r.firstFrame;
        f.key = r.interpolationKey;
        f.pairIndex = r.interpolationPairIndex;
        f.parameters = *r.parameters;
        {
            std::lock_guard sequence(shared_.sequenceMutex);
            f.sequences[0] = shared_.sequences[0];
            f.sequences[1] = shared_.sequences[1];
            f.activeSequence = shared_.activeSequence;
        }
        if (onFrame) onFrame(f);
        std::unique_lock lock(mutex_);
        frames_.push_back(f);
        changed_.notify_all();
        if (frames_.size() - 1 == holdAt_) {
            holding_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return holdAt_ == kNever; });
            holding_ = false;
        }
    }

    void holdAt(size_t frame) {
        std::lock_guard lock(mutex_);
        holdAt_ = frame;
    }
    void release() {
        std::lock_guard lock(mutex_);
        holdAt_ = kNever;
        changed_.notify_all();
    }
    bool waitUntilHolding() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return holding_; });
    }
    bool waitForFrames(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return frames_.size() >= count; });
    }
    // Called on the workload thread before the frame is recorded (set before start).
    std::function<void(const RecordedFrame&)> onFrame;

    std::vector<RecordedFrame> frames() {
        std::lock_guard lock(mutex_);
        return frames_;
    }

private:
    static constexpr size_t kNever = ~size_t{0};
    VE64::FrameSharedState& shared_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<RecordedFrame> frames_;
    size_t holdAt_ = kNever;
    bool holding_ = false;
};

class WorkloadQueueTest : public testing::Test {
protected:
    void SetUp() override {
        n64os::set_clock_source(&clock);
        shared.framebufferManager.get(kScreen, 2, 320, 240).displayed = true;
    }
    void TearDown() override {
        queue.reset();  // stops its threads before the present loop and the clock go
        stopPresenting();
        n64os::set_clock_source(nullptr);
    }

    void setTargetRate(uint32_t rate) {
        shared.userConfig.refreshRate = UserConfiguration::RefreshRate::Manual;
        shared.userConfig.refreshRateTarget = static_cast<int32_t>(rate);
    }
    void start() {
        queue = std::make_unique<WorkloadQueue>();
        VE64::WorkloadQueueSetup setup;
        setup.presentQueue = &presentQueue;
        setup.sharedState = &shared;
        setup.frameRenderer = renderer.get();
        queue->setup(setup);
    }
    // A present loop: every finished interpolation frame counts as shown.
    void startPresenting() {
        presenter = std::thread([this] {
            std::unique_lock lock(shared.sequenceMutex);
            while (!presenterStop) {
                bool raised = false;
                for (FrameSequence& s : shared.sequences) {
                    if (s.presentedCount < s.readyCount) s.presentedCount = s.readyCount, raised = true;
                }
                if (raised) shared.sequenceChanged.notify_all();
                shared.sequenceChanged.wait_for(lock, 1ms);
            }
        });
    }
    void stopPresenting() {
        if (!presenter.joinable()) return;
        {
            std::lock_guard lock(shared.sequenceMutex);
            presenterStop = true;
        }
        presenter.join();
    }

    // Fills the slot being written as the display-list side does and hands it over.
    void hand(uint32_t gameRate, uint64_t presentId = 1) {
        VE64::Workload& w = queue->current();
        w.reset();
        VE64::FramebufferPair& pair = w.currentPair();
        pair.colorAddress = kScreen;
        pair.colorSiz = 2;
        pair.colorWidth = 320;
        pair.drawColorRect = VE64::FixedRect(0, 0, 320 * 4, 240 * 4);
        w.workloadId = ++workloadCounter;
        w.presentId = presentId;
        w.gameRate = gameRate;
        w.viewWidth = 320;
        w.viewHeight = 240;
        queue->advanceWriteCursor();
    }
    void waitForWorkload(uint64_t id) {
        queue->waitForWorkloadId(id);
        queue->waitForProcessing();
    }
    // Frames per workload id, in order.
    std::vector<uint32_t> framesPerWorkload() {
        std::vector<uint32_t> counts;
        for (const RecordedFrame& f : renderer->frames()) {
            if (counts.size() < f.workloadId) counts.resize(f.workloadId, 0);
            ++counts[f.workloadId - 1];
        }
        return counts;
    }

    n64os::ManualClock clock;
    VE64::FrameSharedState shared;
    VE64::PresentQueue presentQueue;
    std::unique_ptr<RecordingRenderer> renderer = std::make_unique<RecordingRenderer>(shared);
    std::unique_ptr<WorkloadQueue> queue;
    std::thread presenter;
    bool presenterStop = false;
    uint64_t workloadCounter = 0;
};

double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// ---- the ring ----

TEST_F(WorkloadQueueTest, EachWorkloadIsDrawnOnceInOrder) {
    start();
    for (int k = 0; k < 10; ++k) hand(20);
    waitForWorkload(10);
    const auto frames = renderer->frames();
    ASSERT_EQ(frames.size(), 10u);
    for (uint32_t k = 0; k < 10; ++k) {
        EXPECT_EQ(frames[k].workloadId, k + 1);
        EXPECT_EQ(frames[k].slot, k & 3);
        EXPECT_TRUE(frames[k].firstFrame);
        EXPECT_FALSE(frames[k].hasTarget);
        EXPECT_EQ(frames[k].weightA, 0.0f);
        EXPECT_EQ(frames[k].weightB, 1.0f);
        EXPECT_FLOAT_EQ(frames[k].frameDelta, 0.05f);
    }
    EXPECT_EQ(queue->processedWorkloadId(), 10u);
    EXPECT_EQ(queue->handedOn(), 10u);
    EXPECT_EQ(queue->barrierCursor(), (3u + 10u) & 3);  // one step per finished workload
}

TEST_F(WorkloadQueueTest, TheProducerSleepsAtTheRetainedSlotUntilAWorkloadIsDone) {
    renderer->holdAt(0);
    start();
    double cpuWhileBlocked = -1;
    std::thread producer([&] {
        hand(30);
        hand(30);
        const double before = threadCpuSeconds();
        hand(30);  // slot 2 -> 3 meets the barrier
        cpuWhileBlocked = threadCpuSeconds() - before;
    });
    ASSERT_TRUE(renderer->waitUntilHolding());
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(queue->handedOn(), 2u) << "the producer advanced into the retained slot";
    renderer->release();
    producer.join();
    EXPECT_EQ(queue->handedOn(), 3u);
    EXPECT_GE(cpuWhileBlocked, 0.0);
    EXPECT_LT(cpuWhileBlocked, 0.02) << "the producer spun while it waited";
    waitForWorkload(3);
    EXPECT_EQ(renderer->frames().size(), 3u);
}

TEST_F(WorkloadQueueTest, RepeatLastDrawsTheLastSlotAgainWithoutMovingTheBarrier) {
    start();
    hand(30);
    waitForWorkload(1);
    const uint32_t barrier = queue->barrierCursor();
    VE64::Workload& last = queue->slot(queue->previousWriteIndex());
    last.paused = true;
    last.storedWeight = 0.25f;
    queue->repeatLast();
    ASSERT_TRUE(renderer->waitForFrames(2));
    queue->waitForProcessing();
    const auto frames = renderer->frames();
    EXPECT_EQ(frames[1].slot, 0u);
    EXPECT_EQ(frames[1].workloadId, 1u);
    EXPECT_EQ(frames[1].weightA, 0.75f);
    EXPECT_EQ(frames[1].weightB, 0.25f);
    EXPECT_EQ(queue->barrierCursor(), barrier);
    // The repetition kept the interpolation slots as they were.
    EXPECT_EQ(queue->frameMatches[queue->currentMatch].workloadIndices, std::vector<uint32_t>{0});
}

// ---- stopping ----

TEST_F(WorkloadQueueTest, StopReleasesAProducerWaitingAtTheBarrier) {
    renderer->holdAt(0);
    start();
    std::thread producer([&] {
        hand(30);
        hand(30);
        hand(30);
    });
    ASSERT_TRUE(renderer->waitUntilHolding());
    std::thread stopper([&] { queue->stop(); });
    producer.join();  // returns although the workload thread is still held
    renderer->release();
    stopper.join();
    EXPECT_FALSE(queue->running());
    EXPECT_EQ(renderer->frames().size(), 1u) << "a slot taken after the stop was drawn";
}

TEST_F(WorkloadQueueTest, StopEndsAWaitForAWorkloadThatNeverCame) {
    start();
    std::thread waiter([&] { queue->waitForWorkloadId(100); });
    std::this_thread::sleep_for(20ms);
    queue->stop();
    waiter.join();
    EXPECT_LT(queue->processedWorkloadId(), 100u);
}

TEST_F(WorkloadQueueTest, StopEndsAWaitForAnInterpolationTargetStillShown) {
    setTargetRate(60);
    start();  // no present loop: nothing is ever shown
    hand(30, 1);
    waitForWorkload(1);
    hand(30, 2);  // a new present: target 0 of the first sequence is still on screen
    ASSERT_TRUE(renderer->waitForFrames(3));
    std::this_thread::sleep_for(20ms);
    queue->stop();
    EXPECT_EQ(renderer->frames().size(), 3u);
}

TEST_F(WorkloadQueueTest, StopWithNothingQueuedJoinsAtOnce) {
    start();
    queue->stop();
    queue->stop();  // a second stop does nothing
    EXPECT_FALSE(queue->running());
}

TEST(WorkloadQueueRing, WithoutThreadsTheRingHandsSlotsRoundWithoutWaiting) {
    WorkloadQueue queue;
    EXPECT_EQ(queue.previousWriteIndex(), 3u);
    for (uint32_t k = 0; k < 9; ++k) queue.advanceWriteCursor();
    EXPECT_EQ(queue.writeCursor(), 1u);
    EXPECT_EQ(queue.previousWriteIndex(), 0u);
    EXPECT_EQ(queue.handedOn(), 9u);
}

// ---- display frames per workload ----

struct RateCase {
    const char* name;
    std::vector<uint32_t> gameRates;  // one per workload
    uint32_t targetRate;
    std::vector<uint32_t> frames;
};

// A fixture (and so a shared state) per case: a sequence an earlier case left
// unpresented would make the first workload wait for the present loop and give
// up a frame to catch up.
class WorkloadQueueRates : public WorkloadQueueTest, public testing::WithParamInterface<RateCase> {};

TEST_P(WorkloadQueueRates, FramesPerWorkloadFollowTheRates) {
    const RateCase& c = GetParam();
    setTargetRate(c.targetRate);
    shared.userConfig.refreshRate =
        c.targetRate == 0 ? UserConfiguration::RefreshRate::Original : UserConfiguration::RefreshRate::Manual;
    startPresenting();
    start();
    // One at a time: a workload waiting behind another cuts its frames short.
    for (uint32_t rate : c.gameRates) {
        hand(rate);
        waitForWorkload(workloadCounter);
    }
    EXPECT_EQ(framesPerWorkload(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, WorkloadQueueRates,
    testing::Values(RateCase{"From25To60", {25, 25, 25, 25, 25, 25, 25, 25}, 60, {2, 2, 3, 2, 3, 2, 2, 3}},
                    RateCase{"From30To60", {30, 30, 30}, 60, {2, 2, 2}},
                    RateCase{"From20To60", {20, 20}, 60, {3, 3}},
                    RateCase{"TargetAtTheGameRate", {60, 60}, 60, {1, 1}},
                    RateCase{"TargetBelowTheGameRate", {60, 60}, 30, {1, 1}},
                    RateCase{"UnknownGameRate", {0, 0}, 60, {1, 1}},
                    RateCase{"NoTargetRate", {25, 25}, 0, {1, 1}}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// ---- interpolation targets ----

struct SampleCase {
    const char* name;
    uint32_t samples;
    uint32_t targetIndices[3];  // of the three frames; 0 for the framebuffer's own target
    size_t targets;
};

// Without multisampling the first frame of a sequence is drawn into the
// framebuffer's own target, so f frames need f - 1 interpolation targets; with
// multisampling every frame takes one of its own: f targets. Two workloads of
// three frames each (20 -> 60), the second reusing the first one's targets.
class WorkloadQueueSamples : public WorkloadQueueTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(WorkloadQueueSamples, EveryInterpolatedFrameHasItsTarget) {
    const SampleCase& c = GetParam();
    rhi::RenderMultisampling multisampling;
    multisampling.sampleCount = c.samples;
    shared.renderTargetManager.setMultisampling(multisampling);
    setTargetRate(60);
    startPresenting();
    start();
    for (int k = 0; k < 2; ++k) {
        hand(20);
        waitForWorkload(workloadCounter);
    }
    const auto f = renderer->frames();
    ASSERT_EQ(f.size(), 6u);
    for (size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(f[i].targetIndex, c.targetIndices[i % 3]) << i;
        EXPECT_EQ(f[i].hasTarget, c.targetIndices[i % 3] != 0) << i;
    }
    EXPECT_EQ(shared.interpolationTargets.size(), c.targets);
}

INSTANTIATE_TEST_SUITE_P(Samples, WorkloadQueueSamples,
                         testing::Values(SampleCase{"OneSample", 1, {0, 1, 2}, 2},
                                         SampleCase{"FourSamples", 4, {1, 2, 3}, 3}),
                         [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

TEST_F(WorkloadQueueTest, WeightsSpreadTheFramesOverTheGameFrame) {
    setTargetRate(60);
    startPresenting();
    start();
    for (uint32_t rate : {30, 25, 25}) {  // a new rate: the accumulators start again
        hand(rate);
        waitForWorkload(workloadCounter);
    }
    const auto f = renderer->frames();
    ASSERT_EQ(f.size(), 6u);
    // 30 -> 60: (0, 0.5) then (0.5, 1); the first frame draws into the
    // framebuffer's own target, the second into interpolation target 1.
    EXPECT_EQ(f[0].weightA, 0.0f);
    EXPECT_EQ(f[0].weightB, 0.5f);
    EXPECT_EQ(f[1].weightA, 0.5f);
    EXPECT_EQ(f[1].weightB, 1.0f);
    EXPECT_FLOAT_EQ(f[0].frameDelta, 1.0f / 60.0f);
    EXPECT_EQ(f[0].targetIndex, 0u);
    EXPECT_FALSE(f[0].hasTarget);
    EXPECT_EQ(f[1].targetIndex, 1u);
    EXPECT_TRUE(f[1].hasTarget);
    // 25 -> 60 from a fresh start: (0, 25/60), then the second workload's first
    // frame (0, 0.25), its lower weight clamped from below 0.
    EXPECT_EQ(f[2].weightA, 0.0f);
    EXPECT_FLOAT_EQ(f[2].weightB, 25.0f / 60.0f);
    EXPECT_EQ(f[4].workloadId, 3u);
    EXPECT_EQ(f[4].weightA, 0.0f);
    EXPECT_FLOAT_EQ(f[4].weightB, 0.25f);
    // Without multisampling f frames need f - 1 targets.
    EXPECT_EQ(shared.interpolationTargets.size(), 1u);
    // Every frame of a sequence was made ready for the present thread but the first.
    EXPECT_EQ(f[5].sequences[f[5].activeSequence].frameCount, 2u);
}

TEST_F(WorkloadQueueTest, ANewerWorkloadCutsTheSequenceShort) {
    setTargetRate(60);
    startPresenting();
    renderer->holdAt(1);  // the first workload's second frame of three
    start();
    hand(20, 1);
    ASSERT_TRUE(renderer->waitUntilHolding());
    hand(20, 2);  // waits behind the held one
    renderer->release();
    waitForWorkload(2);
    const auto f = renderer->frames();
    EXPECT_EQ(framesPerWorkload(), (std::vector<uint32_t>{2, 3}));
    ASSERT_EQ(f.size(), 5u);
    // At the second workload's first frame the first one's sequence says no
    // frame beyond the one finished will come.
    const RecordedFrame& next = f[2];
    const FrameSequence& cut = next.sequences[next.activeSequence ^ 1];
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.readyCount, 1u);
    EXPECT_EQ(cut.frameCount, 3u);
    // The abandoned frame still counted: the next workload starts where three
    // frames would have ended (weights 0 and 1/3, three frames again).
    EXPECT_EQ(next.weightA, 0.0f);
    EXPECT_FLOAT_EQ(next.weightB, 1.0f / 3.0f);
}

TEST_F(WorkloadQueueTest, FramesPastTheirSliceOfTheGameFrameAreDropped) {
    setTargetRate(60);
    startPresenting();
    // 20 -> 60: three frames in 50 ms, each to start within its 16.7 ms slice.
    // The first workload's first frame takes 40 ms: both others are late.
    renderer->onFrame = [this](const RecordedFrame& f) {
        clock.advance_ns(f.workloadId == 1 && f.firstFrame ? 40'000'000 : 1'000'000);
    };
    start();
    hand(20);
    waitForWorkload(1);
    {
        // The sequence says no frame beyond the ready ones will come.
        std::lock_guard sequence(shared.sequenceMutex);
        const FrameSequence& first = shared.sequences[shared.activeSequence];
        EXPECT_TRUE(first.truncated);
        EXPECT_EQ(first.readyCount, 0u);
        EXPECT_EQ(first.frameCount, 3u);
    }
    hand(20);
    waitForWorkload(2);
    EXPECT_EQ(framesPerWorkload(), (std::vector<uint32_t>{1, 3}));
    const auto f = renderer->frames();
    ASSERT_EQ(f.size(), 4u);
    {
        std::lock_guard sequence(shared.sequenceMutex);
        EXPECT_FALSE(shared.sequences[shared.activeSequence].truncated) << "nothing late the second time";
    }
    // The dropped frames still counted: the second workload starts where three
    // frames would have ended.
    EXPECT_EQ(f[1].weightA, 0.0f);
    EXPECT_FLOAT_EQ(f[1].weightB, 1.0f / 3.0f);
}

// ---- configuration ----

struct ConfigurationCase {
    const char* name;
    uint32_t viewWidth, viewHeight, windowWidth, windowHeight;
    UserConfiguration::AspectRatio aspect;
    double aspectTarget;
    UserConfiguration::AspectRatio extAspect;
    double extAspectTarget;
    UserConfiguration::Resolution resolution;
    double multiplier;
    UserConfiguration::RefreshRate refresh;
    int32_t refreshTarget;
    uint32_t displayRate;
    // Expected:
    float aspectScale, scaleX, scaleY, extWeight;
    uint32_t targetRate;
};

TEST_F(WorkloadQueueTest, TheConfigurationGivesScalesAspectsAndRates) {
    using A = UserConfiguration::AspectRatio;
    using Res = UserConfiguration::Resolution;
    using Rate = UserConfiguration::RefreshRate;
    const float wide = (16.0f / 9.0f) / (4.0f / 3.0f);
    const ConfigurationCase cases[] = {
        {"original", 320, 240, 1280, 720, A::Original, 2.0, A::Original, 2.0, Res::Original, 3.0, Rate::Original, 90, 60,
         1.0f, 1.0f, 1.0f, 0.0f, 0},
        {"widescreen, integer scale", 320, 240, 1280, 720, A::Expand, 2.0, A::Expand, 2.0, Res::WindowIntegerScale,
         3.0, Rate::Display, 90, 75, wide, 3.0f * wide, 3.0f, 1.0f, 75},
        {"expand without a window", 320, 240, 0, 0, A::Expand, 2.0, A::Manual, 2.0, Res::WindowIntegerScale, 3.0,
         Rate::Manual, 144, 60, 1.0f, 1.0f, 1.0f, 0.0f, 60},
        {"manual aspect and resolution", 320, 240, 1280, 720, A::Manual, 2.0, A::Original, 2.0, Res::Manual, 2.5,
         Rate::Manual, 50, 0, 1.5f, 3.75f, 2.5f, 0.0f, 50},
        {"no view height", 0, 0, 1920, 1080, A::Original, 2.0, A::Original, 2.0, Res::WindowIntegerScale, 1.0,
         Rate::Original, 0, 0, 1.0f, 5.0f, 5.0f, 0.0f, 0},
        {"short view", 320, 30, 640, 700, A::Original, 2.0, A::Original, 2.0, Res::WindowIntegerScale, 1.0,
         Rate::Original, 0, 0, 1.0f, 12.0f, 12.0f, 0.0f, 0},
        {"partial extended aspect", 320, 240, 1280, 720, A::Expand, 2.0, A::Manual, 1.5, Res::Original, 1.0,
         Rate::Original, 0, 0, wide, wide, 1.0f, 0.375f, 0},
        {"extended aspect below the picture's", 320, 240, 1280, 720, A::Expand, 2.0, A::Manual, 1.2, Res::Original,
         1.0, Rate::Original, 0, 0, wide, wide, 1.0f, 0.0f, 0},
    };
    for (const ConfigurationCase& c : cases) {
        SCOPED_TRACE(c.name);
        queue.reset();
        renderer = std::make_unique<RecordingRenderer>(shared);
        workloadCounter = 0;
        UserConfiguration& user = shared.userConfig;
        user.aspectRatio = c.aspect;
        user.aspectTarget = c.aspectTarget;
        user.extAspectRatio = c.extAspect;
        user.extAspectTarget = c.extAspectTarget;
        user.resolution = c.resolution;
        user.resolutionMultiplier = c.multiplier;
        user.refreshRate = c.refresh;
        user.refreshRateTarget = c.refreshTarget;
        user.downsampleMultiplier = 2;
        shared.windowWidth = c.windowWidth;
        shared.windowHeight = c.windowHeight;
        shared.displayRefreshRate = c.displayRate;
        start();
        VE64::Workload& w = queue->current();
        w.workloadId = ++workloadCounter;
        w.viewWidth = c.viewWidth;
        w.viewHeight = c.viewHeight;
        queue->advanceWriteCursor();
        waitForWorkload(1);
        const auto f = renderer->frames();
        ASSERT_EQ(f.size(), 1u);
        const VE64::FrameParameters& p = f[0].parameters;
        EXPECT_FLOAT_EQ(p.aspectScale, c.aspectScale);
        EXPECT_FLOAT_EQ(p.resolutionScale[0], c.scaleX);
        EXPECT_FLOAT_EQ(p.resolutionScale[1], c.scaleY);
        EXPECT_EQ(p.resolutionScale[2], 0.0f);
        EXPECT_NEAR(p.extAspectWeight, c.extWeight, 1e-6f);
        EXPECT_EQ(p.targetRate, c.targetRate);
        EXPECT_EQ(p.downsampleMultiplier, 2);
        std::lock_guard config(shared.configMutex);
        EXPECT_EQ(shared.targetRate, c.targetRate);
        EXPECT_FLOAT_EQ(shared.resolutionScale[0], c.scaleX);
        EXPECT_FLOAT_EQ(shared.resolutionScale[1], c.scaleY);
    }
}

TEST_F(WorkloadQueueTest, ConfigurationFlagsAreCarriedOutOncePerWorkload) {
    shared.userConfig.idleWorkActive = false;
    shared.interpolationTargets.push_back(
        std::make_unique<VE64::RenderTarget>(kScreen, 1, rhi::RenderMultisampling{}, false));
    shared.windowSizeChanged = true;
    start();
    hand(30);
    waitForWorkload(1);
    {
        std::lock_guard config(shared.configMutex);
        EXPECT_FALSE(shared.windowSizeChanged);
        EXPECT_FALSE(shared.targetsResetRequested);
        EXPECT_FALSE(shared.configurationChanged);
        EXPECT_TRUE(shared.configurationSaveRequested);  // promoted for the Gfx thread to save
        EXPECT_EQ(shared.gameRate, 30u);
        EXPECT_TRUE(shared.interpolationTargets.empty());
        EXPECT_FALSE(queue->idleActive());
        shared.userConfig.idleWorkActive = true;
        shared.configurationChanged = true;
        shared.configurationSaveRequested = false;
    }
    hand(30);
    waitForWorkload(2);
    std::lock_guard config(shared.configMutex);
    EXPECT_TRUE(queue->idleActive()) << "the idle thread follows the configuration";
    EXPECT_TRUE(shared.configurationSaveRequested);
}

TEST_F(WorkloadQueueTest, TheInterpolationKeyNamesTheLastPairDrawnIntoTheShownFramebuffer) {
    constexpr uint32_t kOther = 0x200000;
    start();
    VE64::Workload& w = queue->current();
    w.workloadId = 1;
    const auto addPair = [&](uint32_t address, bool drawn) {
        VE64::FramebufferPair& p = w.pairs.emplace_back();
        p.colorAddress = address;
        p.colorWidth = 320;
        p.colorSiz = 2;
        if (drawn) p.drawColorRect = VE64::FixedRect(0, 0, 64, 64);
    };
    addPair(kScreen, true);   // 0
    addPair(kScreen, true);   // 1: the last one drawn into the screen
    addPair(kOther, true);    // 2: drawn, but not shown
    addPair(kScreen, false);  // 3: nothing drawn
    queue->advanceWriteCursor();
    waitForWorkload(1);
    const auto f = renderer->frames();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].key, (VE64::RenderTargetKey{kScreen, 320, 2, 1}));
    EXPECT_EQ(f[0].pairIndex, 1u);
    std::lock_guard frameData(shared.frameDataMutex);
    EXPECT_EQ(shared.drawnFramebuffers, (std::vector<uint32_t>{kOther, kScreen}));
}

}  // namespace
