#pragma once
// The command numbers of display lists: the F3DEX2 family's (the game's own
// microcode; F3DZEX2, L3DEX2 and S2DEX2 share its numbering of calls, ends, half
// words and microcode loads) and the RDP's. The interpreter's handler tables are
// filled at these numbers, and every other reader of a list (the port's HUD pass)
// takes them from here, so that a command's number is written once.
#include <cstdint>

namespace VE64 {

// ---- the F3DEX2 family ----

inline constexpr uint8_t kF3DEX2Vertex = 0x01;          // G_VTX
inline constexpr uint8_t kF3DEX2ModifyVertex = 0x02;    // G_MODIFYVTX
inline constexpr uint8_t kF3DEX2CullDisplayList = 0x03; // G_CULLDL
inline constexpr uint8_t kF3DEX2Branch = 0x04;          // G_BRANCH_Z (F3DZEX2: by w)
inline constexpr uint8_t kF3DEX2Triangle1 = 0x05;       // G_TRI1
inline constexpr uint8_t kF3DEX2Triangle2 = 0x06;       // G_TRI2
inline constexpr uint8_t kF3DEX2Quadrangle = 0x07;      // G_QUAD
inline constexpr uint8_t kF3DEX2Line3D = 0x08;          // G_LINE3D
inline constexpr uint8_t kF3DEX2Special1 = 0xD5;        // G_SPECIAL_1
inline constexpr uint8_t kF3DEX2DmaIo = 0xD6;           // G_DMA_IO
inline constexpr uint8_t kF3DEX2Texture = 0xD7;         // G_TEXTURE
inline constexpr uint8_t kF3DEX2PopMatrix = 0xD8;       // G_POPMTX
inline constexpr uint8_t kF3DEX2GeometryMode = 0xD9;    // G_GEOMETRYMODE
inline constexpr uint8_t kF3DEX2Matrix = 0xDA;          // G_MTX
inline constexpr uint8_t kF3DEX2MoveWord = 0xDB;        // G_MOVEWORD
inline constexpr uint8_t kF3DEX2MoveMemory = 0xDC;      // G_MOVEMEM
inline constexpr uint8_t kF3DEX2LoadUcode = 0xDD;       // G_LOAD_UCODE
inline constexpr uint8_t kF3DEX2DisplayList = 0xDE;     // G_DL
inline constexpr uint8_t kF3DEX2EndDisplayList = 0xDF;  // G_ENDDL
inline constexpr uint8_t kF3DEX2ExtendedMode = 0xE0;    // G_NOOP: the renderer's hook command
inline constexpr uint8_t kF3DEX2RDPHalf1 = 0xE1;        // G_RDPHALF_1
inline constexpr uint8_t kF3DEX2SetOtherModeL = 0xE2;   // G_SETOTHERMODE_L
inline constexpr uint8_t kF3DEX2SetOtherModeH = 0xE3;   // G_SETOTHERMODE_H
inline constexpr uint8_t kF3DEX2RDPHalf2 = 0xF1;        // G_RDPHALF_2

// ---- the RDP ----

// An RDP command's 6-bit number; in a display list it stands at 0xC0 + the number.
inline constexpr uint8_t kRDPInDisplayList = 0xC0;
constexpr uint8_t inDisplayList(uint8_t rdpCommand) { return static_cast<uint8_t>(kRDPInDisplayList + rdpCommand); }

inline constexpr uint8_t kRDPTextureRectangle = 0x24;      // G_TEXRECT
inline constexpr uint8_t kRDPTextureRectangleFlip = 0x25;  // G_TEXRECTFLIP
inline constexpr uint8_t kRDPFullSync = 0x29;              // G_RDPFULLSYNC
inline constexpr uint8_t kRDPSetScissor = 0x2D;            // G_SETSCISSOR
inline constexpr uint8_t kRDPSetOtherModes = 0x2F;         // G_RDPSETOTHERMODE
inline constexpr uint8_t kRDPFillRectangle = 0x36;         // G_FILLRECT
inline constexpr uint8_t kRDPSetFillColor = 0x37;          // G_SETFILLCOLOR
inline constexpr uint8_t kRDPSetTextureImage = 0x3D;       // G_SETTIMG
inline constexpr uint8_t kRDPSetDepthImage = 0x3E;         // G_SETZIMG
inline constexpr uint8_t kRDPSetColorImage = 0x3F;         // G_SETCIMG

// The RDP's full sync, in display-list form and in a raw RDP command list.
inline constexpr uint8_t kFullSync = inDisplayList(kRDPFullSync);
inline constexpr uint8_t kRawFullSync = kRDPFullSync;

}  // namespace VE64
