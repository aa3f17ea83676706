#pragma once
// What the debugger shows under an open draw-call header of its frame tree:
// everything the display-list state recorded for the call (changed attributes,
// geometry, model matrices, texture loads and tiles, combiner, both other-mode
// words with the blender's analysis, geometry mode, colours and scissor), and its
// actions: a draw-call preset made from the call, a tile's texture replaced, a
// tile's TMEM bytes and the call's shader texts dumped to files.
//
// The dumps only record what they write: the save dialog blocks its thread and
// the GUI frame holds the present queue's lock, so the dialog is opened after
// the frame (`runDebuggerDumpDialog`).
#include <cstdint>
#include <string>
#include <vector>

#include "renderer/frame/debugger.h"
#include "renderer/textures/pixel_conversions.h"

namespace VE64 {

struct Workload;
struct DrawCall;
struct FramebufferPair;
class FramebufferManager;
class TextureCache;
struct TextureReplacementPanel;

struct DrawCallInspectorLinks {
    FramebufferManager* framebuffers = nullptr;  // the tile copies
    TextureCache* textureCache = nullptr;        // the TMEM bytes of "Dump TMEM"
    TextureReplacementPanel* panel = nullptr;    // under each tile that is not a copy
};

// "G_TX_WRAP", "G_TX_MIRROR", "G_TX_CLAMP", "G_TX_MIRROR | G_TX_CLAMP" or "Unknown (n)".
std::string addressingText(int32_t mode);

// The fill colour as the debugger shows it: the word as RGBA32 when the pair's
// colour image is 32-bit, else its low half as RGBA16.
float4 fillColorOf(uint32_t fillWord, uint8_t colorSiz);

// Where a rectangle or RDP-triangle call's vertices start in the workload's own
// vertex tables: those of the raw calls before it, three per triangle.
uint64_t rawVertexStart(const Workload& workload, const CallIndices& call);

// The sections of the call `call` of the workload (inside a GUI frame, under its
// open header). Calls outside the workload draw nothing.
void drawCallInspector(DebuggerRecord& debugger, Workload& workload, const CallIndices& call,
                       const DrawCallInspectorLinks& links);

// After the frame: asks where to save what "Dump TMEM" or a shader dump recorded
// and writes it there (raw bytes or text; a cancel or a file that cannot be
// opened writes nothing).
void runDebuggerDumpDialog(DebuggerRecord::DumpRequest& request);

}  // namespace VE64
