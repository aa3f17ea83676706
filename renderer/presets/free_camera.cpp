/*
 * Turns mouse drags into camera moves and seeds the camera from a captured projection. FreeCamera
 * holds the view matrix and its inverse, and both moves keep the two in step: a translation edits
 * the view and derives the inverse, a rotation does the reverse. The caller owns the last cursor
 * position and has to pass the same array every frame, since the drag is the difference from it.
 */
#include "renderer/presets/free_camera.h"

#include <imgui.h>
#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "renderer/base/matrix.h"
#include "renderer/frame/workload.h"

namespace VE64 {

namespace {

// Both conversions copy the sixteen floats in memory order, row after row, which is what the 4 * r
// + c indexing of the rotation relies on.
Matrix4 toMatrix(const std::array<float, 16>& a) {
    Matrix4 m;
    std::memcpy(m.m, a.data(), sizeof m.m);
    return m;
}

std::array<float, 16> toArray(const Matrix4& m) {
    std::array<float, 16> a;
    std::memcpy(a.data(), m.m, sizeof m.m);
    return a;
}

}  // namespace

// Points are row vectors, so the offset sits in row 3, and multiplying it on the right applies it
// after the view transform, along the camera's axes.
void translateFreeCamera(FreeCamera& camera, const float v[3]) {
    Matrix4 t = Matrix4::identity();
    t.m[3][0] = v[0];
    t.m[3][1] = v[1];
    t.m[3][2] = v[2];
    const Matrix4 view = toMatrix(camera.viewMatrix) * t;
    camera.viewMatrix = toArray(view);
    camera.invViewMatrix = toArray(view.inverse());
}

// The inverse view's first three rows are the camera's axes in the world. Multiplying by rx on the
// left mixes those rows, which pitches about the camera's own X; multiplying by ry on the right
// turns them about world Y. Row 3, the position, is not touched.
void rotateFreeCamera(FreeCamera& camera, float yaw, float pitch) {
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    const float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    const float rx[3][3] = {{1, 0, 0}, {0, cp, -sp}, {0, sp, cp}};
    float m[3][3], xm[3][3], out[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = camera.invViewMatrix[size_t(4 * r + c)];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) xm[r][c] = rx[r][0] * m[0][c] + rx[r][1] * m[1][c] + rx[r][2] * m[2][c];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r][c] = xm[r][0] * ry[0][c] + xm[r][1] * ry[1][c] + xm[r][2] * ry[2][c];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) camera.invViewMatrix[size_t(4 * r + c)] = out[r][c];
    camera.viewMatrix = toArray(toMatrix(camera.invViewMatrix).inverse());
}

void updateFreeCamera(int32_t last[2], FreeCamera& camera, const FreeCameraInput& in) {
    if (camera.enabled && !in.guiWantsMouse && in.middleDown && in.display[0] != 0 && in.display[1] != 0) {
        const float s = (camera.farPlane - camera.nearPlane) / 5.0f;
        // Widened to 64 bits because the stored cursor can be INT32_MIN when there was no mouse,
        // and a 32-bit difference would overflow. With planes 10 and 1010 and a 1280-wide display,
        // a drag of 128 pixels gives dx 0.1 and a pan of 20 units.
        const float dx = float(int64_t(in.cursor[0]) - last[0]) / float(in.display[0]);
        const float dy = float(int64_t(in.cursor[1]) - last[1]) / float(in.display[1]);
        if (in.leftCtrl) {
            const float v[3] = {0.0f, 0.0f, s * (dx + dy)};
            translateFreeCamera(camera, v);
        } else if (in.leftAlt) {
            rotateFreeCamera(camera, 5.0f * dx, 5.0f * dy);
        } else {
            const float v[3] = {s * dx, -s * dy, 0.0f};
            translateFreeCamera(camera, v);
        }
    }
    // Stored outside the condition, so a drag starts from the cursor's latest place and not from
    // where the previous drag ended.
    last[0] = in.cursor[0];
    last[1] = in.cursor[1];
}

void updateFreeCameraFromGUI(int32_t last[2], FreeCamera& camera) {
    const ImGuiIO& io = ImGui::GetIO();
    // Converting a float outside the int32_t range is undefined in C++, so the value saturates at
    // both ends and NaN becomes 0.
    const auto whole = [](float v) {
        if (!(v > -2147483648.0f)) return v != v ? int32_t(0) : INT32_MIN;  // no mouse: -FLT_MAX
        return v >= 2147483647.0f ? INT32_MAX : int32_t(v);
    };
    FreeCameraInput in;
    in.cursor[0] = whole(io.MousePos.x);
    in.cursor[1] = whole(io.MousePos.y);
    in.display[0] = whole(io.DisplaySize.x);
    in.display[1] = whole(io.DisplaySize.y);
    in.middleDown = ImGui::IsMouseDown(ImGuiMouseButton_Middle);
    in.guiWantsMouse = io.WantCaptureMouse;
    in.leftCtrl = ImGui::IsKeyDown(SDL_SCANCODE_LCTRL);
    in.leftAlt = ImGui::IsKeyDown(SDL_SCANCODE_LALT);
    updateFreeCamera(last, camera, in);
}

void enableFreeCamera(DebuggerRecord& debugger, const Workload& w, uint32_t pair, uint32_t projection) {
    if (pair >= w.pairs.size() || projection >= w.pairs[pair].projections.size()) return;
    const uint32_t t = w.pairs[pair].projections[projection].transformsIndex;
    const DrawData& d = w.drawData;
    if (t >= d.viewTransforms.size() || t >= d.projTransforms.size()) return;
    FreeCamera& camera = debugger.camera;
    camera.enabled = true;
    camera.group = 0;
    camera.viewMatrix = toArray(d.viewTransforms[t]);
    camera.invViewMatrix = toArray(d.viewTransforms[t].inverse());
    camera.projMatrix = toArray(d.projTransforms[t]);
    const std::array<float, 16>& e = camera.projMatrix;
    // Solves clip z = -w for the near plane and z = w for the far one. With near 1 and far 3 the
    // matrix has e[10] = -2, e[11] = -1, e[14] = -3, e[15] = 0, giving -3 / -3 = 1 and -3 / -1 =
    // 3. The floors replace zero and negative results.
    camera.nearPlane = std::max((e[14] + e[15]) / (e[10] + e[11]), 0.00001f);
    camera.farPlane = std::max((e[14] - e[15]) / (e[10] - e[11]), 0.0001f);
    camera.fovRadians = std::max(2.0f * std::atan(-e[11] / e[5]), 0.01f);
}

}  // namespace VE64
