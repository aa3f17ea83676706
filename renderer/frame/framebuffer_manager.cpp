#include "renderer/frame/framebuffer_manager.h"

#include <algorithm>
#include <cstring>
#include <xxhash.h>
#if defined(__x86_64__)
#include <xxh_x86dispatch.h>
#endif

#include "runtime/rdram.h"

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
    if (fb.addressStart >= vuderu::kRdramSize) return 0;
    return std::min<uint32_t>(fb.RAMBytes, vuderu::kRdramSize - fb.addressStart);
}

}  // namespace

Framebuffer& FramebufferManager::get(uint32_t address, uint8_t siz, uint32_t width, uint32_t height) {
    Framebuffer& fb = framebuffers_[address];
    fb.widthChanged = width != fb.width;
    fb.sizChanged = siz != fb.siz;
    if (fb.widthChanged || fb.sizChanged) {
        fb.maxHeight = height;
        fb.loadedHeight = 0;
    } else {
        fb.maxHeight = std::max(fb.maxHeight, height);
    }
    fb.height = fb.maxHeight;
    fb.siz = siz;
    fb.width = width;
    fb.addressStart = address;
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

void FramebufferManager::clearTMEMMarks() {
    for (auto& [address, fb] : framebuffers_) fb.tmemMark = false;
}

void FramebufferManager::addTMEMRegions(uint32_t address, uint32_t tmem, uint32_t size, uint32_t mask,
                                        bool bothHalves, bool overlapsDrawn, std::vector<TMEMRegion*>* out) {
    if (out) out->clear();
    if (size == 0) return;
    for (uint32_t base : {0u, 256u}) {
        if (base != 0 && !bothHalves) break;
        const uint32_t start = base + (tmem & mask);
        tmemRegions_.push_front({start, start + size, address, 0, overlapsDrawn});
        if (out) out->push_back(&tmemRegions_.front());
    }
}

void FramebufferManager::clipTMEMRegions(uint32_t tmem, uint32_t size, uint32_t mask) {
    const uint32_t total = mask + 1, s = tmem & mask, e = s + size;
    if (e > total) {
        clipTMEMRange(s, total);
        clipTMEMRange(0, std::min(size - (total - s), s));
        return;
    }
    clipTMEMRange(s, e);
}

void FramebufferManager::clipTMEMRange(uint32_t s, uint32_t e) {
    for (auto it = tmemRegions_.begin(); it != tmemRegions_.end();) {
        TMEMRegion& r = *it;
        if (!(r.tmemStart < e && r.tmemEnd > s)) {
            ++it;
            continue;
        }
        if (r.tmemStart >= s && r.tmemEnd <= e) {
            it = tmemRegions_.erase(it);
            continue;
        }
        r.address = 0;
        if (r.tmemStart >= s) {
            r.tmemStart = e;  // starts inside, ends after
        } else if (r.tmemEnd <= e) {
            r.tmemEnd = s;    // starts before, ends inside
        } else {
            // Contains the load: the part after it survives as its own region.
            tmemRegions_.push_back({e, r.tmemEnd, 0, r.tileCopyId, r.overlapsDrawn});
            r.tmemEnd = s;
        }
        if (r.tmemStart >= r.tmemEnd) {
            it = tmemRegions_.erase(it);
            continue;
        }
        ++it;
    }
}

TMEMQuery FramebufferManager::queryTMEM(uint32_t, uint32_t, uint32_t, uint8_t, uint8_t, uint16_t, bool,
                                        uint8_t) const {
    return {};
}

void FramebufferManager::storeRAM(std::vector<FramebufferRAMEntry>& store, const uint8_t* rdram,
                                  uint32_t pairIndex) const {
    for (const auto& [address, fb] : framebuffers_) {
        const uint32_t bytes = bytesInside(fb);
        FramebufferRAMEntry& entry = store.emplace_back();
        entry.pairIndex = pairIndex;
        entry.address = address;
        entry.bytes.assign(rdram + address, rdram + address + bytes);
    }
}

void FramebufferManager::collectChangedRAM(const uint8_t* rdram, std::vector<Framebuffer*>& out, bool storeHashes) {
    out.clear();
    for (auto& [address, fb] : framebuffers_) {
        const uint64_t hash = hashBytes(rdram + std::min(address, vuderu::kRdramSize), bytesInside(fb));
        ++hashCount_;
        if (hash == fb.RAMHash) continue;
        out.push_back(&fb);
        if (storeHashes) fb.RAMHash = hash;
    }
    // The map's order is no order: keep the result stable.
    std::sort(out.begin(), out.end(),
              [](const Framebuffer* a, const Framebuffer* b) { return a->addressStart < b->addressStart; });
}

void FramebufferManager::uploadRAM(const std::vector<Framebuffer*>& framebuffers, const uint8_t* rdram,
                                   bool discardAllowed, std::vector<FramebufferUpload>& uploads,
                                   std::vector<uint32_t>& discards) {
    uploads.clear();
    for (Framebuffer* fb : framebuffers) {
        const uint32_t bytes = bytesInside(*fb);
        const uint8_t* current = rdram + std::min(fb->addressStart, vuderu::kRdramSize);
        uint32_t changedPixels;
        if (fb->uploadedBytes.size() != bytes) {
            changedPixels = fb->width * fb->height;  // the first upload counts all
        } else {
            // A pixel is 1/2, 1, 2 or 4 bytes; count differing bytes in pixel units.
            uint32_t changedBytes = 0;
            for (uint32_t i = 0; i < bytes; ++i) changedBytes += current[i] != fb->uploadedBytes[i];
            changedPixels = fb->siz == 0 ? changedBytes * 2 : changedBytes >> (fb->siz - 1);
        }
        fb->uploadedBytes.assign(current, current + bytes);
        fb->modifiedBytes += (changedPixels << fb->siz) >> 1;
        if (discardAllowed && fb->modifiedBytes >= fb->RAMBytes / 4) {
            discards.push_back(fb->addressStart);
        } else {
            uploads.push_back({1, fb->addressStart, nextTextureId_++});
        }
    }
}

void FramebufferManager::discard(const std::vector<uint32_t>& addresses) {
    for (uint32_t address : addresses) framebuffers_.erase(address);
}

void FramebufferManager::hashDrawnRAM(const uint8_t* rdram) {
    for (auto& [address, fb] : framebuffers_) {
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

uint64_t FramebufferManager::allocateTileCopy(uint32_t width, uint32_t height) {
    const uint32_t roundedWidth = TexturePool::roundSize(width), roundedHeight = TexturePool::roundSize(height);
    TileCopy* chosen = nullptr;
    uint64_t largest = 0;
    for (auto& [id, copy] : tileCopies_) {
        largest = std::max(largest, id);
        if (!chosen && copy.generation != generation_ && copy.textureWidth == roundedWidth &&
            copy.textureHeight == roundedHeight) {
            chosen = &copy;
        }
    }
    if (!chosen) {
        chosen = &tileCopies_[largest + 1];
        chosen->id = largest + 1;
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
    ++generation_;
}

}  // namespace VE64
