#pragma once
// Scene 117's camera: paths from 0.0 s with a field of view, begun by the
// clock waits before them; from step 16 rendezvous with the messages script
// (actor 7's first) between cuts; step 47 raises member 1 by 1.0 and turns it
// to 3185 before its cut.
#include "game/scene_117/scene_117_words.h"

namespace game::scene_117 {

// clang-format off
inline constexpr auto camera_script = script(
    step(0x801E1C00, 0, before(near(5.0f)), at_time(0), path_timer_start()),
    step(0x801E1C54, 1,
         fovy_path(4.0f, {16.3f, 2.6f, 157.0f}, {F(0x801E9FE4), F(0x801E9FE8), F(0x801E9FEC)}, {F(0x801E9FF0), F(0x801E9FF4), F(0x801E9FF8)}, {F(0x801E9FFC), F(0x801EA000), F(0x801EA004)}, F(0x801E9FE0), F(0x801E9FE0))),
    step(0x801E1D28, 2, at_time(4'000'000), path_timer_start()),
    step(0x801E1D74, 3,
         fovy_path(F(0x801EA008), {-59.8f, 10.7f, F(0x801EA00C)}, {F(0x801EA010), 12.5f, F(0x801EA014)}, {F(0x801EA018), F(0x801EA01C), F(0x801EA020)}, {F(0x801EA024), 7.0f, F(0x801EA028)}, 41.5f, 41.5f)),
    step(0x801E1E48, 4, at_time(5'599'999), path_timer_start()),
    step(0x801E1E94, 5,
         fovy_path(2.0f, {29.3f, 6.3f, F(0x801EA034)}, {30.5f, F(0x801EA038), F(0x801EA03C)}, {F(0x801EA02C), F(0x801EA030), 166.0f}, {F(0x801EA02C), F(0x801EA030), 166.0f}, 41.5f, 41.5f)),
    step(0x801E1F50, 6, at_time(7'599'999), path_timer_start()),
    step(0x801E1F9C, 7,
         fovy_path(F(0x801EA040), {-9.1f, 3.4f, F(0x801EA044)}, {F(0x801EA048), F(0x801EA04C), F(0x801EA050)}, {F(0x801EA054), F(0x801EA058), F(0x801EA05C)}, {F(0x801EA060), 11.0f, F(0x801EA064)}, 41.5f, 41.5f)),
    step(0x801E2070, 8, at_time(9'100'000), path_timer_start()),
    step(0x801E20BC, 9,
         fovy_path(5.0f, {-89.0f, 22.3f, F(0x801EA068)}, {F(0x801EA06C), F(0x801EA070), F(0x801EA074)}, {F(0x801EA078), F(0x801EA07C), 126.5f}, {F(0x801EA080), F(0x801EA084), F(0x801EA088)}, 29.5f, 29.5f)),
    step(0x801E218C, 10, at_time(14'100'000), path_timer_start()),
    step(0x801E21D8, 11,
         fovy_path(F(0x801EA08C), {-83.7f, 1.6f, F(0x801EA090)}, {F(0x801EA094), 3.5f, 100.0f}, {F(0x801EA098), F(0x801EA09C), 126.0f}, {F(0x801EA0A0), 18.0f, F(0x801EA0A4)}, 41.5f, 41.5f)),
    step(0x801E22AC, 12, at_time(16'700'000), path_timer_start()),
    step(0x801E22F8, 13,
         fovy_path(2.0f, {-81.7f, 8.5f, F(0x801EA0A8)}, {F(0x801EA0AC), F(0x801EA0B0), F(0x801EA0B4)}, {F(0x801EA0B8), F(0x801EA0BC), 121.5f}, {-87.0f, F(0x801EA0C0), F(0x801EA0C4)}, 41.5f, 41.5f)),
    pass_steps(0x801E23C8, 14, 2),
    step(0x801E23E8, 16, sync(7)),
    step(0x801E243C, 17, path_timer_start()),
    step(0x801E2464, 18,
         fovy_path(3.0f, {-129.6f, 2.3f, F(0x801EA0D4)}, {F(0x801EA0D8), F(0x801EA0DC), F(0x801EA0E0)}, {F(0x801EA0C8), F(0x801EA0CC), F(0x801EA0D0)}, {F(0x801EA0C8), F(0x801EA0CC), F(0x801EA0D0)}, 41.5f, 41.5f)),
    step(0x801E2520, 19, sync(12)),
    step(0x801E2574, 20, sync(15)),
    step(0x801E25C8, 21, cut(41.5f, {F(0x801EA0E4), F(0x801EA0E8), 113.4f}, {F(0x801EA0EC), F(0x801EA0F0), 124.9f})),
    step(0x801E2630, 22, sync(20)),
    step(0x801E2684, 23, sync(23)),
    step(0x801E26D8, 24, cut(41.5f, {F(0x801EA0F4), F(0x801EA0F8), 105.6f}, {F(0x801EA0FC), F(0x801EA100), 124.2f})),
    step(0x801E2740, 25, sync(28)),
    step(0x801E2794, 26, sync(31)),
    step(0x801E27E8, 27, cut(41.5f, {F(0x801EA104), F(0x801EA108), 118.1f}, {F(0x801EA10C), F(0x801EA110), 119.2f})),
    step(0x801E2850, 28, sync(36)),
    step(0x801E28A4, 29, sync(39)),
    step(0x801E28F8, 30, cut(41.5f, {F(0x801EA114), 17.5f, 106.7f}, {-87.5f, F(0x801EA118), 119.3f})),
    step(0x801E2960, 31, sync(44)),
    step(0x801E29B4, 32, sync(47)),
    step(0x801E2A08, 33, cut(41.5f, {F(0x801EA11C), 1.0f, 113.3f}, {F(0x801EA120), F(0x801EA124), 119.2f})),
    step(0x801E2A70, 34, sync(52)),
    step(0x801E2AC4, 35, sync(55)),
    step(0x801E2B18, 36, cut(41.5f, {F(0x801EA128), F(0x801EA12C), 118.4f}, {F(0x801EA130), F(0x801EA134), 119.2f})),
    step(0x801E2B80, 37, sync(58)),
    step(0x801E2BD4, 38, sync(61)),
    step(0x801E2C28, 39, cut(41.5f, {F(0x801EA138), 9.5f, 106.8f}, {F(0x801EA13C), 16.0f, 119.2f})),
    step(0x801E2C90, 40, sync(66)),
    step(0x801E2CE4, 41, sync(69)),
    step(0x801E2D38, 42, cut(41.5f, {F(0x801EA140), F(0x801EA144), 112.4f}, {F(0x801EA148), F(0x801EA14C), 124.2f})),
    step(0x801E2DA0, 43, sync(74)),
    step(0x801E2DF4, 44, sync(77)),
    step(0x801E2E48, 45, cut(41.5f, {-105.5f, 11.0f, 113.3f}, {F(0x801EA150), F(0x801EA154), 118.7f})),
    step(0x801E2EB0, 46, sync(82)),
    // The raise by 1.0 and the heading once, on the frame the rendezvous is met, before the camera values.
    step(0x801E2F04, 47, sync(85), add(member_y(1), 1.0f), set_bits(member_heading(1), 3185),
         cut(F(0x801EA158), {F(0x801EA15C), F(0x801EA160), 100.6f}, {F(0x801EA164), 17.0f, 118.9f}), path_timer_start()),
    step(0x801E2FEC, 48,
         fovy_path(3.0f, {-75.9f, 14.3f, F(0x801EA174)}, {F(0x801EA178), 16.0f, 100.5f}, {F(0x801EA168), 17.0f, F(0x801EA16C)}, {F(0x801EA168), 17.0f, F(0x801EA16C)}, F(0x801EA170), F(0x801EA170))),
    step(0x801E30A8, 49, sync(90)),
    step(0x801E30FC, 50, sync(93)),
    step(0x801E3150, 51, cut(41.5f, {-84.0f, F(0x801EA17C), 97.0f}, {F(0x801EA180), F(0x801EA184), 116.5f})),
    step(0x801E31B0, 52, sync(98)),
    pass_step(0x801E3204, 53),
    step(0x801E3214, 54, at_time(0), path_timer_start()),
    step(0x801E325C, 55,
         fovy_path(8.0f, {-84.0f, 8.9f, 97.0f}, {F(0x801EA190), F(0x801EA194), F(0x801EA198)}, {F(0x801EA188), F(0x801EA18C), 116.5f}, {F(0x801EA188), F(0x801EA18C), 116.5f}, 41.5f, 41.5f)),
    step(0x801E3314, 56, at_time(8'000'000), path_timer_start()),
    // The eye alone moves: the look-at point and the field of view stay.
    step(0x801E3360, 57,
         fovy_path(F(0x801EA1A8), {-91.5f, 3.1f, F(0x801EA1AC)}, {F(0x801EA1B0), 3.0f, F(0x801EA1B4)}, {F(0x801EA19C), F(0x801EA1A0), F(0x801EA1A4)}, {F(0x801EA19C), F(0x801EA1A0), F(0x801EA1A4)}, 29.5f, 29.5f)),
    step(0x801E3418, 58, at_time(9'833'333), path_timer_start()),
    step(0x801E3464, 59,
         fovy_path(4.0f, {-125.9f, 7.2f, F(0x801EA1BC)}, {F(0x801EA1C0), F(0x801EA1C4), F(0x801EA1C8)}, {-81.5f, F(0x801EA1B8), F(0x801EA1CC)}, {F(0x801EA1D0), F(0x801EA1B8), 113.0f}, F(0x801EA1D4), F(0x801EA1D8))),
    end_step(0x801E3538, 60));
// clang-format on

}  // namespace game::scene_117
