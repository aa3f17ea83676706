#pragma once
// The title's data in code file 24's image: object templates, camera tags and
// lines, text formats, and the main menu's two sets of formats.
#include <cstdint>

namespace game::screen_module::title {

inline constexpr uint32_t kLogoTemplate = 0x801CC9BC;
inline constexpr uint32_t kIntroTemplates[2] = {0x801CC9E4, 0x801CCA0C};
inline constexpr uint32_t kSceneTemplates[2] = {0x801CC9F8, 0x801CCA20};
inline constexpr uint32_t kDriftStep = 0x801CF260;  // float added to the look-at z
inline constexpr uint32_t kSpriteKind = 552;  // the title sprites' asset kind
inline constexpr uint32_t kPromptFormat = 0x801CEB88, kPressedFormat = 0x801CEB9C;
inline constexpr uint32_t kPromptSlot = 0, kPromptY = 162, kCentred = 2000;
inline constexpr uint16_t kConfirm = 0xB000, kStickUp = 0x0800, kStickDown = 0x0400;
inline constexpr uint16_t kIntroFrames = 450, kPromptDelay = 48, kIdleFrames = 900, kMenuDelay = 30;

// One camera request of the title: tag and line, eye and look-at.
struct Shot {
    uint32_t tag, line;
    float eye[3], look[3];
};
inline constexpr Shot kSecondShot{0x801CEB50, 555, {0.0f, 120.0f, -22.0f}, {0.0f, 42.5f, 0.0f}};
inline constexpr Shot kSkipShot{0x801CEC34, 640, {0.0f, 120.0f, -22.0f}, {0.0f, 42.5f, 0.0f}};
inline constexpr uint32_t kFirstShotTag = 0x801CEAE0, kFirstShotLine = 517;
inline constexpr uint32_t kDriftTag = 0x801CEB18, kDriftLine = 537;
inline constexpr uint32_t kFirstShotAngle = 614;

// The main menu as one of the two printing routines prints it: the marker,
// lines 1 to 4, and line 5 with the Expansion Pak or without it (argument 6).
struct MenuFormats {
    uint32_t marker, lines[4], fifth, fifth_plain;
};
inline constexpr MenuFormats kMenuFormats{0x801CEBB4, {0x801CEBC4, 0x801CEBD4, 0x801CEBE4, 0x801CEBF4}, 0x801CEC04,
                                          0x801CEC14};
inline constexpr MenuFormats kSkipMenuFormats{0x801CEC6C, {0x801CEC7C, 0x801CEC8C, 0x801CEC9C, 0x801CECAC},
                                              0x801CECBC, 0x801CECCC};
inline constexpr uint32_t kMenuY = 118, kMenuLine = 10, kPlainArgument = 6;
inline constexpr uint32_t kMarkerFormat = 0x801CECFC, kCheatFormat = 0x801CECEC, kBlankFormat = 0x801CED0C;

// The main segment's words the menu reads.
inline constexpr uint32_t kMenuHold = 0x801BBD54;       // u8: the menu runs only while 0
inline constexpr uint32_t kNewGameByte = 0x801BBC0D;    // u8 cleared by position 0
inline constexpr uint32_t kPadPressed = 0x80089478, kPadStick = 0x80089480;  // pad 0's new buttons, stick
inline constexpr uint32_t kPadHeld[3] = {0x80089476, 0x80089496, 0x800894B6};
inline constexpr uint16_t kCheatButtons = 0x0330;

}  // namespace game::screen_module::title
