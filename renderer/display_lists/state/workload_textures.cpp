/*
 * Walks a workload's draw calls in recorded order and resolves each tile against the TMEM of that
 * moment. For each call the RDP's TMEM is first brought forward by the loads recorded up to it,
 * then the call's tiles go to the tracker, which reads that TMEM through raw pointers. A call's
 * result depends on all loads before it, so the walk cannot be reordered. Eviction uses the same
 * cache and tracker and keeps the two in agreement about which hashes exist.
 */
#include "renderer/display_lists/state/workload_textures.h"

#include <algorithm>

#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

// The source holds pointers into the state, not copies, so it must not outlive it. That is also
// why one source serves a whole workload: it shows TMEM as the replay changes it.
TextureTrackerSource textureTrackerSource(const State& state) {
    TextureTrackerSource source;
    source.rdram = state.rdram();
    source.rdramSize = 8u << 20;
    source.tmem = state.rdp()->tmem.data();
    source.loadOperations = state.rdp()->loadOperationsByTMEM.data();
    source.dumpDirectory = &state.textureDumpDirectory;
    return source;
}

void trackWorkloadTextures(State& state, Workload& workload) {
    TextureCache* cache = state.links().textureCache;
    if (cache == nullptr) return;
    const TextureTrackerSource source = textureTrackerSource(state);
    const std::vector<LoadOperation>& loads = workload.drawData.loadOperations;
    const uint64_t frame = workload.id;
    // Number of loads already replayed; it only grows, so no load runs twice.
    size_t replayed = 0;
    for (FramebufferPair& pair : workload.pairs) {
        for (Projection& projection : pair.projections) {
            for (const DrawCall& call : projection.drawCalls) {
                const size_t end =
                    std::min<size_t>(size_t(call.firstLoadOperation) + call.loadOperationCount, loads.size());
                // Replay starts at the first load not yet run, so loads belonging to no call are
                // included. If a call ends at load 3, one with first 3 and count 0 replays
                // nothing, and one with first 3 and count 2 runs loads 3 and 4.
                if (end > replayed) {
                    state.rdp()->replayLoads(loads.data() + replayed, end - replayed);
                    replayed = end;
                }
                const size_t lastTile = std::min<size_t>(size_t(call.firstTile) + call.tileCount, workload.drawData.callTiles.size());
                for (size_t t = call.firstTile; t < lastTile; t++) {
                    DrawCallTile& record = workload.drawData.callTiles[t];
                    if (!record.valid || record.fromFramebuffer) continue;
                    const uint32_t width = record.sampledWidth;
                    const uint32_t height = record.sampledHeight;
                    const uint32_t tlut = record.tlutMode << 14;
                    TextureTracker& tracker = state.textureTracker;
                    // The order of the cases matters: a named tile and one that already has a
                    // reference keep it, while the other two compute a hash and store it in the
                    // record.
                    if (record.namedByImage) {
                        tracker.uploadNamed(source, *cache, frame, width, height, record.textureReference,
                                            record.tile, tlut);
                    } else if (record.textureReference != 0) {
                        tracker.uploadByHash(source, *cache, frame, width, height, record.textureReference,
                                             record.tile, tlut);
                    } else if (record.rawTMEM) {
                        record.textureReference =
                            tracker.uploadTMEM(source, record.tile, *cache, frame, 0, 4096, width, height, tlut);
                        // The palette is uploaded as an entry of its own and its result is not
                        // stored, so the record keeps the hash of the texels.
                        if (tlut != 0) {
                            const bool fourBit = record.tile.siz == 0;
                            const uint32_t offset = fourBit ? 2048 + 128 * (record.tile.palette & 15u) : 2048;
                            tracker.uploadTMEM(source, record.tile, *cache, frame, offset, fourBit ? 256 : 2048, 0,
                                               0, 0);
                        }
                    } else {
                        record.textureReference =
                            tracker.uploadTile(source, record.tile, *cache, frame, width, height, tlut);
                    }
                }
            }
        }
    }
}

void evictWorkloadTextures(State& state, uint64_t frame) {
    TextureCache* cache = state.links().textureCache;
    if (cache == nullptr) return;
    // The cache fills the list and the tracker is called only if something was evicted.
    if (cache->evictUnusedTextures(frame, state.evictedHashes)) state.textureTracker.forgetHashes(state.evictedHashes);
}

}  // namespace VE64
