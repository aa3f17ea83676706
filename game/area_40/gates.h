#pragma once
// The sliding gates of areas 40-49: eight set-up members (A1-A4, B1, B2, C1,
// C2) of one form, a row each, and the five states in three copies (A, B, C)
// of one form each, a row per copy. A gate stands slid 46 aside, sets the
// room's light, places an arriving player, makes its exit door and shuts
// behind the player who crosses its gateway.
#include <cstdint>

#include "game/support/family.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"

namespace game::area_40::gate {

// A float of a row, or the module float at `at` when that is nonzero.
struct Value {
    float value;
    uint32_t at = 0;
};
constexpr Value K(uint32_t at) { return {0.0f, at}; }

struct GateCopy {
    uint32_t door_word, latch;  // module variables shared by the copy's gates
    uint16_t turn;
    uint32_t cross_site, cross_number;
    float eye_y, look_y;
    uint32_t close_site, close_number;
    uint32_t wait_crossing, close, wait_action, wait_flag, done;
};
// The room's light: game state +0xF20..+0xF2E, +0xF32..+0xF35, and far.
struct Light {
    uint8_t bytes[15], environment[4];
    float far;
};
struct Member {
    const GateCopy* copy;
    uint16_t arrival, start_heading;
    float start[3];
    uint16_t theta;
    Value closed[3], line[2];
    const Light* light;
    Value door[3];
    uint16_t door_heading, used, on_use, enable, area;
};

void gate_init(uint8_t* rdram, vuderu_context* ctx, Site at, const Member* m);
void gate_wait_crossing(uint8_t* rdram, vuderu_context* ctx, const GateCopy* c);
void gate_close(uint8_t* rdram, vuderu_context* ctx, const GateCopy* c);
void gate_wait_action(uint8_t* rdram, vuderu_context* ctx, const GateCopy* c);
void gate_wait_flag(uint8_t* rdram, vuderu_context* ctx, Site at, const GateCopy* c);

inline constexpr GateCopy kCopyA{0x8025DDB0, 0x802588F0, 0x1D56, 0x8025C890, 551, 2.0f, 15.0f, 0x8025C8C8, 587,
                                 vram::gate_a_wait_crossing, vram::gate_a_close, vram::gate_a_wait_action,
                                 vram::gate_a_wait_flag, vram::gate_a_done};
inline constexpr GateCopy kCopyB{0x8025DDC0, 0x80258A88, 0x1D56, 0x8025C9D0, 334, -70.0f, -90.0f, 0x8025CA08, 370,
                                 vram::gate_b_wait_crossing, vram::gate_b_close, vram::gate_b_wait_action,
                                 vram::gate_b_wait_flag, vram::gate_b_done};
inline constexpr GateCopy kCopyC{0x8025DDD0, 0x80258C18, 0x1F1D, 0x8025CAF0, 334, -185.0f, -185.0f, 0x8025CB28, 370,
                                 vram::gate_c_wait_crossing, vram::gate_c_close, vram::gate_c_wait_action,
                                 vram::gate_c_wait_flag, vram::gate_c_done};

inline constexpr Light kE1{{0x28, 0x28, 0x28, 0xFF, 0xFF, 0xFF, 0xD8, 0x7D, 0x1E, 0x96, 0x64, 0x64, 0x64, 0x00, 0x5A},
                           {0x16, 0x0C, 0x1C, 0x7C}, 500.0f};
inline constexpr Light kE2{{0x64, 0x64, 0x46, 0x01, 0x50, 0xFF, 0x0B, 0x19, 0x0B, 0x9D, 0x50, 0xFF, 0xF5, 0xDE, 0x25},
                           {0x3C, 0x14, 0x32, 0xAA}, 500.0f};
inline constexpr Light kE3{{0x0A, 0x14, 0x28, 0xFF, 0xFF, 0xFF, 0x00, 0x83, 0x1E, 0x64, 0x3C, 0x14, 0x0A, 0x83, 0xD8},
                           {0x01, 0x01, 0x01, 0xA0}, 200.0f};
inline constexpr Light kE4{{0x01, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0x55, 0x7D, 0x46, 0xC8, 0xC8, 0x96, 0xAB, 0x7D, 0xBA},
                           {0x00, 0x82, 0x82, 0xB0}, 500.0f};

inline constexpr Member kA1{&kCopyA, 296, 0x2AA, {260.0f, 0.0f, 450.0f}, 0x2AA, {{202.0f}, {0.0f}, {348.0f}},
                            {{205.0f}, K(0x8025C900)}, &kE1, {K(0x8025C904), {0.0f}, {458.0f}}, 0x2AA, 280, 296, 276, 42};
inline constexpr Member kA2{&kCopyA, 297, 0x1D55, {-258.0f, 0.0f, 452.0f}, 0x1D55, {{-201.0f}, {0.0f}, K(0x8025C908)},
                            {{-205.0f}, K(0x8025C90C)}, &kE2, {K(0x8025C910), {0.0f}, {458.0f}}, 0x1D55, 281, 297, 277, 42};
inline constexpr Member kA3{&kCopyA, 298, 0x12AA, {-260.0f, 0.0f, -452.0f}, 0x12AA, {{-201.0f}, {0.0f}, K(0x8025C914)},
                            {{-205.0f}, K(0x8025C918)}, &kE1, {{-264.0f}, {0.0f}, {-459.0f}}, 0x12AA, 282, 298, 278, 42};
inline constexpr Member kA4{&kCopyA, 299, 0xAAA, {272.0f, 0.0f, -446.0f}, 0xD55, {{201.0f}, {0.0f}, K(0x8025C91C)},
                            {{205.0f}, K(0x8025C920)}, &kE2, {{280.0f}, {0.0f}, {-448.0f}}, 0xAAA, 283, 299, 279, 42};
inline constexpr Member kB1{&kCopyB, 296, 0, {0.0f, -100.0f, 520.0f}, 0, {{0.0f}, {-100.0f}, {402.0f}},
                            {{0.0f}, {408.0f}}, &kE3, {{0.0f}, {-100.0f}, {529.0f}}, 0, 288, 296, 286, 44};
inline constexpr Member kB2{&kCopyB, 297, 0x1000, {0.0f, -100.0f, -520.0f}, 0x1000, {{0.0f}, {-100.0f}, {-402.0f}},
                            {{0.0f}, {-408.0f}}, &kE3, {{0.0f}, {-100.0f}, {-529.0f}}, 0x1000, 289, 297, 287, 44};
inline constexpr Member kC1{&kCopyC, 296, 0x1C00, {-55.0f, -200.0f, 600.0f}, 0, {{20.0f}, {-200.0f}, {462.0f}},
                            {{20.0f}, {470.0f}}, &kE4, {{-60.0f}, {-200.0f}, {608.0f}}, 0x1C00, 294, 296, 292, 46};
inline constexpr Member kC2{&kCopyC, 297, 0xC00, {55.0f, -200.0f, -600.0f}, 0x1000, {{-20.0f}, {-200.0f}, K(0x8025CB60)},
                            {{-20.0f}, {-470.0f}}, &kE4, {{60.0f}, {-200.0f}, {-608.0f}}, 0xC00, 295, 297, 293, 46};

}  // namespace game::area_40::gate
