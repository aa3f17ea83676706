// Draw-call picking under a point, the call popup's list, the free camera's
// seeding from a projection and its drags.
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/base/matrix.h"
#include "renderer/frame/workload.h"
#include "renderer/presets/call_picking.h"
#include "renderer/presets/free_camera.h"
#include "renderer/presets/game_editor.h"
#include "tests/renderer/support/headless_gui.h"

namespace {

using VE64::CallIndices;

VE64::DrawCall rectangleCall(int32_t l, int32_t t, int32_t r, int32_t b) {
    VE64::DrawCall call;
    call.rect = VE64::FixedRect(l, t, r, b);
    call.triangleCount = 2;
    return call;
}

// A fresh workload's first pair (16-bit, 320 wide) with a projection of `type`.
VE64::Projection& firstProjection(VE64::Workload& w, uint32_t type) {
    w.reset();
    w.addFramebufferPair(0x100000, 0, 2, 320, 0);
    VE64::Projection& projection = w.pairs.back().projections.emplace_back();
    projection.type = type;
    return projection;
}

// Pair 0: a rectangle projection of three calls (8..40 x 8..40 quarter pixels, an
// empty one, 20..60 overlapping the first); pair 1: a perspective projection of
// two calls over screen vertices.
void pickingWorkload(VE64::Workload& w) {
    VE64::Projection& rects = firstProjection(w, VE64::Projection::kRectangle);
    rects.addDrawCall(rectangleCall(8, 8, 40, 40));
    rects.addDrawCall(rectangleCall(40, 40, 8, 8));  // right < left: empty
    rects.addDrawCall(rectangleCall(20, 20, 60, 60));
    w.pairs.back().drawCallCount = 3;
    w.addFramebufferPair(0x140000, 0, 2, 320, 0);
    VE64::Projection& tris = w.pairs.back().projections.emplace_back();
    tris.type = VE64::Projection::kPerspective;
    VE64::DrawData& d = w.drawData;
    // Vertices (x, y, z, w): a far triangle (z 1.5) then a near one over 100..200,
    // and a zero-area one.
    const float v[][4] = {{100, 100, 1.5f, 1}, {200, 100, 1.5f, 1}, {100, 200, 1.5f, 1},
                          {100, 100, 0.2f, 1}, {200, 100, 0.4f, 1}, {100, 200, 0.6f, 1},
                          {150, 150, 0.1f, 1}, {150, 150, 0.1f, 1}, {150, 150, 0.1f, 1}};
    for (const auto& p : v) d.posScreen.insert(d.posScreen.end(), p, p + 4);
    d.faceIndices = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    VE64::DrawCall first;  // the far triangle, then the near one
    first.faceStart = 0;
    first.triangleCount = 2;
    tris.addDrawCall(first);
    VE64::DrawCall degenerate;
    degenerate.faceStart = 6;
    degenerate.triangleCount = 1;
    tris.addDrawCall(degenerate);
    VE64::DrawCall outside;  // face indices past the table
    outside.faceStart = 9;
    outside.triangleCount = 4;
    tris.addDrawCall(outside);
    w.pairs.back().drawCallCount = 3;
}

TEST(Picking, RectanglesByTheirEdgesAndTrianglesByTheirDepth) {
    VE64::Workload w;
    pickingWorkload(w);
    EXPECT_EQ(VE64::callsAtPoint(w, 2.0f, 2.0f), (std::vector<CallIndices>{{0, 0, 0}}));
    EXPECT_EQ(VE64::callsAtPoint(w, 10.0f, 10.0f), (std::vector<CallIndices>{{0, 0, 2}, {0, 0, 0}}));
    EXPECT_EQ(VE64::callsAtPoint(w, 15.0f, 15.0f), (std::vector<CallIndices>{{0, 0, 2}}));
    EXPECT_EQ(VE64::callsAtPoint(w, 15.2f, 15.0f), (std::vector<CallIndices>{})) << "60.8 rounds to 61";
    EXPECT_EQ(VE64::callsAtPoint(w, 15.1f, 15.0f), (std::vector<CallIndices>{{0, 0, 2}})) << "60.4 rounds to 60";
    EXPECT_EQ(VE64::callsAtPoint(w, 1.8f, 1.8f), (std::vector<CallIndices>{})) << "7.2 rounds to 7";
    EXPECT_EQ(VE64::callsAtPoint(w, 1.875f, 1.875f), (std::vector<CallIndices>{{0, 0, 0}})) << "7.5 rounds to 8";
    EXPECT_EQ(VE64::callsAtPoint(w, 120.0f, 120.0f), (std::vector<CallIndices>{{1, 0, 0}}))
        << "behind the far plane, then the near triangle";
    EXPECT_EQ(VE64::callsAtPoint(w, 150.0f, 150.0f), (std::vector<CallIndices>{{1, 0, 0}}))
        << "the zero-area triangle never hits";
    EXPECT_EQ(VE64::callsAtPoint(w, 300.0f, 300.0f), (std::vector<CallIndices>{}));
    // Nothing but the far triangle under the point: not listed.
    w.pairs[1].projections[0].drawCalls[0].triangleCount = 1;
    EXPECT_EQ(VE64::callsAtPoint(w, 120.0f, 120.0f), (std::vector<CallIndices>{}));
}

// A raw call's later triangles are picked by their own vertices: here only the
// second of two covers the point.
TEST(Picking, ARawCallsSecondTriangleIsPickedByItsOwnVertices) {
    VE64::Workload w;
    VE64::Projection& tris = firstProjection(w, VE64::Projection::kTriangle);
    const float v[][4] = {{300, 300, 0.5f, 1}, {310, 300, 0.5f, 1}, {300, 310, 0.5f, 1},
                          {0, 0, 0.5f, 1},     {100, 0, 0.5f, 1},   {0, 100, 0.5f, 1}};
    for (const auto& p : v) w.drawData.triPosFloats.insert(w.drawData.triPosFloats.end(), p, p + 4);
    VE64::DrawCall call;
    call.triangleCount = 2;
    tris.addDrawCall(call);
    w.pairs.back().drawCallCount = 1;
    EXPECT_EQ(VE64::callsAtPoint(w, 10.0f, 10.0f), (std::vector<CallIndices>{{0, 0, 0}}));
    EXPECT_EQ(VE64::callsAtPoint(w, 302.0f, 302.0f), (std::vector<CallIndices>{{0, 0, 0}}));
    EXPECT_EQ(VE64::callsAtPoint(w, 200.0f, 200.0f), (std::vector<CallIndices>{}));
}

// A rectangle's depth is 1 - its number among all the workload's draw calls /
// their count: with three calls the second rectangle lies at 2/3, in front of
// a triangle at 0.7 and behind one at 0.6.
TEST(Picking, RectanglesAndTrianglesMeetByDepth) {
    for (const float z : {0.7f, 0.6f}) {
        VE64::Workload w;
        VE64::Projection& rects = firstProjection(w, VE64::Projection::kRectangle);
        rects.addDrawCall(rectangleCall(0, 0, 400, 400));
        rects.addDrawCall(rectangleCall(0, 0, 400, 400));
        VE64::Projection& tris = w.pairs.back().projections.emplace_back();
        tris.type = VE64::Projection::kPerspective;
        const float v[][4] = {{0, 0, z, 1}, {100, 0, z, 1}, {0, 100, z, 1}};
        for (const auto& p : v) w.drawData.posScreen.insert(w.drawData.posScreen.end(), p, p + 4);
        w.drawData.faceIndices = {0, 1, 2};
        VE64::DrawCall triangle;
        triangle.triangleCount = 1;
        tris.addDrawCall(triangle);
        w.pairs.back().drawCallCount = 3;
        const std::vector<CallIndices> got = VE64::callsAtPoint(w, 10.0f, 10.0f);
        if (z > 2.0f / 3.0f)
            EXPECT_EQ(got, (std::vector<CallIndices>{{0, 0, 1}, {0, 1, 0}, {0, 0, 0}}));
        else
            EXPECT_EQ(got, (std::vector<CallIndices>{{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}));
    }
}

TEST(Picking, AMissLeavesTheListAndAHitOpensThePopup) {
    VE64::Workload w;
    pickingWorkload(w);
    VE64::DebuggerRecord debugger;
    debugger.callIndicesUnderCursor = {{7, 7, 7}};
    cvtest::HeadlessGui gui;
    bool open = false;
    gui.frame([&] {
        VE64::pickCallsAtCursor(debugger, w, 300.0f, 300.0f);
        open = ImGui::IsPopupOpen("##popupCallindices");
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(debugger.callIndicesUnderCursor, (std::vector<CallIndices>{{7, 7, 7}}));
    gui.frame([&] {
        VE64::pickCallsAtCursor(debugger, w, 10.0f, 10.0f);
        open = ImGui::IsPopupOpen("##popupCallindices");
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(debugger.callIndicesUnderCursor, (std::vector<CallIndices>{{0, 0, 2}, {0, 0, 0}}));

    // The popup lists both; a line for a call the workload no longer has is left out.
    debugger.callIndicesUnderCursor.push_back({0, 0, 9});
    bool reveal = true;
    gui.frame([&] { reveal = VE64::drawCallIndicesPopup(debugger, &w); });
    EXPECT_FALSE(reveal);
    ImGuiWindow* popup = cvtest::HeadlessGui::findWindow("##Popup_");
    ASSERT_NE(popup, nullptr);
    const auto draw = [&] { reveal = VE64::drawCallIndicesPopup(debugger, &w) || reveal; };
    const std::optional<ImVec2> line =
        gui.findId("##Popup_", popup->GetID("Framebuffers #0 - Rectangle #0 - Call #0"), draw);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(debugger.hoveredCall, (CallIndices{0, 0, 0}));
    EXPECT_EQ(w.pairs[0].projections[0].drawCalls[0].highlightColor, 0xFF00FF7Fu) << "hovered";
    EXPECT_FALSE(gui.findId("##Popup_", popup->GetID("Framebuffers #0 - Rectangle #0 - Call #9"), draw).has_value());
    gui.click(*line, draw);
    EXPECT_TRUE(reveal);
    EXPECT_EQ(debugger.selectedCall, (CallIndices{0, 0, 0}));
    // Closed: the next frame empties the list.
    gui.frame([&] { VE64::drawCallIndicesPopup(debugger, &w); });
    EXPECT_TRUE(debugger.callIndicesUnderCursor.empty());
}

// guPerspective's matrix (row vectors) for a field of view, near and far.
VE64::Matrix4 perspective(float fov, float aspect, float n, float f) {
    VE64::Matrix4 m;
    const float c = 1.0f / std::tan(fov / 2);
    m.m[0][0] = c / aspect;
    m.m[1][1] = c;
    m.m[2][2] = (n + f) / (n - f);
    m.m[2][3] = -1.0f;
    m.m[3][2] = 2 * n * f / (n - f);
    return m;
}

TEST(FreeCamera, SeedingTakesTheGamesCameraAndItsPlanes) {
    VE64::Workload w;
    VE64::Projection& projection = firstProjection(w, VE64::Projection::kPerspective);
    projection.transformsIndex = 1;
    VE64::Matrix4 view = VE64::Matrix4::identity();
    view.m[3][0] = 5;
    view.m[3][2] = -20;
    w.drawData.viewTransforms = {VE64::Matrix4::identity(), view};
    w.drawData.projTransforms = {VE64::Matrix4::identity(), perspective(1.0471976f, 4.0f / 3, 10, 1000)};
    VE64::DebuggerRecord debugger;
    debugger.camera.group = 9;
    VE64::enableFreeCamera(debugger, w, 0, 0);
    const VE64::FreeCamera& c = debugger.camera;
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.group, 0u);
    EXPECT_NEAR(c.nearPlane, 10.0f, 1e-3f);
    EXPECT_NEAR(c.farPlane, 1000.0f, 0.1f);
    EXPECT_NEAR(c.fovRadians, 1.0472f, 1e-4f);
    EXPECT_EQ(c.viewMatrix[12], 5.0f);
    EXPECT_EQ(c.invViewMatrix[12], -5.0f) << "the camera's position";
    EXPECT_EQ(c.invViewMatrix[14], 20.0f);

    w.drawData.projTransforms[1].m[2][3] = 0.0f;  // e11 = 0
    VE64::enableFreeCamera(debugger, w, 0, 0);
    EXPECT_EQ(debugger.camera.fovRadians, 0.01f);
    // A singular projection stays a float result: no integer conversion.
    w.drawData.viewTransforms[1] = VE64::Matrix4{};
    VE64::enableFreeCamera(debugger, w, 0, 0);
    EXPECT_FALSE(std::isfinite(debugger.camera.invViewMatrix[0]) && debugger.camera.invViewMatrix[0] != 0.0f);

    // Indices outside the workload change nothing.
    VE64::DebuggerRecord other;
    VE64::enableFreeCamera(other, w, 1, 0);
    VE64::enableFreeCamera(other, w, 0, 1);
    projection.transformsIndex = 2;
    VE64::enableFreeCamera(other, w, 0, 0);
    EXPECT_FALSE(other.camera.enabled);
}

TEST(FreeCamera, DragsPanDollyAndTurn) {
    const auto fresh = [] {
        VE64::FreeCamera c;
        c.enabled = true;
        c.nearPlane = 0;
        c.farPlane = 500;  // s = 100
        c.invViewMatrix = VE64::FreeCamera::identity();
        c.invViewMatrix[12] = 1;  // the camera at (1, 2, 3)
        c.invViewMatrix[13] = 2;
        c.invViewMatrix[14] = 3;
        c.viewMatrix = VE64::FreeCamera::identity();
        c.viewMatrix[12] = -1;
        c.viewMatrix[13] = -2;
        c.viewMatrix[14] = -3;
        return c;
    };
    struct Case {
        const char* what;
        int32_t to[2];
        bool ctrl, alt, gui;
        float translation[3];  // of the view matrix's last row
    } const cases[] = {
        {"pan right and down", {150, 130}, false, false, false, {-1 + 50, -2 - 30, -3}},
        {"dolly by dx + dy", {150, 130}, true, false, false, {-1, -2, -3 + 80}},
        {"dolly: up and right cancel", {150, 50}, true, false, false, {-1, -2, -3}},
        {"Ctrl wins over Alt", {150, 130}, true, true, false, {-1, -2, -3 + 80}},
        {"over a GUI window: no move", {150, 130}, false, false, true, {-1, -2, -3}},
    };
    for (const Case& c : cases) {
        VE64::FreeCamera camera = fresh();
        int32_t last[2] = {100, 100};
        VE64::FreeCameraInput in;
        in.cursor[0] = c.to[0];
        in.cursor[1] = c.to[1];
        in.display[0] = 100;
        in.display[1] = 100;
        in.middleDown = true;
        in.leftCtrl = c.ctrl;
        in.leftAlt = c.alt;
        in.guiWantsMouse = c.gui;
        VE64::updateFreeCamera(last, camera, in);
        EXPECT_FLOAT_EQ(camera.viewMatrix[12], c.translation[0]) << c.what;
        EXPECT_FLOAT_EQ(camera.viewMatrix[13], c.translation[1]) << c.what;
        EXPECT_FLOAT_EQ(camera.viewMatrix[14], c.translation[2]) << c.what;
        EXPECT_EQ(last[0], c.to[0]) << c.what << ": the last cursor is stored every frame";
        EXPECT_EQ(last[1], c.to[1]) << c.what;
        // The inverse follows.
        EXPECT_NEAR(camera.invViewMatrix[12], -c.translation[0], 1e-4f) << c.what;
    }
    // Turning keeps the camera's position and turns its axes.
    VE64::FreeCamera camera = fresh();
    int32_t last[2] = {0, 0};
    VE64::FreeCameraInput in;
    in.cursor[0] = 31;  // yaw 5 * 0.31
    in.display[0] = in.display[1] = 100;
    in.middleDown = true;
    in.leftAlt = true;
    VE64::updateFreeCamera(last, camera, in);
    EXPECT_FLOAT_EQ(camera.invViewMatrix[12], 1.0f);
    EXPECT_FLOAT_EQ(camera.invViewMatrix[13], 2.0f);
    EXPECT_FLOAT_EQ(camera.invViewMatrix[14], 3.0f);
    EXPECT_NEAR(camera.invViewMatrix[0], std::cos(1.55f), 1e-5f);
    EXPECT_NEAR(camera.invViewMatrix[2], std::sin(1.55f), 1e-5f);
    // And pitch 5 * dy.
    camera = fresh();
    last[0] = last[1] = 0;
    in.cursor[0] = 0;
    in.cursor[1] = 20;
    VE64::updateFreeCamera(last, camera, in);
    EXPECT_NEAR(camera.invViewMatrix[5], std::cos(1.0f), 1e-5f);
    EXPECT_NEAR(camera.invViewMatrix[6], -std::sin(1.0f), 1e-5f);
    in.cursor[0] = 31;
    in.cursor[1] = 0;
    // A zero display dimension skips the frame's move; the cursor is still kept.
    camera = fresh();
    last[0] = last[1] = 0;
    in.leftAlt = false;
    in.display[1] = 0;
    VE64::updateFreeCamera(last, camera, in);
    EXPECT_EQ(camera.viewMatrix, fresh().viewMatrix);
    EXPECT_EQ(last[0], 31);
    // Without the middle button or switched off: nothing moves.
    in.display[1] = 100;
    in.middleDown = false;
    in.cursor[0] = 90;
    VE64::updateFreeCamera(last, camera, in);
    EXPECT_EQ(camera.viewMatrix, fresh().viewMatrix);
}

}  // namespace
