/*
 * Names textures by hashing TMEM, queues each name with the texture cache and, when a dump folder
 * is set, writes what the texture was made from to disk. The upload methods share uploadedHashes:
 * a name found there is not queued again until forgetHashes takes it out. Dumping keeps its own
 * set, dumpedHashes, which forgetHashes leaves alone, so an evicted texture that returns is queued
 * again but not dumped again. A failed write is logged and does not disturb the tracking.
 */
#include "renderer/textures/texture_tracker.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/log.h"
#include "renderer/textures/json_forms.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/textures/tmem_hash.h"
#include "common/printable.h"

namespace VE64 {
namespace {

// Any value other than Block and TLUT is written as "Tile", so an unknown type is not told apart
// in the JSON.
const char* loadTypeName(uint32_t type) {
    switch (type) {
        case LoadOperation::Block: return "Block";
        case LoadOperation::TLUT: return "TLUT";
        default: return "Tile";
    }
}

const char* tlutName(uint32_t tlut) {
    if (tlut == 0xC000) return "IA16";
    if (tlut == 0x8000) return "RGBA16";
    return "None";
}

nlohmann::json loadJson(const LoadOperation& op) {
    return {{"tile", op.tile}, {"type", loadTypeName(op.type)}, {"texture", op.textureImage}};
}

void reportWriteFailure(const std::filesystem::path& path) {
    // The limiter is static, so one report covers every path that fails, not one report per file.
    static cvlog::Limiter limiter(1);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer, "texture dump: cannot write %s (further failures are not reported)",
                   cvlog::printable(path.string()).c_str());
}

// The stream is closed before the last check because buffered bytes may only fail to reach the
// disk then. A failed open skips both steps and ends in the same report.
void writeFile(const std::filesystem::path& path, const void* bytes, size_t size, bool binary) {
    std::ofstream file(path, binary ? std::ios::binary | std::ios::trunc : std::ios::trunc);
    if (file) file.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (file) file.close();
    if (!file) reportWriteFailure(path);
}

void writeJson(const std::filesystem::path& path, const nlohmann::json& json) {
    const std::string text = json.dump(4) + "\n";
    writeFile(path, text.data(), text.size(), false);
}

// Writes the RDRAM bytes [start, start + length) when they all lie in RDRAM.
void writeRDRAM(const std::filesystem::path& path, const TextureTrackerSource& source, int64_t start,
                int64_t length) {
    // Signed 64-bit values let a negative start or length from the tile arithmetic be caught here.
    // With 0x800000 bytes of RDRAM, start 0x7FF000 and length 0x1000 end exactly at the limit and
    // pass; one byte more and nothing is written, not even the part that fits.
    if (start < 0 || length <= 0 || source.rdram == nullptr || start + length > int64_t(source.rdramSize)) {
        static cvlog::Limiter limiter(1);
        if (limiter.allow())
            cvlog::log(cvlog::Renderer,
                       "texture dump: %s would read 0x%" PRIX64 " bytes at 0x%" PRIX64
                       ", outside RDRAM; not written (further cases are not reported)",
                       path.filename().string().c_str(), uint64_t(length), uint64_t(start));
        return;
    }
    writeFile(path, source.rdram + start, static_cast<size_t>(length), true);
}

}  // namespace

uint64_t TextureTracker::hashTMEMRange(const uint8_t* tmem, uint32_t offset, uint32_t count) {
    // The offset is clamped first so that the subtraction below cannot wrap. Offset 4000 with
    // count 200 becomes count 96.
    offset = std::min(offset, kTMEMBytes);
    count = std::min(count, kTMEMBytes - offset);
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
    XXH3_64bits_update(&state, tmem + offset, count);
    // The clamped range is part of the name, so equal bytes at two offsets get different hashes.
    // Each value goes in low byte first on any host: offset 256 and count 2048 give 00 01 00 08.
    const uint8_t tail[4] = {uint8_t(offset), uint8_t(offset >> 8), uint8_t(count), uint8_t(count >> 8)};
    XXH3_64bits_update(&state, tail, sizeof(tail));
    return XXH3_64bits_digest(&state);
}

