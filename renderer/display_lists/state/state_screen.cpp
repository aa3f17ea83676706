// The screen update: once per VI update (or from completion for an early
// present) the VI history, the screen image in RDRAM and the present queue.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xxhash.h>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/display_lists/state/processor_calls.h"
#include "renderer/frame/configuration.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/rdram_snapshots.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/port_texture_packs.h"
#include "renderer/textures/texture_cache.h"
#include "runtime/rdram.h"
#include "runtime/rdram_shared.h"

namespace VE64 {

// Cuts a byte count at the end of RDRAM: 640 bytes asked for at 100 bytes before the end give 100.
// The address is tested first because the unsigned subtraction would wrap for one beyond the end.
size_t rdramBytesFrom(uint32_t address, size_t bytes) {
    if (address >= vuderu::kRdramSize) return 0;
    return std::min<size_t>(bytes, vuderu::kRdramSize - address);
}

// Zero means that no statistics are logged, and is the result for a null, non-numeric, zero or
// negative value. Parsing stops at the first character that is not a digit, so "12abc" gives 12.
uint64_t rendererStatsInterval(const char* value) {
    if (value == nullptr) return 0;
    const long long n = std::strtoll(value, nullptr, 10);
    return n > 0 ? uint64_t(n) : 0;
}

void State::logRendererStats() {
    const FramebufferManager::TransferCounts transfers = framebufferManager.transferCounts();
    const rhi::RenderMemoryUsage memory = links_.device ? links_.device->getMemoryUsage() : rhi::RenderMemoryUsage{};
    cvlog::log(cvlog::Renderer,
               "renderer stats: screen update %llu, workload %llu: read-back items %zu, transfer slots %zu, "
               "device memory %llu bytes in %u allocations (%u blocks), %u descriptor sets",
               static_cast<unsigned long long>(screenUpdates_), static_cast<unsigned long long>(workloadCounter),
               transfers.readbackItems, transfers.slots, static_cast<unsigned long long>(memory.allocatedBytes),
               memory.allocations, memory.blocks, memory.descriptorSets);
}

// While the debugger is paused the display list is not processed: fullSync answers the task and
// spInterrupt is not reached from here. Without a processor the list is skipped but the interrupt
// is still raised.
void State::runTask(uint32_t address) {
    if (debugger.paused) {
        fullSync();
        return;
    }
    if (links_.displayListProcessor) links_.displayListProcessor->processDisplayList(address);
    spInterrupt();
}

// Each call takes a new present id, also for a repeated present, and keeps it in lastPresentId,
// which the paused path of updateScreen waits for before it touches the slots again.
void State::submitPresent(ScreenPresent& present, bool repeated) {
    present.presentId = ++presentCounter;
    present.workloadId = workloadCounter;
    present.selectedDrawCall = debugger.selectedDrawCall;
    present.pairSelected = debugger.selectedPair >= 0;
    present.repeated = repeated;
    lastPresentId = present.presentId;
}

// Fills the queue's current record from a finished present. The cursor advances last, so the
// record is complete before it counts as written.
void State::queuePresent(const ScreenPresent& present) {
    if (!links_.presentQueue) return;
    PresentQueue& queue = *links_.presentQueue;
    PresentRecord& record = queue.current();
    record.vi = present.vi;
    record.rdramCopy = present.screenImage;
    {
        // Held only for the upload list; updateScreen takes the same mutex while it records
        // uploads into the queue's texture pool.
        std::lock_guard<std::mutex> upload(queue.uploadMutex());
        record.uploads = present.uploads;
    }
    // Records are used again and the paused path sets paused on one, so both flags are reset for
    // each new present.
    record.useOverride = false;
    record.paused = false;
    record.presentId = present.presentId;
    record.workloadId = present.workloadId;
    queue.advanceWriteCursor();
}

// A call from a workload leaves the VI history alone and presents even when nothing has changed. A
// VI update presents only if the VI, the framebuffer's bytes or the screen image differ from last
// time. The retraces argument is the number of retraces this update stands for in the history.
void State::updateScreen(const VI& vi, bool fromWorkload, uint32_t retraces) {
    // Updates are counted only while statistics are on, and early presents do not count. An
    // interval of 60 logs at the 60th update, the 120th and so on.
    if (!fromWorkload && statsInterval_ != 0 && ++screenUpdates_ % statsInterval_ == 0) logRendererStats();
    // Texture packs the port named since the last update.
    std::vector<std::string> packs;
    if (takePortTexturePacks(packs) && links_.textureCache) {
        texturePacks = std::move(packs);
        std::vector<ReplacementDirectory> directories;
        for (const std::string& path : texturePacks) directories.push_back({path, ""});
        if (links_.textureCache->loadReplacementSource(TextureCache::PackSource::Port, std::move(directories)))
            cvlog::verbatim(cvlog::Stream::Out, "VE64: %zu texture pack(s) loaded by the port.\n", texturePacks.size());
        else
            cvlog::verbatim(cvlog::Stream::Out, "VE64: the port's %zu texture pack(s) could not be loaded.\n",
                            texturePacks.size());
        std::fflush(stdout);
    }

    if (!fromWorkload && debugger.paused) {
        // Keep the last frame alive: the last workload and present are shown again.
        WorkloadQueue& queue = workloadQueue();
        if (queue.running()) {
            queue.waitForWorkloadId(lastWorkloadId);
            queue.waitForProcessing();  // the thread is done reading the slot restamped below
        }
        // The overlay's frame, which may recolour the slot's calls: no thread reads it now.
        drawGameEditor();
        const float weight = debugger.view.interpolationWeight;
        // The last present must be finished before its slot and record are stamped and queued once
        // more.
        if (links_.presentQueue) links_.presentQueue->waitForPresentId(lastPresentId);
        Workload& last = queue.slot(queue.previousWriteIndex());
        // The repeated slot gets a fresh id so that it can be waited for like new work: with the
        // counter at 41 it becomes 42, and the next paused update waits for 42.
        last.workloadId = ++workloadCounter;
        last.presentId = presentCounter;
        last.paused = true;
        last.storedWeight = weight;
        lastWorkloadId = last.workloadId;
        queue.repeatLast();
        submitPresent(presentSlots.previous(), true);
        presentSlots.repeatLast();
        if (links_.presentQueue) {
            PresentQueue& presents = *links_.presentQueue;
            presents.waitForProcessing();  // the thread is done with the record
            PresentRecord& record = presents.presents[presents.previousWriteIndex()];
            record.presentId = lastPresentId;
            record.workloadId = lastWorkloadId;
            record.paused = true;
            presents.repeatLast();
        }
        // The pause is tested again because it may have ended since the test above; the update
        // then goes on as a normal one.
        if (debugger.paused) return;
    }

    ScreenPresent& present = presentSlots.current();
    // Slots are used again, so the pixels and uploads of an earlier present are removed first. An
    // invisible VI is thus presented with an empty image.
    present.screenImage.clear();
    present.uploads.clear();
    // In this mode a VI update only keeps the history and returns further down; the present itself
    // comes from the call made for the workload.
    const bool presentEarly = !presentSlots.skip && links_.enhancementConfig &&
                              links_.enhancementConfig->presentation.mode ==
                                  EnhancementConfiguration::PresentationMode::PresentEarly &&
                              !(links_.presentQueue && links_.presentQueue->presentFromRDRAM);

    const uint32_t address = vi.fbAddress();
    const VI::Rectangle view = vi.viewRectangle();
    const uint32_t siz = vi.fbSiz();
    const bool visible = vi.visible();

    // The history gets one interval per change, measured in retraces. After two unchanged updates
    // of one retrace each, a changed one pushes 2 + 1 = 3 and the count restarts at 0.
    bool viChanged = false;
    if (!fromWorkload) {
        viChanged = vi.differs(previousVI);
        previousVI = vi;
        if (visible && viChanged) {
            viChangeTimer.logAndRestart();
            viHistory.push(vi, static_cast<uint32_t>(std::max(view.width, 0)));
            // A change seen after left-out updates is counted at the last retrace.
            viHistory.pushInterval(unchangedVICount + retraces);
            unchangedVICount = 0;
        } else if (visible) {
            unchangedVICount += retraces;
        }
        // Returns only after the history is up to date, and before the timer starts, so there is
        // nothing to end.
        if (presentEarly) return;
    }

    screenUpdateTimer.start();
    bool uploaded = false;
    bool imageChanged = false;
    if (visible) {
        Framebuffer* fb = framebufferManager.find(address);
        // The framebuffer is used only if it has the layout the VI shows. The width is compared as
        // a signed number because the view's width can be negative.
        if (fb && static_cast<int32_t>(fb->width) == view.width && fb->siz == siz) {
            const size_t bytes = rdramBytesFrom(fb->addressStart, fb->RAMBytes);
            uint64_t hash = 0;
            {
                const vuderu::SharedRdramReads shared;  // game code may be writing this framebuffer
                // With 0 bytes the pointer stays at the start of RDRAM, so no address outside it
                // is formed.
                hash = XXH3_64bits(rdram_ + (bytes ? fb->addressStart : 0), bytes);
            }
            // A different hash means that the bytes in RDRAM have changed since they were last
            // taken over, so the framebuffer is uploaded again.
            if (hash != fb->RAMHash) {
                // This mutex is taken before the upload mutex, and code that needs both must keep
                // that order. The worker execution is declared after them, so it ends before
                // either is released.
                std::lock_guard<std::mutex> lock(presentSlots.mutex());
                std::vector<uint32_t> discards;
                if (links_.presentQueue && links_.framebufferWorker && links_.shaderLibrary) {
                    // Into the present queue's upload pool, which the present
                    // thread draws into the render side's target; and into this
                    // side's own target.
                    static const RDRAMSnapshots noSnapshots;
                    std::lock_guard<std::mutex> upload(links_.presentQueue->uploadMutex());
                    TexturePool& pool = links_.presentQueue->uploadTexturePool();
                    RenderWorkerExecution execution(links_.framebufferWorker);
                    framebufferManager.uploadRAM(links_.framebufferWorker, {fb}, pool, rdram_, false, present.uploads,
                                                 discards, links_.shaderLibrary);
                    framebufferManager.applyOperations(links_.framebufferWorker, pool, noSnapshots,
                                                       links_.shaderLibrary, links_.textureCache, present.uploads,
                                                       renderTargetManager, {1.0f, 1.0f, 0.0f, 0.0f}, 0, 0);
                    // A CPU that rewrites a framebuffer between workloads (or with
                    // none coming) uploads it at every screen update: the upload
                    // is the next comparison's base, and takes no further slot.
                    fb->transfer.nextFrame();
                } else {
                    framebufferManager.uploadRAM({fb}, rdram_, false, present.uploads, discards);
                }
                if (!present.uploads.empty() && present.uploads.front().type == FramebufferOperation::kUpload) {
                    // The hash is accepted only when an upload was really recorded; otherwise the
                    // next update finds the same difference and tries again.
                    fb->RAMHash = hash;
                    uploaded = true;
                }
            }
        }
        // The shift turns pixels into bytes: 320 by 240 is 76800 pixels, which gives 153600 bytes
        // at siz 2 and 307200 at siz 3. Negative sizes count as 0, and the product is formed in 64
        // bits so that it cannot overflow.
        if (siz == 2 || siz == 3) {
            // The VI registers are the game's: the image is cut at the end of RDRAM.
            const uint64_t wanted = (static_cast<uint64_t>(std::max(view.width, 0)) *
                                     static_cast<uint64_t>(std::max(view.height, 0)))
                                    << (siz - 1);
            const size_t bytes = rdramBytesFrom(address, static_cast<size_t>(std::min<uint64_t>(wanted, SIZE_MAX)));
            if (bytes > 0) {
                {
                    const vuderu::SharedRdramReads shared;  // game code may be writing the image
                    present.screenImage.assign(rdram_ + address, rdram_ + address + bytes);
                }
                // The copy is hashed, not RDRAM, so the hash belongs to exactly the pixels being
                // presented even if the game goes on writing.
                const uint64_t hash = XXH3_64bits(present.screenImage.data(), bytes);
                imageChanged = hash != screenImageHash;
                screenImageHash = hash;
            }
        }
        // Nothing new to show: the slot is not advanced, so the next update fills it again.
        if (!viChanged && !uploaded && !fromWorkload && !imageChanged) {
            screenUpdateTimer.end();
            return;
        }
    } else if (!viChanged && !fromWorkload) {
        // An invisible VI is presented when it changes, not at every update.
        screenUpdateTimer.end();
        return;
    }

    present.vi = vi;
    submitPresent(present, false);
    presentSlots.advance();
    queuePresent(present);
    // The count already includes this update's retraces, added above because the VI itself was
    // unchanged, so they are not added again. After two idle updates of one retrace each, a third
    // with new pixels pushes 3.
    if (imageChanged && !viChanged && !uploaded && !fromWorkload) {
        // The game drew the screen with its CPU: that is a new frame too.
        viHistory.pushInterval(unchangedVICount);
        unchangedVICount = 0;
    }
    screenUpdateTimer.end();
}

}  // namespace VE64
