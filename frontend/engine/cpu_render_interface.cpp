/*
 * Draws the engine's geometry in software into an RGBA buffer in memory, one triangle at a time.
 * Textures come from PNG data or raw pixels and live in a table keyed by handle, where entry 0 is
 * a white pixel for untextured drawing. Scissor and transform are state that stays in force for
 * later RenderGeometry calls. Each covered pixel gets interpolated vertex colour times the texture
 * sample, blended over what the buffer holds.
 */
#include "frontend/engine/cpu_render_interface.h"
#include "frontend/engine/float_to_int.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/engine/font.h"
#include "frontend/engine/system_interface.h"

namespace docengine {

// The signature test turns away the other formats stb_image could read. The outputs are written
// only on success, with four channels per pixel whatever the file stores.
bool DecodePng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), sig, 8) != 0) return false;
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    width = w;
    height = h;
    return true;
}

CpuRenderInterface::CpuRenderInterface(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {
    // Sampling white multiplies by one, so geometry drawn with handle 0 keeps its plain vertex
    // colours.
    Texture white;
    white.w = white.h = 1;
    white.rgba = {255, 255, 255, 255};
    textures_[0] = white;
}

// Runs while textures_ still exists, since members are destroyed only after this body.
CpuRenderInterface::~CpuRenderInterface() { ReleaseFontTextures(this); }

// Fills the whole buffer, ignoring the scissor region.
void CpuRenderInterface::Clear(Colourb c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.red;
        pixels_[i + 1] = c.green;
        pixels_[i + 2] = c.blue;
        pixels_[i + 3] = c.alpha;
    }
}

// Points outside the buffer read as transparent black rather than failing.
Colourb CpuRenderInterface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void CpuRenderInterface::SetScissorRegion(int x, int y, int w, int h) {
    sx_ = x;
    sy_ = y;
    sw_ = w;
    sh_ = h;
}

// The matrix is copied, so the caller need not keep it alive; null switches the transform off.
void CpuRenderInterface::SetTransform(const Matrix4f* t) {
    has_transform_ = t != nullptr;
    transform_ = t ? *t : Matrix4f{};
}

