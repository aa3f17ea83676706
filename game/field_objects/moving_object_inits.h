/*
 * Describes the set-up of each moving object as constant data: which parts it has, what goes into
 * their compact records and which extra steps follow. parts_setup reads a Member, makes its parts,
 * fills them in the member's order, calls the `after_part` hook at its part and runs `extra` last.
 * Extra steps therefore find the records filled, and can supply colour bytes that a row leaves at
 * kKeep. Small constexpr builders nest around a Part to set its later fields at compile time. The
 * breakable families at the end take their kinds and scale addresses as arguments instead of a
 * Member.
 */
#pragma once
// The init routines of the moving objects written as members of the part
// set-up form: the creatures and hazards, the shots and effects, the pulsing
// breakable and the spinning top, glowing projectiles, blast column and
// sparkle. Each member lists its parts in creation order (priority, animation,
// image, record fields); its extra steps are in moving_object_extras.cpp.
#include "game/field_objects/moving_object_parts.h"

namespace game::field_objects::init {

// Extra steps (moving_object_extras.cpp).
void hover_spitter_front_hidden(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
// These functions share the Extra signature, so a row can hold a pointer to one. `table` has one
// part address per word, indexed like the row's `parts`; changing the order of parts in a row
// means changing the indices used in its functions.
void hover_spitter_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void fuse_walker_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void proximity_mine_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void puffer_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void puff_turret_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void hover_gunner_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void turret_cannon_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void walking_mine_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
// Used as an `after_part` hook, not as the last step, so it must not count on the record fields
// its row is still to write.
void turret_puff_animation(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void turret_puff_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void afterimage_colour(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void homing_missile_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void pulsing_colour(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void spinning_top_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void glow_sound(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
// A hook like turret_puff_animation, called before part 0's record is filled and before parts 1
// and 2 are set up.
void blast_column_animation(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);
void blast_column_start(uint8_t*, vuderu_context*, uint32_t object, uint32_t table);

// Priority words; create_parts puts one in the second word of its copy of the part template.
inline constexpr uint32_t kBack = 0x80000900, kMiddle = 0x80000600, kFront = 0x80000400, kLow = 0x80000300;
// Display list words. With List::word setup_part stores them in the record as they are and does
// not read through them.
inline constexpr uint32_t kListA = 0xC017AF90, kListB = 0xC017B5A8, kListGlow = 0xC0217B00, kListTint = 0xC0217B60,
                          kListMine = 0xC0217C08, kListField = 0xC0217CE0, kListTop = 0xC0217DE8;

// A part with the room colour as its second colour.
constexpr Part room(Part p) {
    // The part is taken by value, so the caller's copy is unchanged. At run time setup_part copies
    // the room colour once; nothing in the set-up keeps the record in step with later changes.
    p.second = Second::room;
    return p;
}
// Sets place and turn together. The default copies all three object angles; pass another Turn
// where the part follows only the heading. It replaces whatever place and turn the part already
// had.
constexpr Part at_object(Part p, Turn t = Turn::object) {
    p.place = Place::object;
    p.turn = t;
    return p;
}

// ---- Creatures and hazards ----------------------------------------------------
inline constexpr Member kHoverSpitter{
    .parts = {room(scaled_each({kBack, 207, 0, Image::none, 0, 0, Render::set19_or, 0x400, List::mode}, 0x8021A7B4)),
              room(scaled_each({kBack, 207, 1, Image::none, 0, 0, Render::set19_or, 0x400, List::mode}, 0x8021A7B8)),
              Part{kMiddle, 207, 5, Image::none, 0, 0, Render::or_bits, 0x100, List::word, kListB, Place::none,
                   Turn::none, 0x8021A7BC, 0x8021A7BC, 0x8021A7C0, {255, 96, 32, 128}},
              room(scaled_each({kBack, 226, 0, Image::none, 0, 0, Render::or_bits, 0x400, List::word, kListA}, 0x8021A7C4))},
    .count = 4,
    .last_needs_flag = 0x20,
    .after_part = hover_spitter_front_hidden,
    .after_index = 2,
    .extra = hover_spitter_start};
// Both render words come out as 19 | 0x400 = 0x413, and the display lists come from
// part_mode_display_list. No place or turn is given, so the row writes neither position nor
// angles.
inline constexpr Member kFuseWalker{
    .parts = {room(scaled_each({kBack, 207, 2, Image::none, 0, 0, Render::set19_or, 0x400, List::mode}, 0x8021A7C8)),
              room(scaled_each({kBack, 207, 3, Image::none, 0, 0, Render::set19_or, 0x400, List::mode}, 0x8021A7CC))},
    .count = 2,
    .extra = fuse_walker_start};
// Part 0 also gets an image, entry 3 of kind 210, while part 1 has none. Turn::heading writes only
// the middle angle of each record and leaves the other two. Each part has its own scale address.
inline constexpr Member kProximityMine{
    .parts = {room(at_object(scaled_each({kMiddle, 210, 0, Image::address, 210, 3, Render::or_bits, 0x400, List::word, kListA},
                                         0x8021A7F8), Turn::heading)),
              room(at_object(scaled_each({kMiddle, 210, 1, Image::none, 0, 0, Render::or_bits, 0x400, List::word, kListA},
                                         0x8021A7FC), Turn::heading))},
    .count = 2,
    .extra = proximity_mine_start};
// The first colour's alpha starts at 0, written as a real value and not left as created. The
// second colour is given in full, alpha included, where many other rows keep that byte.
inline constexpr Member kPuffer{
    .parts = {Part{kBack, 212, 0, Image::none, 0, 0, Render::or_bits, 0x300, List::word, 0x80217A00, Place::object,
                   Turn::heading, 0x8021A800, 0x8021A800, 0x8021A800, {255, 255, 200, 0}, Second::bytes,
                   {255, 255, 255, 255}}},
    .count = 1,
    .extra = puffer_start};
// Render::set19_or is paired here with List::word, so the render word is still 0x413 but the
// display list is the constant and part_mode_display_list is not called.
inline constexpr Member kPuffTurret{
    .parts = {room(scaled_each({kBack, 218, 0, Image::none, 0, 0, Render::set19_or, 0x400, List::word, kListA}, 0x8021A804))},
    .count = 1,
    .extra = puff_turret_start};
// Part 1 writes only its alpha, 255, and leaves the other bytes for hover_gunner_start, which
// looks the part up by index 1. It must therefore stay second in the list.
inline constexpr Member kHoverGunner{
    .parts = {room(scaled_each({kBack, 215, 0, Image::none, 0, 0, Render::or_bits, 0x400, List::word, kListA}, 0x8021A818)),
              Part{kMiddle, 215, 1, Image::none, 0, 0, Render::or_bits, 0x100, List::word, kListTint, Place::none,
                   Turn::none, 0x8021A81C, 0x8021A81C, 0x8021A81C, {kKeep, kKeep, kKeep, 255}}},
    .count = 2,
    .extra = hover_gunner_start};
// Part 0 uses model entry 1 and part 1 uses entry 0, so a part's index is not its entry. Part 1
// sits 6.0 higher than the object; both take the angles 0, heading, 0. Part 1 is written out in
// full because at_object would replace the raised place.
inline constexpr Member kTurretCannon{
    .parts = {room(at_object(scaled_each({kBack, 216, 1, Image::none, 0, 0, Render::or_bits, 0x400, List::word, kListA},
                                         0x8021A834), Turn::zero_h_zero)),
              Part{kBack, 216, 0, Image::none, 0, 0, Render::or_bits, 0x400, List::word, kListA, Place::object_raised,
                   Turn::zero_h_zero, 0x8021A838, 0x8021A838, 0x8021A838, {}, Second::room}},
    .count = 2,
    .extra = turret_cannon_start};
// `order` sets up part 1 before part 0, though they are created as 0 then 1. The 2 and 3 that fill
// the array are skipped, being past the count. The angles are 0, heading, roll, and the second
// colours keep their alpha as created.
inline constexpr Member kWalkingMine{
    .parts = {Part{kFront, 225, 1, Image::none, 0, 0, Render::or_bits, 0x300, List::word, kListMine, Place::object,
                   Turn::zero_h_roll, 0x8021A868, 0x8021A868, 0x8021A868, {255, 0, 0, 255}, Second::bytes, {128, 0, 0, kKeep}},
              Part{kFront, 225, 0, Image::none, 0, 0, Render::or_bits, 0x300, List::word, kListMine, Place::object,
                   Turn::zero_h_roll, 0x8021A864, 0x8021A864, 0x8021A864, {255, 255, 255, 200}, Second::bytes, {0, 0, 255, kKeep}}},
    .count = 2,
    .order = {1, 0, 2, 3},
    .extra = walking_mine_start};

// ---- Shots and effects -----------------------------------------------------------
inline constexpr Member kSpitShot{
    .parts = {Part{kMiddle, 207, 7, Image::none, 0, 0, Render::or_bits, 0x100, List::word, kListB, Place::none, Turn::object,
                   0x8021A7E0, 0x8021A7E0, 0x8021A7E4, {255, 0, 0, 255}}},
    .count = 1};
// The model is entry 2 of kind 3, but the image comes from kind 1. x and y share one scale and z
// has its own. The angles are copied from the object and the position is not.
inline constexpr Member kRedPuff{
    .parts = {Part{kMiddle, 3, 2, Image::address, 1, 0, Render::or_bits, 0x100, List::word, kListB, Place::none, Turn::object,
                   0x8021A7E8, 0x8021A7E8, 0x8021A7EC, {255, 0, 0, 255}}},
    .count = 1};
// The same model as the red puff with an image from kind 200; this one is also placed at the
// object.
inline constexpr Member kOrangePuff{
    .parts = {Part{kMiddle, 3, 2, Image::address, 200, 0, Render::or_bits, 0x100, List::word, kListB, Place::object,
                   Turn::object, 0x8021A7F0, 0x8021A7F0, 0x8021A7F4, {255, 100, 0, 255}}},
    .count = 1};
// The scale addresses are 0, which means not written, because turret_puff_start computes the
// scale. Render::set_word replaces the whole render word with 0x60300, where or_bits would add to
// it. The first colour's alpha starts at 0.
inline constexpr Member kTurretPuff{
    .parts = {Part{kLow, 3, 4, Image::none, 0, 0, Render::set_word, 0x60300, List::word, kListGlow, Place::object, Turn::none,
                   0, 0, 0, {255, 230, 0, 0}, Second::bytes, {255, 0, 0, kKeep}}},
    .count = 1,
    .after_part = turret_puff_animation,
    .after_index = 0,
    .hook_after_animation = true,
    .extra = turret_puff_start};
// Shows the same model and display list as the hover gunner's second part. No colour is given in
// the row, so without afterimage_colour the record would keep the colour it was created with.
inline constexpr Member kGunnerAfterimage{
    .parts = {at_object(scaled_each({kMiddle, 215, 1, Image::none, 0, 0, Render::or_bits, 0x100, List::word, kListTint},
                                    0x8021A820))},
    .count = 1,
    .extra = afterimage_colour};
// The second colour is written as three bytes, 0, 0, 255; kKeep leaves the fourth alone.
inline constexpr Member kBoltTrail{
    .parts = {Part{kMiddle, 208, 0, Image::none, 0, 0, Render::or_bits, 0x300, List::word, kListGlow, Place::object,
                   Turn::object, 0x8021A824, 0x8021A824, 0x8021A828, {255, 255, 255, 200}, Second::bytes, {0, 0, 255, kKeep}}},
    .count = 1};
// Takes the red puff's model and image but ORs in 0x300 instead of 0x100, uses the glow list and
// is placed at the object.
inline constexpr Member kMuzzleFlash{
    .parts = {Part{kMiddle, 3, 2, Image::address, 1, 0, Render::or_bits, 0x300, List::word, kListGlow, Place::object,
                   Turn::object, 0x8021A82C, 0x8021A82C, 0x8021A830, {255, 255, 255, 200}, Second::bytes, {0, 0, 255, kKeep}}},
    .count = 1};
// Place::object is set in the initialiser and not through at_object, so the turn stays none: the
// position is copied and the angles are not.
inline constexpr Member kHomingMissile{
    .parts = {room(scaled_each({kBack, 209, 0, Image::none, 0, 0, Render::or_bits, 0x400, List::word, kListA, Place::object},
                               0x8021A83C))},
    .count = 1,
    .extra = homing_missile_start};

// ---- The pulsing breakable -------------------------------------------------------
inline constexpr Member kBreakablePulsing{
    .parts = {room(at_object(scaled_each({kBack, 231, 0, Image::none, 0, 0, Render::or_bits, 0x400, List::word, kListA},
                                         0x8021A880))),
              at_object(scaled_each({kMiddle, 231, 1, Image::none, 0, 0, Render::or_bits, 0x100, List::word, kListTint},
                                    0x8021A884))},
    .count = 2,
    .extra = pulsing_colour};

// ---- Spinning top, glowing projectiles, blast column, colour sparkle ---------------
inline constexpr Member kSpinningTop{
    .parts = {room(scaled_each({kBack, 217, 0, Image::none, 0, 0, Render::set19_or, 0x400, List::word, kListA}, 0x8021ADB0)),
              Part{kMiddle, 217, 1, Image::pointer, 217, 2, Render::or_bits, 0x4100, List::word, kListTop, Place::none,
                   Turn::none, 0x8021ADB4, 0x8021ADB8, 0x8021ADB4, {0, 64, 255, 0}, Second::bytes, {0, 102, 205, 76}}},
    .count = 2,
    .extra = spinning_top_start};
// The two glowing projectiles differ in their scale and the creation sound.
constexpr Member glow_projectile(uint32_t scale, Extra sound) {
    // `scale` is the address of a float read at set-up, not the scale itself, and serves all three
    // axes. A null `sound` is allowed, since parts_setup tests `extra` before calling it.
    return {.parts = {Part{kMiddle, 3, 0, Image::pointer, 1207, 0, Render::or_bits, 0x60300, List::word, kListField,
                           Place::object, Turn::none, scale, scale, scale, {255, 255, 255, 220}, Second::bytes,
                           {102, 205, 76, kKeep}}},
            .count = 1,
            .extra = sound};
}
// glow_sound runs as the extra step, after the part is placed, and takes its point from the object
// and not from the record.
inline constexpr Member kGlowProjectileSound = glow_projectile(0x8021ADBC, glow_sound);
inline constexpr Member kGlowProjectile = glow_projectile(0x8021ADC0, nullptr);
// Part 0 has a separate y scale, so its height can differ from its width; the other two are scaled
// evenly. The alphas start at 0, 240 and 0. The hook belongs to part 0 and restarts nothing on the
// others: it runs after that part's animation call, before its record fields.
inline constexpr Member kBlastColumn{
    .parts = {Part{kLow, 1202, 0, Image::none, 0, 0, Render::or_bits, 0x60300, List::word, kListField, Place::object,
                   Turn::none, 0x8021ADC4, 0x8021ADC8, 0x8021ADC4, {255, 230, 0, 0}, Second::bytes, {255, 0, 0, kKeep}},
              Part{kLow, 1205, 0, Image::pointer, 1205, 1, Render::or_bits, 0x300, List::word, kListField, Place::object,
                   Turn::none, 0x8021ADCC, 0x8021ADCC, 0x8021ADCC, {255, 255, 255, 240}, Second::bytes, {102, 205, 76, kKeep}},
              Part{kLow, 3, 3, Image::none, 0, 0, Render::or_bits, 0x300, List::word, kListField, Place::object, Turn::none,
                   0x8021ADD0, 0x8021ADD0, 0x8021ADD0, {255, 255, 255, 0}, Second::bytes, {102, 205, 76, kKeep}}},
    .count = 3,
    .after_part = blast_column_animation,
    .after_index = 0,
    .hook_after_animation = true,
    .extra = blast_column_start};
// The glowing projectiles' model and image with its own scale and an alpha of 0. The second colour
// is not given, so the row leaves that record field unwritten, and no extra step follows.
inline constexpr Member kColourSparkle{
    .parts = {Part{kMiddle, 3, 0, Image::pointer, 1207, 0, Render::or_bits, 0x60300, List::word, kListField, Place::object,
                   Turn::none, 0x8021ADD4, 0x8021ADD4, 0x8021ADD4, {255, 255, 255, 0}}},
    .count = 1};

// ---- The breakable families, forms of their own (breakable_inits.cpp) -------------
// A body part and, unless flags bit 0x10 is set, a red second part; the shape
// from kind K0 (one part) or K1 (two).
void breakable_faller_setup(uint8_t* rdram, vuderu_context* ctx, Site at, uint16_t k0, uint16_t k1, uint32_t s0, uint32_t s1);
// One part at the object with its shape; a nonzero parameter word's low byte the hit points.
void breakable_static_setup(uint8_t* rdram, vuderu_context* ctx, Site at, uint16_t k, uint32_t s);
// One part at the object's position and angles, no shape.
void single_part_setup(uint8_t* rdram, vuderu_context* ctx, Site at, uint16_t k, uint32_t s);

}  // namespace game::field_objects::init
