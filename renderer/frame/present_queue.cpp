/*
 * Shows the game's pictures on the swap chain from a thread of its own. The thread takes records
 * from a ring, follows window changes, waits for the record's workload, and then either skips the
 * record or presents it. Presenting picks a render target, or builds one from the record's RDRAM
 * copy, draws it through the VI pass with the UI on top, and paces the swap; a record can yield
 * several frames, the further ones from the interpolation targets. Progress goes back to other
 * threads through the presented id, the ring's barrier and the sequence's presented count. Where
 * locks nest, the order is sequence or upload, then frame data, then render.
 */
#include "renderer/frame/present_queue.h"

#include <algorithm>

#include "common/log.h"
#include "common/program_age.h"
#include "os/clock.h"
#include "renderer/base/render_worker.h"
#include "renderer/base/thread_utilities.h"
#include "renderer/frame/application_window.h"
#include "renderer/frame/frame_pacing.h"
#include "renderer/frame/frame_shared_state.h"
#include "renderer/frame/rdram_snapshots.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/shaders/shader_library.h"

namespace VE64 {

using rhi::RenderTextureLayout;

// The shared settings as they stood when a record's presentation began. All frames of the record
// use this copy, so a configuration change in between takes effect with the next record, and
// `configMutex` need not be held while drawing or sleeping.
struct PresentQueue::Snapshot {
    float resolutionScale[2] = {1.0f, 1.0f};
    EnhancementConfiguration::PresentationMode mode = EnhancementConfiguration::PresentationMode::Console;
    bool removeBlackBorders = false;
    UserConfiguration::Filtering filtering = UserConfiguration::Filtering::AntiAliasedPixelScaling;
    uint32_t gameRate = 0;
    uint32_t targetRate = 0;
    uint32_t sampleCount = 1;
    uint32_t sequence = 0;  // the active frame sequence
    uint32_t frameCount = 1;
};

PresentQueue::PresentQueue() = default;

// The thread must be joined before anything is released, since it uses the pools, semaphores and
// framebuffers without a lock against this destructor.
PresentQueue::~PresentQueue() {
    stop();
    {
        std::lock_guard lock(inspectorMutex);
        inspector.reset();
    }
    rdramTarget_.reset();
    rdramTexturePool_ = TexturePool();
    uploadTexturePool_ = TexturePool();
    viPass_.reset();
    presentSemaphores_.clear();
    acquireSemaphore_.reset();
    swapChainFramebuffers_.clear();
}

// `setup_`, `viPass_` and `running_` are set before the thread starts, because the loop reads them
// at once; with `running_` still false it would end without taking a record.
void PresentQueue::setup(const PresentQueueSetup& setup) {
    setup_ = setup;
    viPass_ = std::make_unique<VIPass>();
    running_ = true;
    thread_ = std::thread(&PresentQueue::threadLoop, this);
}

// Wakes the waits that test `running_`. The empty lock scopes matter: a waiter holds the mutex
// from testing its condition until it sleeps, so passing through the mutex first means the
// notification cannot fall between the two and get lost.
void PresentQueue::wakeAll() {
    { std::lock_guard ring(ring_.mutex); }
    ring_.changed.notify_all();
    if (setup_.sharedState != nullptr) {
        { std::lock_guard sequence(setup_.sharedState->sequenceMutex); }
        setup_.sharedState->sequenceChanged.notify_all();
    }
    if (setup_.workloadQueue != nullptr) setup_.workloadQueue->wakeWorkloadIdWaiters();
}

// Clears the flag, wakes the thread out of whichever wait it is in, and joins it. Only then are
// callers of waitForPresentId woken, which see `running_` false and return. A second call finds
// nothing to join and does no harm.
void PresentQueue::stop() {
    {
        std::lock_guard ring(ring_.mutex);
        running_ = false;
    }
    wakeAll();
    if (thread_.joinable()) thread_.join();
    { std::lock_guard presented(presentedMutex_); }
    presentedChanged_.notify_all();
}

void PresentQueue::advanceWriteCursor() { ring_.handOn(running_); }

void PresentQueue::repeatLast() { ring_.repeatLast(); }

// Returns once this id or a later one was presented, or when the queue stops. The caller is not
// told which, so a return does not prove that the picture was shown; skipped records count as
// presented too.
void PresentQueue::waitForPresentId(uint64_t id) {
    std::unique_lock presented(presentedMutex_);
    presentedChanged_.wait(presented, [&] { return presentedId_ >= id || !running_; });
}

uint64_t PresentQueue::presentedId() {
    std::lock_guard presented(presentedMutex_);
    return presentedId_;
}

uint32_t PresentQueue::barrierCursor() { return ring_.barrierCursor(); }

uint32_t PresentQueue::readCursor() { return ring_.readCursor(); }

void PresentQueue::markPresented(const PresentRecord& record) {
    {
        std::lock_guard presented(presentedMutex_);
        presentedId_ = record.presentId;
    }
    presentedChanged_.notify_all();
}

// Counts every frame of the active sequence as presented although none was drawn. Without this a
// skipped record would leave its count short, and whoever waits on `sequenceChanged` for the
// sequence to be used up would go on waiting.
void PresentQueue::finishSequence() {
    FrameSharedState* shared = setup_.sharedState;
    if (shared == nullptr) return;
    {
        std::lock_guard sequence(shared->sequenceMutex);
        FrameSequence& active = shared->sequences[shared->activeSequence];
        active.presentedCount = active.frameCount;
    }
    shared->sequenceChanged.notify_all();
}

void PresentQueue::releaseBarrier() { ring_.releaseBarrier(); }

// One semaphore per swap chain image, as drawFrame and present pick them by image index. The list
// only grows: a resize that raises the image count from 2 to 3 adds one, and a lower count leaves
// the extra ones unused.
void PresentQueue::ensurePresentSemaphores() {
    if (setup_.swapChain == nullptr || setup_.device == nullptr) return;
    while (presentSemaphores_.size() < setup_.swapChain->getTextureCount()) {
        presentSemaphores_.push_back(setup_.device->createCommandSemaphore());
    }
}

// The lower of the two rates wins. While the swap chain has reported none, `lastSwapRate` is
// 0xFFFFFFFF, so the minimum is the window's rate: with 60 there, the result is 60.
void PresentQueue::refreshRate(uint32_t lastSwapRate) {
    if (setup_.window == nullptr || setup_.sharedState == nullptr) return;
    setup_.window->detectRefreshRate();
    const uint32_t rate = std::min(lastSwapRate, setup_.window->getRefreshRate());
    std::lock_guard config(setup_.sharedState->configMutex);
    setup_.sharedState->displayRefreshRate = rate;
}

// Handles one record per turn until stopped. Without a swap chain, device or worker it still takes
// records, waits for their workloads and marks them presented, so the producer and the waiting
// threads keep moving.
void PresentQueue::threadLoop() {
    Thread::setCurrentThreadName("VE64 Present");
    rhi::RenderSwapChain* swapChain = setup_.swapChain;
    const bool hasGPU = swapChain != nullptr && setup_.device != nullptr && setup_.worker != nullptr;
    bool displayTiming = false;
    bool swapChainValid = false;
    uint32_t lastSwapRate = 0xFFFFFFFFu;
    if (hasGPU) {
        acquireSemaphore_ = setup_.device->createCommandSemaphore();
        ensurePresentSemaphores();
        const rhi::RenderDeviceCapabilities capabilities = setup_.device->getCapabilities();
        presentWait_ = capabilities.presentWait;
        displayTiming = capabilities.displayTiming;
        swapChainValid = !swapChain->needsResize();
    }

    while (running_) {
        uint32_t index = 0;
        bool queuedBehind = false;
        if (!ring_.take(running_, index, &queuedBehind)) break;
        // Held to the end of the turn, so whoever takes this mutex finds the thread between
        // records and not halfway through one.
        std::lock_guard processing(processingMutex_);
        PresentRecord& record = presents[index];

        bool resized = false;
        if (hasGPU) {
            // `swapChainValid` is also false after a failed acquire or present, so the next turn
            // tries a resize even if the window kept its size.
            if (swapChain->needsResize() || !swapChainValid) {
                resized = true;
                {
                    RenderWorkerExecution flush(setup_.worker);
                }
                swapChainValid = swapChain->resize();
                // These framebuffers refer to the swap chain's old images. Leaving the list empty
                // makes drawFrame build new ones for the new images.
                swapChainFramebuffers_.clear();
                if (swapChainValid && setup_.sharedState != nullptr) {
                    const uint32_t width = swapChain->getWidth(), height = swapChain->getHeight();
                    std::lock_guard config(setup_.sharedState->configMutex);
                    FrameSharedState& shared = *setup_.sharedState;
                    // Set only on a real change of size and not cleared here, so a later resize to
                    // the same size does not hide a change that is still unread.
                    if (shared.windowWidth != width || shared.windowHeight != height) shared.windowSizeChanged = true;
                    shared.windowWidth = width;
                    shared.windowHeight = height;
                }
                ensurePresentSemaphores();
                refreshRate(lastSwapRate);
            } else if (setup_.window != nullptr && setup_.window->detectWindowMoved()) {
                refreshRate(lastSwapRate);
            }
            if (displayTiming) {
                const uint32_t reported = swapChain->getRefreshRate();
                // A reported 0 means the rate is unknown and is stored as the starting value of
                // `lastSwapRate`. A swap chain that never reports a rate thus never enters the
                // branch below, and the rate found by refreshRate stays.
                const uint32_t swapRate = reported == 0 ? 0xFFFFFFFFu : reported;
                if (swapRate != lastSwapRate && setup_.sharedState != nullptr) {
                    const uint32_t windowRate = setup_.window != nullptr ? setup_.window->getRefreshRate() : 0;
                    std::lock_guard config(setup_.sharedState->configMutex);
                    setup_.sharedState->displayRefreshRate = combinedRefreshRate(reported, windowRate);
                    lastSwapRate = swapRate;
                }
            }
        }
        // A record with another one queued behind it is dropped undrawn, which lets the thread
        // catch up when it has fallen behind.
        bool skip = queuedBehind || !hasGPU || swapChain->isEmpty();
        // A frame that would show what the last one shows is not drawn (the menus at rest
        // before a game starts); a new swap chain, or the inspector, is drawn each time.
        if (!skip && !resized && shownFrames_.load() > 0 && setup_.hooks.wanted() != nullptr) {
            bool inspecting = false;
            {
                std::lock_guard inspectorLock(inspectorMutex);
                inspecting = inspector != nullptr;
            }
            if (!inspecting && !setup_.hooks.wanted()()) {
                unchangedRecords_.fetch_add(1);
                skip = true;
            }
        }

        // Skipped records wait as well: marking one presented and releasing its barrier before its
        // workload is through would report progress too early.
        if (setup_.workloadQueue != nullptr) setup_.workloadQueue->waitForWorkloadId(record.workloadId, running_);
        // The wait also ends on a stop, when the workload may not be finished, so the record must
        // be neither drawn nor marked.
        if (!running_) break;
        if (skip) {
            skippedRecords_.fetch_add(1);
            finishSequence();
            markPresented(record);
        } else {
            present(record, swapChainValid);
        }
        // A paused record keeps its uploads, and the barrier stays where it is; only an unpaused
        // one gives them up.
        if (!record.paused) {
            {
                std::lock_guard upload(uploadMutex_);
                if (!record.uploads.empty()) uploadTexturePool_.release(record.uploads.front().textureId);
                record.uploads.clear();
            }
            releaseBarrier();
        }
    }

    // Leave an acquired image in a state the swap chain can be destroyed in.
    if (hasGPU && !swapChain->isEmpty() && swapChainValid) {
        uint32_t textureIndex = 0;
        if (swapChain->acquireTexture(acquireSemaphore_.get(), &textureIndex)) {
            rhi::RenderCommandList* list = setup_.worker->commandList.get();
            list->begin();
            const rhi::RenderTextureBarrier barrier{swapChain->getTexture(textureIndex), RenderTextureLayout::COLOR_WRITE};
            list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &barrier, 1);
            list->end();
            const rhi::RenderCommandList* lists[] = {list};
            rhi::RenderCommandSemaphore* waits[] = {acquireSemaphore_.get()};
            // Signals no semaphore, since no present follows that would wait on one. The wait
            // after it keeps the thread from ending while the GPU still uses the list and the
            // acquire semaphore.
            setup_.worker->commandQueue->executeCommandLists(lists, 1, waits, 1, nullptr, 0,
                                                             setup_.worker->commandFence.get());
            setup_.worker->wait();
        }
    }
}

