#pragma once
// The draw call the display-list commands build up: every attribute the
// rasteriser and geometry state give it, the triangles it gathered and where its
// texture records lie in the workload. A flushed call is a copy of this record.
#include <cstdint>

#include "renderer/frame/fixed_rect.h"
#include "renderer/presets/material_attributes.h"

namespace VE64 {

struct DrawCall {
    uint32_t reserved = 0;
    uint32_t id = 0;                 // the workload's draw-call number
    uint32_t marker = 0xFFFF;        // 0xFFFF after a reset or flush
    uint32_t triangleCount = 0;
    uint32_t faceStart = 0;          // its first index in the workload's triangle list
    // The first and last world transform its vertices use (first > last: none).
    uint16_t minWorldTransform = 0xFFFF;
    uint16_t maxWorldTransform = 0;
    FixedRect rect;                  // the rectangle of a rectangle draw call
    int16_t dsdx = 0;                // texture-rectangle steps, s5.10 fixed point
    int16_t dtdy = 0;
    uint16_t rectValues[2] = {2048, 2048};
    FixedRect scissor;
    uint16_t scissorOrigins[2] = {2048, 2048};
    uint64_t combine = 0;
    uint64_t otherMode = 0;          // H in the upper 32 bits, L in the lower
    float primColor[4] = {};
    float primLOD[2] = {};           // LOD fraction / 256, min level / 32 (as the raster programs read them)
    float primDepth[2] = {};         // z, delta z
    float envColor[4] = {};
    float fogColor[4] = {};
    float blendColor[4] = {};
    float keyCenter[3] = {};
    float keyScale[3] = {};
    int32_t convertK[6] = {};
    uint32_t fillColor = 0;
    uint32_t firstTile = 0;          // index into the workload's tile lists
    uint32_t tileCount = 0;
    uint32_t firstLoadOperation = 0;
    uint32_t loadOperationCount = 0;
    uint8_t flag = 0;
    uint8_t scissorMode = 0;
    // Texture state: on (sampling is bounded by the tiles' lower-right corners),
    // the first RDP tile, and the tiles sampled with texture LOD on.
    uint8_t textureOn = 0;
    uint8_t textureTile = 0;
    uint8_t textureLevels = 0;
    uint8_t noN = 0;                 // the RSP state byte copied at flush
    uint32_t geometryMode = 0;
    uint32_t objRenderMode = 0;      // the RSP word behind change bit 25
    uint32_t cullBothMask = 0;       // the RSP's geometry masks, copied at flush
    uint32_t shadingSmoothMask = 0;
    uint8_t vertexTestMode = 0;      // extended byte (change bit 26)
    uint32_t vertexTestIndex = 0;    // extended word (change bit 26)
    uint32_t extendedDrawFlags = 0;  // the RDP's extended word (change bit 27)
    // Rectangle fields the rectangle paths write.
    float rectDepth = 0.0f;
    uint16_t rectOrigins[2] = {0x800, 0x800};
    uint8_t rectangleMode = 0;
    uint32_t changes = 0;            // the change bits pending when it was closed
    uint32_t highlightColor = 0;     // RGBA, red in the high byte, blended over it; 0 none (debugger)
    // What the material presets matched to the call set: their attributes by
    // mask and whether the call takes part in frame interpolation.
    MaterialAttributes materialAttributes;
    bool interpolationEnabled = true;

    // Both steps +1.0 or -1.0: a rectangle that copies texels one to one.
    bool hasUnitRectSteps() const { return isUnit(dsdx) && isUnit(dtdy); }
    uint32_t otherModeH() const { return static_cast<uint32_t>(otherMode >> 32); }
    uint32_t otherModeL() const { return static_cast<uint32_t>(otherMode); }

private:
    static bool isUnit(int16_t step) { return step == 0x0400 || step == static_cast<int16_t>(0xFC00); }
};

}  // namespace VE64
