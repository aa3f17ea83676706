/*
 * Turns SVG bytes into straight-alpha RGBA pixels through librsvg and a temporary Cairo surface.
 * RasteriseSvg parses the bytes, takes a size from SvgIntrinsicSize when the caller gave none,
 * renders, then passes the surface's pixels to CairoArgbToRgba, which undoes the alpha
 * premultiplication. LooksLikeSvg is a separate check that RasteriseSvg does not call. Handle and
 * surface are released by hand, on the failure paths too.
 */
#include "frontend/engine/svg_image.h"
#include "frontend/engine/float_to_int.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace docengine {

bool LooksLikeSvg(const uint8_t* bytes, size_t size) {
    size_t i = 0;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
    while (i < size && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    return i < size && bytes[i] == '<';
}

void SvgIntrinsicSize(RsvgHandle* handle, double& width, double& height) {
    width = height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return;
    RsvgRectangle ink, logical;
    RsvgRectangle viewport{0, 0, 100, 100};
    // The null id measures the whole document; if this fails as well, the size stays 0 x 0 and
    // RasteriseSvg refuses it.
    if (rsvg_handle_get_geometry_for_layer(handle, nullptr, &viewport, &ink, &logical, nullptr)) {
        width = logical.width;
        height = logical.height;
    }
}

namespace {

// ceil(2^24 / a): for every n below 2^16 (here n = c * 255, c a colour byte),
// (n * m) >> 24 is exactly n / a, so the un-premultiplication needs no division.
struct AlphaReciprocals {
    uint32_t m[256] = {};
    constexpr AlphaReciprocals() {
        // Adding a - 1 rounds the division up. Entry 0 stays 0 and is not used, as only alphas 1
        // to 254 are looked up.
        for (uint32_t a = 1; a < 256; ++a) m[a] = ((1u << 24) + a - 1) / a;
    }
};
constexpr AlphaReciprocals kAlphaReciprocals;

}  // namespace

void CairoArgbToRgba(const uint8_t* data, int stride, int width, int height, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    uint8_t* o = rgba.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x, o += 4) {
            uint32_t px;
            std::memcpy(&px, row + static_cast<size_t>(x) * 4, 4);
            const uint32_t a = px >> 24;
            uint32_t r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            if (a > 0 && a < 255) {
                // 64 bits are needed: at alpha 1 the factor is 2^24, so the product overflows 32
                // bits. Example: alpha 128 gives m = 131072, and a stored 64 becomes (64 * 255 *
                // 131072) >> 24 = 127. The clamp catches a colour larger than its alpha.
                const uint64_t m = kAlphaReciprocals.m[a];
                r = std::min<uint32_t>(255, static_cast<uint32_t>((r * 255 * m) >> 24));
                g = std::min<uint32_t>(255, static_cast<uint32_t>((g * 255 * m) >> 24));
                b = std::min<uint32_t>(255, static_cast<uint32_t>((b * 255 * m) >> 24));
            }
            o[0] = static_cast<uint8_t>(r);
            o[1] = static_cast<uint8_t>(g);
            o[2] = static_cast<uint8_t>(b);
            o[3] = static_cast<uint8_t>(a);
        }
    }
}

bool RasteriseSvg(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                  std::string* error) {
    auto fail = [&](std::string why) {
        // librsvg's messages end in a line break.
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ' || why.back() == '.')) why.pop_back();
        if (error) *error = why;
        return false;
    };
    if (size == 0) return fail("no bytes");
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(bytes, size, &gerror);
    if (handle == nullptr) {
        std::string why = gerror ? gerror->message : "not an SVG image";
        if (gerror) g_error_free(gerror);
        return fail(why);
    }
    // One missing dimension replaces both, so 200 x 0 does not keep the 200. The result is written
    // back to the caller's variables.
    if (width <= 0 || height <= 0) {
        double w = 0, h = 0;
        SvgIntrinsicSize(handle, w, h);
        width = pixel_round(w);
        height = pixel_round(h);
    }
    // Checked before the surface is created, which bounds its pixels to 4096 * 4096 * 4 bytes, or
    // 64 MiB.
    if (width <= 0 || height <= 0 || width > kMaxSvgImageSize || height > kMaxSvgImageSize) {
        g_object_unref(handle);
        return fail("its size is not between 1 and " + std::to_string(kMaxSvgImageSize) + " pixels");
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    // Cairo requires a flush before the surface's memory is read directly.
    cairo_surface_flush(surface);
    g_object_unref(handle);
    if (!ok) {
        std::string why = gerror ? gerror->message : "it could not be drawn";
        if (gerror) g_error_free(gerror);
        cairo_surface_destroy(surface);
        return fail(why);
    }
    // Must run before the surface is destroyed, since the surface owns these pixels. Rows are
    // stepped by Cairo's stride, not by width * 4.
    CairoArgbToRgba(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), width, height,
                    rgba);
    cairo_surface_destroy(surface);
    return true;
}

}  // namespace docengine