std::string TextureTracker::dumpName(uint64_t hash) {
    char name[40];
    std::snprintf(name, sizeof(name), "%016llx.v%u", static_cast<unsigned long long>(hash), kDumpHashVersion);
    return name;
}

uint64_t TextureTracker::uploadTile(const TextureTrackerSource& source, const LoadTile& tile, TextureCache& cache,
                                    uint64_t frame, uint32_t width, uint32_t height, uint32_t tlut) {
    const uint64_t hash = hashTMEM(source.tmem, tile, width, height, tlut, kTMEMHashVersion);
    if (uploadedHashes.insert(hash).second)
        cache.queueUpload(hash, frame, source.tmem, kTMEMBytes, width, height, tlut, tile, true);
    // Asked on every call and not just on a new upload, so textures queued before dumping was
    // switched on are still dumped when they are next drawn.
    if (source.dumping()) dump(hash, source, tile, width, height, tlut);
    return hash;
}

uint64_t TextureTracker::uploadTMEM(const TextureTrackerSource& source, const LoadTile& tile, TextureCache& cache,
                                    uint64_t frame, uint32_t offset, uint32_t count, uint32_t width,
                                    uint32_t height, uint32_t tlut) {
    const uint64_t hash = hashTMEMRange(source.tmem, offset, count);
    // The name covers only the bytes and their range, so the caller's tile and TLUT are not queued
    // with it: draws that differ in them share this entry. The whole of TMEM is queued, not just
    // the range.
    if (uploadedHashes.insert(hash).second)
        cache.queueUpload(hash, frame, source.tmem, kTMEMBytes, width, height, 0, LoadTile{}, false);
    // A size outside 1 to 4096 only skips the dump; the texture is queued and its hash returned
    // all the same.
    if (source.dumping() && width >= 1 && width <= 4096 && height >= 1 && height <= 4096)
        dump(hash, source, tile, width, height, tlut);
    return hash;
}

void TextureTracker::uploadNamed(const TextureTrackerSource& source, TextureCache& cache, uint64_t frame,
                                 uint32_t width, uint32_t height, uint64_t hash, const LoadTile& tile,
                                 uint32_t tlut) {
    // The caller's hash is taken as it is and not compared with TMEM, unlike in uploadByHash.
    if (uploadedHashes.insert(hash).second)
        cache.queueUpload(hash, frame, source.tmem, kTMEMBytes, width, height, tlut, tile, true);
}

bool TextureTracker::uploadByHash(const TextureTrackerSource& source, TextureCache& cache, uint64_t frame,
                                  uint32_t width, uint32_t height, uint64_t hash, const LoadTile& tile,
                                  uint32_t tlut) {
    // Still known to the cache, so TMEM is not hashed at all. Below, a hash is inserted only once
    // TMEM has reproduced it, so a failed call can succeed later.
    if (uploadedHashes.count(hash)) return true;
    // Evicted since: the texture is made again from the bytes it was named after.
    if (hashTMEM(source.tmem, tile, width, height, tlut, kTMEMHashVersion) == hash) {
        uploadedHashes.insert(hash);
        cache.queueUpload(hash, frame, source.tmem, kTMEMBytes, width, height, tlut, tile, true);
        return true;
    }
    // Only the full range can be tried, since the call carries no offset or count.
    if (hashTMEMRange(source.tmem, 0, kTMEMBytes) == hash) {
        uploadedHashes.insert(hash);
        cache.queueUpload(hash, frame, source.tmem, kTMEMBytes, width, height, 0, LoadTile{}, false);
        return true;
    }
    static cvlog::Limiter limiter(1);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer,
                   "texture %016llx was evicted and TMEM no longer holds its bytes: not uploaded again "
                   "(further cases are not reported)",
                   static_cast<unsigned long long>(hash));
    return false;
}

