#pragma once
// The token stands of areas 40-49: three copies (A, B, C) of one object, a
// row each. A stand shows one token for each of its counted flags that is
// clear, its lamps by their flags, a marker and a collision shape at the first
// token shown; created while an arrival flag is set it shows the last hidden
// token again and departs: that token fades out and the area changes with the
// exit code of the arrival flag.
#include <cstdint>

#include "game/support/routine.h"
#include "game/vram/area_40.h"

namespace game::area_40::token_stand {

// One part after the marker: its priority, animation, asset entry (of
// `asset_kind`: `asset_entry`, or 1/0 by `lamp_flag` when it is nonzero), the
// render bits, display list, position and heading (when `placed`), colour 1
// (when `coloured`) and colour 2 (blue, or the environment colour).
struct StandPart {
    uint32_t priority;
    uint16_t kind, entry, asset_kind, asset_entry, lamp_flag;
    uint32_t render, list;
    bool placed;
    float x, y;
    uint16_t heading;
    bool coloured;
    uint8_t colour[4];
    bool environment;
};
struct Mark {
    uint16_t flag, index;
};
struct SwitchDevice {
    float x;
    uint32_t x_at;  // a module float for x when nonzero
    float y, z;
    uint16_t heading, kind, entry, flag;
};
struct Departure {
    uint32_t text, number;
    float eye[3], look[3];
    uint32_t eye_x_at, look_x_at;  // module floats replacing eye x / look-at x when nonzero
    uint16_t area;
};
struct Copy {
    uint32_t tokens;  // T
    uint32_t parts;   // after the marker: parts 1..parts
    StandPart part[9];
    uint16_t counted[4];  // in the order tested
    uint16_t arrival[4];
    uint16_t exit_codes[4];
    Mark marks[4];
    uint32_t switches;
    SwitchDevice switch_device[2];
    uint16_t pulse_flags[2];  // lamps 4 and 5 of the pulse (B and C), 0: none
    int8_t pulse_steps[5];    // colour 2 red of parts 1.. per frame
    uint32_t pulse_parts;
    int32_t x0, x_step;  // the marker's x: x0 + x_step * n
    float height;
    uint16_t angle;
    float voice_y;
    Departure departure;
    uint32_t depart, mark, idle, pulse;
};

void stand_init(uint8_t* rdram, vuderu_context* ctx, const Copy* copy);
void stand_mark(uint8_t* rdram, vuderu_context* ctx, const Copy* copy);
void stand_idle(uint8_t* rdram, vuderu_context* ctx, const Copy* copy);
void stand_pulse(uint8_t* rdram, vuderu_context* ctx, const Copy* copy);
void stand_depart(uint8_t* rdram, vuderu_context* ctx, const Copy* copy);

inline constexpr StandPart token(uint16_t entry, float x, float y, uint16_t heading, uint32_t list, uint8_t r, uint8_t g,
                                 uint8_t b) {
    return {0x80000600, 0x306, entry, 0x306, 4, 0, 0x4100, list, true, x, y, heading, true, {r, g, b, 230}, false};
}
inline constexpr StandPart lamp(uint32_t priority, uint16_t kind, uint16_t entry, uint16_t asset_entry, uint16_t flag) {
    return {priority, kind, entry, 0x2F8, asset_entry, flag, 0x400, 0xC017AF90, false, 0, 0, 0, false, {}, true};
}
inline constexpr StandPart board(uint16_t kind, uint32_t list) {
    return {0x80000900, kind, 6, 0x2F8, 10, 0, 0x4000, list, false, 0, 0, 0, false, {}, false};
}

inline constexpr Copy kCopyA{
    4, 9,
    {board(0x2FB, 0xC0258758), token(0, -364.0f, 0.0f, 0, 0xC02587F8, 250, 2, 79),
     token(1, -374.0f, 0.0f, 0, 0xC02587F8, 27, 250, 0), token(2, -384.0f, 0.0f, 0, 0xC02587F8, 61, 5, 254),
     token(3, -394.0f, 0.0f, 0, 0xC02587F8, 226, 254, 5), lamp(0x80000600, 0x2FB, 2, 0, 279),
     lamp(0x80000600, 0x2FB, 3, 0, 278), lamp(0x80000600, 0x2FB, 4, 0, 277), lamp(0x80000600, 0x2FB, 5, 0, 276)},
    {282, 281, 280, 283}, {296, 297, 298, 299}, {1, 2, 4, 8},
    {{276, 1}, {277, 2}, {278, 3}, {279, 4}},
    0, {},
    {0, 0}, {1, 2, -2, 2, -2}, 5,
    -404, 10, 0.0f, 0, 0.0f,
    {0x8025C80C, 507, {-324.0f, 28.0f, -26.0f}, {-336.0f, 22.0f, -18.0f}, 0, 0, 43},
    vram::token_stand_a_depart, vram::token_stand_a_mark, vram::token_stand_a_idle, vram::token_stand_a_pulse};

inline constexpr Copy kCopyB{
    2, 7,
    {board(0x2FD, 0xC0258918), token(0, 364.0f, -100.0f, 0x1000, 0xC02589B8, 250, 2, 79),
     token(1, 374.0f, -100.0f, 0x1000, 0xC02589B8, 27, 250, 0), lamp(0x80000C00, 0x2FD, 2, 1, 0),
     lamp(0x80000C00, 0x2FD, 3, 1, 0), lamp(0x80000600, 0x2FD, 4, 0, 286), lamp(0x80000600, 0x2FD, 5, 0, 287)},
    {288, 289, 0, 0}, {296, 297, 0, 0}, {1, 2, 0, 0},
    {{286, 4}, {287, 2}, {0, 0}, {0, 0}},
    2, {{390.0f, 0, -100.0f, 20.0f, 0x1000, 0x2FD, 8, 284}, {390.0f, 0, -100.0f, -20.0f, 0, 0x2FD, 9, 285}},
    {284, 285}, {1, 2, -2, 0, 0}, 3,
    384, -10, -100.0f, 0x1000, -100.0f,
    {0x8025C974, 436, {0.0f, -80.0f, 28.0f}, {308.0f, -81.0f, 20.0f}, 0x8025C9AC, 0, 45},
    vram::token_stand_b_depart, vram::token_stand_b_mark, vram::token_stand_b_idle, vram::token_stand_b_pulse};

inline constexpr Copy kCopyC{
    2, 7,
    {board(0x2FF, 0xC0258AA8), token(0, -360.0f, -200.0f, 0, 0xC0258B48, 250, 2, 79),
     token(1, -370.0f, -200.0f, 0, 0xC0258B48, 27, 250, 0), lamp(0x80000C00, 0x2FF, 2, 1, 0),
     lamp(0x80000C00, 0x2FF, 3, 1, 0), lamp(0x80000600, 0x2FF, 4, 0, 293), lamp(0x80000600, 0x2FF, 5, 0, 292)},
    {294, 295, 0, 0}, {296, 297, 0, 0}, {1, 2, 0, 0},
    {{293, 3}, {292, 2}, {0, 0}, {0, 0}},
    2, {{0.0f, 0x8025CABC, -200.0f, 20.0f, 0x1000, 0x2FF, 9, 290}, {0.0f, 0x8025CAC0, -200.0f, -20.0f, 0, 0x2FF, 8, 291}},
    {290, 291}, {1, 2, -2, 0, 0}, 3,
    -380, 10, -200.0f, 0, -200.0f,
    {0x8025CA84, 437, {-302.0f, -196.0f, 35.0f}, {0.0f, -183.0f, 2.0f}, 0, 0x8025CAC4, 47},
    vram::token_stand_c_depart, vram::token_stand_c_mark, vram::token_stand_c_idle, vram::token_stand_c_pulse};

}  // namespace game::area_40::token_stand
