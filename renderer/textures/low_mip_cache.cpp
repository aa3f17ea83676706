#include "renderer/textures/low_mip_cache.h"

#include <algorithm>
#include <cstring>

#include "renderer/textures/texture_images.h"

namespace VE64 {
namespace {

uint32_t read32(const uint8_t* bytes, uint64_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

bool inside(uint64_t at, uint64_t length, uint64_t size) { return at <= size && length <= size - at; }

// The most levels a width and height have (as the DDS reader allows).
uint32_t maxLevels(uint32_t width, uint32_t height) {
    uint32_t levels = 1;
    for (uint32_t side = std::max(width, height); side > 1; side >>= 1) levels++;
    return levels;
}

}  // namespace

bool parseLowMipCache(const uint8_t* bytes, uint64_t size, std::vector<LowMipRecord>& records) {
    records.clear();
    uint64_t at = 0;
    while (at < size) {
        if (!inside(at, 28, size)) return false;
        if (read32(bytes, at) != kLowMipMagic || read32(bytes, at + 4) > kLowMipHighestVersion) return false;
        LowMipRecord record;
        record.width = read32(bytes, at + 8);
        record.height = read32(bytes, at + 12);
        record.dxgiFormat = read32(bytes, at + 16);
        const uint32_t levels = read32(bytes, at + 20);
        const uint32_t pathLength = read32(bytes, at + 24);
        if (record.width == 0 || record.height == 0 || record.width > kMaxImageSize || record.height > kMaxImageSize ||
            levels == 0 || levels > maxLevels(record.width, record.height)) {
            return false;
        }
        const uint64_t arrays = at + 28;
        if (!inside(arrays, 8ull * levels + pathLength, size)) return false;
        record.path.assign(reinterpret_cast<const char*>(bytes + arrays + 8ull * levels), pathLength);
        std::replace(record.path.begin(), record.path.end(), '\\', '/');
        uint64_t position = arrays + 8ull * levels + pathLength;
        for (uint32_t i = 0; i < levels; i++) {
            position = (position + 511) / 512 * 512;
            LowMipLevel level{position, read32(bytes, arrays + 4ull * i), read32(bytes, arrays + 4ull * (levels + i))};
            if (!inside(position, level.size, size)) return false;
            record.levels.push_back(level);
            position += level.size;
        }
        at = position;
        records.push_back(std::move(record));
    }
    return true;
}

bool loadLowMipCache(rhi::RenderDevice* device, rhi::RenderCommandList* commandList, const uint8_t* bytes,
                     uint64_t size, std::unique_ptr<rhi::RenderBuffer>& uploadBuffer, LowMipTextureMap& lowMipTextures,
                     uint64_t& memory, std::vector<std::unique_ptr<Texture>>& discarded) {
    std::vector<LowMipRecord> records;
    if (!parseLowMipCache(bytes, size, records)) return false;
    uploadBuffer = device->createBuffer({size, rhi::RenderHeapType::UPLOAD});
    void* mapped = uploadBuffer ? uploadBuffer->map() : nullptr;
    if (mapped == nullptr) return false;
    std::memcpy(mapped, bytes, size);
    uploadBuffer->unmap();

    std::vector<std::pair<std::string, std::unique_ptr<Texture>>> created;
    std::vector<rhi::RenderTextureBarrier> barriers;
    std::vector<std::pair<rhi::RenderTextureCopyLocation, rhi::RenderTextureCopyLocation>> copies;
    uint64_t added = 0;
    for (const LowMipRecord& record : records) {
        if (lowMipTextures.contains(record.path)) continue;  // an earlier (later-listed) pack's
        const rhi::RenderFormat format = renderFormatOfDXGI(record.dxgiFormat);
        const auto levels = static_cast<uint32_t>(record.levels.size());
        auto texture = std::make_unique<Texture>();
        texture->format = format;
        texture->width = record.width;
        texture->height = record.height;
        texture->mipmaps = levels;
        const bool compressed = rhi::RenderFormatIsBlockCompressed(format);
        const uint32_t elementBytes = rhi::RenderFormatSize(format);
        // Every level's rows must hold its texels (or blocks) within the bytes the
        // file gives it, before the texture is made: the sizes a record declares
        // are never believed beyond what the file holds.
        if (format != rhi::RenderFormat::UNKNOWN) {
            for (uint32_t i = 0; i < levels; i++) {
                const LowMipLevel& level = record.levels[i];
                const uint32_t w = std::max(record.width >> i, 1u), h = std::max(record.height >> i, 1u);
                const uint64_t rowUnits = compressed ? (w + 3) / 4 : w, rows = compressed ? (h + 3) / 4 : h;
                if (uint64_t(level.rowPitch) < rowUnits * elementBytes || uint64_t(level.rowPitch) * rows > level.size)
                    return false;
            }
        }
        rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(record.width, record.height, levels, format);
        texture->texture = format == rhi::RenderFormat::UNKNOWN ? nullptr : device->createTexture(desc);
        for (uint32_t i = 0; i < levels; i++) {
            const LowMipLevel& level = record.levels[i];
            texture->memorySize += level.size;
            if (!texture->texture) continue;
            const uint32_t w = std::max(record.width >> i, 1u), h = std::max(record.height >> i, 1u);
            barriers.push_back({texture->texture.get(), rhi::RenderTextureLayout::COPY_DEST});
            rhi::RenderTextureCopyLocation dst;
            dst.texture = texture->texture.get();
            dst.type = rhi::RenderTextureCopyType::SUBRESOURCE;
            dst.subresource = {i, 0};
            rhi::RenderTextureCopyLocation src;
            src.buffer = uploadBuffer.get();
            src.type = rhi::RenderTextureCopyType::PLACED_FOOTPRINT;
            const uint32_t rowWidth = ((level.rowPitch + elementBytes - 1) / elementBytes) << (compressed ? 2 : 0);
            src.placedFootprint = {format, w, h, 1, rowWidth, level.offset};
            copies.emplace_back(dst, src);
        }
        added += texture->memorySize;
        created.emplace_back(record.path, std::move(texture));
    }
    if (!barriers.empty()) {
        commandList->barriers(rhi::RenderBarrierStage::COPY, nullptr, 0, barriers.data(),
                              static_cast<uint32_t>(barriers.size()));
        for (auto& [dst, src] : copies) commandList->copyTextureRegion(dst, src);
    }
    for (auto& [path, texture] : created) {
        LowMipTexture& slot = lowMipTextures[path];
        if (slot.texture) discarded.push_back(std::move(slot.texture));  // two records with one path
        slot.texture = std::move(texture);
        slot.transitioned = false;
    }
    memory += added;
    return true;
}

}  // namespace VE64
