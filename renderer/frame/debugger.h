#pragma once
// What the renderer's debugger keeps in the display-list state: its selection,
// view settings, free camera and the requests its panels make during a frame.
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "renderer/frame/draw_call_key.h"

namespace VE64 {

// The debugger's free camera: while `enabled`, the perspective projections of
// transforms index `group` are drawn with these matrices (rows, row vectors: a
// point p becomes p x M). `invViewMatrix` is always the inverse of `viewMatrix`:
// rows 0-2 the camera's axes in world space, row 3 its position.
struct FreeCamera {
    static constexpr std::array<float, 16> identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
    bool enabled = false;
    uint32_t group = 0;
    std::array<float, 16> viewMatrix = identity();
    std::array<float, 16> invViewMatrix = {};
    std::array<float, 16> projMatrix = {};
    float nearPlane = 1.0f;
    float farPlane = 1000.0f;
    float fovRadians = 0.75f;
};

// One draw call of a workload: framebuffer pair, projection within it, call within
// that; ordered by pair, then projection, then call.
struct CallIndices {
    uint32_t framebufferPairIndex = 0;
    uint32_t projectionIndex = 0;
    uint32_t drawCallIndex = 0;
    auto operator<=>(const CallIndices&) const = default;
};

struct DebuggerRecord {
    int32_t selectedLoadOperation = -1;
    int32_t selectedTextureTile = -1;
    CallIndices selectedCall;
    CallIndices hoveredCall;
    // Set by a warning or the call popup: the next panel opens the path to the
    // selection and scrolls to it, then clears it.
    bool revealSelection = false;
    std::vector<CallIndices> callIndicesUnderCursor;  // nearest first
    bool paused = false;
    int32_t selectedPair = -1;
    uint32_t selectedDrawCall = 0;
    // What the renderer draws of each workload while the debugger looks at it:
    // pairs 0 to `viewFramebufferIndex` and calls 0 to `viewDrawCallIndex` of the
    // workload-wide order (negative: all), and the weight of a repeated workload.
    struct ViewSettings {
        bool viewDepthBuffer = false;
        int32_t viewFramebufferIndex = -1;
        uint32_t viewImageAddress = 0;
        int32_t viewDrawCallIndex = -1;
        float interpolationWeight = 1.0f;
    } view;
    bool viewTransformGroups = false;
    bool viewNativeSamplers = false;
    FreeCamera camera;
    // A texture's "Replace" asked for an image: the file dialog is opened once
    // the GUI frame has ended (`runTextureReplacementDialog`).
    struct ReplacementRequest {
        bool asked = false;
        uint64_t hash = 0;
        uint32_t shift = 0;
        uint32_t errorPopup = 0;      // the GUI id of the asking panel's "Replace error"
        uint32_t openErrorPopup = 0;  // that id, to be opened by its panel next frame
    } replacement;
    // "Create draw call mod": the inspected call's key, handed to the draw-call
    // preset editor at the frame's end.
    DrawCallKey presetKey;
    bool createPreset = false;
    // "Dump TMEM" or a shader dump: what is written once the frame has ended.
    struct DumpRequest {
        bool asked = false;
        const char* filterName = "";
        const char* filterSpec = "";
        std::string contents;
        bool binary = false;
    } dump;
    // Test aid: button labels pressed, one per frame, as though clicked (the
    // program's tests drive the overlay this way; empty otherwise).
    std::vector<std::string> testPresses;
};

// A button, or the next test press when it names this label (which it takes).
bool testPressButton(std::vector<std::string>* testPresses, const char* label);
inline bool debuggerButton(DebuggerRecord& debugger, const char* label) {
    return testPressButton(&debugger.testPresses, label);
}

// The debugger's camera in a workload: while `enabled`, the projections of
// perspective group `group` show this view and projection (rows, row vectors).
struct CameraOverride {
    bool enabled = false;
    uint32_t group = 0;
    std::array<float, 16> view = FreeCamera::identity();
    std::array<float, 16> projection = FreeCamera::identity();
};

}  // namespace VE64
