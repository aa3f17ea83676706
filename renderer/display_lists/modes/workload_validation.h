#pragma once
// The checks a finished workload goes through before it is drawn: texture tiles
// whose coordinates or masks defeat the fast sampling paths, the sampled extent
// of framebuffer and raw-TMEM tiles, the blender's memory reads, and the flags
// of each draw call's shader description.
#include <cstdint>
#include <vector>

#include "renderer/base/draw_data.h"
#include "renderer/frame/draw_call.h"
#include "renderer/frame/workload.h"

namespace VE64 {

inline constexpr const char* kHorizontalClampMessage =
    "Texture tile #%u: The tile uses horizontal clamp, but the left coordinate is a higher value than the right "
    "coordinate. Only one column of pixels can be used.";
inline constexpr const char* kVerticalClampMessage =
    "Texture tile #%u: The tile uses vertical clamp, but the top coordinate is a higher value than the bottom "
    "coordinate. Only one row of pixels can be used.";
inline constexpr const char* kRawTMEMMessage =
    "Texture tile #%u: The tile can sample more bytes than what TMEM can hold due to using a big mask or big clamp "
    "coordinates. Unable to provide a fast path for texture sampling.";
inline constexpr const char* kBlenderMessage =
    "Unable to provide a fast rendering path for blender with non-standard behavior. The render mode might not be "
    "intentional.";

// Shader-description flag bits the blender classification sets.
inline constexpr uint32_t kShaderFlagBlendMemoryAdd = 1u << 5;
inline constexpr uint32_t kShaderFlagBlendMemoryMix = 1u << 6;

// Appends a type-1 message for each clamped tile whose lower-right coordinate
// lies before its upper-left one (one per axis).
void validateTileCoordinates(const std::vector<DrawCallTile>& tiles, std::vector<ValidationMessage>& messages);

// Bounds the sampled extent of every valid framebuffer or raw-TMEM tile by its
// clamp and mask; a framebuffer tile that does not fit its texture stops being
// one, one that fits stops being raw TMEM. With `messages`, a tile still raw
// TMEM afterwards gets a type-1 message.
void boundSampledExtents(std::vector<DrawCallTile>& tiles, const std::vector<RDPTile>& params,
                         std::vector<ValidationMessage>* messages);

// Whether a tile of this sampled size can run past TMEM.
bool tileOverrunsTMEM(uint32_t sampledWidth, uint32_t sampledHeight, const TileDescriptor& tile, uint32_t tlutMode);

// The blender's fast-path flags (kShaderFlagBlendMemory*) for an other mode (H in
// the upper half); `nonStandard` tells that no fast path fits a memory read.
struct BlenderClass {
    uint32_t flags = 0;
    bool nonStandard = false;
};
BlenderClass classifyBlender(uint64_t otherMode);

// The settings the shader flags read.
struct ShaderFlagSettings {
    bool threePointFiltering = true;
    int32_t upscale2D = 1;        // 0 original, 1 scaled only, 2 all
    bool scaleLOD = false;
    bool highColorPrecision = false;
    uint32_t multisampleShift = 0;
};

// How a draw's primitive is rasterised, as shader flag bits: a rectangle (bit 0),
// no near clipping (bit 1), faces culled (bit 2), smooth shade (bit 3). Draws
// that transform vertices take the last three from the RSP state copied at
// flush: either cull bit culls the pipelines' front faces, which are the faces
// the geometry mode culls (the RSP reversed the winding for cull-front alone,
// and drew nothing with both). The RDP's own triangles carry the shade, texture
// coordinates and depth their command gave each vertex (zero where the command
// has no such block, as the RDP's are), so they, like rectangles, always shade
// smoothly, are never near-clipped and never culled.
uint32_t primitiveFlags(const DrawCall& call, uint32_t projectionType);

// Bit 4 of the shader flags: a filtered texture is sampled bilinearly rather
// than with the three-point filter, by the draw's extended filter setting, the
// texture filter of its other modes and the three-point setting.
uint32_t linearFilterFlag(const DrawCall& call, bool threePointFiltering);

// The texture bits of the shader flags: per-tile addressing (bit 7) or the
// clamp, mirror and native sampler of the first two tile slots (bits 9-16,
// 19-26), raw TMEM (bit 8), and the texels the combiner reads (bits 17, 18; in
// one-cycle mode each texel on its own). `tiles`/`params`: the call's
// `call.tileCount` tile records, or null for none.
uint32_t textureFlags(const DrawCall& call, const DrawCallTile* tiles, const RDPTile* params);

// The flags of a draw call's shader description, without the blender bits.
// `tiles`/`params`: its `call.tileCount` tile records.
uint32_t shaderFlags(const DrawCall& call, uint32_t projectionType, const DrawCallTile* tiles, const RDPTile* params,
                     const ShaderFlagSettings& settings);

}  // namespace VE64
