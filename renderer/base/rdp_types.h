#pragma once
// The rasteriser's small records: tile descriptors, the texture image, the
// alignment records of rectangles and scissors, the record of one TMEM load and
// the other-mode bits the records are read with.
#include <cstdint>

namespace VE64 {

// One of the RDP's eight tile descriptors. `line` and `tmem` count 64-bit words;
// the coordinates are 10.2 fixed point.
struct TileDescriptor {
    uint8_t fmt = 0;
    uint8_t siz = 0;
    uint16_t line = 0;
    uint16_t tmem = 0;
    uint8_t palette = 0;
    uint8_t cms = 0;
    uint8_t cmt = 0;
    uint8_t masks = 0;
    uint8_t maskt = 0;
    uint8_t shifts = 0;
    uint8_t shiftt = 0;
    uint16_t uls = 0;
    uint16_t ult = 0;
    uint16_t lrs = 0;
    uint16_t lrt = 0;

    // 32-bit RGBA: its texels are split over the two halves of TMEM.
    bool isRGBA32() const { return fmt == 0 && siz == 3; }
    bool operator==(const TileDescriptor&) const = default;
};

struct ImageDescriptor {
    uint32_t address = 0;
    uint8_t fmt = 0;
    uint8_t siz = 0;
    uint16_t width = 0;  // pixels
    bool operator==(const ImageDescriptor&) const = default;
};

// Where a rectangle or scissor is moved before it is drawn: each horizontal edge
// may follow the colour image's width (origin 0x800 = not at all), then the
// offsets are added and the result is kept inside the bounds.
struct AlignmentRecord {
    uint16_t originLeft = 0x800;
    uint16_t originRight = 0x800;
    int32_t offsetLeft = 0;
    int32_t offsetTop = 0;
    int32_t offsetRight = 0;
    int32_t offsetBottom = 0;
    int32_t minX = INT32_MIN;
    int32_t minY = INT32_MIN;
    int32_t maxX = INT32_MAX;
    int32_t maxY = INT32_MAX;
    bool operator==(const AlignmentRecord&) const = default;
};

// One recorded TMEM load, replayed when the workload's textures are made.
struct LoadOperation {
    enum Type : uint32_t { Tile = 0, Block = 1, TLUT = 2 };
    uint32_t type = Tile;
    TileDescriptor tile;        // with the load's coordinates
    ImageDescriptor textureImage;
    uint8_t tileIndex = 0;
    uint16_t uls = 0, ult = 0, lrs = 0, lrt = 0;  // lrt holds dxt for a block load
};

// Other-mode bits the RDP and the draw-call records read.
inline constexpr uint32_t kOtherModeHCopyOrFill = 0x00200000u;  // cycle type 2 or 3
inline constexpr uint32_t kOtherModeHPerspective = 0x00080000u;
inline constexpr uint32_t kOtherModeHTextureLOD = 0x00010000u;
inline constexpr uint32_t kOtherModeLDepthCompare = 0x10u;
inline constexpr uint32_t kOtherModeLDepthUpdate = 0x20u;

}  // namespace VE64
