#pragma once
// Scene 109's props. Prop A (actor 2): kind 1086's files, one part from a
// stack copy of the module's template at scale [0x801E8C84]. Props B (actor
// 3): kinds 601, 605, 1087, 164, 167, 55 and 56 counted, files 1089 (4096
// bytes) and 1088 (2048) counted only when loaded; seven parts (two module
// templates copied to the stack, the second copy serving two creations),
// part 3 and part 4 hidden, parts 4-6 on the library's display list with
// render bit 0x100 and their images from kinds 1089 and 1088. Prop scripts
// 5-10 wait for the props: two only wait, one hides part 3 at six times, one
// blinks part 4 between 33.6 s and 36.6 s, two move parts 5 and 6 and fade
// them (255 - 255t, or 510t then 510 - 510t by the half-time test).
#include "game/scene_109/scene_109_words.h"

namespace game::scene_109 {

// Prop script 8's step 1 (part_moves.cpp): part 4 shown from 33.6 s, its tint
// and image switched on every fourth frame; hidden at 36.6 s.
void part_blink_step(uint8_t* rdram, vuderu_context* ctx);

// A move of support part `part` on actor timer (3, id), one frame: t the
// timer's seconds (its microseconds by the double at `divisor`, in single) over
// `length`; x = x0 + 0.0 t, y = y0 + dy t, z = z0 + dz t; the alpha byte
// (+0x4B) 255 - 255t, or with a half-time test (its seconds as float bits,
// made before the timer is read) 510t until it passes and 510 - 510t from then
// on; the alpha truncated, a negative one stored as 0xFF (part_moves.cpp).
struct PartMove {
    static constexpr int role = kAction;
    int32_t id;
    uint32_t divisor;
    Val length;
    uint32_t part;
    Val x0, y0, dy, z0, dz;
    uint32_t half = 0;  // the half-time test's seconds (float bits); 0: the fade-out
};
void act(uint8_t* rdram, vuderu_context* ctx, const PartMove& m);

// The move's step: when timer (3, id) has run `end` seconds it is stopped and
// the step moves on (nothing written on that frame); else the move.
constexpr auto move_step(uint32_t vram, int32_t i, Val end, const PartMove& m) {
    return timed_ramp(vram, i, 3, m.id, end, m);
}
inline constexpr uint32_t kHalfTime = 0x40100008;   // 2.2500019 s
inline constexpr uint32_t kMoveEnd2 = 0x40900008;   // 4.5000038 s


inline constexpr auto prop_a_script = script(
    step(0x801E3C70, 0, load_kind(1086, 0x8038DD68, Counter::none)),
    step(0x801E3CA4, 1,
         with_stack_template(stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {0x801E8460}, {animation(0, 1086, 0)},
                                         {part_fields(0, position(0.0f, 0.0f, 0.0f), scale3(F(0x801E8C84)), heading(0),
                                                      field_word(0x30, 0x8017AE98))}),
                             0)),
    pass_steps(0x801E3DC0, 2, 3),
    end_step(0x801E3DF0, 5));

// File 100's second compact template; the module's two; the library's display list, tagged.
inline constexpr uint32_t kCompactPartB = 0x8038D89C, kModuleTemplateA = 0x801E84E8, kModuleTemplateB = 0x801E84F8;
inline constexpr uint32_t kLibraryList = 0xC01D9408;
// The three rotation halfwords (+0x10, +0x12, +0x14).
constexpr FieldGroup rotation(uint16_t x, uint16_t y, uint16_t z) {
    return {3, {{0x10, Width::u16, Val::bits(x)}, {0x12, Width::u16, Val::bits(y)}, {0x14, Width::u16, Val::bits(z)}}};
}
constexpr FieldGroup scale(Val x, Val y, Val z) { return {3, {field_float(0x18, x), field_float(0x1C, y), field_float(0x20, z)}}; }
// The library's display list and render bit 0x100 (the part's image is set after the build).
constexpr FieldGroup on_library_list() { return {2, {field_word(0x30, kLibraryList), field_or(0x24, 0x100)}}; }
inline constexpr auto props_build = sharing_stack_template(
    with_stack_template(
        with_stack_template(
            stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                        {kCompactPart, kCompactPart, kModuleTemplateA, kCompactPartB, kCompactPartB, kModuleTemplateB, kModuleTemplateB},
                        {animation(0, 601, 0), animation(1, 605, 0), animation(2, 1087, 0), animation(3, 164, 0), animation(4, 167, 0),
                         animation(5, 167, 0), animation(6, 167, 0)},
                        {part_fields(0, position(0.0f, 0.0f, 900.0f), heading(0), scale3(1.0f)),
                         part_fields(1, position(0.0f, F(0x801E8C8C), F(0x801E8C90)), heading(0), scale3(F(0x801E8C88))),
                         part_fields(2, position(0.0f, 0.0f, 0.0f), heading(0), scale3(1.0f)),
                         part_fields(3, position(0.0f, 0.0f, 0.0f), heading(0), scale3(1.0f), field_word(0x30, 0xC01E8490), visible(0)),
                         part_fields(4, position(-3.5f, F(0x801E8C94), 6.0f), rotation(227, 3845, 0),
                                     scale(F(0x801E8C98), 0.25f, F(0x801E8C88)), on_library_list(), colour_bytes(117, 199, 231, 255),
                                     visible(0)),
                         part_fields(5, position(F(0x801E8C9C), F(0x801E8CA0), F(0x801E8CA4)), heading(2048), scale(50.0f, 11.0f, 1.0f),
                                     on_library_list(), colour_bytes(255, 255, 255, 255)),
                         part_fields(6, position(F(0x801E8CA8), F(0x801E8CAC), F(0x801E8CB0)), heading(2048), scale(60.0f, 8.0f, 1.0f),
                                     on_library_list(), colour_bytes(255, 255, 255, 255))}),
            2),
        5),
    6);
