// Small value types shared by the whole document engine.
#pragma once

#include <cmath>
#include <cstdint>

namespace docengine {

struct Vector2f {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vector2i {
    int x = 0;
    int y = 0;
};

// Colour with straight (not premultiplied) alpha, bytes in the order R, G, B, A.
struct Colourb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;
    bool operator==(const Colourb&) const = default;
};

// Column-major 4x4 matrix applied to column vectors (m[col * 4 + row]).
struct Matrix4f {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4f Identity() { return Matrix4f{}; }
    static Matrix4f Translate(float x, float y) {
        Matrix4f r;
        r.m[12] = x;
        r.m[13] = y;
        return r;
    }
    static Matrix4f Scale(float x, float y) {
        Matrix4f r;
        r.m[0] = x;
        r.m[5] = y;
        return r;
    }
    static Matrix4f Rotate(float radians) {
        Matrix4f r;
        float c = std::cos(radians), s = std::sin(radians);
        r.m[0] = c;
        r.m[1] = s;
        r.m[4] = -s;
        r.m[5] = c;
        return r;
    }
    // Orthographic projection mapping (left..right, top..bottom) to clip space.
    static Matrix4f ProjectOrtho(float left, float right, float bottom, float top, float near_z, float far_z) {
        Matrix4f r;
        r.m[0] = 2.0f / (right - left);
        r.m[5] = 2.0f / (top - bottom);
        r.m[10] = -2.0f / (far_z - near_z);
        r.m[12] = -(right + left) / (right - left);
        r.m[13] = -(top + bottom) / (top - bottom);
        r.m[14] = -(far_z + near_z) / (far_z - near_z);
        return r;
    }
    Matrix4f operator*(const Matrix4f& o) const {
        Matrix4f r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
                r.m[c * 4 + row] = s;
            }
        return r;
    }
    Vector2f Apply(Vector2f p) const {
        float x = m[0] * p.x + m[4] * p.y + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[13];
        float w = m[3] * p.x + m[7] * p.y + m[15];
        if (w != 0.0f && w != 1.0f) {
            x /= w;
            y /= w;
        }
        return {x, y};
    }
};

using TextureHandle = uint64_t;

// One vertex of UI geometry: 20 bytes, position, RGBA8 colour, texture coordinate.
struct Vertex {
    Vector2f position;
    Colourb colour;
    Vector2f tex_coord;
};
static_assert(sizeof(Vertex) == 20, "UI vertices are 20 bytes");

}  // namespace docengine
