#pragma once
// The placed-object variants' set-ups as data: each variant a row of steps in
// the order the game makes them, then the routine it installs. Two kinds use
// them: the first kind's 26 variants and the second kind's five
// (placed_variants.cpp runs a row).
#include <array>
#include <cstdint>

#include "game/vram/state.h"

namespace game::placed_variants {

enum class Op : uint8_t {
    end,
    create,          // part_create_b with the part template (a: its priority, 0 the template itself), gathered; b: placed
    place,           // place_part_from_spawn_record(object, 0)
    anim,            // set_part_animation_own_kind(object, 0, spawn byte a)
    anim_entry,      // set_part_animation_own_kind(object, 0, a)
    list,            // compact +0x30 = a
    mode_word,       // compact +0x24 = a
    mode19,          // compact +0x24 = 19, +0x30 = part_mode_display_list(part 0)
    flags,           // compact +0x24 |= a
    rgb1,            // colour 1 R, G, B = spawn bytes a, a + 1, a + 2
    white1,          // colour 1 R, G, B = 255
    alpha,           // colour 1 A = spawn byte +0x12
    rgb2,            // colour 2 R, G, B = spawn bytes a, a + 1, a + 2
    env2,            // colour 2 = the environment colour bytes
    size1,           // sizes 1.0 (+0x20, then +0x1C and +0x18 from it)
    size_percent,    // sizes spawn byte +0x13 / 100.0, or 1.0 when it is 0
    size_at,         // sizes = the float at a
    size_u16,        // sizes = (float) u16 spawn +0x12
    home,            // object +0x78..+0x88: the part's position and heading
    entry,           // object +0x74 = the kind's entry (spawn byte +0x11, or a when b)
    object_or,       // object word at a |= b
    object_store,    // object word at a = b
    counter_u16,     // object u16 +0x90 = u16 spawn +0x12
    spin_s16,        // object +0x90/+0x94/+0x98 = s16 spawn +0x14, +0x16, +0x18
    spin_s8,         // the same from the signed bytes +0x16, +0x17, +0x18
    store_object,    // word a = the object
    part_priority,   // part 0's own priority word = a (no re-sorting)
    table_position,  // the position from the game state's point tables, entry spawn byte +0x11
    marker,          // compact +0x00 = 115, +0x28 = 0x03000210
    hide,            // part 0's visible byte = 0
    if_byte12,       // unless spawn byte +0x12 is a, the next b steps are skipped
    actor,           // create_kind_actor_default(object, u16 spawn +0x02, 2, 4, placed_actor_animate)
};
struct Step {
    Op op = Op::end;
    uint32_t a = 0, b = 0;
};
inline constexpr uint32_t kSame = 0;  // the part template unchanged
inline constexpr uint32_t kNoRoutine = 0;

struct Variant {
    std::array<Step, 10> steps;
    uint32_t routine;  // kNoRoutine: none installed
};

constexpr Step create(uint32_t priority) { return {Op::create, priority, 1}; }
constexpr Step create_unplaced(uint32_t priority) { return {Op::create, priority, 0}; }
constexpr Step anim(uint32_t byte) { return {Op::anim, byte}; }
constexpr Step anim_entry(uint32_t entry) { return {Op::anim_entry, entry}; }
constexpr Step list(uint32_t dl) { return {Op::list, dl}; }
constexpr Step mode_word(uint32_t w) { return {Op::mode_word, w}; }
constexpr Step flags(uint32_t f) { return {Op::flags, f}; }
constexpr Step rgb1(uint32_t from) { return {Op::rgb1, from}; }
constexpr Step rgb2(uint32_t from) { return {Op::rgb2, from}; }
constexpr Step object_or(uint32_t at, uint32_t bits) { return {Op::object_or, at, bits}; }
constexpr Step object_store(uint32_t at, uint32_t word) { return {Op::object_store, at, word}; }
constexpr Step entry_fixed(uint32_t n) { return {Op::entry, n, 1}; }
constexpr Step if_byte12(uint32_t value, uint32_t steps) { return {Op::if_byte12, value, steps}; }
inline constexpr Step place{Op::place}, mode19{Op::mode19}, white1{Op::white1}, alpha{Op::alpha}, env2{Op::env2},
    size1{Op::size1}, size_percent{Op::size_percent}, size_u16{Op::size_u16}, home{Op::home}, entry{Op::entry},
    counter_u16{Op::counter_u16}, spin_s16{Op::spin_s16}, spin_s8{Op::spin_s8}, table_position{Op::table_position},
    marker{Op::marker}, hide{Op::hide}, actor{Op::actor};
constexpr Step size_at(uint32_t address) { return {Op::size_at, address}; }
constexpr Step store_object(uint32_t word) { return {Op::store_object, word}; }
constexpr Step part_priority(uint32_t p) { return {Op::part_priority, p}; }

// The plain display list of several variants.
inline constexpr uint32_t kPlain = 0x8017AE98;

// The first kind (variant = spawn byte +0x10; 26 and above: the empty routine).
inline constexpr std::array<Variant, 26> kFirstKind{{
    /* 0 */ {{create(0x80000C00), anim(0x15), list(kPlain)}, vram::idle_state_routine},
    /* 1 */ {{create(0x80000B00), list(0xC017B0F8), anim(0x11)}, vram::idle_state_routine},
    /* 2 */ {{create(0x80000A00), flags(0x100), list(0xC017B710), rgb1(0x13), alpha, flags(0x400), env2, anim(0x11)},
             vram::idle_state_routine},
    /* 3 */ {{store_object(0x801BCC34), create(0x80000400), flags(0x100), list(0xC017B668), rgb1(0x13), alpha,
              flags(0x400), env2, anim(0x11)},
             vram::idle_state_routine},
    /* 4 */ {{create(0x80000A00), mode_word(19), list(0xC017B148), anim(0x11), env2}, vram::idle_state_routine},
    /* 5 */ {{create(0x80000C00), list(kPlain), if_byte12(1, 2), mode19, env2, anim(0x11), spin_s16, size1},
             vram::placed_spin_and_tint},
    /* 6 */ {{object_store(0x18, vram::actor_routine_a), object_store(0x20, vram::actor_routine_c),
              object_store(0x8C, vram::release_kind_actor), actor},
             kNoRoutine},
    /* 7 */ {{create(0x80000C00), list(kPlain), if_byte12(1, 2), mode19, env2, anim(0x11), size_percent},
             vram::idle_state_routine},
    /* 8 */ {{create_unplaced(0x80000C00), marker, table_position, size_at(0x8018DA80)}, vram::placed_part_follow_table},
    /* 9 */ {{create(kSame), entry, home}, vram::placed_flag_bit_sync},
    /* 10 */ {{create(0x80000400), part_priority(0x80000600), flags(0x100), list(0xC017B5A8), rgb1(0x13), alpha,
               anim(0x11), anim(0x11), spin_s8, size1},
              vram::placed_spin_and_tint},
    /* 11 */ {{create(kSame), object_or(0x2C, 0x800), entry, home}, vram::idle_state_routine},
    /* 12 */ {{create(0x80000A00), mode_word(19), list(0xC017B1A0), anim(0x11), env2}, vram::idle_state_routine},
    /* 13 */ {{create(0x80000A00), flags(0x100), list(0xC017B6C0), rgb1(0x13), alpha, flags(0x400), env2, anim(0x11)},
              vram::idle_state_routine},
    /* 14 */ {{create(0x80000C00), list(kPlain), mode19, env2, anim_entry(4), size1},
              vram::placed_part_turn_until_encounter},
    /* 15 */ {{}, vram::idle_state_routine},
    /* 16 */ {{create(0x80000400), flags(0x300), list(0xC017AAB8), rgb1(0x13), alpha, rgb2(0x16), anim(0x11)},
              vram::idle_state_routine},
    /* 17 */ {{create(0x80000400), flags(0x100), list(0xC017AB18), alpha, anim(0x11)}, vram::idle_state_routine},
    /* 18 */ {{create(0x80000400), flags(0x100), list(0xC017AB68), alpha, anim(0x11)}, vram::idle_state_routine},
    /* 19 */ {{create(kSame), object_or(0x2C, 0x800), entry, home}, vram::placed_part_entry_by_encounter},
    /* 20 */ {{create(0x80000400), flags(0x100), list(0xC017ABB8), alpha, white1, anim(0x11)},
              vram::placed_part_alpha_pulse},
    /* 21 */ {{create(0x80000A00), flags(0x100), list(0xC017B710), alpha, white1, flags(0x400), env2, anim(0x11)},
              vram::placed_part_alpha_pulse},
    /* 22 */ {{create(0x80000400), flags(0x300), list(0xC017AAB8), rgb1(0x13), alpha, rgb2(0x16), anim(0x11)},
              vram::placed_part_height_ramp},
    /* 23 */ {{create(0x80000500), flags(0x300), list(0xC017AAB8), alpha, rgb1(0x15), rgb2(0x18), anim(0x11)},
              vram::placed_part_alpha_pulse},
    /* 24 */ {{create(0x80000600), flags(0x300), list(0xC017AAB8), rgb1(0x13), alpha, rgb2(0x16), anim(0x11)},
              vram::placed_heading_spin},
    /* 25 */ {{create(0x80000C00), anim(0x11), list(0x8017AF38), flags(0x400), env2}, vram::idle_state_routine},
}};

// The second kind (variant = spawn byte +0x10; 5 and above: its empty routine).
inline constexpr std::array<Variant, 5> kSecondKind{{
    /* 0 */ {{create_unplaced(kSame), marker, counter_u16, size_u16, list(kPlain), place, hide}, vram::trigger_zone_wait},
    /* 1 */ {{create_unplaced(kSame), anim_entry(2), mode19, env2, place, object_or(0x2C, 0xC00), entry_fixed(3), home},
             vram::talker_a_wait},
    /* 2 */ {{create_unplaced(kSame), marker, place, hide}, vram::talker_c_wait},
    /* 3 */ {{create_unplaced(kSame), anim_entry(2), mode19, env2, place, object_or(0x2C, 0xC00), entry_fixed(3), home},
             vram::talker_b_wait},
    /* 4 */ {{object_store(0x8C, vram::fog_zone_restore)}, vram::environment_distances_from_spawn},
}};

}  // namespace game::placed_variants
