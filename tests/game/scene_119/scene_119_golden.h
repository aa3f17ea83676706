#pragma once
// Scene 119's first-cut camera walk as MIPS computes it (tests/game/oracle/scene_119_oracle.c),
// from the walk floats kWalkFloats below: per shown frame n the eye's x, y, z, the look-at's x,
// y, z and the bob height, as bits; every frame from 0 run (kWalk), and from frame 1 on as the
// program runs it, the frame timer having counted a frame before the walk's first call
// (kWalkFrom1: the bob's flag first flips at frame 10, phase C starts from 16.0).
#include <cstdint>

namespace scene_119_golden {

// 0x801E8C40-0x801E8C84 as the oracle and the tests plant them.
inline constexpr float kWalkFloats[18] = {37.3f, -121.7f, -15.9f, 33.1f, 8.3f, 2.7f, -96.4f, 25.6f, -101.9f,
                                          -3.3f, 14.2f, -88.8f, 12.4f, 11.1f, 41.0f, -113.0f, 11.7f, 30.2f};
struct WalkFrame {
    uint32_t n;
    uint32_t v[7];
};
// clang-format off
inline constexpr WalkFrame kWalk[] = {
    {0, {0xC2F36666u, 0x41800000u, 0x42046666u, 0xC2F30000u, 0x41800000u, 0x402CCCCDu, 0x41800000u}},
    {5, {0xC2EBF0A3u, 0x4188E38Eu, 0x41FC147Au, 0xC2F1570Au, 0x4188E38Eu, 0x402CCCCDu, 0x4188E38Eu}},
    {9, {0xC2E5F8D5u, 0x41900000u, 0x41F1E76Cu, 0xC2F00312u, 0x41900000u, 0x402CCCCDu, 0x41900000u}},
    {10, {0xC2E47AE1u, 0x41900000u, 0x41EF5C28u, 0xC2EFAE14u, 0x41900000u, 0x402CCCCDu, 0x41900000u}},
    {49, {0xC2AA4AC0u, 0x41900000u, 0x418C24DCu, 0xC2E2BB64u, 0x41900000u, 0x402CCCCDu, 0x41900000u}},
    {50, {0xC2AA4AC0u, 0x41900000u, 0x418C24DCu, 0xC2E2BB64u, 0x41900000u, 0x402CCCCDu, 0x41900000u}},
    {63, {0xC2B19B6Bu, 0x41855555u, 0x41A1283Eu, 0xC2DB4773u, 0x41855555u, 0x3F400002u, 0x41855555u}},
    {89, {0xC2C03CC0u, 0x41900000u, 0x41CB2F01u, 0xC2CC5F91u, 0x41900000u, 0xC049999Bu, 0x41900000u}},
    {90, {0xC2B1999Au, 0x41900000u, 0x42240000u, 0xC2E20000u, 0x41900000u, 0x41F1999Au, 0x41900000u}},
    {119, {0xC296258Cu, 0x414962FCu, 0x424EEB85u, 0xC2E20000u, 0x413E8F5Cu, 0x41F1999Au, 0x41900000u}},
};
inline constexpr WalkFrame kWalkFrom1[] = {
    {5, {0xC2EBF0A3u, 0x41871C72u, 0x41FC147Au, 0xC2F1570Au, 0x41871C72u, 0x402CCCCDu, 0x41871C72u}},
    {9, {0xC2E5F8D5u, 0x41800000u, 0x41F1E76Cu, 0xC2F00312u, 0x41800000u, 0x402CCCCDu, 0x41800000u}},
    {10, {0xC2E47AE1u, 0x41800000u, 0x41EF5C28u, 0xC2EFAE14u, 0x41800000u, 0x402CCCCDu, 0x41800000u}},
    {49, {0xC2AA4AC0u, 0x41800000u, 0x418C24DCu, 0xC2E2BB64u, 0x41800000u, 0x402CCCCDu, 0x41800000u}},
    {50, {0xC2AA4AC0u, 0x41800000u, 0x418C24DCu, 0xC2E2BB64u, 0x41800000u, 0x402CCCCDu, 0x41800000u}},
    {63, {0xC2B19B6Bu, 0x418AAAABu, 0x41A1283Eu, 0xC2DB4773u, 0x418AAAABu, 0x3F400002u, 0x418AAAABu}},
    {89, {0xC2C03CC0u, 0x41800000u, 0x41CB2F01u, 0xC2CC5F91u, 0x41800000u, 0xC049999Bu, 0x41800000u}},
    {90, {0xC2B1999Au, 0x41800000u, 0x42240000u, 0xC2E20000u, 0x41800000u, 0x41F1999Au, 0x41800000u}},
    {119, {0xC296258Cu, 0x414851EBu, 0x424EEB85u, 0xC2E20000u, 0x413D7E4Bu, 0x41F1999Au, 0x41800000u}},
};
// clang-format on

}  // namespace scene_119_golden
