#pragma once
// Scene 114's moves and pulse as MIPS computes them (tests/game/oracle/scene_114_oracle.c): the
// descents 145 - 120 (s / T), the rises 25 + 122 (s / 4) and member 1's rise (147 - h0) (s / 4) + h0,
// s = float(us / D) for D 1,000,000.0 (0) or 999,999.75 (1); the pulse level per phase and counter 0..30.
#include <cstdint>

namespace scene_114_golden {

// clang-format off
// descents: microseconds, D, T, height
inline constexpr uint32_t kDescents[][4] = {
    {1234567u, 0u, 0x41108888u, 0x43009990u},
    {1234567u, 0u, 0x41000000u, 0x42FCF686u},
    {2718281u, 0u, 0x41108888u, 0x42D9C7ADu},
    {2718281u, 0u, 0x41000000u, 0x42D0739Au},
    {3999999u, 0u, 0x41108888u, 0x42B7BA1Au},
    {3999999u, 0u, 0x41000000u, 0x42AA0002u},
    {333333u, 0u, 0x41108888u, 0x430C926Cu},
    {333333u, 0u, 0x41000000u, 0x430C0000u},
    {4500001u, 0u, 0x41108888u, 0x42AA715Au},
    {4500001u, 0u, 0x41000000u, 0x429AFFFEu},
    {1234567u, 1u, 0x41108888u, 0x4300998Fu},
    {1234567u, 1u, 0x41000000u, 0x42FCF686u},
    {2718281u, 1u, 0x41108888u, 0x42D9C7ACu},
    {2718281u, 1u, 0x41000000u, 0x42D07398u},
    {3999999u, 1u, 0x41108888u, 0x42B7BA18u},
    {3999999u, 1u, 0x41000000u, 0x42AA0000u},
    {333333u, 1u, 0x41108888u, 0x430C926Cu},
    {333333u, 1u, 0x41000000u, 0x430C0000u},
    {4500001u, 1u, 0x41108888u, 0x42AA7158u},
    {4500001u, 1u, 0x41000000u, 0x429AFFFCu},
};
// rises: microseconds, D, height
inline constexpr uint32_t kRises[][3] = {
    {1234567u, 0u, 0x427A9DFFu},
    {2718281u, 0u, 0x42D7D0ADu},
    {3999999u, 0u, 0x4312FFFEu},
    {333333u, 0u, 0x420CAAA8u},
    {4500001u, 0u, 0x43224002u},
    {1234567u, 1u, 0x427A9E01u},
    {2718281u, 1u, 0x42D7D0B0u},
    {3999999u, 1u, 0x43130000u},
    {333333u, 1u, 0x420CAAA8u},
    {4500001u, 1u, 0x43224004u},
};
// member 1's rise: microseconds, D, h0, height
inline constexpr uint32_t kMemberRises[][4] = {
    {1234567u, 0u, 0x42700000u, 0x42ADB424u},
    {1234567u, 0u, 0x41C5999Au, 0x4279C99Du},
    {1234567u, 0u, 0xC0533333u, 0x422C5AFEu},
    {2718281u, 0u, 0x42700000u, 0x42EE3EC7u},
    {2718281u, 0u, 0x41C5999Au, 0x42D79F76u},
    {2718281u, 0u, 0xC0533333u, 0x42C5ADC7u},
    {3999999u, 0u, 0x42700000u, 0x4312FFFEu},
    {3999999u, 0u, 0x41C5999Au, 0x4312FFFEu},
    {3999999u, 0u, 0xC0533333u, 0x4312FFFEu},
    {333333u, 0u, 0x42700000u, 0x42867FFFu},
    {333333u, 0u, 0x41C5999Au, 0x420B910Eu},
    {333333u, 0u, 0xC0533333u, 0x4113998Cu},
    {4500001u, 0u, 0x42700000u, 0x431DE002u},
    {4500001u, 0u, 0x41C5999Au, 0x4322499Cu},
    {4500001u, 0u, 0xC0533333u, 0x4325C99Cu},
    {1234567u, 1u, 0x42700000u, 0x42ADB424u},
    {1234567u, 1u, 0x41C5999Au, 0x4279C99Fu},
    {1234567u, 1u, 0xC0533333u, 0x422C5B00u},
    {2718281u, 1u, 0x42700000u, 0x42EE3EC9u},
    {2718281u, 1u, 0x41C5999Au, 0x42D79F78u},
    {2718281u, 1u, 0xC0533333u, 0x42C5ADCBu},
    {3999999u, 1u, 0x42700000u, 0x43130000u},
    {3999999u, 1u, 0x41C5999Au, 0x43130000u},
    {3999999u, 1u, 0xC0533333u, 0x43130000u},
    {333333u, 1u, 0x42700000u, 0x42867FFFu},
    {333333u, 1u, 0x41C5999Au, 0x420B910Fu},
    {333333u, 1u, 0xC0533333u, 0x4113998Fu},
    {4500001u, 1u, 0x42700000u, 0x431DE002u},
    {4500001u, 1u, 0x41C5999Au, 0x4322499Du},
    {4500001u, 1u, 0xC0533333u, 0x4325C99Eu},
};
// pulse levels: [phase][counter]
inline constexpr uint8_t kPulse[2][31] = {
    {128, 132, 136, 140, 144, 149, 153, 157, 161, 166, 170, 174, 178, 183, 187, 191, 195, 199, 204, 208, 212, 216, 221, 225, 229, 233, 238, 242, 246, 250, 255},
    {255, 250, 246, 242, 237, 233, 229, 225, 220, 216, 212, 208, 203, 199, 195, 191, 186, 182, 178, 173, 169, 165, 161, 156, 152, 148, 144, 139, 135, 131, 127},
};
// clang-format on

}  // namespace scene_114_golden
