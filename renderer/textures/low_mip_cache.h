#pragma once
// A pack's low-mip cache, "ve64-low-mip-cache.bin": the smallest mip levels of
// its images, ready to be copied to the GPU, so that a replacement whose full
// image still streams is drawn with them meanwhile. The file is a sequence of
// records ("LOMC", version 0 to 3, size, DXGI format, level count, path, then
// each level's data at the next multiple of 512 from the start of the file).
// Nothing of the file is trusted: a record, array, path or level running past
// the end, or more levels than the size has, fails the whole file; a record
// of a format the renderer has no texture of, or whose level the GPU copy cannot
// take from the bytes the level holds, is refused alone, with why, and the rest
// of the file loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "renderer/rhi/render_interface.h"
#include "renderer/textures/replacement_state.h"

namespace VE64 {

inline constexpr uint32_t kLowMipMagic = 0x434D4F4C;  // "LOMC"
inline constexpr uint32_t kLowMipHighestVersion = 3;

struct LowMipLevel {
    uint64_t offset = 0;  // from the start of the file, a multiple of 512
    uint32_t size = 0;
    uint32_t rowPitch = 0;
};

struct LowMipRecord {
    std::string path;  // '/' separated
    uint32_t width = 0, height = 0;
    uint32_t dxgiFormat = 0;
    std::vector<LowMipLevel> levels;
};

// Every record of a file; false for a bad magic or version, or anything that
// runs past the end of the bytes.
bool parseLowMipCache(const uint8_t* bytes, uint64_t size, std::vector<LowMipRecord>& records);

// How one level of a record is copied from the file: the footprint's row width
// in texels and the bytes the copy reads from the level's offset on, or why the
// level cannot be copied from the bytes it holds (its start not on a texel, or
// on a 4x4 block, of its format; its rows not a whole number of them apart; rows
// shorter than the level; a copy reading past the level's bytes). The load
// checks and copies with this one answer.
struct LowMipLevelCopy {
    uint32_t width = 0, height = 0;  // of the level, in texels
    uint32_t rowWidth = 0;           // texels per row of the footprint
    uint64_t bytesRead = 0;
    std::string refusal;  // empty when the level can be copied
};
LowMipLevelCopy lowMipLevelCopy(rhi::RenderFormat format, const LowMipRecord& record, uint32_t level);

// How a whole record is copied: its format converted from the DXGI code, and
// each level's copy; or why the record is refused (a code of no format the
// renderer makes textures of, depth formats included, or a level the copy
// cannot take from its bytes), empty when it can be copied.
std::string lowMipRecordCopies(const LowMipRecord& record, rhi::RenderFormat& format,
                               std::vector<LowMipLevelCopy>& copies);

// The refused records of one file that are told by name; the rest are counted.
inline constexpr size_t kLowMipRefusalsTold = 8;

// Creates a texture per record whose path `lowMipTextures` does not hold yet
// and records its copies from one upload buffer (kept in `uploadBuffer` until
// the caller has waited for them) on `commandList`; adds every texture's
// memory to `memory`. A later record of the same file with the same path
// replaces an earlier one, which goes to `discarded`. A record refused by
// lowMipRecordCopies, or whose texture the device cannot make, gets no texture
// and counts no memory: `refused` receives a line naming its path and why, for
// the first kLowMipRefusalsTold of them, then one line of how many more there
// were. False, with nothing recorded or added, when the file is bad.
bool loadLowMipCache(rhi::RenderDevice* device, rhi::RenderCommandList* commandList, const uint8_t* bytes,
                     uint64_t size, std::unique_ptr<rhi::RenderBuffer>& uploadBuffer, LowMipTextureMap& lowMipTextures,
                     uint64_t& memory, std::vector<std::unique_ptr<Texture>>& discarded,
                     std::vector<std::string>& refused);

}  // namespace VE64
