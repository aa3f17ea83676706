#pragma once
// CPU models of the shader library's programs, written from their descriptions in
// the same float steps, for comparison with what the GPU computes.
#include <array>
#include <cstdint>

#include "renderer/shaders/shader_library.h"

namespace shadertest {

using Float4 = std::array<float, 4>;

float unorm8(uint32_t n);
uint32_t endianSwap(uint32_t v, uint32_t siz);
Float4 rgba16ToFloat4(uint32_t v);
Float4 uintToFloat4(uint32_t v, uint32_t siz, uint32_t fmt);
float depth16ToFloat(uint32_t w);
uint32_t floatToDepth16(float d);
uint32_t floatToUint8(float f);
uint32_t float4ToRGBA16(const Float4& c, uint32_t dither, bool usesHDR);
uint32_t float4ToUint(const Float4& c, uint32_t siz, uint32_t fmt, bool oddColumn, uint32_t dither, bool usesHDR);
uint32_t ditherValue(uint32_t pattern, uint32_t x, uint32_t y, uint32_t randomSeed);

// The texel (x, y) the TMEM decoding program writes.
Float4 decodeTexel(const uint8_t* tmem, const VE64::TextureDecodeCB& cb, uint32_t x, uint32_t y);

// The output pixel (x, y) of the reinterpret program; `source` is the colour at
// (sx, y), `sx` the source column.
Float4 reinterpretPixel(const VE64::FbReinterpretCB& cb, const uint8_t* tlut, const Float4& source, uint32_t x,
                        uint32_t y, uint32_t sx);

// The element the write-colour program stores for pixel (x, y) of the offset image.
uint32_t writeColorElement(const VE64::FbCommonCB& cb, const Float4& color, uint32_t x, uint32_t y);

}  // namespace shadertest
