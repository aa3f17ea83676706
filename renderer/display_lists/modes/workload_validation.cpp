/*
 * Checks a workload's tiles and condenses each draw call's state into shader flag bits.
 * boundSampledExtents edits the tile records in place, and textureFlags later reads their rawTMEM,
 * so the bounding has to come first for the flags to reflect it. shaderFlags joins the primitive,
 * filter and texture bits with those from the settings; bits 5 and 6 stay clear there because
 * classifyBlender supplies them separately.
 */
#include "renderer/display_lists/modes/workload_validation.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "renderer/display_lists/modes/blender_analysis.h"
#include "renderer/display_lists/modes/combiner.h"
#include "renderer/frame/framebuffer_pair.h"
#include "renderer/base/rdp_types.h"

namespace VE64 {
namespace {

// A zero mask counts as clamping, so each axis is limited by a clamp, a mask or both.
bool clampsAxis(uint8_t mode, uint8_t mask) { return (mode & 2) != 0 || mask == 0; }

ValidationMessage tileMessage(const char* format, uint32_t index) {
    ValidationMessage message;
    message.type = 1;
    message.text = formatString(format, index);
    message.pairIndex = index;
    return message;
}

// One axis of the sampled extent: [low, high) in texels from the tile's origin.
void boundAxis(int32_t minCoord, int32_t maxCoord, float scale, uint16_t ul, uint16_t lr, uint8_t mode, uint8_t mask,
               int32_t& low, int32_t& high) {
    // A maximum below the minimum means no usable coordinate range, so the widest one is assumed
    // and left for the clamp or mask to narrow.
    if (maxCoord >= minCoord) {
        // Tile corners are in quarter texels, hence the shift by 2; truncating the start and
        // rounding up the end turns the scaled coordinates into whole texels.
        low = static_cast<int32_t>(std::trunc(scale * static_cast<float>(minCoord))) - (ul >> 2);
        high = static_cast<int32_t>(std::ceil(scale * static_cast<float>(maxCoord))) - (ul >> 2);
    } else {
        low = INT_MIN;
        high = INT_MAX;
    }
    // The clamp must precede the mask step: it lifts a negative start to 0, which would otherwise
    // force the full period. For coordinates -8 to 20 at scale 1, ul 0, lr 124 and mask 5, a
    // clamped axis ends at 20 and an unclamped one at 32.
    if (clampsAxis(mode, mask)) {
        if (low < 1) low = 0;
        high = std::min(high, (static_cast<int32_t>(lr) - static_cast<int32_t>(ul) + 3) >> 2);
    }
    if (mask != 0) {
        const int32_t period = 1 << std::min<uint8_t>(mask, 15);
        // A start below zero wraps to the far end of the pattern, so the whole period counts as
        // sampled.
        high = low < 0 ? period : std::min(high, period);
    }
}


}  // namespace

void validateTileCoordinates(const std::vector<DrawCallTile>& tiles, std::vector<ValidationMessage>& messages) {
    for (uint32_t i = 0; i < tiles.size(); ++i) {
        const DrawCallTile& r = tiles[i];
        if (!r.valid) continue;
        const TileDescriptor& d = r.tile;
        // Because a zero mask also clamps, a tile with uls 40, lrs 0 and masks 0 is reported even
        // when its clamp bit is clear.
        if (clampsAxis(d.cms, d.masks) && d.lrs < d.uls) messages.push_back(tileMessage(kHorizontalClampMessage, i));
        if (clampsAxis(d.cmt, d.maskt) && d.lrt < d.ult) messages.push_back(tileMessage(kVerticalClampMessage, i));
    }
}

bool tileOverrunsTMEM(uint32_t sampledWidth, uint32_t sampledHeight, const TileDescriptor& d, uint32_t tlutMode) {
    const uint32_t siz = std::min<uint32_t>(d.siz, 3);
    // A palette or the RGBA32 format leaves half of TMEM for the texels.
    const uint64_t tmemSize = (tlutMode != 0 || d.isRGBA32()) ? 2048 : 4096;
    const uint64_t height = std::max<uint32_t>(sampledHeight, 1);
    const uint64_t extent = ((static_cast<uint64_t>(sampledWidth) << std::min<uint32_t>(siz, 2)) / 2) +
                            (height - 1) * d.line * 8;
    return tmemSize < extent;
}

void boundSampledExtents(std::vector<DrawCallTile>& tiles, const std::vector<RDPTile>& params,
                         std::vector<ValidationMessage>* messages) {
    const size_t count = std::min(tiles.size(), params.size());
    for (uint32_t i = 0; i < count; ++i) {
        DrawCallTile& r = tiles[i];
        if (!r.valid || !(r.fromFramebuffer || r.rawTMEM)) continue;
        const TileDescriptor& d = r.tile;
        int32_t left, right, top, bottom;
        boundAxis(r.minS, r.maxS, params[i].shifts, d.uls, d.lrs, d.cms, d.masks, left, right);
        boundAxis(r.minT, r.maxT, params[i].shiftt, d.ult, d.lrt, d.cmt, d.maskt, top, bottom);
        if (r.fromFramebuffer) {
            // Failing this test leaves rawTMEM as it was, so a tile marked as both continues as a
            // raw one.
            if (r.framebufferWidth < right || r.framebufferHeight < bottom) {
                r.fromFramebuffer = false;
            } else {
                r.rawTMEM = false;
            }
        }
        // Smaller extents keep their earlier raw verdict; only these oversized ones are replaced
        // by the bounded extent and judged again.
        if (r.rawTMEM && (r.sampledWidth >= 4097 || r.sampledHeight >= 4097)) {
            // Whatever the mask allows, only the extent the call samples matters.
            r.sampledWidth = static_cast<uint16_t>(std::clamp(right, 0, 0xFFFF));
            // A reversed clamp can make the bound negative, so it is limited before the narrowing
            // cast, which would wrap it to a large size.
            r.sampledHeight = static_cast<uint16_t>(std::clamp(bottom, 0, 0xFFFF));
            r.rawTMEM = tileOverrunsTMEM(r.sampledWidth, r.sampledHeight, d, r.tlutMode);
        }
        if (messages && r.rawTMEM) messages->push_back(tileMessage(kRawTMEMMessage, i));
    }
}

BlenderClass classifyBlender(uint64_t otherMode) {
    const BlenderAnalysis blender = analyzeBlender(static_cast<uint32_t>(otherMode), static_cast<uint32_t>(otherMode >> 32));
    BlenderClass result;
    if (blender.simpleEmulation) return result;
    // A blend that simple emulation covers has already returned with no flags, so a zero
    // approximation here means nothing fits.
    if (blender.approximation == 1) result.flags = kShaderFlagBlendMemoryAdd;
    else if (blender.approximation == 2) result.flags = kShaderFlagBlendMemoryMix;
    else result.nonStandard = true;
    return result;
}

uint32_t primitiveFlags(const DrawCall& call, uint32_t projectionType) {
    const bool transforms = projectionType == Projection::kPerspective || projectionType == Projection::kOrthographic;
    uint32_t flags = projectionType == Projection::kRectangle ? 1u : 0u;
    // Rectangles return 1 + 2 + 8 = 11 and other untransformed draws 10, whatever their geometry
    // mode says.
    if (!transforms) return flags | (1u << 1) | (1u << 3);
    if (call.noN) flags |= 1u << 1;
    if (call.geometryMode & call.cullBothMask) flags |= 1u << 2;
    if (call.shadingSmoothMask && (call.geometryMode & call.shadingSmoothMask)) flags |= 1u << 3;
    return flags;
}

uint32_t linearFilterFlag(const DrawCall& call, bool threePointFiltering) {
    const uint32_t filterSetting = (call.extendedDrawFlags >> 1) & 3;
    const bool bilinear = ((call.otherModeH() >> 12) & 3) == 2;
    // Setting 2 forces linear, 1 lets the draw's own bilinear mode choose it, and 0 or 3 follow
    // the three-point setting alone. With three-point filtering on, extendedDrawFlags 2 gives
    // setting 1, which is linear only for a bilinear draw.
    const bool linear = filterSetting == 2 || (filterSetting == 1 && (bilinear || !threePointFiltering)) ||
                        (filterSetting != 1 && filterSetting != 2 && !threePointFiltering);
    return linear ? 1u << 4 : 0u;
}

uint32_t textureFlags(const DrawCall& call, const DrawCallTile* tiles, const RDPTile* params) {
    uint32_t flags = 0;
    const bool lod = (call.otherModeH() & kOtherModeHTextureLOD) != 0;
    if (call.tileCount > 0 && tiles && params) {
        bool differ = false;
        for (uint32_t i = 1; i < call.tileCount; ++i) {
            differ = differ || tiles[i].tile.cms != tiles[0].tile.cms || tiles[i].tile.cmt != tiles[0].tile.cmt ||
                     tiles[i].tile.fmt != tiles[0].tile.fmt || tiles[i].tile.siz != tiles[0].tile.siz;
        }
        // Shared sampler bits can't describe LOD tiles that disagree, so those are addressed per
        // tile. Without LOD the two slots below carry their own modes, and a difference doesn't
        // matter.
        if (lod && call.tileCount > 1 && differ) {
            flags |= 1u << 7;
        } else {
            // With a single tile, or with LOD, the second slot repeats the first.
            const RDPTile& second = (call.tileCount > 1 && !lod) ? params[1] : params[0];
            // Each slot packs cms in the low two bits and cmt above them: cms 2 and cmt 1 give 6,
            // stored as 6 << 9.
            flags |= (static_cast<uint32_t>(params[0].cms & 3) | (static_cast<uint32_t>(params[0].cmt & 3) << 2)) << 9;
            flags |= (static_cast<uint32_t>(second.cms & 3) | (static_cast<uint32_t>(second.cmt & 3) << 2)) << 13;
            flags |= (params[0].nativeSampler & 15u) << 19;
            flags |= (second.nativeSampler & 15u) << 23;
        }
        for (uint32_t i = 0; i < call.tileCount; ++i)
            if (tiles[i].rawTMEM) flags |= 1u << 8;
    }
    // Passed as separateTexels, so a one-cycle combiner that names only texel 1 sets bit 18 and
    // not bit 17.
    const bool oneCycle = ((call.otherModeH() >> 20) & 3) == 0;
    if (combinerUsesTexel(call.combine, call.otherMode, 0, oneCycle)) flags |= 1u << 17;
    if (combinerUsesTexel(call.combine, call.otherMode, 1, oneCycle)) flags |= 1u << 18;
    return flags;
}

uint32_t shaderFlags(const DrawCall& call, uint32_t projectionType, const DrawCallTile* tiles, const RDPTile* params,
                     const ShaderFlagSettings& settings) {
    const bool rectangle = projectionType == Projection::kRectangle;
    const uint32_t h = call.otherModeH();
    uint32_t flags = primitiveFlags(call, projectionType) | linearFilterFlag(call, settings.threePointFiltering) |
                     textureFlags(call, tiles, params);
    const bool lod = (h & kOtherModeHTextureLOD) != 0;

    bool upscale = true;
    if (rectangle && settings.upscale2D != 2) {
        // Only rectangles can lose upscaling. Bit 0 of the draw's extended flags keeps it in
        // either restricted mode; otherwise mode 1 drops it for unit-step rectangles and mode 0
        // for all.
        upscale = (call.extendedDrawFlags & 1) != 0 || (settings.upscale2D == 1 && !call.hasUnitRectSteps());
    }
    if (upscale) flags |= 1u << 27;
    bool textureLOD = lod;
    // With LOD scaling off, bit 3 of the extended flags can still request it, but only for draws
    // that use texture LOD.
    if (lod && !settings.scaleLOD) textureLOD = (call.extendedDrawFlags & 8) != 0;
    if (textureLOD) flags |= 1u << 28;
    if (settings.highColorPrecision) flags |= 1u << 29;
    flags |= (settings.multisampleShift & 3) << 30;
    return flags;
}

}  // namespace VE64
