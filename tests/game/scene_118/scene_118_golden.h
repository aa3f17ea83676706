#pragma once
// Scene 118's float arithmetic as the MIPS build computes it (single and double
// precision, truncations toward zero), for the data the golden tests plant.
#include <cstdint>

namespace scene_118_golden {

// The library's jump arc after effect_arc_set(10.0, 25): its height at frames 0..25.
inline constexpr uint32_t kArcHeight[26] = {
    0x00000000, 0x3FC49BA6, 0x403C6A7F, 0x40872B02, 0x40AC0831, 0x40CCCCCD, 0x40E978D6, 0x41010624, 0x410B4396,
    0x411374BD, 0x4119999A, 0x411DB22D, 0x411FBE77, 0x411FBE77, 0x411DB22C, 0x41199999, 0x411374BC, 0x410B4396,
    0x41010626, 0x40E978D0, 0x40CCCCCC, 0x40AC0834, 0x40872B00, 0x403C6A70, 0x3FC49BA0, 0x00000000};

// The ambient pulse from D = 1, C = 0, one call a frame: (r, g), b = g.
inline constexpr uint8_t kAmbient[60][2] = {
    {40, 40},   {42, 47},   {45, 54},   {48, 61},   {51, 68},   {54, 75},   {57, 83},   {60, 90},   {63, 97},   {66, 104},
    {69, 111},  {71, 118},  {74, 126},  {77, 133},  {80, 140},  {83, 147},  {86, 154},  {89, 161},  {92, 169},  {95, 176},
    {98, 183},  {100, 190}, {103, 197}, {106, 204}, {109, 212}, {112, 219}, {115, 226}, {118, 233}, {121, 240}, {124, 247},
    {124, 247}, {121, 240}, {118, 233}, {115, 226}, {112, 219}, {109, 212}, {106, 204}, {103, 197}, {100, 190}, {98, 183},
    {95, 176},  {92, 169},  {89, 161},  {86, 154},  {83, 147},  {80, 140},  {77, 133},  {74, 126},  {71, 118},  {69, 111},
    {66, 104},  {63, 97},   {60, 90},   {57, 83},   {54, 75},   {51, 68},   {48, 61},   {45, 54},   {42, 47},   {40, 40}};
// Support part 2's alpha pulse from D = 1, C = 0.
inline constexpr uint8_t kAlpha[60] = {0,   8,   17,  25,  34,  42,  51,  59,  68,  76,  85,  93,  102, 110, 119,
                                       127, 136, 144, 153, 161, 170, 178, 187, 195, 204, 212, 221, 229, 238, 246,
                                       246, 238, 229, 221, 212, 204, 195, 187, 178, 170, 161, 153, 144, 136, 127,
                                       119, 110, 102, 93,  85,  76,  68,  59,  51,  42,  34,  25,  17,  8,   0};
// Part 9's show: alpha at n = 0, 60, 62, 100, 149; scale x and y at n = 0, 60,
// 74; the pulsed y for d = 0..9; the spin's turns at n = 0..9 (base 1.0, rate 5.0).
inline constexpr int kPart9AlphaAt[5] = {0, 60, 62, 100, 149};
inline constexpr uint8_t kPart9Alpha[5] = {0, 255, 249, 141, 2};
inline constexpr int kPart9ScaleAt[3] = {0, 60, 74};
inline constexpr uint32_t kPart9Scale[3][2] = {{0x00000000, 0x40400000}, {0x3F4CCCCD, 0x3F999999}, {0x3F7C9630, 0x3F47AE14}};
inline constexpr uint32_t kPart9PulseY[10] = {0x3F400000, 0x3F800000, 0x3FA00000, 0x3FC00000, 0x3FE00000,
                                              0x40000000, 0x40100000, 0x40200000, 0x40300000, 0x40400000};
inline constexpr uint16_t kPart9Spin[10] = {22, 34, 45, 56, 68, 79, 91, 102, 113, 125};
// Part 8's growing fade at n = 0..9: scale (x and y) and alpha.
inline constexpr uint32_t kPart8Scale[10] = {0x3F800000, 0x4039999A, 0x4099999A, 0x40D66667, 0x4109999A,
                                             0x41280000, 0x41466667, 0x4164CCCD, 0x4181999A, 0x4190CCCD};
inline constexpr uint8_t kPart8Alpha[10] = {255, 229, 204, 178, 153, 127, 102, 76, 51, 25};
// The kind-41 glide at 10,333 + 10,000 k us into its timer, k = 0..15 (1e6 us
// a second, length 0.17; x 0.3 + 123.456789 q, y -7.77 q + 13.5, z -32.1 +
// -30.3 q in double, q the single quotient widened).
inline constexpr uint32_t kGlide[16][3] = {
    {0x40F9BA51, 0x4150718C, 0xC207C44E}, {0x41710EFB, 0x4149216F, 0xC20EE56F}, {0x41B2A067, 0x4141D152, 0xC2160691},
    {0x41ECB951, 0x413A8135, 0xC21D27B2}, {0x4213691D, 0x41333118, 0xC22448D3}, {0x42307592, 0x412BE0FB, 0xC22B69F4},
    {0x424D8206, 0x412490DE, 0xC2328B15}, {0x426A8E7B, 0x411D40C1, 0xC239AC36}, {0x4283CD78, 0x4115F0A4, 0xC240CD57},
    {0x429253B2, 0x410EA088, 0xC247EE78}, {0x42A0D9ED, 0x4107506B, 0xC24F0F9A}, {0x42AF6027, 0x4100004E, 0xC25630BB},
    {0x42BDE662, 0x40F16061, 0xC25D51DC}, {0x42CC6C9B, 0x40E2C028, 0xC26472FD}, {0x42DAF2D7, 0x40D41FED, 0xC26B941E},
    {0x42E97910, 0x40C57FB5, 0xC272B53F}};
// The kind-41 fall from y 13.5 at speed 0.25, 0.125 faster each call: y after calls 1..31.
inline constexpr uint32_t kFall[31] = {0x41540000, 0x414E0000, 0x41460000, 0x413C0000, 0x41300000, 0x41220000, 0x41120000, 0x41000000,
                                       0x40D80000, 0x40AC0000, 0x40780000, 0x40100000, 0x3F000000, 0xBFB00000, 0xC0580000, 0xC0B00000,
                                       0xC0F80000, 0xC1220000, 0xC14A0000, 0xC1740000, 0xC1900000, 0xC1A70000, 0xC1BF0000, 0xC1D80000,
                                       0xC1F20000, 0xC2068000, 0xC2148000, 0xC2230000, 0xC2320000, 0xC2418000, 0xC2518000};

}  // namespace scene_118_golden
