#pragma once
// The routines of scene 104's scripts in step order, by the names the listing
// gives them (vram, then the ROM part).
namespace scene_104_listing_test {

// clang-format off
constexpr const char* kCut2Fades[] = {
    "func_801E8CA8_124A5A8", "func_801E8CEC_124A5EC", "func_801E8D74_124A674", "func_801E8DA4_124A6A4",
    "func_801E8DE4_124A6E4", "func_801E8E28_124A728", "func_801E8EA8_124A7A8", "func_801E8ED0_124A7D0",
    "func_801E8EE0_124A7E0",
};
constexpr const char* kCut2Dialogue[] = {
    "func_801E8EF0_124A7F0", "func_801E8F20_124A820", "func_801E8F6C_124A86C", "func_801E8FBC_124A8BC",
    "func_801E8FEC_124A8EC", "func_801E9020_124A920", "func_801E9050_124A950", "func_801E9078_124A978",
    "func_801E90C8_124A9C8", "func_801E90F8_124A9F8", "func_801E9120_124AA20", "func_801E9188_124AA88",
    "func_801E91B8_124AAB8", "func_801E91EC_124AAEC", "func_801E921C_124AB1C", "func_801E9244_124AB44",
    "func_801E92AC_124ABAC", "func_801E92DC_124ABDC", "func_801E9304_124AC04", "func_801E9354_124AC54",
    "func_801E9384_124AC84", "func_801E93B8_124ACB8", "func_801E93E8_124ACE8", "func_801E9410_124AD10",
    "func_801E9460_124AD60", "func_801E9490_124AD90", "func_801E94B8_124ADB8", "func_801E9520_124AE20",
    "func_801E9550_124AE50", "func_801E9584_124AE84", "func_801E95B4_124AEB4", "func_801E95DC_124AEDC",
    "func_801E9644_124AF44", "func_801E9674_124AF74", "func_801E969C_124AF9C", "func_801E96AC_124AFAC",
};
// clang-format on

}  // namespace scene_104_listing_test
