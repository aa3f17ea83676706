#pragma once
// Scene 113's fades and sync script: black, 9 frames, mode 2 at 300,000 us;
// 30 frames, mode 1 with sound 10 at 4,000,000 us, neither begun while a fade
// runs (only the first wait clears the skip halfword); the sync script
// (actor 7's first) publishing its wait lists, waiting and clearing them with
// nine messages between, then a message opened at once, the message-mode
// pulse armed at 2.7 s and run, and its rests.
#include "game/scene_113/scene_113_words.h"

namespace game::scene_113 {

inline constexpr auto fade_script = script(
    fade_step_at(0x801E8648, 0, 300'000, 9, 2),
    step(0x801E86D0, 1, fade_over(), clear_skip()),
    pass_steps(0x801E8700, 2, 8),
    step(0x801E8780, 10, fade_over(), at_time(4'000'000), clear_skip(), fade(0, 0, 0, 30, 1), sound(10)),
    step(0x801E8810, 11, fade_over()),
    end_step(0x801E8838, 12));

// A wait list of n triples at A; its wait; its clear; a message shown at once; its end.
constexpr auto listed(uint32_t vram, int32_t i, uint32_t n, uint32_t triples) { return step(vram, i, wait_list_set(n, triples)); }
constexpr auto list_done(uint32_t vram, int32_t i) { return step(vram, i, wait_list_done()); }
constexpr auto list_clear(uint32_t vram, int32_t i) { return step(vram, i, wait_list_clear()); }
constexpr auto shown(uint32_t vram, int32_t i, uint32_t text) { return step(vram, i, message_start(0.0f, text)); }
constexpr auto shown_done(uint32_t vram, int32_t i) { return step(vram, i, message_done()); }

inline constexpr auto sync_script = script(
    pass_step(0x801E8848, 0), shown(0x801E8858, 1, 0x801E9DF0), shown_done(0x801E888C, 2),
    listed(0x801E88BC, 3, 2, 0x801EA908), list_done(0x801E8924, 4), list_clear(0x801E8954, 5),
    listed(0x801E897C, 6, 1, 0x801EA920), list_done(0x801E89CC, 7), list_clear(0x801E89FC, 8),
    listed(0x801E8A24, 9, 1, 0x801EA92C), list_done(0x801E8A74, 10), list_clear(0x801E8AA4, 11),
    listed(0x801E8ACC, 12, 2, 0x801EA938), list_done(0x801E8B34, 13), shown(0x801E8B64, 14, 0x801E9E6C),
    shown_done(0x801E8B98, 15), list_clear(0x801E8BC8, 16),
    listed(0x801E8BF0, 17, 2, 0x801EA950), list_done(0x801E8C58, 18), list_clear(0x801E8C88, 19),
    listed(0x801E8CB0, 20, 2, 0x801EA968), list_done(0x801E8D18, 21), shown(0x801E8D48, 22, 0x801E9EF4),
    shown_done(0x801E8D7C, 23), list_clear(0x801E8DAC, 24),
    listed(0x801E8DD4, 25, 2, 0x801EA980), list_done(0x801E8E3C, 26), list_clear(0x801E8E6C, 27),
    listed(0x801E8E94, 28, 1, 0x801EA998), list_done(0x801E8EE4, 29), list_clear(0x801E8F14, 30),
    listed(0x801E8F3C, 31, 1, 0x801EA9A4), list_done(0x801E8F8C, 32), list_clear(0x801E8FBC, 33),
    listed(0x801E8FE4, 34, 2, 0x801EA9B0), list_done(0x801E904C, 35), shown(0x801E907C, 36, 0x801EA038),
    shown_done(0x801E90B0, 37), list_clear(0x801E90E0, 38),
    listed(0x801E9108, 39, 2, 0x801EA9C8), list_done(0x801E9170, 40), list_clear(0x801E91A0, 41),
    pass_steps(0x801E91C8, 42, 4),
    listed(0x801E9208, 46, 3, 0x801EA9E0), list_done(0x801E926C, 47), shown(0x801E929C, 48, 0x801EA098),
    shown_done(0x801E92D0, 49), list_clear(0x801E9300, 50),
    listed(0x801E9328, 51, 3, 0x801EAA04), list_done(0x801E938C, 52), list_clear(0x801E93BC, 53),
    listed(0x801E93E4, 54, 2, 0x801EAA28), list_done(0x801E944C, 55), shown(0x801E947C, 56, 0x801EA0F4),
    shown_done(0x801E94B0, 57), list_clear(0x801E94E0, 58),
    listed(0x801E9508, 59, 2, 0x801EAA40), list_done(0x801E9570, 60), list_clear(0x801E95A0, 61),
    listed(0x801E95C8, 62, 2, 0x801EAA58), list_done(0x801E9630, 63), list_clear(0x801E9660, 64),
    listed(0x801E9688, 65, 2, 0x801EAA70), list_done(0x801E96F0, 66), list_clear(0x801E9720, 67),
    listed(0x801E9748, 68, 3, 0x801EAA88), list_done(0x801E97AC, 69), shown(0x801E97DC, 70, 0x801EA170),
    shown_done(0x801E9810, 71), list_clear(0x801E9840, 72),
    listed(0x801E9868, 73, 3, 0x801EAAAC), list_done(0x801E98CC, 74), list_clear(0x801E98FC, 75),
    listed(0x801E9924, 76, 2, 0x801EAAD0), list_done(0x801E998C, 77), shown(0x801E99BC, 78, 0x801EA1EC),
    shown_done(0x801E99F0, 79), list_clear(0x801E9A20, 80),
    listed(0x801E9A48, 81, 2, 0x801EAAE8), list_done(0x801E9AB0, 82), list_clear(0x801E9AE0, 83),
    listed(0x801E9B08, 84, 2, 0x801EAB00), list_done(0x801E9B70, 85), shown(0x801E9BA0, 86, 0x801EA230),
    shown_done(0x801E9BD4, 87), list_clear(0x801E9C04, 88),
    listed(0x801E9C2C, 89, 2, 0x801EAB18), list_done(0x801E9C94, 90), list_clear(0x801E9CC4, 91),
    pass_steps(0x801E9CEC, 92, 2),
    step(0x801E9D0C, 94, service(sv::support_message_open, {0x801EA254})),
    step(0x801E9D3C, 95, at_time(2'700'000), service(sv::support_message_halfword_pulse, {1, 45})),
    step(0x801E9D88, 96, query(sv::message_mode_pulse_step)),
    end_steps(0x801E9DB8, 97, 2),
    end_step(0x801E9DD8, 99));

}  // namespace game::scene_113
