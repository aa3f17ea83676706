/*
 * Turns the bytes of a low-mip cache file into textures and the GPU commands that fill them.
 * Parsing only finds where each record's levels lie; a second step works out, per level, whether
 * and how the GPU can copy it; the load then creates textures and records copies from that result.
 * The whole file goes into one upload buffer, so a level's file offset is also its offset in the
 * buffer. The map of textures is changed only after every record has been handled.
 */
#include "renderer/textures/low_mip_cache.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "renderer/textures/texture_images.h"

namespace VE64 {
namespace {

// Builds a little-endian value byte by byte, so `at` needs no alignment. There is no bounds check
// here: the caller must first know that four bytes lie at `at`.
uint32_t read32(const uint8_t* bytes, uint64_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// Compares by subtraction because at + length could wrap around; size - at cannot, as at <= size
// is tested first.
bool inside(uint64_t at, uint64_t length, uint64_t size) { return at <= size && length <= size - at; }

// The most levels a width and height have (as the DDS reader allows).
uint32_t maxLevels(uint32_t width, uint32_t height) {
    // Counts halvings of the longer side down to 1: 256x64 goes 256, 128, ... 1, which is 9
    // levels.
    uint32_t levels = 1;
    for (uint32_t side = std::max(width, height); side > 1; side >>= 1) levels++;
    return levels;
}

}  // namespace

bool parseLowMipCache(const uint8_t* bytes, uint64_t size, std::vector<LowMipRecord>& records) {
    // On a false return the list may still hold the records parsed before the bad one, so the
    // result counts only when true.
    records.clear();
    uint64_t at = 0;
    while (at < size) {
        // The fixed header is seven 32-bit values, 28 bytes, all of which must be present before
        // any is read.
        if (!inside(at, 28, size)) return false;
        if (read32(bytes, at) != kLowMipMagic || read32(bytes, at + 4) > kLowMipHighestVersion) return false;
        LowMipRecord record;
        record.width = read32(bytes, at + 8);
        record.height = read32(bytes, at + 12);
        record.dxgiFormat = read32(bytes, at + 16);
        const uint32_t levels = read32(bytes, at + 20);
        const uint32_t pathLength = read32(bytes, at + 24);
        // A zero side or level count fails the whole file. Limiting the levels also bounds the
        // shifts by level index done later on the width and height.
        if (record.width == 0 || record.height == 0 || record.width > kMaxImageSize || record.height > kMaxImageSize ||
            levels == 0 || levels > maxLevels(record.width, record.height)) {
            return false;
        }
        const uint64_t arrays = at + 28;
        // After the header come all level sizes, then all row pitches (4 bytes each, so 8 per
        // level), then the path without a terminator. The sum is made in 64 bits so that a large
        // path length cannot wrap.
        if (!inside(arrays, 8ull * levels + pathLength, size)) return false;
        record.path.assign(reinterpret_cast<const char*>(bytes + arrays + 8ull * levels), pathLength);
        std::replace(record.path.begin(), record.path.end(), '\\', '/');
        uint64_t position = arrays + 8ull * levels + pathLength;
        for (uint32_t i = 0; i < levels; i++) {
            // Rounds up to the next multiple of 512, leaving an exact multiple as it is. With 2
            // levels and a 10-byte path in the first record, the arrays start at 28, the path at
            // 44 and ends at 54, so level 0 starts at 512.
            position = (position + 511) / 512 * 512;
            LowMipLevel level{position, read32(bytes, arrays + 4ull * i), read32(bytes, arrays + 4ull * (levels + i))};
            // Rounding up can itself pass the end of the file, which this check also catches, even
            // for a level of size 0.
            if (!inside(position, level.size, size)) return false;
            record.levels.push_back(level);
            position += level.size;
        }
        // The next record's header follows the last level's data directly, with no rounding.
        at = position;
        records.push_back(std::move(record));
    }
    return true;
}

LowMipLevelCopy lowMipLevelCopy(rhi::RenderFormat format, const LowMipRecord& record, uint32_t index) {
    // The index must be below the record's level count; it is not checked here.
    const LowMipLevel& level = record.levels[index];
    LowMipLevelCopy copy;
    // A side that has already shrunk to 1 stays 1 while the other goes on halving: level 3 of 16x4
    // is 2x1.
    copy.width = std::max(record.width >> index, 1u);
    copy.height = std::max(record.height >> index, 1u);
    // The copy walks elements: texels, or 4x4 blocks of a block-compressed format.
    const bool blocks = rhi::RenderFormatIsBlockCompressed(format);
    const uint64_t elementBytes = rhi::RenderFormatSize(format);
    // Partly filled blocks count as whole ones: 100 texels need 25 blocks, 101 need 26. Both
    // counts are at least 1, so rows - 1 below cannot wrap.
    const uint64_t across = blocks ? (copy.width + 3) / 4 : copy.width;
    const uint64_t rows = blocks ? (copy.height + 3) / 4 : copy.height;
    const std::string levelName = "level " + std::to_string(index);
    const std::string element = std::to_string(elementBytes) + (blocks ? "-byte blocks" : "-byte texels");
    // Offsets from the parser are multiples of 512, so this refuses only element sizes that do not
    // divide them, such as 12-byte texels at byte 512.
    if (level.offset % elementBytes != 0) {
        copy.refusal = levelName + " starts at byte " + std::to_string(level.offset) +
                       " of the file, which is not on one of its " + element;
    } else if (level.rowPitch % elementBytes != 0) {
        copy.refusal = levelName + "'s rows lie " + std::to_string(level.rowPitch) +
                       " bytes apart, which is not a whole number of its " + element;
    } else if (level.rowPitch < across * elementBytes) {
        copy.refusal = levelName + "'s rows of " + std::to_string(level.rowPitch) + " bytes are shorter than its " +
                       std::to_string(across) + (blocks ? " blocks (" : " texels (") +
                       std::to_string(across * elementBytes) + " bytes)";
    } else {
        // Every row but the last is a whole pitch; the last ends with its elements.
        copy.bytesRead = uint64_t(level.rowPitch) * (rows - 1) + across * elementBytes;
        // For a 100x100 level of 8-byte blocks with a pitch of 256, 25 rows read 256 * 24 + 200 =
        // 6344 bytes. A level of 6344 bytes therefore passes although its last row lacks the
        // padding up to the pitch.
        if (copy.bytesRead > level.size) {
            copy.refusal = levelName + "'s copy reads " + std::to_string(copy.bytesRead) + " bytes, more than the " +
                           std::to_string(level.size) + " it holds";
        }
    }
    // The footprint wants its row width in texels, so a pitch in blocks is multiplied by 4: 256
    // bytes of 8-byte blocks are 32 blocks, or 128 texels. A refused level keeps a row width of 0.
    if (copy.refusal.empty()) copy.rowWidth = static_cast<uint32_t>(level.rowPitch / elementBytes * (blocks ? 4 : 1));
    return copy;
}

std::string lowMipRecordCopies(const LowMipRecord& record, rhi::RenderFormat& format,
                               std::vector<LowMipLevelCopy>& copies) {
    copies.clear();
    format = renderFormatOfDXGI(record.dxgiFormat);
    if (format == rhi::RenderFormat::UNKNOWN) {
        // A code of no format, or of one that is no image content (a depth format).
        return "its DXGI format " + std::to_string(record.dxgiFormat) + " is not one the renderer makes textures of";
    }
    // Stops at the first level that cannot be copied, so `copies` has one entry per level only
    // when the returned text is empty.
    for (uint32_t i = 0; i < record.levels.size(); i++) {
        copies.push_back(lowMipLevelCopy(format, record, i));
        if (!copies.back().refusal.empty()) return copies.back().refusal;
    }
    return {};
}

bool loadLowMipCache(rhi::RenderDevice* device, rhi::RenderCommandList* commandList, const uint8_t* bytes,
                     uint64_t size, std::unique_ptr<rhi::RenderBuffer>& uploadBuffer, LowMipTextureMap& lowMipTextures,
                     uint64_t& memory, std::vector<std::unique_ptr<Texture>>& discarded,
                     std::vector<std::string>& refused) {
    std::vector<LowMipRecord> records;
    // Parsing comes first, so a bad file leaves the caller's upload buffer as it was.
    if (!parseLowMipCache(bytes, size, records)) return false;
    uploadBuffer = device->createBuffer({size, rhi::RenderHeapType::UPLOAD});
    void* mapped = uploadBuffer ? uploadBuffer->map() : nullptr;
    if (mapped == nullptr) return false;
    // Copies the file unchanged, headers included, which is what lets level.offset be used
    // directly in the copy's source below.
    std::memcpy(mapped, bytes, size);
    uploadBuffer->unmap();

    // The new textures are kept here until the end, so the check against lowMipTextures in the
    // loop sees only what was there before this call. Two records of this file with one path
    // therefore both get a texture.
    std::vector<std::pair<std::string, std::unique_ptr<Texture>>> created;
    std::vector<rhi::RenderTextureBarrier> barriers;
    std::vector<std::pair<rhi::RenderTextureCopyLocation, rhi::RenderTextureCopyLocation>> copies;
    // A file of many refused records says the first few and how many more.
    std::vector<std::string> refusals;
    uint64_t unsaid = 0;
    const auto refuse = [&](const LowMipRecord& record, const std::string& why) {
        if (refusals.size() < kLowMipRefusalsTold)
            refusals.push_back("the record \"" + record.path + "\" is refused: " + why);
        else
            unsaid++;
    };
    uint64_t added = 0;
    for (const LowMipRecord& record : records) {
        if (lowMipTextures.contains(record.path)) continue;  // an earlier (later-listed) pack's
        // Every level is copied from the bytes the file gives it into a texture
        // of the record's format, or the record is refused and takes nothing.
        rhi::RenderFormat format = rhi::RenderFormat::UNKNOWN;
        std::vector<LowMipLevelCopy> levelCopies;
        // Checked before the texture is created, so a refused record leaves no barrier, copy or
        // memory count behind.
        if (const std::string refusal = lowMipRecordCopies(record, format, levelCopies); !refusal.empty()) {
            refuse(record, refusal);
            continue;
        }
        const auto levels = static_cast<uint32_t>(record.levels.size());
        auto texture = std::make_unique<Texture>();
        texture->format = format;
        texture->width = record.width;
        texture->height = record.height;
        texture->mipmaps = levels;
        texture->texture =
            device->createTexture(rhi::RenderTextureDesc::Texture2D(record.width, record.height, levels, format));
        if (!texture->texture) {
            refuse(record, "the GPU could not make its texture");
            continue;
        }
        for (uint32_t i = 0; i < levels; i++) {
            const LowMipLevel& level = record.levels[i];
            texture->memorySize += level.size;
            const LowMipLevelCopy& copy = levelCopies[i];
            barriers.push_back({texture->texture.get(), rhi::RenderTextureLayout::COPY_DEST});
            rhi::RenderTextureCopyLocation dst;
            dst.texture = texture->texture.get();
            dst.type = rhi::RenderTextureCopyType::SUBRESOURCE;
            dst.subresource = {i, 0};
            rhi::RenderTextureCopyLocation src;
            src.buffer = uploadBuffer.get();
            src.type = rhi::RenderTextureCopyType::PLACED_FOOTPRINT;
            // Uses the row width, which includes the padding between rows, and the level's own
            // width and height, which limit what is copied.
            src.placedFootprint = {format, copy.width, copy.height, 1, copy.rowWidth, level.offset};
            copies.emplace_back(dst, src);
        }
        added += texture->memorySize;
        created.emplace_back(record.path, std::move(texture));
    }
    // The barriers are recorded ahead of all copies because each destination must be in the copy
    // layout when its copy runs.
    if (!barriers.empty()) {
        commandList->barriers(rhi::RenderBarrierStage::COPY, nullptr, 0, barriers.data(),
                              static_cast<uint32_t>(barriers.size()));
        for (auto& [dst, src] : copies) commandList->copyTextureRegion(dst, src);
    }
    for (auto& [path, texture] : created) {
        LowMipTexture& slot = lowMipTextures[path];
        // The replaced texture is handed to the caller and not destroyed here, as the command list
        // already holds copies into it.
        if (slot.texture) discarded.push_back(std::move(slot.texture));  // two records with one path
        slot.texture = std::move(texture);
        // No barrier out of the copy layout is recorded here; the flag marks that this change is
        // still to come.
        slot.transitioned = false;
    }
    memory += added;
    refused.insert(refused.end(), refusals.begin(), refusals.end());
    // With 11 refused records, eight are told by name and this adds "3 more records are refused";
    // the first line handles the singular.
    if (unsaid == 1) refused.push_back("1 more record is refused");
    if (unsaid > 1) refused.push_back(std::to_string(unsaid) + " more records are refused");
    return true;
}

}  // namespace VE64
