#pragma once
// Scene 113's column and pulse as MIPS computes them (tests/game/oracle/scene_113_oracle.c): the
// layout's running y from three starts by 195.0 (props 8..19); the rising mover's y + 1.0 after the
// wrap at a truncated 1170 (wrap, y, result); the pulse level per phase and counter 0..30.
#include <cstdint>

namespace scene_113_golden {

// clang-format off
// layouts: start, y of props 8..19
inline constexpr uint32_t kLayouts[][13] = {
    {0xC4923666u, 0xC4923666u, 0xC473ACCCu, 0xC442ECCCu, 0xC4122CCCu, 0xC3C2D998u, 0xC342B330u, 0x3E99A000u, 0x43434CD0u, 0x43C32668u, 0x44125334u, 0x44431334u, 0x4473D334u},
    {0x3DCCCCCDu, 0x3DCCCCCDu, 0x4343199Au, 0x43C30CCDu, 0x44124666u, 0x44430666u, 0x4473C666u, 0x44924333u, 0x44AAA333u, 0x44C30333u, 0x44DB6333u, 0x44F3C333u, 0x4506119Au},
    {0xC51244CDu, 0xC51244CDu, 0xC50614CDu, 0xC4F3C99Au, 0xC4DB699Au, 0xC4C3099Au, 0xC4AAA99Au, 0xC492499Au, 0xC473D334u, 0xC4431334u, 0xC4125334u, 0xC3C32668u, 0xC3434CD0u},
};
// rises: wrap, y, y after the call
inline constexpr uint32_t kRises[][3] = {
    {0xC4923666u, 0x44923CCDu, 0x44925CCDu},
    {0xC4923666u, 0x44924000u, 0xC4921666u},
    {0xC4923666u, 0x44923FFFu, 0x44925FFFu},
    {0xC4923666u, 0xC4924000u, 0xC4922000u},
    {0xC4923666u, 0x4492599Au, 0xC4921666u},
    {0x3DCCCCCDu, 0x44923CCDu, 0x44925CCDu},
    {0x3DCCCCCDu, 0x44924000u, 0x3F8CCCCDu},
    {0x3DCCCCCDu, 0x44923FFFu, 0x44925FFFu},
    {0x3DCCCCCDu, 0xC4924000u, 0xC4922000u},
    {0x3DCCCCCDu, 0x4492599Au, 0x3F8CCCCDu},
};
// pulse levels: [phase][counter]
inline constexpr uint8_t kPulse[2][31] = {
    {127, 131, 135, 139, 144, 148, 152, 156, 161, 165, 169, 173, 178, 182, 186, 191, 195, 199, 203, 208, 212, 216, 220, 225, 229, 233, 237, 242, 246, 250, 255},
    {255, 250, 246, 242, 237, 233, 229, 225, 220, 216, 212, 208, 203, 199, 195, 191, 186, 182, 178, 173, 169, 165, 161, 156, 152, 148, 144, 139, 135, 131, 127},
};
// clang-format on

}  // namespace scene_113_golden
