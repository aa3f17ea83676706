#pragma once
// The 3D gizmo module's context: what a gizmo frame collects (per-layer vertex
// lists, text records, the draw lists made at its end), the state stacks
// (colour, alpha, size, sorting, matrix, id, layer), the interaction state of the
// gizmos' handles and the host's per-frame input record.
//
// `currentGizmoContext` points at one default context for the whole process; the
// drawing functions, the gizmos and the id functions act on it. The overlay
// begins a gizmo frame after starting each GUI frame and ends it after finishing
// it, on the thread that builds the GUI frame; the module takes no locks.
// Nothing in this system fills the application data or sets a draw handler, so
// the draw lists are rebuilt every frame and not consumed.
#include <cfloat>
#include <cstdarg>
#include <cstdint>

#include "renderer/presets/gizmo/gizmo_array.h"
#include "renderer/presets/gizmo/gizmo_math.h"

namespace VE64 {

enum class GizmoMode : uint32_t { Translation = 0, Rotation = 1, Scale = 2 };

enum GizmoKey : uint32_t {
    GizmoKeySelect = 0,
    GizmoKeyToggleLocal = 1,
    GizmoKeyRotationMode = 2,
    GizmoKeyScaleMode = 3,
    GizmoKeyTranslationMode = 4,
    GizmoKeyCount = 5,
};

// How vertices are stored, and the modes that open a primitive.
enum GizmoPrimitiveType : uint32_t {
    GizmoTriangles = 0,
    GizmoLines = 1,
    GizmoPoints = 2,
    GizmoNoPrimitive = 3,
};
enum class GizmoPrimitiveMode : uint32_t {
    None = 0,
    Points = 1,
    Lines = 2,
    LineStrip = 3,
    LineLoop = 4,
    Triangles = 5,
    TriangleStrip = 6,
};

struct GizmoVertex {
    GizmoVec3 position;  // world space, already transformed
    float size = 0.0f;   // point diameter or line width in pixels
    uint32_t color = 0;  // 0xRRGGBBAA, alpha already multiplied
};

struct GizmoTextRecord {
    GizmoVec3 position;
    float size = 0.0f;
    uint32_t color = 0;
    uint32_t flags = 0;   // passed through, not interpreted
    uint32_t length = 0;  // without the terminating NUL
    uint32_t offset = 0;  // first character in the context's text buffer
};

struct GizmoDrawList {
    uint32_t layerId = 0;
    uint32_t primitiveType = 0;
    const GizmoVertex* vertices = nullptr;  // valid until the next frame start
    uint32_t vertexCount = 0;
};

struct GizmoTextDrawList {
    uint32_t layerId = 0;
    const GizmoTextRecord* texts = nullptr;
    uint32_t count = 0;
    const char* textBuffer = nullptr;
};

using GizmoDrawHandler = void (*)(const GizmoDrawList* list);

// The host's input for a frame.
struct GizmoAppData {
    bool keyStates[GizmoKeyCount] = {};
    // Near, far, top, right, bottom, left: unit normal in x, y, z and the offset
    // in w; infinite components mean no plane.
    GizmoVec4 frustumPlanes[6];
    GizmoVec3 pointerRayOrigin;
    GizmoVec3 pointerRayDirection;  // not normalised by the module
    GizmoVec3 upVector{0.0f, 1.0f, 0.0f};
    GizmoVec3 cameraPosition;
    GizmoVec3 cameraForward;  // normalised at every frame start
    float viewportHeightPixels = 0.0f;
    float verticalProjectionScale = 1.0f;
    bool orthographic = false;
    float translationStep = 0.0f;
    float rotationStep = 0.0f;  // radians
    float scaleStep = 0.0f;
    bool faceAxesToCamera = true;
    GizmoDrawHandler drawHandler = nullptr;

    GizmoAppData();
    void setFrustumFromMatrix(const GizmoMat4& viewProjection, bool depthMinusOneToOne);
};

class GizmoContext {
public:
    GizmoContext();
    ~GizmoContext();
    GizmoContext(const GizmoContext&) = delete;
    GizmoContext& operator=(const GizmoContext&) = delete;

    // Stacks: push appends, pop removes the top, set replaces it.
    void pushColor(uint32_t c) { colorStack.push(c); }
    void popColor() { colorStack.pop(); }
    void setColor(uint32_t c) { colorStack.back() = c; }
    uint32_t getColor() const { return colorStack.back(); }
    void pushAlpha(float a) { alphaStack.push(a); }
    void popAlpha() { alphaStack.pop(); }
    void setAlpha(float a) { alphaStack.back() = a; }
    float getAlpha() const { return alphaStack.back(); }
    void pushSize(float s) { sizeStack.push(s); }
    void popSize() { sizeStack.pop(); }
    void setSize(float s) { sizeStack.back() = s; }
    float getSize() const { return sizeStack.back(); }
    void pushMatrix(const GizmoMat4& m) { matrixStack.push(m); }
    void popMatrix() { matrixStack.pop(); }
    void setMatrix(const GizmoMat4& m) { matrixStack.back() = m; }
    const GizmoMat4& getMatrix() const { return matrixStack.back(); }
    void pushId(uint32_t id) { idStack.push(id); }
    void popId() { idStack.pop(); }
    uint32_t getId() const { return idStack.back(); }
    void pushSorting(bool on);
    bool popSorting();
    void setSorting(bool on);

