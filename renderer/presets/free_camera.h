#pragma once
// The free camera's mouse update and moves, and its seeding from a projection of
// a workload. Drags with the middle button over the game image: plain pans,
// with left Ctrl dollies, with left Alt turns (Ctrl before Alt); a drag across the
// whole window moves by a fifth of the depth range or turns by 5 radians.
#include <cstdint>

#include "renderer/frame/debugger.h"

namespace VE64 {

struct Workload;

// What the update reads of the GUI in one frame.
struct FreeCameraInput {
    int32_t cursor[2] = {0, 0};
    int32_t display[2] = {0, 0};
    bool middleDown = false;
    bool guiWantsMouse = false;
    bool leftCtrl = false;
    bool leftAlt = false;
};

// One frame: moves the camera by the drag since `lastCursor` and stores the
// cursor there whether it moved the camera or not. A zero display dimension
// moves nothing that frame.
void updateFreeCamera(int32_t lastCursor[2], FreeCamera& camera, const FreeCameraInput& input);
// The same with the GUI's own state (inside a GUI frame).
void updateFreeCameraFromGUI(int32_t lastCursor[2], FreeCamera& camera);
// The scene moved by v in camera space.
void translateFreeCamera(FreeCamera& camera, const float v[3]);
// Pitch about the camera's own X axis, yaw about the world's Y axis; the
// position stays.
void rotateFreeCamera(FreeCamera& camera, float yaw, float pitch);
// On, at transforms index 0's slot, with the view and projection of pair `pair`'s
// projection `projection` and the near, far and vertical field of view its
// projection matrix was built with. Indices outside the workload, or a transforms
// index past its matrices, change nothing.
void enableFreeCamera(DebuggerRecord& debugger, const Workload& workload, uint32_t pair, uint32_t projection);

}  // namespace VE64
