// The framebuffer records, the RDRAM check and uploads of CPU changes.
#include "renderer/frame/framebuffer_manager.h"

#include <algorithm>
#include <cstring>
#include <xxhash.h>
#if defined(__x86_64__)
#include <xxh_x86dispatch.h>
#endif

#include "renderer/base/render_worker.h"
#include "renderer/frame/workload.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/shader_library.h"
#include "runtime/rdram.h"
#include "runtime/rdram_shared.h"

namespace VE64 {
namespace {

// The RDRAM check hashes megabytes at the start of every display list: use the
// widest vector unit the processor has (the hash is the same).
uint64_t hashBytes(const void* data, size_t size) {
#if defined(__x86_64__)
    return XXH3_64bits_dispatch(data, size);
#else
    return XXH3_64bits(data, size);
#endif
}

// The drawn bytes of a framebuffer that lie inside RDRAM.
uint32_t bytesInside(const Framebuffer& fb) {
    // Returning early keeps the subtraction below from wrapping around when the address lies at or
    // past the end of RDRAM.
    if (fb.addressStart >= vuderu::kRdramSize) return 0;
    // A framebuffer that starts 0x1000 bytes before the end and has 0x2000 drawn bytes gives
    // 0x1000 here.
    return std::min<uint32_t>(fb.RAMBytes, vuderu::kRdramSize - fb.addressStart);
}

// Counts the CPU's changed pixels into the framebuffer's modified bytes. Once a
// quarter of its bytes changed (and discarding is allowed) the framebuffer is
// discarded and this returns false; true: its upload is to be recorded.
bool keepsUpload(Framebuffer& fb, uint32_t changedPixels, bool discardAllowed, std::vector<uint32_t>& discards) {
    // The shift turns pixels into bytes for each pixel size: 100 pixels give 50 bytes at siz 0,
    // 100 at siz 1, 200 at siz 2 and 400 at siz 3. The sum adds to what earlier uploads left in
    // modifiedBytes, so small changes over several checks can reach the limit together.
    fb.modifiedBytes += (changedPixels << fb.siz) >> 1;
    // For 153600 drawn bytes the limit is 38400, which is 19200 changed pixels at siz 2.
    if (discardAllowed && fb.modifiedBytes >= fb.RAMBytes / 4) {
        discards.push_back(fb.addressStart);
        return false;
    }
    return true;
}

FramebufferOperation uploadOperation(const Framebuffer& fb, uint64_t textureId) {
    FramebufferOperation upload;
    upload.type = FramebufferOperation::kUpload;
    upload.address = fb.addressStart;
    upload.textureId = textureId;
    return upload;
}

}  // namespace

// These are defaulted here and not in the header because the header only forward-declares
// FbReinterpretDescriptorSet, and destroying the unique_ptrs to it needs the complete type.
FramebufferManager::FramebufferManager() = default;
FramebufferManager::~FramebufferManager() = default;
FramebufferManager::FramebufferManager(FramebufferManager&&) noexcept = default;
FramebufferManager& FramebufferManager::operator=(FramebufferManager&&) noexcept = default;

void FramebufferManager::storeRAM(RDRAMSnapshots& store, const uint8_t* rdram, uint32_t pairIndex) const {
    const vuderu::SharedRdramReads shared;  // game code may be writing these framebuffers
    // The clamp keeps the pointer within RDRAM or one past its end; in the latter case bytesInside
    // is 0, so no byte is offered for reading.
    for (const auto& [address, fb] : framebuffers_)
        store.add(pairIndex, address, rdram + std::min(address, vuderu::kRdramSize), bytesInside(fb));
}

void FramebufferManager::uploadRAM(RenderWorker* worker, const std::vector<Framebuffer*>& framebuffers,
                                   TexturePool& pool, const uint8_t* rdram, bool discardAllowed,
                                   std::vector<FramebufferOperation>& uploads, std::vector<uint32_t>& discards,
                                   const ShaderLibrary* shaderLibrary) {
    // Only the uploads start empty. Discards are appended to whatever the caller already holds.
    uploads.clear();
    for (Framebuffer* fb : framebuffers) {
        PooledTexture* texture = pool.use(worker, fb->format == 5, fb->width, fb->height, shaderLibrary->usesHDR);
        // Without a texture the framebuffer is passed over: its modified bytes stay as they were
        // and it becomes neither an upload nor a discard.
        if (texture == nullptr) continue;
        // Rows past the end of RDRAM upload as zero.
        const uint32_t start = std::min(fb->addressStart, vuderu::kRdramSize);
        const uint32_t changed = fb->uploadRAM(worker, texture, rdram + start, vuderu::kRdramSize - start, 0,
                                               fb->height, fb->format, false, shaderLibrary);
        // The texture's id is the link to the render side, where applyUpload looks it up in the
        // pool that was filled here.
        if (keepsUpload(*fb, changed, discardAllowed, discards)) uploads.push_back(uploadOperation(*fb, texture->id));
    }
}

void FramebufferManager::uploadRAM(const std::vector<Framebuffer*>& framebuffers, const uint8_t* rdram,
                                   bool discardAllowed, std::vector<FramebufferOperation>& uploads,
                                   std::vector<uint32_t>& discards) {
    uploads.clear();
    for (Framebuffer* fb : framebuffers) {
        const uint32_t bytes = bytesInside(*fb);
        const uint8_t* current = rdram + std::min(fb->addressStart, vuderu::kRdramSize);
        // The first visit inserts an empty vector, which the size test below takes for a
        // framebuffer without a previous upload.
        std::vector<uint8_t>& previous = uploadedBytes_[fb->addressStart];
        const vuderu::SharedRdramReads shared;  // game code may be writing this framebuffer
        uint32_t changedPixels;
        // A changed size also lands here, since the old bytes no longer line up with the new ones.
        if (previous.size() != bytes) {
            changedPixels = fb->width * fb->height;  // the first upload counts all
        } else {
            // A pixel is 1/2, 1, 2 or 4 bytes; count differing bytes in pixel units.
            uint32_t changedBytes = 0;
            for (uint32_t i = 0; i < bytes; ++i) changedBytes += current[i] != previous[i];
            // Ten differing bytes count as 20 pixels at siz 0, 10 at siz 1, 5 at siz 2 and 2 at
            // siz 3. The count is by bytes, so a 16-bit pixel with one changed byte is half a
            // pixel, and the remainder is dropped.
            changedPixels = fb->siz == 0 ? changedBytes * 2 : changedBytes >> (fb->siz - 1);
        }
        // The comparison must be over before this overwrites the old bytes. They are replaced even
        // when the framebuffer is about to be discarded; discard() then erases the entry.
        previous.assign(current, current + bytes);
        if (keepsUpload(*fb, changedPixels, discardAllowed, discards)) {
            uploads.push_back(uploadOperation(*fb, nextTextureId_++));
        }
    }
}

bool FramebufferManager::resolveFramebufferPair(const FramebufferPair& pair, ResolvedPair& out) {
    const FixedRect& colorRect = pair.drawColorRect;
    // Nothing has been written to the output yet, nor has a record been inserted.
    if (colorRect.isNull()) return false;
    out.drawHeight = colorRect.bottom(true);
    out.drawWidth = pair.colorWidth;
    // With at most one row drawn, the width comes from the rectangle if that is narrower: a 320
    // wide image drawn up to x = 64 gives 64.
    if (out.drawHeight == 0 || out.drawHeight == 1) out.drawWidth = std::min(out.drawWidth, colorRect.right(true));
    out.depthWidth = 0;
    // A negative bottom edge becomes 0 here, as the conversion to unsigned would otherwise make it
    // a huge height.
    const uint32_t drawHeight = uint32_t(std::max(0, out.drawHeight));
    // The pointer survives the insertion of the depth record below, because an unordered_map keeps
    // its elements in place. It ends when discard() erases the record.
    out.color = &get(pair.colorAddress, pair.colorSiz, pair.colorWidth, drawHeight);
    out.depth = nullptr;
    const FixedRect& depthRect = pair.drawDepthRect;
    if (pair.depthRead || pair.depthWrite) {
        if (!depthRect.isNull()) {
            out.depthWidth = pair.colorWidth;
            if (depthRect.bottom(true) <= 1) out.depthWidth = std::min(out.depthWidth, depthRect.right(true));
        }
        // The depth record is fetched even when the depth rectangle is null; depthWidth then stays
        // 0 and the depth rows below stay 0 too. Depth has 16-bit pixels (siz 2) and shares the
        // colour image's width and height.
        out.depth = &get(pair.depthAddress, 2, pair.colorWidth, drawHeight);
        // This makes prepareTileCopy size a depth target for the address besides the colour one.
        out.depth->usedAsDepth = true;
    }
    out.colorTop = colorRect.top(false);
    out.colorBottom = colorRect.bottom(true);
    out.depthTop = out.depthBottom = 0;
    if (out.depthWidth != 0) {
        out.depthTop = depthRect.top(false);
        out.depthBottom = depthRect.bottom(true);
    }
    return true;
}

Framebuffer& FramebufferManager::get(uint32_t address, uint8_t siz, uint32_t width, uint32_t height) {
    Framebuffer& fb = framebuffers_[address];
    // Both flags describe this call alone; the next get() for the address overwrites them, so they
    // must be read before it.
    fb.widthChanged = width != fb.width;
    fb.sizChanged = siz != fb.siz;
    // Rows of another width or pixel size don't compare with the old ones, so the height starts
    // over and no row counts as loaded.
    if (fb.widthChanged || fb.sizChanged) {
        fb.maxHeight = height;
        fb.loadedHeight = 0;
    } else {
        // A draw of 100 rows after one of 240 keeps 240. The height can shrink again once
        // resetFrameCounters() has zeroed maxHeight.
        fb.maxHeight = std::max(fb.maxHeight, height);
    }
    fb.height = fb.maxHeight;
    fb.siz = siz;
    fb.width = width;
    fb.addressStart = address;
    // The end is exclusive and isn't cut at the end of RDRAM; bytesInside does that where memory
    // is read.
    fb.addressEnd = address + fb.imageRowBytes(width) * fb.height;
    return fb;
}

Framebuffer* FramebufferManager::find(uint32_t address) {
    auto it = framebuffers_.find(address);
    return it == framebuffers_.end() ? nullptr : &it->second;
}

Framebuffer* FramebufferManager::findMostRecent(uint32_t start, uint32_t end) {
    Framebuffer* best = nullptr;
    for (auto& [address, fb] : framebuffers_)
        if (fb.overlaps(start, end) && (!best || fb.timestamp > best->timestamp)) best = &fb;
    return best;
}

void FramebufferManager::markOverlapped(const Framebuffer* except, uint32_t start, uint32_t end) {
    for (auto& [address, fb] : framebuffers_)
        if (&fb != except && fb.overlaps(start, end)) fb.overlapped = true;
}

void FramebufferManager::collectChangedRAM(const uint8_t* rdram, std::vector<Framebuffer*>& out, bool storeHashes) {
    out.clear();
    for (auto& [address, fb] : framebuffers_) {
        const uint64_t hash = hashBytes(rdram + std::min(address, vuderu::kRdramSize), bytesInside(fb));
        ++hashCount_;
        if (hash == fb.RAMHash) continue;
        out.push_back(&fb);
        // Without storing, the same framebuffers are reported again by the next check.
        if (storeHashes) fb.RAMHash = hash;
    }
    // The map's order is no order: keep the result stable.
    std::sort(out.begin(), out.end(),
              [](const Framebuffer* a, const Framebuffer* b) { return a->addressStart < b->addressStart; });
}

void FramebufferManager::discard(const std::vector<uint32_t>& addresses) {
    for (uint32_t address : addresses) {
        // Pointers to the record, such as those from collectChangedRAM, dangle after this.
        framebuffers_.erase(address);
        // The old bytes go too, or a later framebuffer at this address would be compared with
        // them.
        uploadedBytes_.erase(address);
    }
}

void FramebufferManager::hashDrawnRAM(const uint8_t* rdram) {
    for (auto& [address, fb] : framebuffers_) {
        // A maxHeight of 0 means no get() with rows since resetFrameCounters(). The old hash then
        // stays, so a CPU change to those bytes is still found.
        if (fb.maxHeight == 0 || fb.RAMBytes == 0) continue;
        fb.RAMHash = hashBytes(rdram + std::min(address, vuderu::kRdramSize), bytesInside(fb));
        ++hashCount_;
    }
}

void FramebufferManager::resetFrameCounters() {
    for (auto& [address, fb] : framebuffers_) {
        fb.maxHeight = 0;
        std::fill(std::begin(fb.drawCounters), std::end(fb.drawCounters), 0);
    }
}

void FramebufferManager::nextFrame() {
    for (auto& [address, fb] : framebuffers_) fb.transfer.nextFrame();
}

FramebufferManager::TransferCounts FramebufferManager::transferCounts() const {
    TransferCounts counts;
    for (const auto& [address, fb] : framebuffers_) {
        counts.readbackItems += fb.transfer.readbackItems();
        counts.slots += fb.transfer.slots().size();
    }
    return counts;
}

uint64_t FramebufferManager::allocateTileCopy(uint32_t width, uint32_t height) {
    const uint32_t roundedWidth = TexturePool::roundSize(width), roundedHeight = TexturePool::roundSize(height);
    TileCopy* chosen = nullptr;
    uint64_t largest = 0;
    for (auto& [id, copy] : tileCopies_) {
        // The search runs over all entries even after a match, to find the highest id. New ids
        // therefore start at 1, which leaves 0 free to mean no tile copy.
        largest = std::max(largest, id);
        // An entry stamped with the current generation is already taken this frame.
        if (!chosen && copy.generation != generation_ && copy.textureWidth == roundedWidth &&
            copy.textureHeight == roundedHeight) {
            chosen = &copy;
        }
    }
    if (!chosen) {
        // The entry keeps the size its texture is made at, so that a manager that
        // makes no textures (the display-list side's) recycles its ids as well.
        chosen = &tileCopies_[largest + 1];
        chosen->id = largest + 1;
        if (!chosen->texture) {
            chosen->textureWidth = roundedWidth;
            chosen->textureHeight = roundedHeight;
        }
    }
    chosen->width = width;
    chosen->height = height;
    chosen->generation = generation_;
    return chosen->id;
}

TileCopy* FramebufferManager::findTileCopy(uint64_t id) {
    auto it = tileCopies_.find(id);
    return it == tileCopies_.end() ? nullptr : &it->second;
}

void FramebufferManager::endFrame() {
    texturePool_.markAllUnused();
    reinterpretCache_.clear();
    // Raising the generation frees the ids handed out so far for reuse by allocateTileCopy.
    ++generation_;
}

}  // namespace VE64
