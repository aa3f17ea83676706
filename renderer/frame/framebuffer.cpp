/*
 * Moves framebuffer rows between RDRAM and the GPU, converting between host word order and N64
 * byte order on the way. Uploads gather rows into stagingBytes and hand them to the transfer
 * object; the pooled-texture and snapshot variants both end in uploadRAM. The way back takes two
 * steps: readback records the encoding, and copyToRAM may fetch the result only once that work has
 * run. Both directions reuse stagingBytes, so its contents do not outlast a call.
 */
#include "renderer/frame/framebuffer.h"

#include <algorithm>
#include <cstring>
#include <xxhash.h>

#include "common/word_bytes.h"
#include "renderer/frame/rdram_snapshots.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/texture_pool.h"
#include "renderer/shaders/shader_library.h"
#include "runtime/rdram_shared.h"

namespace VE64 {

void swapWords(uint32_t* destination, const uint32_t* source, size_t words) {
    cvbytes::swap_word_bytes(reinterpret_cast<uint8_t*>(destination), reinterpret_cast<const uint8_t*>(source),
                             words);
}

Framebuffer::Framebuffer() = default;
Framebuffer::~Framebuffer() = default;
Framebuffer::Framebuffer(Framebuffer&&) noexcept = default;
Framebuffer& Framebuffer::operator=(Framebuffer&&) noexcept = default;

uint32_t Framebuffer::bestDitherPattern() const {
    uint32_t best = 0;
    for (uint32_t i = 1; i < 4; ++i)
        if (drawCounters[i] > drawCounters[best]) best = i;
    return best;
}

uint32_t Framebuffer::uploadRAM(RenderWorker* worker, PooledTexture* texture, const uint8_t* rdramRows,
                                size_t available, uint32_t, uint32_t rows, uint32_t fmt, bool firstUpload,
                                const ShaderLibrary* shaderLibrary) {
    const size_t bytes = size_t(rows) * imageRowBytes(width);
    // The buffer only grows, so it can hold bytes of an earlier, larger image; the code below must
    // write every byte up to `bytes`.
    if (stagingBytes.size() < bytes) stagingBytes.resize(bytes);
    // Whole words swap in bulk; the bytes of a last partial word (an image of an
    // odd number of 16-bit pixels) are read from their RDRAM positions too.
    const size_t inside = std::min(bytes, available);
    const size_t words = inside / 4;
    {
        const vuderu::SharedRdramReads shared;  // game code may be writing these rows
        cvbytes::swap_word_bytes(stagingBytes.data(), rdramRows, words);
        // Three 16-bit pixels make 6 bytes: one word swaps in bulk, then bytes 4 and 5 come from
        // host bytes 7 and 6. The same loop zeroes rows past `available`.
        for (size_t i = words * 4; i < bytes; ++i) {
            const size_t from = i ^ 3;
            stagingBytes[i] = from < available ? rdramRows[from] : 0;
        }
    }
    return transfer.upload(worker, texture, width, rows, siz, fmt, stagingBytes.data(), firstUpload, shaderLibrary);
}

PooledTexture* Framebuffer::uploadRAMToPooledTexture(RenderWorker* worker, TexturePool& pool, uint32_t kind,
                                                     uint32_t fmt, const uint8_t* rdramRows, size_t available,
                                                     uint32_t rowStart, uint32_t rows,
                                                     const ShaderLibrary* shaderLibrary) {
    PooledTexture* texture = pool.use(worker, kind == kChangeDepth, width, rows, shaderLibrary->usesHDR);
    if (texture == nullptr) return nullptr;
    // A result of 0 counts as failure here, and the texture must go back to the pool because the
    // caller gets no pointer to release.
    if (uploadRAM(worker, texture, rdramRows, available, rowStart, rows, fmt, true, shaderLibrary) == 0) {
        pool.release(texture->id);
        return nullptr;
    }
    return texture;
}

PooledTexture* Framebuffer::uploadSnapshot(RenderWorker* worker, const RDRAMSnapshots& snapshots, TexturePool& pool,
                                           uint32_t kind, uint32_t fmt, uint32_t pairIndex, uint32_t rowStart,
                                           uint32_t rows, const ShaderLibrary* shaderLibrary) {
    // With width 320, siz 2 and rowStart 10, the address is addressStart + 6400. The entry's size
    // then bounds the read, so rows the snapshot lacks upload as zero.
    const uint32_t address = addressStart + rowStart * imageRowBytes(width);
    const RDRAMSnapshots::Entry* entry = snapshots.find(pairIndex, address);
    if (entry == nullptr) return nullptr;
    return uploadRAMToPooledTexture(worker, pool, kind, fmt, snapshots.data(*entry), entry->size, rowStart, rows,
                                    shaderLibrary);
}

void Framebuffer::readback(RenderWorker* worker, RenderTarget* renderTarget, uint32_t w, uint32_t rowStart,
                           uint32_t rowEnd, uint32_t fmt, uint32_t ditherRandomSeed,
                           const ShaderLibrary* shaderLibrary) {
    transfer.readback(worker, renderTarget, w, rowStart, rowEnd, siz, fmt, bestDitherPattern(), ditherRandomSeed,
                      shaderLibrary);
}

void Framebuffer::copyToRAM(uint8_t* rdramImage, size_t available, uint32_t w, uint32_t rowStart, uint32_t rowEnd) {
    const size_t rowBytes = imageRowBytes(w);
    const size_t start = size_t(rowStart) * rowBytes;
    const size_t bytes = rowEnd > rowStart ? size_t(rowEnd - rowStart) * rowBytes : 0;
    if (bytes == 0) return;
    std::vector<uint8_t>& n64Bytes = stagingBytes;
    if (n64Bytes.size() < bytes) n64Bytes.resize(bytes);
    // Leaving here keeps RDRAM untouched when there is no read-back to copy.
    if (!transfer.copyReadback(rowStart, rowEnd, w, siz, n64Bytes.data())) return;

    // Byte i of the span is N64 address start + i, host byte (start + i) ^ 3 of
    // the image: whole words from a word boundary swap in bulk, the bytes of a
    // partial first or last word go one by one so the others of that word keep
    // their RDRAM values. Nothing is written at or past `available`.
    const size_t limit = available & ~size_t(3);
    size_t i = 0;
    auto putByte = [&](size_t index) {
        // The limit is a multiple of four, so the four bytes of a word are accepted or dropped
        // together.
        const size_t to = (start + index) ^ 3;
        if (to < limit) rdramImage[to] = n64Bytes[index];
    };
    // For row 1 of a 6-byte-wide image, start is 6: two bytes go to host bytes 5 and 4, and the
    // bulk swap begins at the word boundary 8.
    for (; i < bytes && (start + i) % 4 != 0; ++i) putByte(i);
    // The comparison comes first because the unsigned subtraction would wrap to a huge count for a
    // span starting past the limit.
    const size_t wordsInside = start + i < limit ? (limit - (start + i)) / 4 : 0;
    const size_t words = std::min((bytes - i) / 4, wordsInside);
    cvbytes::swap_word_bytes(rdramImage + start + i, n64Bytes.data() + i, words);
    // When the limit cut the word count short, this loop also runs over the remaining whole words,
    // and putByte drops them.
    for (i += words * 4; i < bytes; ++i) putByte(i);
}

// All 32 bytes enter the hash, so padding in the key must be initialised for equal keys to hash
// alike.
uint64_t tileCopyKeyHash(const void* key32) { return XXH3_64bits(key32, 32); }

}  // namespace VE64
