#pragma once
// RDP pixels and depth values to and from floating-point colours: the debugger
// shows and edits RDP colours with them, and the framebuffer renderer turns a fill
// word into a clear colour or a depth.
#include <cstdint>

#include "renderer/rhi/render_types.h"

namespace VE64 {

struct float3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool operator==(const float3&) const = default;
};
struct float4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;  // r, g, b, a for colours
    bool operator==(const float4&) const = default;
};

// 5-5-5-1: each five bits v widened to (v << 3) | (v >> 2), over 255; alpha bit 0.
float4 unpackRGBA16(uint16_t pixel);
// Red in bits 24-31, green 16-23, blue 8-15, alpha 0-7, each over 255.
float4 unpackRGBA32(uint32_t pixel);
// Each component x 255 clamped to 0..255 (NaN gives 0), its integer part plus one
// when the fraction times 1.9999999 reaches 1 (a half rounds down).
uint8_t packComponent(float x);
uint16_t packRGBA16(const float4& color);
uint32_t packRGBA32(const float4& color);
// The RDP's 16-bit depth (exponent bits 13-15, mantissa 2-12) as 0..1 of the
// 18-bit depth range.
float decodeDepth16(uint16_t depth);

inline rhi::RenderColor renderColor(const float4& c) { return {c.x, c.y, c.z, c.w}; }

}  // namespace VE64