// Called with frameDataMutex and renderMutex held: the workload thread changes
// the render side's framebuffers and targets under one or the other.
RenderTarget* PresentQueue::chooseTarget(const PresentRecord& record, const Snapshot& snapshot, uint32_t* frames) {
    *frames = 1;
    FrameSharedState* shared = setup_.sharedState;
    if (shared == nullptr || !record.vi.visible()) return nullptr;
    FramebufferManager& manager = shared->framebufferManager;
    // `e` is the framebuffer the VI points at, `f` the one to show. They differ only when an
    // override names a framebuffer that exists; an unknown override address falls back to `e`.
    // With no framebuffer at the VI's address the picture comes from the record's RDRAM copy,
    // override or not.
    Framebuffer* e = presentFromRDRAM ? nullptr : manager.find(record.vi.fbAddress());
    Framebuffer* f = e;
    if (record.useOverride) {
        Framebuffer* overridden = manager.find(record.overrideAddress);
        if (overridden != nullptr) f = overridden;
    }
    if (e == nullptr || f == nullptr) return rdramTarget(record, snapshot);

    Framebuffer* chosen = nullptr;
    const bool skipBuffering = snapshot.mode == EnhancementConfiguration::PresentationMode::SkipBuffering;
    for (uint32_t address : shared->drawnFramebuffers) {
        Framebuffer* framebuffer = manager.find(address);
        if (framebuffer == nullptr) continue;
        framebuffer->displayed = false;
        if (skipBuffering && !record.useOverride) {
            // Shows a freshly drawn framebuffer before the VI switches to it. It qualifies if an
            // earlier VI entry had the same address, width, pixel size and layout, which marks it
            // as one of the buffers the game flips between. The first match in drawing order wins.
            for (const VIHistory::Entry& entry : viHistory.entries) {
                if (entry.vi.fbAddress() == framebuffer->addressStart && entry.value == framebuffer->width &&
                    entry.vi.fbSiz() == framebuffer->siz && entry.vi.sameLayout(record.vi)) {
                    chosen = framebuffer;
                    break;
                }
            }
            if (chosen != nullptr) break;
        }
        if (framebuffer == f) {
            chosen = f;
            break;
        }
    }
    // A framebuffer from the drawn list gets all frames of the sequence. If none was chosen, `f`
    // is shown as it stands, with several frames only if its `displayed` flag is still set from an
    // earlier choice.
    if (chosen != nullptr) {
        chosen->displayed = true;
        *frames = std::max<uint32_t>(snapshot.frameCount, 1);
    } else {
        chosen = f;
        *frames = f->displayed ? std::max<uint32_t>(snapshot.frameCount, 1) : 1;
    }
    // Consecutive equal VI states make one entry, and paused records make none, so repeats do not
    // push out the older buffers that the search above needs. The width stored is the one that
    // search compares.
    if (!record.paused && record.vi.differs(viHistory.current().vi)) viHistory.push(record.vi, e->width);

    RenderTarget* target = shared->renderTargetManager.get({chosen->addressStart, chosen->width, chosen->siz, 1}, true);
    if (target == nullptr || target->texture == nullptr) return nullptr;
    if (chosen->drawnType != 0 && chosen->drawnType != RenderTarget::kUsageColor) {
        // Last drawn as a depth image: its words are what the VI shows.
        RenderTarget* drawn =
            shared->renderTargetManager.get({chosen->addressStart, chosen->width, chosen->siz, chosen->drawnType}, true);
        if (drawn != nullptr && !drawn->isEmpty()) {
            RenderWorkerExecution execution(setup_.worker);
            target->copyFromTarget(setup_.worker, drawn, 0, 0, chosen->width, chosen->height, setup_.shaderLibrary);
        }
    }
    return target;
}

