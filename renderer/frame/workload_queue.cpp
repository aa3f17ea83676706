/*
 * Takes workloads from a ring on a thread of its own and turns each into one or more display
 * frames. processWorkload refreshes the configuration, matches the workload with the one before,
 * picks the number of frames, and then interpolates and renders each in turn. Finished frames are
 * announced through two FrameSequence records shared with the presenting side: one fills while the
 * other may still be on its way to the screen. A second thread submits small idle dispatches
 * between frames. Where locks nest, sequenceMutex comes before frameDataMutex, and that before
 * renderMutex.
 */
#include "renderer/frame/workload_queue.h"

#include <algorithm>
#include <cmath>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/base/thread_utilities.h"
#include "renderer/frame/frame_pacing.h"
#include "renderer/frame/present_queue.h"
#include "renderer/rhi/render_interface.h"
#include "renderer/shaders/shader_library.h"

namespace VE64 {

WorkloadQueue::WorkloadQueue() { reset(); }

WorkloadQueue::~WorkloadQueue() {
    // Both threads use the members freed below, so they have to be joined first.
    stop();
    // The interpolators' uploader threads end before the rest of the queue.
    for (WorkloadInterpolator* i : {&tileInterpolator, &lookAtInterpolator, &worldInterpolator, &viewProjInterpolator})
        i->destroyUploader();
    worldTransformPass.reset();
    fallbackDepthTarget.reset();
    framebufferStorage.reset();
    framebufferRenderer.reset();
    vertexProcessor.reset();
    timestampQueryPool.reset();
}

// Each wait in this class also tests `running_`, so clearing it and waking every condition lets
// both threads leave their loops. The joinable tests allow a second call, as well as a call on a
// queue that was never set up.
void WorkloadQueue::stop() {
    {
        // Under each lock, so a waiter that just checked `running` is already
        // waiting when it is woken.
        std::lock_guard ring(ring_.mutex);
        running_ = false;
    }
    ring_.changed.notify_all();
    {
        std::lock_guard idle(idleMutex_);
    }
    idleChanged_.notify_all();
    if (setup_.sharedState != nullptr) {
        { std::lock_guard sequence(setup_.sharedState->sequenceMutex); }
        setup_.sharedState->sequenceChanged.notify_all();
    }
    if (workloadThread_.joinable()) workloadThread_.join();
    if (idleThread_.joinable()) idleThread_.join();
    { std::lock_guard processed(processedMutex_); }
    // Woken after the joins, when no further id can be published; the waiters return because
    // `running_` is false, whether or not their workload was processed.
    processedChanged_.notify_all();
}

// With the last present id at 0, a first workload whose present id is also 0 does not switch
// sequences in processWorkload.
void WorkloadQueue::reset() {
    for (Workload& w : workloads) w.reset();
    std::lock_guard ring(ring_.mutex);
    ring_.read = ring_.write = 0;
    ring_.barrier = 3;
    std::lock_guard processed(processedMutex_);
    processedWorkloadId_ = 0;
    lastPresentId_ = 0;
}

void WorkloadQueue::setup(const WorkloadQueueSetup& setup) {
    setup_ = setup;
    // A caller that passes no shared state gets one owned by the queue, so the rest of the class
    // can use the pointer without testing it once setup has run.
    if (setup_.sharedState == nullptr) {
        ownSharedState_ = std::make_unique<FrameSharedState>();
        setup_.sharedState = ownSharedState_.get();
    }
    // Without a device there are no uploaders, no world pass and no framebuffer renderer.
    // interpolateFrame tests for the first two, and the pair renderer returns at once without the
    // third.
    if (setup_.device != nullptr) {
        vertexProcessor = std::make_unique<VertexProcessor>(setup_.device);
        framebufferRenderer = std::make_unique<FramebufferRenderer>(
            setup_.worker, true, static_cast<int32_t>(setup_.graphicsAPI), setup_.shaderLibrary);
        timestampQueryPool = setup_.device->createQueryPool(2);
        for (WorkloadInterpolator* i :
             {&tileInterpolator, &lookAtInterpolator, &worldInterpolator, &viewProjInterpolator})
            i->createUploader(setup_.device);
        worldTransformPass = std::make_unique<WorldTransformPass>(setup_.device);
    }
    framebufferStorage = std::make_unique<FramebufferStorage>(setup_.device);
    // Set before the threads start, since both loops test it first. The threads come last because
    // they use everything created above.
    running_ = true;
    workloadThread_ = std::thread([this] { workloadThreadLoop(); });
    idleThread_ = std::thread([this] { idleThreadLoop(); });
}

// The stored entries go before the depth target they may refer to. No lock is taken here, so the
// caller has to make sure that no frame is being rendered.
void WorkloadQueue::resetRenderTargets() {
    if (framebufferStorage) framebufferStorage->clear();
    fallbackDepthTarget.reset();
}

// ---- the ring ----

void WorkloadQueue::advanceWriteCursor() { ring_.handOn(running_, &handedOn_); }

void WorkloadQueue::repeatLast() { ring_.repeatLast(); }

void WorkloadQueue::releaseBarrier() { ring_.releaseBarrier(); }

uint32_t WorkloadQueue::barrierCursor() { return ring_.barrierCursor(); }

uint32_t WorkloadQueue::readCursor() { return ring_.readCursor(); }

// The workload thread holds this mutex for as long as it works on a workload, so getting it means
// the one in progress is finished. Workloads still waiting in the ring are not covered.
void WorkloadQueue::waitForProcessing() { std::lock_guard processing(processingMutex_); }

// Ids are compared with >=, so a later workload also ends the wait. It ends on stop as well, so
// returning does not prove that the workload was processed.
void WorkloadQueue::waitForWorkloadId(uint64_t id) {
    std::unique_lock processed(processedMutex_);
    processedChanged_.wait(processed, [&] { return processedWorkloadId_ >= id || !running_; });
}

// Clearing `keepWaiting` does not wake a sleeper by itself; wakeWorkloadIdWaiters has to be called
// afterwards.
void WorkloadQueue::waitForWorkloadId(uint64_t id, const std::atomic<bool>& keepWaiting) {
    std::unique_lock processed(processedMutex_);
    processedChanged_.wait(processed, [&] { return processedWorkloadId_ >= id || !running_ || !keepWaiting; });
}

// Passing through the mutex closes the gap between a waiter's test and its sleep: it has either
// seen the caller's new flag or is already waiting for the notification.
void WorkloadQueue::wakeWorkloadIdWaiters() {
    { std::lock_guard processed(processedMutex_); }
    processedChanged_.notify_all();
}

uint64_t WorkloadQueue::processedWorkloadId() {
    std::lock_guard processed(processedMutex_);
    return processedWorkloadId_;
}

void WorkloadQueue::publishProcessedId(uint64_t id) {
    {
        std::lock_guard processed(processedMutex_);
        processedWorkloadId_ = id;
    }
    processedChanged_.notify_all();
}

bool WorkloadQueue::idleActive() {
    std::lock_guard idle(idleMutex_);
    return idleActive_;
}

// Called at the end of a workload, so a changed configuration is offered for saving after a
// workload has run with it. Clearing the flag makes each change lead to one request.
void WorkloadQueue::promoteConfigurationSave() {
    FrameSharedState& shared = *setup_.sharedState;
    std::lock_guard config(shared.configMutex);
    if (shared.configurationChanged) {
        shared.configurationSaveRequested = true;
        shared.configurationChanged = false;
    }
}

// `lock` must hold sequenceMutex, under which `blocked` is evaluated. The wait also ends on stop,
// even if `blocked` still holds, so callers test `running_` before going on with long work.
template <class Predicate>
void WorkloadQueue::waitForSequence(std::unique_lock<std::mutex>& lock, Predicate blocked) {
    setup_.sharedState->sequenceChanged.wait(lock, [&] { return !running_ || !blocked(); });
}

void WorkloadQueue::renderFrame(const FrameRenderRequest& request) {
    if (setup_.frameRenderer != nullptr) setup_.frameRenderer->renderFrame(*this, request);
}

// ---- the threads ----

void WorkloadQueue::workloadThreadLoop() {
    Thread::setCurrentThreadName("VE64 Workload");
    while (running_) {
        uint32_t index = 0;
        if (!ring_.take(running_, index)) break;
        std::lock_guard processing(processingMutex_);
        if (setup_.presentQueue != nullptr) setup_.presentQueue->waitForPresentId(workloads[index].presentId);
        // The wait for the present queue can also end because the queue is stopping.
        if (!running_) break;
        processWorkload(index);
    }
}

void WorkloadQueue::processWorkload(uint32_t index) {
    FrameSharedState& shared = *setup_.sharedState;
    Workload& workload = workloads[index];
    const Timestamp start;
    workloadTimer.start();

    // Comes first because it sets the target rate and scales used below and may destroy every
    // render target.
    updateConfiguration(workload.viewWidth, workload.viewHeight);

    // Match records: a new game frame moves the current record to previous; a
    // re-run of the workload the current record describes keeps both.
    {
        // The swap exchanges the two record indices, and build then overwrites the older record.
        // Only a paused workload in the slot the current record already describes skips the swap;
        // otherwise its previous record would become a copy of itself.
        const FrameMatch& current = frameMatches[currentMatch];
        if (!workload.paused || current.workloadIndices.empty() || current.workloadIndices.front() != index)
            std::swap(previousMatch, currentMatch);
        const uint32_t indices[1] = {index};
        frameMatches[currentMatch].build(*this, indices, 1);
    }

    // The framebuffers drawn, newest pair first; the interpolation key names
    // the last displayable pair drawn into the framebuffer now on screen.
    RenderTargetKey interpolationKey;
    uint32_t interpolationPairIndex = 0;
    {
        std::lock_guard frameData(shared.frameDataMutex);
        shared.drawnFramebuffers.clear();
        shared.drawnAddresses.clear();
        for (uint32_t p = static_cast<uint32_t>(workload.pairs.size()); p-- > 0;) {
            const FramebufferPair& pair = workload.pairs[p];
            if (pair.drawColorRect.isNull()) continue;
            // The address is noted before the displayable test, so the newest pair at an address
            // decides alone: if that one cannot be displayed, older pairs at the same address are
            // passed over.
            if (!shared.drawnAddresses.insert(pair.colorAddress).second) continue;
            const bool displayable = pair.isDisplayable();
            if (!displayable) continue;
            shared.drawnFramebuffers.push_back(pair.colorAddress);
            if (!interpolationKey.isEmpty()) continue;
            const Framebuffer* framebuffer = shared.framebufferManager.find(pair.colorAddress);
            // The first hit in this newest-first walk fixes the key. The loop still runs on to
            // collect the remaining addresses.
            if (framebuffer != nullptr && framebuffer->displayed) {
                interpolationKey = {pair.colorAddress, pair.colorWidth, pair.colorSiz, 1};
                interpolationPairIndex = p;
            }
        }
    }

    // How many display frames this game frame yields.
    const uint32_t e = workload.gameRate;
    const uint32_t R = parameters_.targetRate;
    // An unknown game rate is treated as 30 frames a second for the frame delta, while the pacing
    // below is switched off for it.
    const float gameFrameDelta = e == 0 ? 1.0f / 30.0f : 1.0f / static_cast<float>(e);
    uint32_t f = 1;
    float frameDelta = gameFrameDelta;
    bool interpolated = false;
    tilesChanged = lookAtsChanged = velocitiesUploaded = false;
    // With a target rate of 0 nothing is matched, and the requests below carry no previous match,
    // so a single frame is drawn from the current data.
    if (R != 0) {
        transformMatchTimer.clear();
        transformMatchTimer.start();
        frameMatches[currentMatch].match(setup_.worker, *this, frameMatches[previousMatch], setup_.bufferUploaders[1],
                                         velocitiesUploaded, tilesChanged, lookAtsChanged);
        transformMatchTimer.end();
        transformMatchTimer.log();
        // A paused workload, or one without a displayed framebuffer, is not interpolated. The
        // counter then starts over instead of carrying on from old progress.
        if (!DisplayFrameCounter::interpolates(e, R, !workload.paused && !interpolationKey.isEmpty())) {
            frameCounter_.reset(e, R);
        } else {
            f = frameCounter_.next(e, R);
            frameDelta = 1.0f / static_cast<float>(R);
            interpolated = true;
        }
    }

    {
        std::lock_guard config(shared.configMutex);
        shared.gameRate = e;
    }
    uint32_t oldIndex = 0;
    bool toggled = false;
    {
        std::unique_lock sequence(shared.sequenceMutex);
        oldIndex = shared.activeSequence;
        // A new present id switches to the other record, so the presenting side can finish the old
        // one undisturbed. With the same id the record is reused, and its counts are reset only
        // once presentation has either not begun or has caught up with the frames announced.
        if (workload.presentId != lastPresentId_) {
            shared.activeSequence ^= 1;
            lastPresentId_ = workload.presentId;
            toggled = true;
        } else if (interpolated) {
            const FrameSequence& old = shared.sequences[oldIndex];
            waitForSequence(sequence, [&] { return old.presentedCount != 0 && old.presentedCount < old.readyCount; });
        }
        shared.sequences[shared.activeSequence] = {0, 0, f, false};
    }
    if (!running_) return;

    // Interpolation targets: the first frame goes to the framebuffer's own
    // target unless it is multisampled.
    const uint32_t sampleCount = shared.renderTargetManager.sampleCount();
    const bool firstFrameOwnTarget = sampleCount < 2;
    {
        // With f = 3 at one sample, the first frame uses the framebuffer's own target and 2 more
        // are needed. With multisampling all 3 frames need one. Without interpolation f is 1 and
        // none are needed.
        const uint32_t needed = (!interpolated || firstFrameOwnTarget) ? f - 1 : f;
        std::lock_guard sequence(shared.sequenceMutex);
        std::lock_guard frameData(shared.frameDataMutex);
        const bool usesHDR = shared.renderTargetManager.usesHDR();
        while (shared.interpolationTargets.size() < needed) {
            shared.interpolationTargets.push_back(
                std::make_unique<RenderTarget>(interpolationKey.address, 1, rhi::RenderMultisampling{}, usesHDR));
        }
    }

    // Pacing: each frame must start within its slice of the game frame.
    const int64_t frameMicros = e == 0 ? 0 : 1000000 / e;
    const int64_t start0 = start.elapsedMicroseconds();
    const int64_t remaining = frameMicros - start0;
    // At 30 frames a second a game frame has 33333 microseconds. If 3333 are gone already and f is
    // 2, then 30000 remain and each slice is 15000.
    const int64_t slice = remaining / static_cast<int64_t>(f);
    int64_t renderMicros = 0;
    uint32_t rendered = 0;
    uint32_t targetCursor = 0;
    bool dropped = false;
    bool endedEarly = false;
    for (uint32_t k = 0; k < f && running_; ++k) {
        // The first frame is exempt, so every workload is drawn at least once unless the queue
        // stops. Later ones are dropped when their slice has passed, or when the average render
        // time so far would overrun the remainder. With slices of 15000, frame 1 is dropped if it
        // would start after 15000.
        if (k > 0 && frameMicros != 0) {
            const int64_t now = start.elapsedMicroseconds() - start0;
            const int64_t average = rendered == 0 ? 0 : renderMicros / rendered;
            if (now > static_cast<int64_t>(k) * slice || now + average > remaining) {
                // A dropped frame still uses up its share of the counter, so the frames after it
                // keep the weights that belong to their moment.
                frameCounter_.consumed += e;
                dropped = true;
                continue;
            }
        }

        FrameRenderRequest request;
        request.workloadIndex = index;
        request.currentMatch = &frameMatches[currentMatch];
        request.previousMatch = R != 0 ? &frameMatches[previousMatch] : nullptr;
        request.parameters = &parameters_;
        request.pairLimit = workload.pairLimit;
        request.drawCallLimit = workload.drawCallLimit;
        request.frameDelta = frameDelta;
        request.interpolationKey = interpolationKey;
        request.interpolationPairIndex = interpolationPairIndex;
        request.firstFrame = k == 0;
        bool usedTarget = false;
        if (interpolated) {
            frameCounter_.weights(e, R, &request.weightA, &request.weightB);
            if (k > 0 || !firstFrameOwnTarget) {
                // Advances for frames that are really drawn, not for dropped ones, so the finished
                // targets stay in an unbroken row that matches readyCount.
                const uint32_t i = targetCursor++;
                {
                    std::unique_lock sequence(shared.sequenceMutex);
                    const FrameSequence& old = shared.sequences[oldIndex];
                    // Both sequences share the same targets. If the old one has 2 frames ready and
                    // 1 presented, target 0 is free but target 1 has to wait. catchUp notes that
                    // rendering got ahead of presentation.
                    if (toggled && old.readyCount != 0 && i < old.readyCount) {
                        if (old.presentedCount <= i) frameCounter_.catchUp = true;
                        waitForSequence(sequence, [&] { return old.presentedCount <= i; });
                    }
                    request.target = shared.interpolationTargets[i].get();
                }
                request.targetIndex = i + 1;
                usedTarget = true;
            }
        } else if (workload.paused) {
            // A re-run repeats the blend stored with the workload: a stored weight of 0.25 takes
            // 0.75 from the previous frame and 0.25 from the current one.
            request.weightA = 1.0f - workload.storedWeight;
            request.weightB = workload.storedWeight;
        } else {
            request.weightA = 0.0f;
            request.weightB = 1.0f;
        }
        if (!running_) return;

        // The match sent the velocities once for the whole workload, so their uploader joins the
        // first frame's submission and not the later ones.
        if (k == 0 && velocitiesUploaded) request.uploaders.push_back(setup_.bufferUploaders[1]);
        // Has to precede renderFrame, because it fills in the request's uploaders and its
        // worldPass flag.
        interpolateFrame(request);
        const Timestamp renderStart;
        renderFrame(request);
        renderMicros += renderStart.elapsedMicroseconds();
        ++rendered;
        // Published after the first frame, so waiters can go on while the remaining display frames
        // are still being drawn.
        if (k == 0) publishProcessedId(workload.workloadId);

        if (interpolated && usedTarget) {
            const bool more = k + 1 < f;
            bool pending = false;
            {
                std::lock_guard ring(ring_.mutex);
                pending = ring_.write != ring_.read;
            }
            {
                std::lock_guard sequence(shared.sequenceMutex);
                FrameSequence& active = shared.sequences[shared.activeSequence];
                // Set under the same lock as the count, so the presenting side cannot see the last
                // frame without also learning that no more will follow.
                active.truncated = more && pending;
                active.readyCount += 1;
            }
            shared.sequenceChanged.notify_all();
            if (more && pending) {
                // Another workload is waiting, so the rest are given up but still counted. With f
                // = 4 and k = 1, two frames are added here, and the current one just below.
                frameCounter_.consumed += static_cast<int64_t>(f - k - 1) * e;
                endedEarly = true;
            }
        }
        if (interpolated) frameCounter_.consumed += e;
        if (endedEarly) break;
    }
    // After drops, fewer than the f frames announced at the start will arrive, and the presenting
    // side has to be told. An early end has already set the flag.
    if (dropped && !endedEarly) {
        {
            std::lock_guard sequence(shared.sequenceMutex);
            shared.sequences[shared.activeSequence].truncated = true;
        }
        shared.sequenceChanged.notify_all();
    }

    promoteConfigurationSave();
    if (!workload.paused) releaseBarrier();
    workloadTimer.end();
    workloadTimer.log();
    workloadTimer.clear();
}

void WorkloadQueue::interpolateFrame(FrameRenderRequest& request) {
    FrameMatch& current = frameMatches[currentMatch];
    InterpolationContext context;
    context.worker = setup_.worker;
    context.queue = this;
    context.current = &current;
    context.previous = request.previousMatch != nullptr ? &frameMatches[previousMatch] : nullptr;
    context.curFrameWeight = request.weightB;
    context.prevFrameWeight = request.weightA;
    context.aspectRatioScale = parameters_.aspectScale > 0.0f ? parameters_.aspectScale : 1.0f;
    const bool previousMatched = context.previous != nullptr && context.previous->matched;
    // The arrays are rewritten below: the last frame's copies must be taken.
    for (WorkloadInterpolator* i : {&tileInterpolator, &lookAtInterpolator, &worldInterpolator, &viewProjInterpolator})
        if (i->uploader() != nullptr) i->uploader()->wait();
    // An uploader joins the request only if its interpolator sent something, so renderFrame waits
    // for and records just the copies this frame needs.
    const auto uploadWith = [&](WorkloadInterpolator& interpolator) {
        if (interpolator.upload(context)) request.uploaders.push_back(interpolator.uploader());
    };
    // View projections can stay untouched only when all three hold: no widening, no matched
    // previous frame and no camera override. A 4:3 view widened to 16:9 has a scale of about 1.333
    // and needs them rewritten even without interpolation.
    if (!(std::fabs(context.aspectRatioScale - 1.0f) <= 1e-6f && !previousMatched &&
          !current.hasCameraOverride(*this))) {
        interpolateViewProjections(context);
        uploadWith(viewProjInterpolator);
    }
    if (previousMatched) {
        interpolateWorldTransforms(context);
        uploadWith(worldInterpolator);
    }
    // The change flags come from the match and hold for the whole workload, but the data is
    // computed anew for each display frame because the weights differ.
    if (tilesChanged) {
        interpolateTiles(context);
        uploadWith(tileInterpolator);
    }
    if (lookAtsChanged) {
        interpolateLookAts(context);
        uploadWith(lookAtInterpolator);
    }
    // The pair renderer uses the pass without testing the pointer, so the flag must imply that it
    // exists.
    request.worldPass = previousMatched && worldTransformPass != nullptr;
}

void WorkloadQueue::updateConfiguration(uint32_t viewWidth, uint32_t viewHeight) {
    FrameSharedState& shared = *setup_.sharedState;
    bool sizeChanged = false;
    bool resetTargets = false;
    {
        std::lock_guard config(shared.configMutex);
        const UserConfiguration& user = shared.userConfig;
        sizeChanged = shared.windowSizeChanged;
        // The size flag is consumed at once, while a requested reset stays pending until the
        // targets are really gone.
        shared.windowSizeChanged = false;
        resetTargets = shared.targetsResetRequested;

        double viAspect = 4.0 / 3.0;
        uint32_t referenceHeight = 240;
        if (viewHeight != 0) {
            viAspect = static_cast<double>(viewWidth) / viewHeight;
            referenceHeight = std::max(viewHeight, 60u);
        }
        const uint32_t ww = shared.windowWidth, wh = shared.windowHeight;
        double target = viAspect;
        switch (user.aspectRatio) {
            case UserConfiguration::AspectRatio::Manual: target = user.aspectTarget; break;
            case UserConfiguration::AspectRatio::Expand:
                // Expanding never makes the picture narrower than the view. A 1920x1080 window
                // with a 320x240 view gives 1.778, and an aspect scale of 1.333. A window without
                // a size keeps the view's ratio.
                target = (ww == 0 || wh == 0) ? viAspect : std::max(viAspect, static_cast<double>(ww) / wh);
                break;
            default: break;
        }
        double extWeight = 0.0;
        if (user.extAspectRatio == UserConfiguration::AspectRatio::Expand) {
            extWeight = 1.0;
        } else if (user.extAspectRatio == UserConfiguration::AspectRatio::Manual && ww != 0 && wh != 0 &&
                   user.extAspectTarget - viAspect > 0.0 && target - viAspect > 0.0) {
            // The share of the widening that extended elements use, at most 1. From 1.333 towards
            // 1.778, an extended ratio of 1.556 gives about 0.5. The tests above keep the divisor
            // positive.
            extWeight = std::min(1.0, (user.extAspectTarget - viAspect) / (target - viAspect));
        }
        double multiplier = 1.0;
        if (user.resolution == UserConfiguration::Resolution::Manual) {
            multiplier = user.resolutionMultiplier;
        } else if (user.resolution == UserConfiguration::Resolution::WindowIntegerScale && wh != 0) {
            // Rounds up, so the picture has at least as many rows as the window: 1080 over 240 is
            // 4.5 and becomes 5.
            multiplier = std::max(1u, (wh + referenceHeight - 1) / referenceHeight);
        }
        const double aspectScale = target / viAspect;
        parameters_.viAspectRatio = static_cast<float>(viAspect);
        parameters_.targetAspectRatio = static_cast<float>(target);
        parameters_.aspectScale = static_cast<float>(aspectScale);
        parameters_.extAspectWeight = static_cast<float>(extWeight);
        // Widening adds columns but no rows: with an aspect scale of 1.333 and a multiplier of 5
        // the scale is about 6.67 across and 5 down.
        parameters_.resolutionScale[0] = static_cast<float>(aspectScale * multiplier);
        parameters_.resolutionScale[1] = static_cast<float>(multiplier);
        parameters_.resolutionScale[2] = parameters_.resolutionScale[3] = 0.0f;
        shared.resolutionScale[0] = parameters_.resolutionScale[0];
        shared.resolutionScale[1] = parameters_.resolutionScale[1];
        parameters_.downsampleMultiplier = user.downsampleMultiplier;

        uint32_t targetRate = 0;
        if (user.refreshRate == UserConfiguration::RefreshRate::Manual) {
            // A negative rate becomes 0, which turns interpolation off. The rate is capped by the
            // display when that is known: 120 on a 60 Hz display becomes 60.
            targetRate = static_cast<uint32_t>(std::max(user.refreshRateTarget, 0));
            if (shared.displayRefreshRate != 0) targetRate = std::min(targetRate, shared.displayRefreshRate);
        } else if (user.refreshRate == UserConfiguration::RefreshRate::Display) {
            targetRate = shared.displayRefreshRate;
        }
        parameters_.targetRate = targetRate;
        shared.targetRate = targetRate;
        parameters_.postBlendNoise = shared.emulatorConfig.dither.postBlendNoise;
        parameters_.postBlendNoiseNegative = shared.emulatorConfig.dither.postBlendNoiseNegative;
    }

    if (sizeChanged || resetTargets) {
        {
            // Not under configMutex: the present thread takes it before it can
            // raise presentedCount.
            std::unique_lock sequence(shared.sequenceMutex);
            // Frames announced but not yet presented live in the targets destroyed below, so they
            // have to reach the screen first.
            waitForSequence(sequence, [&] {
                const FrameSequence& active = shared.sequences[shared.activeSequence];
                return active.presentedCount < active.readyCount;
            });
            std::lock_guard frameData(shared.frameDataMutex);
            // The present thread draws from these targets under renderMutex.
            std::lock_guard render(shared.renderMutex);
            // Stored framebuffers refer to the render targets, so they are cleared before those
            // are destroyed.
            if (framebufferStorage) framebufferStorage->clear();
            shared.renderTargetManager.destroyAll();
            shared.framebufferManager.clearTileCopies();
            shared.interpolationTargets.clear();
        }
        // A reset requested during the wait was carried out by the one above.
        std::lock_guard config(shared.configMutex);
        if (resetTargets) shared.targetsResetRequested = false;
    }

    std::lock_guard config(shared.configMutex);
    // The flag is read but left set; promoteConfigurationSave clears it at the end of the
    // workload.
    if (shared.configurationChanged) {
        {
            std::lock_guard idle(idleMutex_);
            idleActive_ = shared.userConfig.idleWorkActive;
        }
        idleChanged_.notify_all();
    }
}

void WorkloadQueue::idleThreadLoop() {
    Thread::setCurrentThreadName("VE64 Idle");
    while (running_) {
        {
            std::unique_lock idle(idleMutex_);
            idleChanged_.wait(idle, [&] { return idleActive_ || !running_; });
        }
        if (!running_) break;
        const ShaderPipelineEntry* entry =
            setup_.shaderLibrary != nullptr ? setup_.shaderLibrary->entry(ShaderEntryId::idle) : nullptr;
        // try_lock comes last in the condition, so the mutex is held only when the body runs and
        // unlocks it. If a frame is being submitted, this round is skipped rather than making
        // either thread wait.
        if (setup_.worker != nullptr && entry != nullptr && submissionMutex_.try_lock()) {
            // Asked again under the submission lock: once whoever switched idle
            // work off has held that lock, no dispatch follows.
            if (idleActive()) {
                rhi::RenderCommandList* list = setup_.worker->commandList.get();
                list->begin();
                list->setPipeline(entry->pipeline.get());
                list->setComputePipelineLayout(entry->pipelineLayout.get());
                list->dispatch(1, 1, 1);
                list->end();
                setup_.worker->execute();
                setup_.worker->wait();
                idleDispatches_.fetch_add(1);
            }
            submissionMutex_.unlock();
        }
        // Keeps the loop from spinning, also when the lock was taken or there is no idle pipeline.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace VE64
