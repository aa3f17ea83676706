#pragma once
// The screens' and displays' routines as their interface tables give them:
// (address, size in bytes), in address order.
#include <cstdint>
#include <utility>

namespace gametest {

inline constexpr std::pair<uint32_t, uint32_t> kScreenRoutines[] = {
    // the minimap and its display slots, the two-controller load screen, the save copy screen
    {0x8013D620, 1008}, {0x8013DA10, 552}, {0x8013DC38, 40}, {0x8013DC60, 2320}, {0x8013E570, 84}, {0x8013E5C4, 88},
    {0x8013ECE0, 360}, {0x8013EE48, 176}, {0x8013EEF8, 92}, {0x8013EF54, 156}, {0x8013EFF0, 4740},
    {0x80140600, 164}, {0x801406A4, 2020},
    // part colours and pulses
    {0x801451C0, 168}, {0x80145268, 168}, {0x80145310, 56}, {0x80145348, 72}, {0x80145390, 60},
    {0x801453CC, 2732}, {0x80145E78, 528},
    // panel parts and number displays
    {0x80146088, 64}, {0x801460C8, 176}, {0x80146178, 144}, {0x80146208, 612}, {0x8014646C, 308},
    {0x801465A0, 476}, {0x8014677C, 280}, {0x80146894, 520},
    // the diamond gauge and its alarm
    {0x80146A9C, 72}, {0x80146AE4, 16}, {0x80146AF4, 16}, {0x80146B04, 40}, {0x80146B2C, 180},
    {0x80146BE0, 244}, {0x80146CD4, 1044},
    // part groups, raw colours
    {0x801470E8, 96}, {0x80147148, 44}, {0x80147174, 104}, {0x801471DC, 60}, {0x80147218, 56},
    {0x80147250, 112}, {0x801472C0, 112}, {0x80147330, 64}, {0x80147370, 132},
    // scene tests, the halt, the bracket object, text slots
    {0x80147598, 48}, {0x801477F8, 48}, {0x801479E0, 140}, {0x80147A6C, 60}, {0x80147C7C, 204},
    {0x80147D48, 12}, {0x80147D60, 108}, {0x80147DCC, 104},
    // the item grid, its cursor, usability and texts, the menu highlight, the
    // two-digit display, the attachment point, texts and parts, the files flag
    {0x80147E34, 528}, {0x80148044, 40}, {0x8014806C, 8}, {0x80148074, 176}, {0x80148124, 24}, {0x8014813C, 308},
    {0x80148270, 76}, {0x801482BC, 580}, {0x80148500, 424}, {0x801486A8, 192}, {0x80148768, 76}, {0x801487B4, 60},
    {0x801487F0, 48}, {0x80148820, 312}, {0x80148958, 468}, {0x80148B2C, 64}, {0x80148B6C, 244}, {0x80148C60, 80},
    {0x80148CB0, 212}, {0x80148D84, 88}, {0x80148DDC, 104}, {0x80148E44, 44}, {0x80148E70, 16}, {0x80148E80, 36},
    // panel files and item models, the pause menu, panel closing, the item panel's states
    {0x80148EA4, 288}, {0x80148FC4, 80}, {0x80149014, 44}, {0x80149040, 312}, {0x80149178, 44}, {0x801491A4, 44},
    {0x801491D0, 44}, {0x801491FC, 204}, {0x801492C8, 104}, {0x80149330, 64}, {0x80149370, 48}, {0x801493A0, 260},
    {0x801494A4, 220}, {0x80149580, 260}, {0x80149684, 96}, {0x801496E4, 36}, {0x80149708, 84}, {0x8014975C, 8},
    {0x80149764, 284}, {0x80149880, 76}, {0x801498CC, 1012}, {0x80149CC0, 452}, {0x80149E84, 944},
    {0x8014A234, 1096}, {0x8014A67C, 248}, {0x8014A774, 832}, {0x8014AAB4, 148}, {0x8014AB48, 136},
    {0x8014ABD0, 116},
};

inline bool is_screen_routine(uint32_t vram) {
    for (const auto& [v, size] : kScreenRoutines)
        if (v == vram) return true;
    return false;
}

}  // namespace gametest