// Support part k's image: entry e of kind `kind` into +0x40 of its compact record.
constexpr ServiceCall support_image(uint32_t k, int32_t kind, int32_t entry) {
    return service(sv::kind_entry_address, {word(kActor3Pair), field_address(driver_part(kActor3Pair, k, 0x30, 0x40, Width::u32)), kind, entry});
}

inline constexpr uint32_t kFileRecords = 0x8038DF70;
inline constexpr auto props_b_script = script(
    step(0x801E3E00, 0, load_kind(601, 0x8038DD90, Counter::support), load_kind(605, 0x8038DDA8, Counter::support),
         load_kind(1087, 0x8038DDC0, Counter::support), load_kind(164, 0x8038DDD8, Counter::support),
         load_kind(167, 0x8038DDF0, Counter::support), load_kind(55, 0x8038DE08, Counter::support),
         load_kind(56, 0x8038DE20, Counter::support), set_word(kFileRecords + 4, 4096), load_kind_first(1089, kFileRecords),
         set_word(kFileRecords + 16, 2048), load_kind_first(1088, kFileRecords + 12)),
    step(0x801E3F20, 1, props_build, support_image(4, 1089, 0), support_image(5, 1088, 0), support_image(6, 1088, 0)),
    pass_steps(0x801E46E4, 2, 7),
    end_step(0x801E4754, 9));

inline constexpr auto prop5_script = record_copy_script(0x801E4764, 2);
inline constexpr auto prop6_script = record_copy_script(0x801E47D8);

// Part 3 hidden at T (a clock wait).
constexpr auto hide3_at(uint32_t vram, int32_t i, uint64_t us) { return step(vram, i, at_time(us), support_shown(3, 0)); }
inline constexpr auto prop7_script = script(
    record_copy_step(0x801E485C),
    hide3_at(0x801E48A0, 1, 36'599'998),
    hide3_at(0x801E48F0, 2, 41'533'332),
    hide3_at(0x801E4940, 3, 46'533'332),
    hide3_at(0x801E4990, 4, 47'133'331),
    hide3_at(0x801E49E0, 5, 49'133'331),
    hide3_at(0x801E4A30, 6, 52'366'664),
    end_steps(0x801E4A80, 7, 4));

inline constexpr auto prop8_script = script(
    step(0x801E4AC0, 0, record_copy_wait(3), set_word(kBlinkPartPhase, 0), set_word(kBlinkPartCount, 0)),
    routine_step(0x801E4B14, 1, &part_blink_step),
    end_steps(0x801E4CA0, 2, 3));

inline constexpr auto prop9_script = script(
    record_copy_step(0x801E4CD0),
    step(0x801E4D14, 1, at_time(0), timer_start(3, 5)),
    move_step(0x801E4D5C, 2, 4.5f,
              {.id = 5, .divisor = 0x801E8CB8, .length = 4.5f, .part = 5, .x0 = F(0x801E8CC0), .y0 = F(0x801E8CC8), .dy = F(0x801E8CC4),
               .z0 = F(0x801E8CCC), .dz = 16.5f}),
    step(0x801E4F00, 3, at_time(59'866'664), timer_start(3, 5)),
    move_step(0x801E4F4C, 4, Val::bits(kMoveEnd2),
              {.id = 5, .divisor = 0x801E8CD0, .length = F(0x801E8CD8), .part = 5, .x0 = F(0x801E8CDC), .y0 = F(0x801E8CE4),
               .dy = F(0x801E8CE0), .z0 = F(0x801E8CE8), .dz = 16.5f, .half = kHalfTime}),
    end_steps(0x801E51C0, 5, 2));

inline constexpr auto prop10_script = script(
    record_copy_step(0x801E51E0),
    step(0x801E5224, 1, at_time(0), timer_start(3, 6)),
    move_step(0x801E526C, 2, 4.5f,
              {.id = 6, .divisor = 0x801E8CF0, .length = 4.5f, .part = 6, .x0 = F(0x801E8CF8), .y0 = F(0x801E8D00), .dy = F(0x801E8CFC),
               .z0 = F(0x801E8D08), .dz = F(0x801E8D04)}),
    step(0x801E5414, 3, at_time(59'866'664), timer_start(3, 6)),
    move_step(0x801E5460, 4, Val::bits(kMoveEnd2),
              {.id = 6, .divisor = 0x801E8D10, .length = F(0x801E8D18), .part = 6, .x0 = F(0x801E8D1C), .y0 = F(0x801E8D24),
               .dy = F(0x801E8D20), .z0 = F(0x801E8D2C), .dz = F(0x801E8D28), .half = kHalfTime}),
    end_steps(0x801E56D4, 5, 2));

}  // namespace game::scene_109