    // Layers.
    int32_t findLayer(uint32_t id) const;
    void pushLayerId(uint32_t id);
    void popLayerId();
    GizmoArray<GizmoVertex>& currentVertexList();
    GizmoArray<GizmoTextRecord>& currentTextList() { return *textLists[layerIndex]; }

    // The frame.
    void beginFrame();
    void endFrame();
    void sortPrimitives();
    void draw();
    void merge(const GizmoContext& other);
    bool isSphereVisible(GizmoVec3 centre, float radius) const;
    bool isBoxVisible(GizmoVec3 minimum, GizmoVec3 maximum) const;
    bool isPrimitiveVisible(const GizmoVertex* first, uint32_t primitiveType) const;
    uint32_t primitiveCount(uint32_t primitiveType) const;
    uint32_t textCount() const;

    // Primitives and text.
    void beginPrimitive(GizmoPrimitiveMode mode);
    void addVertex(GizmoVec3 position, float size, uint32_t color);
    void endPrimitive();
    float worldSizeFromPixels(GizmoVec3 position, float pixels) const;
    float pixelsFromWorldSize(GizmoVec3 position, float size) const;
    int32_t segmentsForSize(GizmoVec3 position, float size, int32_t minimum, int32_t maximum) const;
    void addText(GizmoVec3 position, float size, uint32_t color, uint32_t flags, const char* format, va_list args);
    void addTextRange(GizmoVec3 position, float size, uint32_t color, uint32_t flags, const char* first,
                      const char* last);

    // Handles (Select is the latched key).
    bool tryHover(uint32_t id, float depth, bool hit);
    void setActiveHandle(uint32_t id) { activeHandle = id; }
    void clearHandles();
    bool selectHeld() const { return keyDown[GizmoKeySelect]; }
    GizmoRay pointerRay() const { return GizmoRay(appData.pointerRayOrigin, appData.pointerRayDirection); }
    // From `origin` towards the camera, or the camera's direction when orthographic.
    GizmoVec3 viewVector(GizmoVec3 origin) const;

    // The gizmos' handles, used by the gizmo functions on the current context.
    void drawPlaneHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 normal, float halfSize, uint32_t color);
    bool dragPlaneHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 normal, float step, float halfSize,
                         GizmoVec3& position);
    void drawAxisHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float length, uint32_t color);
    bool dragAxisHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float step, float length, float radius,
                        GizmoVec3& position);
    void drawRing(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float radius, uint32_t color, float minimumAlpha);
    bool dragRing(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float step, float radius, float width,
                  float& angle);
    void drawScaleHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float length, uint32_t color);
    bool dragScaleHandle(uint32_t id, GizmoVec3 origin, GizmoVec3 axis, float step, float length, float radius,
                         float& component);

    // Interaction state.
    bool localSpace = false;
    GizmoMode mode = GizmoMode::Translation;
    uint32_t activeHandle = 0;
    uint32_t hoverHandle = 0;
    float hoverDepth = FLT_MAX;
    uint32_t currentGizmo = 0;
    uint32_t hoverGizmo = 0;
    GizmoVec3 dragVector;
    GizmoMat3 dragMatrix;
    float dragValue = 0.0f;
    float handleLengthPixels = 64.0f;
    float handleWidthPixels = 5.0f;

    GizmoArray<uint32_t> colorStack;
    GizmoArray<float> alphaStack;
    GizmoArray<float> sizeStack;
    GizmoArray<uint8_t> sortingStack;
    GizmoArray<GizmoMat4> matrixStack;
    GizmoArray<uint32_t> idStack;
    GizmoArray<uint32_t> layerIdStack;

    // Set 0 drawn as emitted, set 1 sorted back to front; three lists per layer
    // at layerIndex * 3 + primitive type.
    GizmoArray<GizmoArray<GizmoVertex>*> vertexLists[2];
    uint32_t sortingEnabled = 0;
    GizmoArray<uint32_t> layerIds;
    uint32_t layerIndex = 0;

    GizmoArray<GizmoDrawList> drawLists;
    bool sorted = false;
    GizmoArray<GizmoArray<GizmoTextRecord>*> textLists;
    GizmoArray<char> textBuffer;
    GizmoArray<GizmoTextDrawList> textDrawLists;

    uint32_t primitiveMode = 0;
    uint32_t primitiveType = GizmoNoPrimitive;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;

    GizmoAppData appData;
    bool keyDown[GizmoKeyCount] = {};
    bool keyWasDown[GizmoKeyCount] = {};
    GizmoVec4 cullPlanes[6];
    int32_t cullPlaneCount = 0;
};

extern GizmoContext* currentGizmoContext;

// FNV over bytes, each sign-extended before it is mixed in.
uint32_t hashGizmoBytes(const void* data, uint32_t length, uint32_t seed);
// Ids seeded with the top of the current context's id stack; 0 means no handle.
uint32_t makeGizmoId(const char* text);
uint32_t makeGizmoIdFromPointer(const void* pointer);
uint32_t makeGizmoIdFromInt(int32_t value);

}  // namespace VE64
