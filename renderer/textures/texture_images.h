#pragma once
// Textures from image files: DDS (all mip levels, read by our own header parser)
// and PNG (decoded to RGBA). The caller records the returned copies in its command
// list, submits it and keeps the staging buffer alive until the GPU has finished.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/rhi/render_interface.h"
#include "renderer/textures/texture.h"

namespace VE64 {

enum class DDSDimension : uint32_t { Texture1D, Texture2D, Texture3D, Cube };

struct DDSHeader {
    uint32_t format = 0;  // DXGI format number
    DDSDimension dimension = DDSDimension::Texture2D;
    uint32_t width = 1, height = 1, depth = 1;
    uint32_t mipCount = 1;
    uint32_t arraySize = 1;
    uint32_t bitsPerBlock = 0;  // per texel, or per block for block-compressed formats
    uint32_t blockWidth = 1, blockHeight = 1;
    uint32_t dataOffset = 128;
};

// Where each mip level lies in the file and in the staging buffer.
struct DDSLevel {
    uint64_t fileOffset = 0;
    uint64_t offset = 0;  // in the staging buffer, a multiple of 512
    uint64_t rowBytes = 0;
    uint64_t pitch = 0;   // a multiple of 256
    uint64_t rows = 0;
};

struct DDSLayout {
    uint32_t width = 0, height = 0;  // padded to whole blocks
    std::vector<DDSLevel> levels;
    uint64_t bufferSize = 0;
    uint64_t fileEnd = 0;  // the file must hold at least this many bytes
};

// The largest width or height of an image; larger files are refused.
inline constexpr uint32_t kMaxImageSize = 16384;

// The header of a DDS file; false when it is refused (no magic, a short header, a
// legacy cube map without all six faces).
bool parseDDSHeader(const uint8_t* bytes, size_t size, DDSHeader& header);
// The levels of a parsed header. False for images that are not read here: a
// format without a render format, cube and volume images, sizes above
// kMaxImageSize, more mip levels than the size has, or levels past the file's end.
bool layoutDDS(const DDSHeader& header, size_t fileSize, DDSLayout& layout);
// Zeroes the staging bytes (layout.bufferSize of them) and copies every level of
// the file (at least layout.fileEnd bytes) to its place.
void fillDDSStaging(const DDSLayout& layout, const uint8_t* file, uint8_t* staging);
// The render format of a DXGI format number (UNKNOWN when none corresponds).
rhi::RenderFormat renderFormatOfDXGI(uint32_t dxgi);

// The width and height the header of a PNG or DDS file declares; false when
// the bytes are neither or the header is cut short. Nothing is decoded.
bool encodedImageSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height);

// A PNG file's pixels as RGBA8 (rows of width * 4 bytes), decoded when the bytes
// begin with PNG's signature and both sides are at most `maxSide`; `pixels` is
// null when the file is refused or cannot be decoded.
struct DecodedPNG {
    uint32_t width = 0, height = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> pixels{nullptr, nullptr};
};
DecodedPNG decodePNG(const uint8_t* bytes, size_t size, uint64_t maxSide);

// A texture from the bytes of a whole DDS or PNG file, or null. The copies are
// recorded on `commandList`; `stagingBuffer` receives the upload buffer. An
// image whose header declares a side above `maxSide` is refused before it is
// decoded, and so is a PNG whose header declares more pixels than its bytes can
// hold. When refused, `why` (if given) receives the reason, for a log line.
std::unique_ptr<Texture> createTextureFromBytes(rhi::RenderDevice* device, rhi::RenderCommandList* commandList,
                                                const std::vector<uint8_t>& bytes,
                                                std::unique_ptr<rhi::RenderBuffer>& stagingBuffer,
                                                uint32_t maxSide = kMaxImageSize, std::string* why = nullptr);
// Whether a PNG's compressed bytes (`size` of them) can make the rows of an
// image of this size.
bool pngDataCanHold(uint32_t width, uint32_t height, size_t size);
// Whether a PNG file's chunks, up to IEND, lie within its `size` bytes (decodePNG
// refuses a file whose chunks do not).
bool pngChunksFit(const uint8_t* bytes, size_t size);
// Fills a texture from RGBA8 pixels whose rows are rowPitch bytes apart; false when
// the device could not make the texture or the buffer.
bool setRGBA32(Texture& texture, rhi::RenderDevice* device, rhi::RenderCommandList* commandList,
               const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t rowPitch,
               std::unique_ptr<rhi::RenderBuffer>& stagingBuffer);
// Records the copy of an RGBA8 image from `staging` (rows `pitchBytes` apart, a
// multiple of 4) into mip 0 of `texture`, which is first moved to copy-destination layout.
void recordRGBA8Upload(rhi::RenderCommandList* commandList, rhi::RenderTexture* texture, rhi::RenderBuffer* staging,
                       uint32_t width, uint32_t height, uint32_t pitchBytes);
// False when the header is refused or the device could not make the objects.
bool loadDDS(Texture& texture, rhi::RenderDevice* device, rhi::RenderCommandList* commandList,
             const std::vector<uint8_t>& bytes, std::unique_ptr<rhi::RenderBuffer>& stagingBuffer);

// Copies `rows` rows between buffers of different pitches.
void copyRows(uint8_t* destination, uint64_t destinationPitch, const uint8_t* source, uint64_t sourcePitch,
              uint64_t rows);

}  // namespace VE64