RenderTarget* PresentQueue::rdramTarget(const PresentRecord& record, const Snapshot& snapshot) {
    if (setup_.worker == nullptr || setup_.shaderLibrary == nullptr) return nullptr;
    const VI::Rectangle view = record.vi.viewRectangle();
    const uint32_t siz = record.vi.fbSiz();
    if (view.width <= 0 || view.height <= 0 || (siz != 2 && siz != 3)) return nullptr;
    const uint32_t width = static_cast<uint32_t>(view.width), height = static_cast<uint32_t>(view.height);
    // Only whole rows the record carries are shown; the rest stays black.
    const size_t rowBytes = (size_t(width) << siz) >> 1;
    // A 320 pixel row takes (320 << 2) >> 1 = 640 bytes at size 2 and 1280 at size 3. A copy of
    // 64000 bytes for a view of 320 by 240 at size 2 therefore gives 100 rows. The checks above
    // keep the divisor from being zero.
    const uint32_t rows = static_cast<uint32_t>(std::min<size_t>(height, record.rdramCopy.size() / rowBytes));
    if (rows == 0) return nullptr;

    Framebuffer& framebuffer = rdramFramebuffer_;
    // A new address, width or pixel size starts from an empty framebuffer, so no state of the
    // previous picture is carried over. A changed height alone keeps it.
    if (framebuffer.addressStart != record.vi.fbAddress() || framebuffer.width != width || framebuffer.siz != siz)
        framebuffer = Framebuffer();
    framebuffer.addressStart = record.vi.fbAddress();
    framebuffer.addressEnd = framebuffer.addressStart + static_cast<uint32_t>(rowBytes * height);
    framebuffer.width = width;
    framebuffer.height = height;
    framebuffer.siz = static_cast<uint8_t>(siz);
    const bool usesHDR = setup_.shaderLibrary->usesHDR;
    if (!rdramTarget_ || rdramTarget_->address != framebuffer.addressStart)
        rdramTarget_ = std::make_unique<RenderTarget>(framebuffer.addressStart, RenderTarget::kUsageColor,
                                                      rhi::RenderMultisampling{}, usesHDR);
    RenderTarget& target = *rdramTarget_;
    target.resolutionScale = {1.0f, 1.0f, 0.0f, 0.0f};
    target.downsampleMultiplier = 1;
    {
        RenderWorkerExecution execution(setup_.worker);
        // Creation reports failure by its result, while a resize is judged by whether the target
        // is empty afterwards; the comma expression brings both into one test.
        if (target.isEmpty() ? !target.setupColor(setup_.worker, width, height)
                             : (target.resize(setup_.worker, width, height), target.isEmpty()))
            return nullptr;
        // The target is reused between records and only `rows` rows are copied in, so without the
        // clear the rows below would show an older picture.
        target.clearColorTarget(setup_.worker);
        PooledTexture* pooled =
            framebuffer.uploadRAMToPooledTexture(setup_.worker, rdramTexturePool_, Framebuffer::kChangeColor, 0,
                                                 record.rdramCopy.data(), record.rdramCopy.size(), 0, rows,
                                                 setup_.shaderLibrary);
        if (pooled != nullptr) target.copyFromTexture(setup_.worker, pooled, width, rows, 0, setup_.shaderLibrary);
    }
    framebuffer.transfer.nextFrame();  // ran: the next frame's upload takes the same slot
    rdramTexturePool_.markAllUnused();
    if (!record.paused && record.vi.differs(viHistory.current().vi)) viHistory.push(record.vi, width);
    (void)snapshot;
    return &target;
}

