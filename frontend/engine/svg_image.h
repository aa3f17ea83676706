// SVG images drawn with librsvg into RGBA8 pixels (straight alpha, rows top to bottom).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _RsvgHandle RsvgHandle;

namespace docengine {

// The largest width or height an SVG image is drawn at.
inline constexpr int kMaxSvgImageSize = 4096;

// Whether the bytes look like SVG markup (their first character past white space and a
// byte-order mark is '<'); PNG and DDS files never do.
bool LooksLikeSvg(const uint8_t* bytes, size_t size);

// Draws an SVG file's bytes at `width` x `height` pixels, or at the image's own size when
// either is 0. False (with `error` set) when the bytes are not a readable SVG image or
// the size is not between 1 and kMaxSvgImageSize.
bool RasteriseSvg(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                  std::string* error = nullptr);

// An SVG image's own size in pixels: its intrinsic size, else the logical extent of its
// drawing in a 100 x 100 viewport; 0 x 0 when neither is known.
void SvgIntrinsicSize(RsvgHandle* handle, double& width, double& height);

// Cairo's premultiplied native-endian ARGB words to straight RGBA bytes.
void CairoArgbToRgba(const uint8_t* data, int stride, int width, int height, std::vector<uint8_t>& rgba);

}  // namespace docengine