void TextureTracker::dump(uint64_t hash, const TextureTrackerSource& source, const LoadTile& tile, uint32_t width,
                          uint32_t height, uint32_t tlut) {
    // Marked before anything is written, so a dump that fails is not tried again.
    if (!dumpedHashes.insert(hash).second || !source.dumping()) return;
    const std::filesystem::path& directory = *source.dumpDirectory;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const std::string name = dumpName(hash);
    writeFile(directory / (name + ".tmem"), source.tmem, kTMEMBytes, true);

    // Where the tile's load read its bytes in RDRAM.
    const LoadOperation& op = source.loadOperations[tile.tmem & 511];
    // A size code s stands for (1 << s) / 2 bytes per texel, hence the shift left by s and then
    // right by one. An image 320 texels wide with s = 2 has a stride of 640 bytes.
    const uint32_t s = op.textureImage.siz & 3;
    int64_t stride = (int64_t(op.textureImage.width) << s) >> 1;
    const int64_t column = (int64_t(op.tile.uls >> 2) << s) >> 1;
    int64_t start = op.textureImage.address;
    int64_t loadLength = 0;
    if (op.type == LoadOperation::Tile) {
        // Tile coordinates have two fraction bits, dropped by the shifts. Both edge rows count:
        // ult 0 and lrt 124 are rows 0 to 31, so 32 strides.
        start += column + stride * (op.tile.ult >> 2);
        loadLength = stride * ((op.tile.lrt >> 2) - (op.tile.ult >> 2) + 1);
    } else if (op.type == LoadOperation::Block) {
        start += column + stride * op.tile.ult;
        // Texels are turned into 64-bit words, the last one included. For 16-bit texels, uls 0 and
        // lrs 1023 give 1023 >> 2 = 255, and 255 * 8 + 8 = 2048 bytes.
        loadLength = ((int64_t(op.tile.lrs) - op.tile.uls) >> (4 - (op.tile.siz & 3))) * 8 + 8;
        stride = std::max<int64_t>(stride, int64_t(tile.line) * 8);
    }
    loadLength = std::max<int64_t>(loadLength, 0);
    const int64_t rowLength = (int64_t(width) << (tile.siz & 3)) >> 1;
    // The drawn size can need more than the load covered, so the larger length wins.
    const int64_t sourceLength = std::max(loadLength, std::max(rowLength, stride) * int64_t(height));
    if (sourceLength != 0) {
        writeRDRAM(directory / (name + ".rice.rdram"), source, start, sourceLength);
        writeJson(directory / (name + ".rice.json"), loadJson(op));
    }

    if (tlut != 0) {
        // A 4-bit tile picks one of 16 palettes, 16 words apart from word 256: palette 3 starts at
        // word 304. Other sizes start at word 256.
        const uint32_t word = tile.siz != 0 ? 256 : 256 + 16 * (tile.palette & 15u);
        const LoadOperation& pop = source.loadOperations[word & 511];
        const uint32_t ps = pop.textureImage.siz & 3;
        const int64_t paletteStride = (int64_t(pop.textureImage.width) << ps) >> 1;
        const int64_t paletteColumn = (int64_t(pop.tile.uls >> 2) << ps) >> 1;
        const int64_t paletteLength = paletteStride * ((pop.tile.lrt >> 2) - (pop.tile.ult >> 2)) +
                                      ((pop.tile.lrs >> 2) - (pop.tile.uls >> 2)) * 8 + 8;
        // A negative length passes this test and is then refused and logged by writeRDRAM.
        if (paletteLength != 0) {
            const int64_t paletteStart =
                int64_t(pop.textureImage.address) + paletteColumn + paletteStride * (pop.tile.ult >> 2);
            writeRDRAM(directory / (name + ".rice.palette.rdram"), source, paletteStart, paletteLength);
        }
        writeJson(directory / (name + ".rice.palette.json"), loadJson(pop));
    }

    writeJson(directory / (name + ".tile.json"),
              {{"tile", nlohmann::json(tile)}, {"width", width}, {"height", height}, {"tlut", tlutName(tlut)}});
}

void TextureTracker::forgetHashes(const std::vector<uint64_t>& hashes) {
    // Hashes that are not in the set are ignored.
    for (const uint64_t hash : hashes) uploadedHashes.erase(hash);
}

}  // namespace VE64