// Framebuffers the game's CPU changed since they were drawn, uploaded by the
// producer into the upload pool: drawn into their render targets first.
void PresentQueue::applyUploads(const PresentRecord& record, const Snapshot& snapshot) {
    FrameSharedState* shared = setup_.sharedState;
    if (shared == nullptr || setup_.worker == nullptr || setup_.shaderLibrary == nullptr) return;
    static const RDRAMSnapshots noSnapshots;
    std::lock_guard upload(uploadMutex_);
    // Tested again under `uploadMutex_`, as present looks at the list without holding it.
    if (record.uploads.empty()) return;
    std::lock_guard frameData(shared->frameDataMutex);
    std::lock_guard render(shared->renderMutex);
    RenderWorkerExecution execution(setup_.worker);
    const std::array<float, 4> scale = {snapshot.resolutionScale[0], snapshot.resolutionScale[1], 0.0f, 0.0f};
    shared->framebufferManager.applyOperations(setup_.worker, uploadTexturePool_, noSnapshots, setup_.shaderLibrary,
                                               nullptr, record.uploads, shared->renderTargetManager, scale, 0, 0);
}

// Records, submits and waits for one frame on an acquired image. A null target gives a black frame
// with the UI and the inspector still drawn on it. False means no image could be acquired; nothing
// was recorded then, and `textureIndex` must not be used.
bool PresentQueue::drawFrame(RenderTarget* target, const PresentRecord& record, const Snapshot& snapshot,
                             uint32_t* textureIndex) {
    rhi::RenderSwapChain* swapChain = setup_.swapChain;
    if (!swapChain->acquireTexture(acquireSemaphore_.get(), textureIndex)) return false;
    rhi::RenderTexture* swapTexture = swapChain->getTexture(*textureIndex);
    if (swapChainFramebuffers_.empty()) {
        for (uint32_t i = 0; i < swapChain->getTextureCount(); ++i) {
            const rhi::RenderTexture* attachments[] = {swapChain->getTexture(i)};
            rhi::RenderFramebufferDesc desc;
            desc.colorAttachments = attachments;
            desc.colorAttachmentsCount = 1;
            swapChainFramebuffers_.push_back(setup_.device->createFramebuffer(desc));
        }
    }
    rhi::RenderCommandList* list = setup_.worker->commandList.get();
    list->begin();
    const rhi::RenderTextureBarrier toTarget{swapTexture, RenderTextureLayout::COLOR_WRITE};
    list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &toTarget, 1);
    list->setFramebuffer(swapChainFramebuffers_[*textureIndex].get());
    list->clearColor(0, rhi::RenderColor{0.0f, 0.0f, 0.0f, 1.0f});
    if (target != nullptr) {
        rhi::RenderTexture* picture = nullptr;
        uint32_t width = target->width, height = target->height;
        // A multiplier below 2 shows the target at its full size, resolved first if needed.
        // Otherwise the reduced copy is shown and the size shrinks with it: 1280 by 960 at a
        // multiplier of 2 is passed on as 640 by 480.
        if (target->downsampleMultiplier < 2) {
            target->resolveIfNeeded(setup_.worker, setup_.shaderLibrary);
            picture = target->readableTexture();
        } else {
            target->downsample(setup_.worker, setup_.shaderLibrary);
            picture = target->downsampledTexture.get();
            width /= target->downsampleMultiplier;
            height /= target->downsampleMultiplier;
        }
        if (picture != nullptr) {
            const rhi::RenderTextureBarrier toRead{picture, RenderTextureLayout::SHADER_READ};
            list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
            // Bound again because resolving or downsampling may have bound another framebuffer
            // since the clear.
            list->setFramebuffer(swapChainFramebuffers_[*textureIndex].get());
            VIPresentContext context;
            context.device = setup_.device;
            context.commandList = list;
            context.texture = picture;
            context.swapChain = swapChain;
            context.shaderLibrary = setup_.shaderLibrary;
            context.scale[0] = target->resolutionScale[0];
            context.scale[1] = target->resolutionScale[1];
            context.divisor = std::max<uint32_t>(target->downsampleMultiplier, 1);
            context.textureResolution[0] = width;
            context.textureResolution[1] = height;
            context.filtering = snapshot.filtering;
            context.vi = record.vi;
            context.useViewRectangle = snapshot.removeBlackBorders;
            viPass_->run(context);
        }
    }
    if (setup_.hooks.draw() != nullptr) {
        // The picture's passes may have bound other targets: the UI draws over the
        // swap chain's image.
        rhi::RenderFramebuffer* framebuffer = swapChainFramebuffers_[*textureIndex].get();
        list->setFramebuffer(framebuffer);
        setup_.hooks.draw()(list, framebuffer);
    }
    {
        // Held past the submission until the GPU is done, not just around the draw call. The
        // inspector is reset under the same mutex, so it cannot go away while the GPU still runs
        // commands it recorded.
        std::lock_guard inspectorLock(inspectorMutex);
        if (inspector) inspector->draw(list);
        const rhi::RenderTextureBarrier toPresent{swapTexture, RenderTextureLayout::PRESENT};
        list->barriers(rhi::RenderBarrierStage::NONE, nullptr, 0, &toPresent, 1);
        list->end();
        const rhi::RenderCommandList* lists[] = {list};
        rhi::RenderCommandSemaphore* waits[] = {acquireSemaphore_.get()};
        rhi::RenderCommandSemaphore* signals[] = {presentSemaphores_[*textureIndex].get()};
        // Waits for the acquired image and signals that image's own present semaphore, which the
        // swap in present() waits on in turn.
        setup_.worker->commandQueue->executeCommandLists(lists, 1, waits, 1, signals, 1,
                                                         setup_.worker->commandFence.get());
        setup_.worker->wait();
    }
    return true;
}

