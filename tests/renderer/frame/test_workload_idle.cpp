// The idle thread on the GPU: it dispatches the idle program while the
// configuration asks for idle work, never waits for the workload thread's
// submission lock, and parks when idle work is switched off.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "renderer/base/render_worker.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/workload_queue.h"
#include "tests/renderer/shaders/shader_fixture.h"

namespace {

using namespace std::chrono_literals;

class WorkloadIdleTest : public shadertest::ShaderTest {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        worker = std::make_unique<VE64::RenderWorker>(device.get(), "Workload Graphics",
                                                      rhi::RenderCommandListType::DIRECT);
        queue = std::make_unique<VE64::WorkloadQueue>();
        VE64::WorkloadQueueSetup setup;
        setup.device = device.get();
        setup.worker = worker.get();
        setup.shaderLibrary = library.get();
        setup.sharedState = &shared;
        setup.presentQueue = &presentQueue;
        queue->setup(setup);
    }
    void TearDown() override {
        queue.reset();
        worker.reset();
        ShaderTest::TearDown();
    }
    // A workload: the configuration is read when it is processed.
    void hand() {
        queue->current().workloadId = ++id;
        queue->advanceWriteCursor();
        queue->waitForWorkloadId(id);
        queue->waitForProcessing();
    }
    // Whether the idle thread reaches `count` dispatches within a loaded
    // machine's patience.
    bool dispatchesReach(uint64_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (queue->idleDispatches() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        return queue->idleDispatches() >= count;
    }
    uint64_t dispatchesAfter(std::chrono::milliseconds wait) {
        std::this_thread::sleep_for(wait);
        return queue->idleDispatches();
    }

    VE64::FrameSharedState shared;
    VE64::PresentQueue presentQueue;
    std::unique_ptr<VE64::RenderWorker> worker;
    std::unique_ptr<VE64::WorkloadQueue> queue;
    uint64_t id = 0;
};

TEST_F(WorkloadIdleTest, DispatchesWhileAskedAndNeverWaitsForTheSubmissionLock) {
    EXPECT_EQ(dispatchesAfter(20ms), 0u) << "idle work before the configuration was read";
    hand();
    ASSERT_TRUE(queue->idleActive());
    ASSERT_TRUE(dispatchesReach(3)) << "no idle work";

    {
        // While the workload side submits, the idle thread skips its dispatch
        // (one in flight counted itself before it let the lock go).
        std::lock_guard submission(queue->submissionMutex());
        const uint64_t before = queue->idleDispatches();
        EXPECT_EQ(dispatchesAfter(30ms), before);
    }
    EXPECT_TRUE(dispatchesReach(queue->idleDispatches() + 1)) << "idle work did not resume";

    {
        std::lock_guard config(shared.configMutex);
        shared.userConfig.idleWorkActive = false;
        shared.configurationChanged = true;
    }
    hand();
    EXPECT_FALSE(queue->idleActive());
    // A dispatch begun before the switch ends under the submission lock.
    { std::lock_guard submission(queue->submissionMutex()); }
    const uint64_t parked = queue->idleDispatches();
    EXPECT_EQ(dispatchesAfter(50ms), parked);
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
