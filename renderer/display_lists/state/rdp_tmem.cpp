// TMEM bytes of the three loads (run once per load when the workload's textures
// are made), the developer-mode load messages of the command step, and the
// content hash of the RDRAM area a load reads.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include <xxhash.h>

#include "common/log.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/display_lists/state/tmem_writers.h"

namespace VE64 {
namespace {

// Where the TMEM addresses of a load wrap. An RGBA32 load splits its bytes between the lower and
// the upper 2 KB, so its addresses run within 2048 bytes and the write adds 0x800 for the upper
// half; other loads run through all 4096.
struct Layout {
    uint32_t mask;   // address mask of one half (RGBA32) or the whole TMEM
    uint32_t limit;  // bytes the addresses wrap at
};

Layout layoutOf(const TileDescriptor& d) { return d.isRGBA32() ? Layout{0x7FF, 2048} : Layout{0xFFF, 4096}; }

// Rows whose bytes a later row of the same load writes again (at the same
// addresses with the same halves swapped) need not be copied: with the row
// period k (the first k with k x stride a multiple of the wrap), only the last k
// rows survive. A row whose written bytes depend on the swap (an odd count of
// 4-byte writes) repeats only every even period.
struct RowPlan {
    // RDRAM address of the first row to copy. planRows leaves it at the load's first row, and the
    // caller moves it past the skipped ones.
    uint64_t source;
    uint32_t start;
    // 0 or 4. XORed into a byte address, 4 exchanges the two 4-byte halves of an 8-byte word.
    uint32_t swap;
    int64_t rows;
};

RowPlan planRows(uint64_t source, uint32_t a0, int64_t rows, uint32_t stride, uint32_t rowBytes, Layout layout,
                 bool swapChangesRow) {
    RowPlan plan{source, a0 & (layout.mask & ~7u), 0, rows};
    // The wrap is a power of two, so the period is one too and 1 is its only odd value. A stride
    // of 64 in 4096 bytes repeats after 64 rows; a stride of 0 gives gcd 4096 and period 1, as the
    // rows all start at the same address.
    uint64_t period = layout.limit / std::gcd(stride % layout.limit, layout.limit);
    // The swap alternates from row to row, so at period 1 the next row would fill the other 4
    // bytes of its last group and this row's would stay visible. Two rows must then survive.
    if (swapChangesRow && (period & 1)) period *= 2;
    (void)rowBytes;
    if (rows <= static_cast<int64_t>(period)) return plan;
    const uint64_t skipped = static_cast<uint64_t>(rows) - period;
    // The first surviving row starts where the full loop would have put it. With 100 rows, a
    // stride of 64 and period 64, 36 rows are skipped and the start moves on by 2304 bytes. Since
    // 36 is even it starts unswapped; an odd count starts swapped.
    plan.start = static_cast<uint32_t>((a0 + skipped * stride) & (layout.mask & ~7u));
    plan.swap = (skipped & 1) ? 4 : 0;
    plan.rows = static_cast<int64_t>(period);
    plan.source = source;  // the caller advances the source by whole rows
    return plan;
}

// One 8-byte source word into TMEM at `a`: whole (4/8/16-bit) or split (RGBA32).
// Returns the next address.
uint32_t writeWord(uint8_t* tmem, uint32_t a, uint32_t swap, const uint8_t b[8], Layout layout, bool rgba32) {
    if (!rgba32) {
        // The address is a multiple of 8 here, so the XOR stays inside the word: with swap 4,
        // source bytes 0-3 land at offsets 4-7 and bytes 4-7 at offsets 0-3.
        for (uint32_t j = 0; j < 8; ++j) tmem[(a + j) ^ swap] = b[j];
        return (a + 8) & layout.mask;
    }
    // A source word holds two 32-bit texels. The first two bytes of each go to the lower half of
    // TMEM and the last two to the same address in the upper half.
    static constexpr uint32_t kLow[4] = {0, 1, 4, 5}, kHigh[4] = {2, 3, 6, 7};
    for (uint32_t j = 0; j < 4; ++j) {
        tmem[(a + j) ^ swap] = b[kLow[j]];
        tmem[((a + j) ^ swap) | 0x800] = b[kHigh[j]];
    }
    // Only 4 addresses are used up per source word, because the other 4 bytes went to the upper
    // half. The mask keeps the address below 0x800, which the OR above relies on.
    return (a + 4) & layout.mask;
}

void readWord(RDRAMView rdram, uint64_t address, uint8_t out[8]) {
    if (address + 8 <= rdram.size) {
        // RDRAM bytes are stored reversed within each 32-bit word, hence the XOR with 3. This path
        // needs the whole word inside RDRAM; one that crosses the end is read byte by byte through
        // at().
        for (uint32_t j = 0; j < 8; ++j) out[j] = rdram.bytes[(address + j) ^ 3];
    } else {
        for (uint32_t j = 0; j < 8; ++j) out[j] = rdram.at(address + j);
    }
}

// Bytes from one image row to the next. siz 0 to 3 stands for 4, 8, 16 and 32 bits per texel, so a
// width of 320 at siz 2 gives (320 << 2) >> 1 = 640.
uint64_t rowBytesOf(const ImageDescriptor& i) { return (static_cast<uint64_t>(i.width) << i.siz) >> 1; }

uint64_t tileSource(const TileDescriptor& d, const ImageDescriptor& i) {
    // Tile coordinates carry two fraction bits, dropped by the shift: uls 16 is texel 4, which is
    // 8 bytes into the row at siz 2.
    return i.address + ((static_cast<uint64_t>(d.uls >> 2) << i.siz) >> 1) + rowBytesOf(i) * (d.ult >> 2);
}

}  // namespace

void writeTileTMEM(uint8_t* tmem, const TileDescriptor& d, const ImageDescriptor& image, RDRAMView rdram) {
    const Layout layout = layoutOf(d);
    const bool rgba32 = d.isRGBA32();
    const int64_t s0 = d.uls >> 2, s1 = d.lrs >> 2, t0 = d.ult >> 2, t1 = d.lrt >> 2;
    if (s1 < s0 || t1 < t0) return;
    // Texels are counted in the tile's size, not the image's: 32 texels at siz 2 give (31 >> 2) +
    // 1 = 8 words, and a partly used last word is still copied whole. The min keeps the shift from
    // going negative.
    const uint64_t words = static_cast<uint64_t>((s1 - s0) >> (4 - std::min<uint32_t>(d.siz, 3))) + 1;
    const uint32_t stride = d.line * 8u;
    const uint64_t rb = rowBytesOf(image);
    const uint64_t source = tileSource(d, image);
    RowPlan plan = planRows(source, d.tmem * 8u, t1 - t0 + 1, stride, 0, layout, rgba32 && (words & 1));
    // Steps over the rows planRows dropped, so that the source matches the start address and swap
    // of the plan.
    plan.source = source + rb * static_cast<uint64_t>(t1 - t0 + 1 - plan.rows);
    uint32_t rowStart = plan.start, swap = plan.swap;
    uint8_t b[8];
    for (int64_t r = 0; r < plan.rows; ++r) {
        uint32_t a = rowStart;
        for (uint64_t q = 0; q < words; ++q) {
            readWord(rdram, plan.source + 8 * q, b);
            a = writeWord(tmem, a, swap, b, layout, rgba32);
        }
        // The source moves by the image's row and TMEM by the tile's line, so the two pitches are
        // independent.
        plan.source += rb;
        rowStart = (rowStart + stride) & layout.mask;
        swap ^= 4;
    }
}

void writeBlockTMEM(uint8_t* tmem, const TileDescriptor& d, const ImageDescriptor& image, RDRAMView rdram) {
    const Layout layout = layoutOf(d);
    const bool rgba32 = d.isRGBA32();
    if (d.lrs < d.uls) return;
    const uint64_t words = static_cast<uint64_t>((d.lrs - d.uls) >> (4 - std::min<uint32_t>(d.siz, 3))) + 1;
    // For a block the lrt field carries dxt, and uls and ult are whole texels, so they are not
    // shifted by 2 as in a tile load.
    const uint16_t dxt = d.lrt;
    uint64_t source = image.address + ((static_cast<uint64_t>(d.uls) << image.siz) >> 1) + rowBytesOf(image) * d.ult;
    uint32_t a = (d.tmem * 8u) & (layout.mask & ~7u), swap = 0, accumulator = 0;
    uint8_t b[8];
    // The words land one after another; dxt only tells which of them belong to
    // odd lines, whose halves are swapped (the tile's line plays no part).
    for (uint64_t q = 0; q < words; ++q, source += 8) {
        readWord(rdram, source, b);
        a = writeWord(tmem, a, swap, b, layout, rgba32);
        accumulator += dxt;
        // A line ends each time the sum passes 2048: dxt 256 flips the swap after every 8 words,
        // and dxt 0 never does. One large step can cross two lines, which is why this is a loop.
        while (accumulator >= 2048) {
            accumulator -= 2048;
            swap ^= 4;
        }
    }
}

void writeTLUTTMEM(uint8_t* tmem, const TileDescriptor& d, const ImageDescriptor& image, RDRAMView rdram) {
    const Layout layout = layoutOf(d);
    const bool rgba32 = d.isRGBA32();
    const int64_t s0 = d.uls >> 2, s1 = d.lrs >> 2, t0 = d.ult >> 2, t1 = d.lrt >> 2;
    if (s1 < s0 || t1 < t0) return;
    const uint64_t entries = static_cast<uint64_t>(s1 - s0 + 1);
    // Four times the stride of a tile load, because each 2-byte entry takes up 8 bytes of TMEM.
    const uint32_t stride = d.line * 32u;
    const uint64_t rb = rowBytesOf(image);
    const uint64_t source = tileSource(d, image);
    RowPlan plan = planRows(source, d.tmem * 8u, t1 - t0 + 1, stride, 0, layout, rgba32 && (entries & 1));
    plan.source = source + rb * static_cast<uint64_t>(t1 - t0 + 1 - plan.rows);
    uint32_t rowStart = plan.start, swap = plan.swap;
    for (int64_t r = 0; r < plan.rows; ++r) {
        uint32_t a = rowStart;
        for (uint64_t e = 0; e < entries; ++e) {
            const uint8_t b0 = rdram.at(plan.source + 2 * e), b1 = rdram.at(plan.source + 2 * e + 1);
            // The entry is repeated four times, so swapping the halves of a whole word changes
            // nothing. In the RGBA32 case below, the swap decides which 4 bytes of a group an
            // entry fills.
            const uint8_t b[8] = {b0, b1, b0, b1, b0, b1, b0, b1};
            if (rgba32) {
                for (uint32_t j = 0; j < 4; ++j) {
                    tmem[(a + j) ^ swap] = b[j];
                    tmem[((a + j) ^ swap) | 0x800] = b[j];
                }
                a = (a + 4) & layout.mask;
            } else {
                a = writeWord(tmem, a, swap, b, layout, false);
            }
        }
        plan.source += rb;
        rowStart = (rowStart + stride) & layout.mask;
        swap ^= 4;
    }
}

void replayLoadOperation(uint8_t* tmem, const LoadOperation& op, RDRAMView rdram) {
    switch (op.type) {
        case LoadOperation::Tile: writeTileTMEM(tmem, op.tile, op.textureImage, rdram); break;
        case LoadOperation::Block: writeBlockTMEM(tmem, op.tile, op.textureImage, rdram); break;
        case LoadOperation::TLUT: writeTLUTTMEM(tmem, op.tile, op.textureImage, rdram); break;
        default: break;
    }
}

// ---- the RDP's side ----

void RDP::replayLoads(const LoadOperation* operations, size_t count) {
    // The replay sees 8 MB of RDRAM.
    const RDRAMView rdram{state_->rdram(), 8u << 20};
    for (size_t i = 0; i < count; i++) {
        const LoadOperation& op = operations[i];
        tiles[op.tileIndex & 7] = op.tile;
        textureImage = op.textureImage;
        replayLoadOperation(tmem.data(), op, rdram);
        // Operations must come in their recorded order: a later load overwrites the tile, the TMEM
        // bytes and the entry kept for its TMEM word.
        loadOperationsByTMEM[op.tile.tmem & 511] = op;
    }
}

void RDP::loadMessages(uint32_t type, uint8_t tile) {
    const UserConfiguration* user = state_->links().userConfig;
    if (!user || !user->developerMode) return;
    DrawData& data = state_->workload().drawData;
    // The number is the index the next appended load will get, so this has to run before the load
    // is added to loadOperations.
    const uint32_t number = static_cast<uint32_t>(data.loadOperations.size());
    const TileDescriptor& d = tiles[tile & 7];
    const auto add = [&](std::string text) {
        data.messages.push_back(std::move(text));
        data.messageLoadOperations.push_back(number);
    };
    if (type != LoadOperation::TLUT) {
        if (d.siz == textureImage.siz) return;
        add(formatString("Load Operation #%u: RDP::%s called with texture image siz %u and tile descriptor #%u "
                         "with siz %u. Pixel size mismatch might not work correctly.",
                         number, type == LoadOperation::Tile ? "loadTile" : "loadBlock", textureImage.siz, tile & 7,
                         d.siz));
        return;
    }
    if (textureImage.siz != 2) {
        add(formatString("Load Operation #%u: RDP::loadTLUT called with incorrect texture image siz %u. Loading "
                         "TLUTs that don't use 16-bit formats might not work correctly.",
                         number, textureImage.siz));
    }
    if (d.siz != 0) {
        add(formatString("Load Operation #%u: RDP::loadTLUT called with incorrect tile descriptor #%u with siz "
                         "%u. Loading TLUTs that don't use 4-bit formats as their tile size might not work correctly.",
                         number, tile & 7, d.siz));
    }
}

// Returns true only when a replacement exists for the hash. *result is also set when there is
// none, but stays untouched when the area cannot be hashed.
bool RDP::hashLoadedImage(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt, uint8_t siz,
                          uint8_t fmt, uint16_t load, uint16_t palette, uint64_t* result) {
    if (lrs < uls) return false;
    const TileDescriptor& d = tiles[tile & 7];
    const ImageDescriptor& i = textureImage;
    const int64_t s0 = uls >> 2, s1 = lrs >> 2, t0 = ult >> 2, t1 = lrt >> 2;
    const uint64_t rb = rowBytesOf(i);
    const uint64_t start = i.address + ((static_cast<uint64_t>(s0) << i.siz) >> 1) + rb * static_cast<uint64_t>(t0);
    // Full image rows up to the last one, then only the words loaded from that one. For 64x32
    // texels of a 64-wide 16-bit image this is 128 * 31 + 8 * 16 = 4096 bytes. If t1 lies below
    // t0, a length of zero or less is refused below.
    const int64_t length = static_cast<int64_t>(rb) * (t1 - t0) +
                           8 * (((s1 - s0) >> (4 - std::min<uint32_t>(d.siz, 3))) + 1);
    // An area outside RDRAM has no content to hash.
    const uint8_t* host = length > 0 && start <= UINT32_MAX && length <= UINT32_MAX
                              ? state_->fromRDRAM(static_cast<uint32_t>(start), static_cast<uint32_t>(length))
                              : nullptr;
    if (!host) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer, "loaded image at 0x%llX (%lld bytes) is not inside RDRAM: not hashed",
                       static_cast<unsigned long long>(start), static_cast<long long>(length));
        return false;
    }
    XXH3_state_t* hashState = XXH3_createState();
    XXH3_64bits_reset(hashState);
    XXH3_64bits_update(hashState, host, static_cast<size_t>(length));
    // The same bytes loaded with another size, format, load value or palette get another hash. The
    // 16-bit values are split by hand so the result does not depend on host byte order; changing
    // this layout changes the keys given to hasReplacement.
    const uint8_t tail[6] = {siz,
                             fmt,
                             static_cast<uint8_t>(load & 0xFF),
                             static_cast<uint8_t>(load >> 8),
                             static_cast<uint8_t>(palette & 0xFF),
                             static_cast<uint8_t>(palette >> 8)};
    XXH3_64bits_update(hashState, tail, sizeof(tail));
    const uint64_t hash = XXH3_64bits_digest(hashState);
    XXH3_freeState(hashState);
    *result = hash;
    const TextureCache* cache = state_->links().textureCache;
    return cache && cache->hasReplacement(hash);
}

}  // namespace VE64
