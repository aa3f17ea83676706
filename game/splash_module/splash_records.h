#pragma once
// Code file 55's data: the area-record table, the splash screen's variables
// (in the file image, so they start with the values the file gives them), its
// pictures and templates, and the main segment's words it uses.
#include <cstdint>

namespace game::splash_module {

// Area records: 16 bytes each, in the file's table and in the game state's slots.
namespace area_record {
inline constexpr uint32_t flags = 0x0, parameter = 0x1, x = 0x2, y = 0x4, z = 0x6, value = 0x8, id = 0xA,
                          type = 0xC, sub_type = 0xD, area = 0xE, size = 16;
}
inline constexpr uint32_t kAreaRecordTable = 0x80384360;

// Splash variables.
inline constexpr uint32_t kDone = 0x8038DBB0;           // u8
inline constexpr uint32_t kFirstCounter = 0x8038DBB4;
inline constexpr uint32_t kFirstPhase = 0x8038DBB8;     // 0 in, 1 hold, 2 out, 3 and above finished
inline constexpr uint32_t kFirstVisible = 0x8038DBBC;
inline constexpr uint32_t kFirstAlpha = 0x8038DBC0;     // u8
inline constexpr uint32_t kSecondCounter = 0x8038DBC4;
inline constexpr uint32_t kInputDelay = 0x8038DBC8;
inline constexpr uint32_t kSecondPhase = 0x8038DBCC;    // 0 waiting, 1 in, 2 hold, 3 out, 4 finished
inline constexpr uint32_t kSecondVisible = 0x8038DBD0;
inline constexpr uint32_t kSecondAlpha = 0x8038DBD4;    // u8
inline constexpr uint32_t kLinkVisible = 0x8038DBD8;
inline constexpr uint32_t kWritePointer = 0x8038DDC0;
inline constexpr uint32_t kBuffer = 0x8038DDC4;
inline constexpr uint32_t kBufferBytes = 376;
inline constexpr uint32_t kInputDelayFrames = 20;

// One picture: its block list, palette, rectangle list, and where its
// visibility and alpha are kept (alpha 0: always 255).
struct Picture {
    uint32_t blocks, palette, rectangles, visible, alpha;
};
inline constexpr Picture kLinkPicture{0x8038DBA4, 0x8038BD30, 0x8038D73C, kLinkVisible, 0};
inline constexpr Picture kFirstPicture{0x8038DAFC, 0x80385070, 0x8038BF30, kFirstVisible, kFirstAlpha};
inline constexpr Picture kSecondPicture{0x8038DB44, 0x80387D30, 0x8038D2BC, kSecondVisible, kSecondAlpha};
inline constexpr uint32_t kSetupList = 0x8038DBE0;

// Picture block (12 bytes) and rectangle (12 bytes).
namespace block {
inline constexpr uint32_t width = 0x0, height = 0x2, texels = 0x8, size = 12;
}
namespace rect {
inline constexpr uint32_t flags = 0x0, width = 0x1, height = 0x2, x = 0x4, y = 0x6, s = 0x8, t = 0xA, size = 12;
inline constexpr uint8_t load_block = 0x10, last = 0x80;
}

// Templates: the screen's part (main segment), the second object's part, the
// main segment's object that follows the screen, the two object templates.
inline constexpr uint32_t kScreenPartTemplate = 0x80164F30;
inline constexpr uint32_t kBackdropPartTemplate = 0x8038DCAC;
inline constexpr uint32_t kFollowingTemplate = 0x80164E30;
inline constexpr uint32_t kScreenTemplate = 0x8038DC84, kBackdropTemplate = 0x8038DC70;

// Pad 0's newly pressed buttons.
inline constexpr uint32_t kPad0Pressed = 0x80089478;
inline constexpr uint16_t kStart = 0x1000;

}  // namespace game::splash_module
