#pragma once
// The message system's state in the boot segment's memory: the script pointer
// and its call, the variables' and pads' tables, the window style words, the
// seven message windows (each owns text box i and text slots 4i..4i+3), the
// choice records and the current line's pen.
#include <cstdint>

namespace game::message {

// ---- Message state (u16 unless noted) -------------------------------------------
inline constexpr uint32_t kPadIndex = 0x8008EBC0;
inline constexpr uint32_t kWindowIndex = 0x8008EBC2;
inline constexpr uint32_t kSystemResult = 0x8008EBC4;  // its low byte: the pak port
inline constexpr uint32_t kSystemPort = 0x8008EBC5;    // u8
inline constexpr uint32_t kSystemValue = 0x8008EBC6;
inline constexpr uint32_t kSystemValueByte = 0x8008EBC7;  // u8
inline constexpr uint32_t kSkipLock = 0x8008EBCC;
inline constexpr uint32_t kPositionMode = 0x8008EBCE;
inline constexpr uint32_t kWindowKind = 0x8008EBD0;
inline constexpr uint32_t kInstant = 0x8008EBD2;
// Window style words.
inline constexpr uint32_t kWindowX = 0x8008EBD4, kWindowY = 0x8008EBD6, kWindowWidth = 0x8008EBD8,
                          kWindowHeight = 0x8008EBDA, kLines = 0x8008EBDC, kLineX = 0x8008EBDE,
                          kLineY = 0x8008EBE0, kLineSpacing = 0x8008EBE2, kScrollSpeed = 0x8008EBE4,
                          kFont = 0x8008EBE6;
inline constexpr uint32_t kFontByte = 0x8008EBE7;  // u8
inline constexpr uint32_t kFadeStep = 0x8008EBE8;
inline constexpr uint32_t kRevealWait = 0x8008EBEA;
inline constexpr uint32_t kCancel = 0x8008EBEC;
inline constexpr uint32_t kPulsePeriod = 0x8008EBEE;
inline constexpr uint32_t kWaitCounter = 0x8008EBF0;
inline constexpr uint32_t kChoiceLineX = 0x8008EBF2;
inline constexpr uint32_t kPressed = 0x8008EBFC;  // controllers 0 and 1 together
inline constexpr uint32_t kScript = 0x8008EE78;   // u32, 0 = idle
inline constexpr uint32_t kReturn = 0x8008EE7C;   // u32, 0 = no call
inline constexpr uint32_t kCursor = 0x8008EE80;   // u8
inline constexpr uint32_t kLine = 0x8008EE81;     // u8, the text slot receiving characters
inline constexpr uint32_t kPrompt = 0x8008EE82;   // u8
inline constexpr uint32_t kAdvance = 0x8008EE83;  // u8
inline constexpr uint32_t kChoicePointer = 0x8008EE84;  // u32
inline constexpr uint32_t kTag = 0x80044118;

// ---- The current line's pen ------------------------------------------------------
inline constexpr uint32_t kSlot = 0x8008EE88;        // u32
inline constexpr uint32_t kWrite = 0x8008EE8C;       // u32, the next glyph record
inline constexpr uint32_t kControl = 0x8008EE90;     // u32, the slot's text control block
inline constexpr uint32_t kPass = 0x8008EE94;        // u8
inline constexpr uint32_t kPulse = 0x8008EE95;       // u8
inline constexpr uint32_t kSignalOffset = 0x8008EE96;  // u8
inline constexpr uint32_t kPenX = 0x8008EE98;
inline constexpr uint32_t kWaitSum = 0x8008EE9A;
inline constexpr uint32_t kFadeSum = 0x8008EE9C;

// ---- Message windows (38 bytes each) ----------------------------------------------
inline constexpr uint32_t kWindows = 0x8008EC18, kWindowSize = 38, kWindowCount = 7;
inline constexpr uint32_t window_address(uint32_t i) { return kWindows + kWindowSize * i; }
namespace window {
inline constexpr uint32_t line_x = 0x00, first_y = 0x02, lines = 0x04, next_x = 0x06, next_y = 0x08,
                          used = 0x0A, x = 0x0C, y = 0x0E, g = 0x10, h = 0x11, size_a = 0x12, size_b = 0x14,
                          size_c = 0x16, width = 0x1C, height = 0x1E, cleared = 0x20;
}

// ---- Choice records (12 bytes each) -----------------------------------------------
inline constexpr uint32_t kChoices = 0x8008ED28, kChoiceSize = 12;
namespace choice {
inline constexpr uint32_t prev = 0, next = 1, line = 2, x = 4, target = 8;
}

// ---- Game data --------------------------------------------------------------------
inline constexpr uint32_t kVariables = 0x800440A4;   // 32 word pointers to u16 variables
inline constexpr uint32_t kPads = 0x80044124;        // word pointers to pad records
inline constexpr uint32_t kStylePresets = 0x8004413C;  // 4 x 9 u16
inline constexpr uint32_t kLineHeights = 0x80044184;   // u8 per font
inline constexpr uint32_t kEndOfLine = 0x80044198;     // glyph record template
inline constexpr uint32_t kClearedControl = 0x800441A0, kClearedRecord = 0x800441AC;
inline constexpr uint32_t kNewControl = 0x800441B4, kNewRecord = 0x800441C0;
inline constexpr uint32_t kEndAfterChar = 0x800441C8, kEndAfterPrompt = 0x800441D0;
inline constexpr uint32_t kLetterSignals = 0x800441D8;  // 26 bytes
inline constexpr uint32_t kBoxTemplates = 0x800442E8;   // 10 part templates
// Key strings of text_box_set and the empty format.
inline constexpr uint32_t kKeyClear = 0x8004CC80, kEmptyFormat = 0x8004CC90;
inline constexpr uint32_t kKeyGrown = 0x8004CCE0, kKeyGrowing = 0x8004CCE8, kKeyShrunk = 0x8004CCF0,
                          kKeyShrinking = 0x8004CD00, kKeyClosedAtOnce = 0x8004CD08;

// Codes the message system draws itself.
inline constexpr uint16_t kPromptMark = 0xA2A7, kCursorMark = 0xA1FC;

// Pad buttons.
inline constexpr uint16_t kAnswerButtons = 0x1000;  // any press at or above START
inline constexpr uint16_t kNotB = 0xB000;           // A, Z, START
inline constexpr uint16_t kRight = 0x100, kLeft = 0x200, kDown = 0x400, kUp = 0x800;

}  // namespace game::message