// Presents the frames of one record. `swapChainValid` goes back to the loop: once an acquire or a
// swap fails it turns false, the remaining frames are no longer drawn but still counted, and the
// next turn resizes the swap chain.
void PresentQueue::present(const PresentRecord& record, bool& swapChainValid) {
    FrameSharedState* shared = setup_.sharedState;
    Snapshot snapshot;
    if (shared != nullptr) {
        {
            std::lock_guard config(shared->configMutex);
            snapshot.resolutionScale[0] = shared->resolutionScale[0];
            snapshot.resolutionScale[1] = shared->resolutionScale[1];
            snapshot.mode = shared->enhancementConfig.presentation.mode;
            snapshot.removeBlackBorders = shared->enhancementConfig.presentation.removeBlackBorders;
            snapshot.filtering = shared->userConfig.filtering;
            snapshot.gameRate = shared->gameRate;
            snapshot.targetRate = shared->targetRate;
        }
        std::lock_guard sequence(shared->sequenceMutex);
        snapshot.sequence = shared->activeSequence;
        snapshot.frameCount = shared->sequences[snapshot.sequence].frameCount;
        {
            std::lock_guard frameData(shared->frameDataMutex);
            snapshot.sampleCount = std::max<uint32_t>(shared->renderTargetManager.sampleCount(), 1);
        }
    }

    if (!record.uploads.empty()) applyUploads(record, snapshot);

    // renderMutex is held from choosing the picture through the first frame's
    // submission, and around the drawing of every later frame, so the workload
    // thread neither draws into nor rebuilds a target while it is shown.
    uint32_t frames = 1;
    RenderTarget* ownTarget = nullptr;
    std::unique_lock<std::mutex> render;
    if (shared != nullptr) {
        // `frameDataMutex` is needed only while choosing and is dropped at the end of this block;
        // `render` is declared outside so that its lock lives on.
        std::lock_guard frameData(shared->frameDataMutex);
        render = std::unique_lock(shared->renderMutex);
        ownTarget = chooseTarget(record, snapshot, &frames);
    } else {
        ownTarget = chooseTarget(record, snapshot, &frames);
    }

    for (uint32_t q = 0; q < frames; ++q) {
        RenderTarget* target = ownTarget;
        uint32_t newPresented = 0;
        // With multisampling every frame comes from the interpolation targets; without it the
        // first frame is the record's own target and the others follow one behind. For three
        // frames that is targets 0, 1, 2 in the first case, and the own target, then 0 and 1, in
        // the second.
        if (frames >= 2 && shared != nullptr && (snapshot.sampleCount >= 2 || q > 0)) {
            // Released before the wait, since the workload thread needs this mutex to draw the
            // very frame that is waited for. Holding it would stall both threads.
            if (render.owns_lock()) render.unlock();
            const uint32_t index = snapshot.sampleCount < 2 ? q - 1 : q;
            std::unique_lock sequence(shared->sequenceMutex);
            const FrameSequence& active = shared->sequences[snapshot.sequence];
            shared->sequenceChanged.wait(sequence, [&] {
                return active.readyCount > index || (active.readyCount == index && active.truncated) || !running_;
            });
            if (!running_) break;
            // The targets grow under sequenceMutex and are cleared only once
            // every ready frame was presented: the target read here stays.
            auto targetAt = [&](uint32_t i) {
                return i < shared->interpolationTargets.size() ? shared->interpolationTargets[i].get() : nullptr;
            };
            if (active.readyCount > index) {
                target = targetAt(index);
                newPresented = active.presentedCount + 1;
            } else {
                // The sequence was cut short and this frame will not come. `index` is at most q,
                // so `frames` drops to q or below: nothing is shown and the loop ends after this
                // pass. The whole sequence is counted as presented, so nobody waits for the frames
                // that were dropped.
                frames = std::min(q + 1, index);
                newPresented = active.frameCount;
                target = q < frames ? targetAt(index) : nullptr;
            }
        } else {
            // A lone frame uses up the whole sequence. For the first of several, 0 leaves the
            // count alone, because that frame took no interpolation target.
            newPresented = frames == 1 ? snapshot.frameCount : 0;
        }

        const bool show = q < frames && swapChainValid;
        bool shown = false;
        uint32_t textureIndex = 0;
        if (show) {
            // Without shared state `render` has no mutex, and locking it would throw.
            if (render.mutex() != nullptr && !render.owns_lock()) render.lock();
            shown = drawFrame(target, record, snapshot, &textureIndex);
            swapChainValid = shown;
        }
        // Released before the pacing below, so the workload thread can draw while this one sleeps.
        if (render.owns_lock()) render.unlock();
        if (newPresented != 0 && shared != nullptr) {
            {
                std::lock_guard sequence(shared->sequenceMutex);
                // Stored only after drawFrame has waited for the GPU; counted earlier, the target
                // could be cleared while it is still being read.
                shared->sequences[snapshot.sequence].presentedCount = newPresented;
            }
            shared->sequenceChanged.notify_all();
        }
        // Done after the first frame, shown or not, so waiters for this id are not held up by the
        // interpolated frames that follow.
        if (q == 0) markPresented(record);
        if (shown && swapChainValid) {
            const uint64_t deadline = presentDeadline(lastPresentTime.load(), snapshot.targetRate, snapshot.gameRate);
            if (deadline != 0) preciseSleep(static_cast<int64_t>(deadline));
            if (presentWait_) setup_.swapChain->wait();
            // Taken after the sleep and the swap chain's wait, as the next frame's deadline is
            // reckoned from it.
            lastPresentTime = static_cast<uint64_t>(n64os::clock_ns());
            rhi::RenderCommandSemaphore* waits[] = {presentSemaphores_[textureIndex].get()};
            swapChainValid = setup_.swapChain->present(textureIndex, waits, 1);
            presentTimer.logAndRestart();
            // The start-up figure, readable in the log without tools.
            if (shownFrames_.fetch_add(1) == 0)
                cvlog::log(cvlog::Renderer, "first frame presented %.0f ms after the start",
                           cvlog::seconds_since_program_start() * 1000.0);
            if (target != ownTarget) shownInterpolated_.fetch_add(1);
        }
    }
}

}  // namespace VE64
