#pragma once
// The RSP views the renderer tests draw their geometry through: matrices loaded
// as the game's G_MTX commands load them, and the viewport over the 320 x 240
// screen.
#include <cmath>
#include <cstdint>

#include "renderer/display_lists/state/rsp.h"
#include "tests/renderer/support/geometry_commands.h"

namespace cvtest {

// G_MTX parameter bits.
inline constexpr uint8_t kMatrixPush = 0x1, kMatrixLoad = 0x2, kMatrixProjection = 0x4;

// A perspective projection from near plane `n` to far plane `f`, `scale` on x and y.
inline VE64::Matrix4 perspective(float n, float f, float scale) {
    VE64::Matrix4 p;
    p.m[0][0] = scale;
    p.m[1][1] = scale;
    p.m[2][2] = (n + f) / (n - f);
    p.m[2][3] = -1.0f;
    p.m[3][2] = 2.0f * n * f / (n - f);
    return p;
}

// A camera turned by `angle` about y, then moved by (tx, ty, tz).
inline VE64::Matrix4 camera(float angle, float tx, float ty, float tz) {
    VE64::Matrix4 v = VE64::Matrix4::identity();
    v.m[0][0] = std::cos(angle);
    v.m[0][2] = -std::sin(angle);
    v.m[2][0] = std::sin(angle);
    v.m[2][2] = std::cos(angle);
    v.m[3][0] = tx;
    v.m[3][1] = ty;
    v.m[3][2] = tz;
    return v;
}

// Loads `projection` and `modelview` and a viewport over the 320 x 240 screen.
inline void setUpView(VE64::RSP& rsp, const VE64::Matrix4& modelview, const VE64::Matrix4& projection) {
    rsp.applyMatrix(projection, 0x4000, kMatrixProjection | kMatrixLoad);
    rsp.applyMatrix(modelview, 0x4100, kMatrixLoad);
    rsp.viewportStack.top() = {{160.0f, 120.0f, 0.5f}, {160.0f, 120.0f, 0.5f}};
    rsp.viewportChanged = true;
}

// A view in which model x and y are pixels about the screen's centre (y up) and
// z -1000..1000 is depth 0..1.
inline void screenView(VE64::RSP& rsp) {
    VE64::Matrix4 p = VE64::Matrix4::identity();
    p.m[0][0] = 1.0f / 160.0f;
    p.m[1][1] = 1.0f / 120.0f;
    p.m[2][2] = 1.0f / 1000.0f;
    setUpView(rsp, VE64::Matrix4::identity(), p);
}

// The three vertices of a triangle about the centre of the screen view: (60, 120),
// (260, 120) and (160, 20) on the screen, at depth 0.5; planted from `address` on.
inline void plantCentreTriangle(uint8_t* rdram, uint32_t address) {
    const TestVertex vertices[3] = {{-100, 0, 0}, {100, 0, 0}, {0, 100, 0}};
    for (uint32_t k = 0; k < 3; ++k) plantVertex(rdram, address + 16 * k, vertices[k]);
}

}  // namespace cvtest
