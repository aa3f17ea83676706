#pragma once
// The command handlers that work on the display-list state itself (calls, ends,
// the renderer's hook command, full sync, the extended setters) and the set-up of
// the family slots. The geometry and rasteriser commands join these tables as
// their handlers are written.
#include <cstdint>

#include "renderer/display_lists/records/gbi.h"
#include "renderer/display_lists/records/gbi_commands.h"

namespace VE64 {

// The renderer's hook command: these low 24 bits of `w0`.
inline constexpr uint32_t kExtendedModeSignature = 0x525464;
inline constexpr uint32_t kExtendedCommandCount = 52;

// Display-list call: pushes its own command unless bit 16 of `w0` (branch) is set,
// then continues at the segmented address in `w1`.
void displayListCall(State* state, const DisplayListCommand*& cursor);
// End of list: returns after the latest call, or ends the walk.
void endDisplayList(State* state, const DisplayListCommand*& cursor);
// The hook command: operation `w1` bits 28-31 on the argument in bits 0-27.
void extendedMode(State* state, const DisplayListCommand*& cursor);
// Full sync: completes the workload and raises the DP interrupt.
void fullSyncCommand(State* state, const DisplayListCommand*& cursor);
// The extended command: entry `w0` bits 0-23 of the extended-command table.
void extendedCommandDispatch(State* state, const DisplayListCommand*& cursor);
// A command the renderer takes and does nothing with.
void ignoreCommand(State* state, const DisplayListCommand*& cursor);

// The extended commands that act on the RSP and RDP, into a table of
// kExtendedCommandCount entries.
void installExtendedCommands(GBIFunction* table);
// Fills the extended-command table (once per process; later calls change nothing).
void installExtendedCommandTable();
// The RDP command handlers, at 0xC0 + their number (display-list form, texture
// rectangles reading the next two commands) or at their raw 6-bit numbers (the
// 16-byte texture rectangles and the edge-walker triangles), with the empty
// handler at 0x00.
void installRDPHandlers(GBI& gbi, bool displayListForm);
// The family's constants, reset handlers and the entries every family shares
// (calls, ends, half words, microcode loads, segmented image commands, the
// extended-mode command). Its geometry commands come with their handler files.
void setUpFamily(GBI& gbi, GBIFamily family);
// The geometry commands of F3DEX2, F3DZEX2 (a w-branch at 0x04) and L3DEX2.
void setUpF3DEX2Handlers(GBI& gbi, GBIFamily family);
// The geometry commands of F3D, its three variants and F3DEX.
void setUpF3DHandlers(GBI& gbi, GBIFamily family);
// The object-texture, background and mode commands of S2DEX and S2DEX2.
void setUpS2DEXHandlers(GBI& gbi, GBIFamily family);
// The display-list texture rectangle (0xE4): coordinates in the second words of
// the two commands after it, which it consumes.
void textureRectangleCommand(State* state, const DisplayListCommand*& cursor);

}  // namespace VE64
