#pragma once
// Texture packs made by tests: folders and zip archives holding "ve64.json",
// PNG and DDS images of one colour, and low-mip caches.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "renderer/textures/replacement_database.h"

namespace texturetest {

// A PNG of one RGBA colour.
std::vector<uint8_t> solidPNG(uint32_t width, uint32_t height, uint32_t rgba);
// An uncompressed RGBA8 DDS (DX10 header) of one colour.
std::vector<uint8_t> solidDDS(uint32_t width, uint32_t height, uint32_t rgba);

struct LowMipSpec {
    std::string path;
    uint32_t width = 4, height = 4;
    uint32_t levels = 1;
    uint32_t version = 3;
    uint32_t rgba = 0xFF00FF00;
    // A record of one level as a hostile pack may write it: any DXGI format,
    // rows `rowPitch` bytes apart, `levelSize` bytes of data (byte k of it
    // is k % 251). Used when `rowPitch` is not 0.
    uint32_t dxgiFormat = 28;  // R8G8B8A8_UNORM
    uint32_t rowPitch = 0;
    uint32_t levelSize = 0;
};
// A low-mip cache file of records, each level's RGBA8 rows tightly packed
// unless the record gives its own pitch and size.
std::string lowMipCache(const std::vector<LowMipSpec>& records);

// One entry of "ve64.json": a ve64 hash with a path (empty: auto path).
struct PackEntry {
    uint64_t hash = 0;
    std::string path;
    std::string operation;  // empty: left out
};
std::string packDatabase(const std::vector<PackEntry>& entries, uint32_t hashVersion = 5,
                         const std::string& defaultOperation = "stall");

// Writes `bytes` to `path`, making its folders.
void putFile(const std::filesystem::path& path, const std::string& bytes);
void putFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace texturetest