bool CpuRenderInterface::LoadTexture(TextureHandle& handle, Vector2i& dims, const std::string& source) {
    std::vector<uint8_t> bytes;
    // Images held in memory under this name come before a file of the same path.
    auto it = images_.find(source);
    if (it != images_.end()) {
        bytes = it->second;
    } else {
        FILE* f = std::fopen(source.c_str(), "rb");
        if (!f) {
            Log(LogType::Warning, "image '%s' not found", source.c_str());
            return false;
        }
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    Texture t;
    if (!DecodePng(bytes, t.rgba, t.w, t.h)) {
        Log(LogType::Warning, "image '%s' is not a readable PNG file", source.c_str());
        return false;
    }
    // A handle is handed out only once decoding has succeeded, so a failed load uses none up.
    handle = next_++;
    dims = {t.w, t.h};
    textures_[handle] = std::move(t);
    return true;
}

bool CpuRenderInterface::GenerateTexture(TextureHandle& handle, const uint8_t* pixels, const Vector2i& d) {
    // An empty image gets the white texture's handle and counts as success, so the table holds no
    // texture without pixels; sample() needs at least one texel for its clamping.
    if (d.x <= 0 || d.y <= 0) {
        handle = 0;
        return true;
    }
    Texture t;
    t.w = d.x;
    t.h = d.y;
    t.rgba.assign(pixels, pixels + static_cast<size_t>(d.x) * d.y * 4);
    handle = next_++;
    textures_[handle] = std::move(t);
    return true;
}

void CpuRenderInterface::ReleaseTexture(TextureHandle handle) {
    // The bound keeps the shared white texture at 0 from being erased.
    if (handle >= 2) textures_.erase(handle);
}

// Blends the four nearest texels and scales the result to 0..1. Texel centres lie at half
// positions, hence the 0.5: on a texture 2 wide, u = 0.5 gives x = 0.5, an even mix of texels 0
// and 1. Neighbours beyond the border repeat the edge texel.
void CpuRenderInterface::sample(const Texture& t, float u, float v, float out[4]) const {
    float x = u * t.w - 0.5f, y = v * t.h - 0.5f;
    int x0 = pixel_floor(x), y0 = pixel_floor(y);
    float fx = x - x0, fy = y - y0;
    auto px = [&](int xx, int yy) {
        xx = std::clamp(xx, 0, t.w - 1);
        yy = std::clamp(yy, 0, t.h - 1);
        return &t.rgba[(static_cast<size_t>(yy) * t.w + xx) * 4];
    };
    const uint8_t *a = px(x0, y0), *b = px(x0 + 1, y0), *c = px(x0, y0 + 1), *d = px(x0 + 1, y0 + 1);
    for (int k = 0; k < 4; ++k)
        out[k] = ((a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (c[k] * (1 - fx) + d[k] * fx) * fy) / 255.0f;
}

void CpuRenderInterface::RenderGeometry(const Vertex* vertices, int num_vertices, const int* indices,
                                        int num_indices, TextureHandle texture, const Vector2f& translation) {
    ++draw_calls_;
    // An unknown handle leaves tex null, and the triangles are drawn in vertex colours alone.
    auto tex_it = textures_.find(texture);
    const Texture* tex = tex_it == textures_.end() ? nullptr : &tex_it->second;
    // The clip rectangle is the buffer cut down by the scissor. It stays in buffer pixels,
    // untouched by the transform, and bounds the loops below so that they never index outside
    // pixels_.
    int cx0 = 0, cy0 = 0, cx1 = width_, cy1 = height_;
    if (scissor_on_) {
        cx0 = std::max(cx0, sx_);
        cy0 = std::max(cy0, sy_);
        cx1 = std::min(cx1, sx_ + sw_);
        cy1 = std::min(cy1, sy_ + sh_);
    }
    if (cx1 <= cx0 || cy1 <= cy0) return;
    std::vector<Vector2f> pos(static_cast<size_t>(num_vertices));
    for (int i = 0; i < num_vertices; ++i) {
        // Translation comes before the transform, so the offset is itself transformed.
        Vector2f p{vertices[i].position.x + translation.x, vertices[i].position.y + translation.y};
        pos[i] = has_transform_ ? transform_.Apply(p) : p;
    }
    for (int t = 0; t + 2 < num_indices; t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        // A triangle naming a vertex out of range is dropped alone; one or two indices left over
        // at the end are ignored by the loop condition.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= num_vertices || i1 >= num_vertices || i2 >= num_vertices) continue;
        Vector2f a = pos[i0], b = pos[i1], c = pos[i2];
        // Twice the signed area. The weights are divided by it with its sign, so both windings
        // draw. Triangles with almost none are skipped, which also avoids dividing by zero.
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::abs(area) < 1e-8f) continue;
        int minx = std::max(cx0, pixel_floor(std::min({a.x, b.x, c.x})));
        int maxx = std::min(cx1 - 1, pixel_ceil(std::max({a.x, b.x, c.x})));
        int miny = std::max(cy0, pixel_floor(std::min({a.y, b.y, c.y})));
        int maxy = std::min(cy1 - 1, pixel_ceil(std::max({a.y, b.y, c.y})));
        const Vertex &va = vertices[i0], &vb = vertices[i1], &vc = vertices[i2];
        for (int y = miny; y <= maxy; ++y)
            for (int x = minx; x <= maxx; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // Each weight is the share of the vertex opposite an edge, taken at the pixel
                // centre. For a (0,0), b (4,0), c (0,4) the area value is 16, and pixel (0,0) gets
                // 0.75, 0.125 and 0.125.
                float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                float w2 = 1 - w0 - w1;
                // Pixel centres exactly on a shared edge belong to one triangle only.
                const float eps = -1e-6f;
                if (w0 < eps || w1 < eps || w2 < eps) continue;
                if ((w0 <= 0 && w0 > eps) || (w1 <= 0 && w1 > eps) || (w2 <= 0 && w2 > eps)) {
                    // On an edge: keep top-left edges only (a simple, consistent tie rule).
                    if (w0 <= 0 && !(b.y == c.y ? (b.x > c.x) == (area > 0) : (c.y > b.y) == (area > 0))) continue;
                    if (w1 <= 0 && !(c.y == a.y ? (c.x > a.x) == (area > 0) : (a.y > c.y) == (area > 0))) continue;
                    if (w2 <= 0 && !(a.y == b.y ? (a.x > b.x) == (area > 0) : (b.y > a.y) == (area > 0))) continue;
                }
                float col[4];
                const Colourb* cs[3] = {&va.colour, &vb.colour, &vc.colour};
                float ws[3] = {w0, w1, w2};
                col[0] = col[1] = col[2] = col[3] = 0;
                for (int k = 0; k < 3; ++k) {
                    col[0] += cs[k]->red * ws[k];
                    col[1] += cs[k]->green * ws[k];
                    col[2] += cs[k]->blue * ws[k];
                    col[3] += cs[k]->alpha * ws[k];
                }
                for (float& v : col) v /= 255.0f;
                if (tex) {
                    float u = va.tex_coord.x * w0 + vb.tex_coord.x * w1 + vc.tex_coord.x * w2;
                    float v = va.tex_coord.y * w0 + vb.tex_coord.y * w1 + vc.tex_coord.y * w2;
                    float s[4];
                    sample(*tex, u, v, s);
                    for (int k = 0; k < 4; ++k) col[k] *= s[k];
                }
                uint8_t* d = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
                // Source colour is not premultiplied, so it is scaled by its alpha here. A channel
                // of 0.8 at alpha 0.25 over 100 gives 51 + 75 = 126. Over a transparent black
                // buffer the stored colour is therefore already scaled by alpha.
                float sa = std::clamp(col[3], 0.0f, 1.0f);
                for (int k = 0; k < 3; ++k)
                    d[k] = channel_round(std::clamp(col[k], 0.0f, 1.0f) * 255 * sa + d[k] * (1 - sa));
                // Alpha accumulates the same way, so an opaque pixel stays at 255 whatever is
                // drawn over it.
                d[3] = channel_round(sa * 255 + d[3] * (1 - sa));
            }
    }
}

}  // namespace docengine
