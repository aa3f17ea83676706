// The field props' model builders, the type set-up routines their table names:
// 38 one-part models (one form, a row each: kind, entry, scale slot) and three
// multi-part models of kinds 205 and 206 that also give the prop its column
// shape and, when the actor entry is active, show their activated form.
#include "game/collision/camera.h"
#include "game/field/field_props.h"
#include "game/kernel/object_calls.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/field_prop.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace fp = field_prop;

constexpr uint32_t kPropPartTemplate = 0x80164F40, kPropPartPriority = 0x80000C00;
constexpr uint32_t kOnePartList = 0x8017AD28;
constexpr uint32_t kSideRaise = 0x80219608;  // f64: the activated side parts' raise
constexpr uint32_t kGathered = kernel::kGatheredParts;
constexpr uint32_t kModeWord = 0x24, kListWord = 0x30, kEntryWord = 0x40;
constexpr uint32_t kModeFromList = 19, kModeShaded = 0x400;
constexpr int16_t kTilt = 3640;
constexpr uint16_t kQuarterTurn = 2048;

struct Point {
    float x, y, z;
};

// The compact state record of part n of the gathered table.
uint32_t part_state(uint8_t* rdram, uint32_t n) { return load_u32(rdram, load_u32(rdram, kGathered + 4 * n) + 0x30); }

// `count` parts made on the prop from the template and gathered. False, with one
// report for the builder, when the pools gave fewer (the game would dress the
// parts of another object): the builder then builds nothing more.
// A priority of 0 keeps the template's own.
bool make_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t priority, uint32_t count,
                const char* routine, uint32_t vram) {
    for (uint32_t i = 0; i < count; ++i) {
        if (priority != 0)
            part_create_with_priority(rdram, ctx, o, kPropPartTemplate, priority);
        else
            call(rdram, ctx, ::game::vram::part_create, o, kPropPartTemplate);
    }
    const uint32_t gathered = call(rdram, ctx, ::game::vram::object_gather_parts, o);
    return present_or_skip(gathered >= count ? load_u32(rdram, kGathered + 4 * (count - 1)) : 0, routine, vram,
                           "part of the model", 0x34);
}

Point prop_position(uint8_t* rdram, uint32_t o) {
    return {load_f32(rdram, o + fp::x), load_f32(rdram, o + fp::y), load_f32(rdram, o + fp::z)};
}
uint16_t prop_heading(uint8_t* rdram, uint32_t o) { return load_u16(rdram, o + fp::heading); }

// A multi-part model begun: the prop (a0), its position and heading, its parts
// made; the prop is 0 when the pools gave too few parts.
struct Model {
    uint32_t o;
    Point p;
    uint16_t h;
};
Model begin_model(uint8_t* rdram, vuderu_context* ctx, uint32_t priority, uint32_t count, const char* routine,
                  uint32_t vram) {
    const uint32_t o = arg0(ctx);
    if (!make_parts(rdram, ctx, o, priority, count, routine, vram)) return {0, {}, 0};
    return {o, prop_position(rdram, o), prop_heading(rdram, o)};
}

// Bit 3 of the actor entry's flags: the prop shows its activated form.
bool entry_active(uint8_t* rdram, uint32_t o, const char* routine, uint32_t vram) {
    const uint32_t entry = load_u32(rdram, o + fp::entry);
    return present_or_skip(entry, routine, vram, "actor entry", 12) && (load_u8(rdram, entry) & fp::kEntryActive) != 0;
}

// Part n, its kind and entry given, set up: render mode 19 and its display
// list, scale 1.0, at p turned to yaw, shaded, coloured by the environment colour.
void set_up_part(uint8_t* rdram, vuderu_context* ctx, uint32_t n, Point p, uint16_t yaw) {
    const uint32_t s = part_state(rdram, n);
    store_u32(rdram, s + kModeWord, kModeFromList);
    store_u32(rdram, s + kListWord,
              call(rdram, ctx, ::game::vram::part_mode_display_list, load_u32(rdram, kGathered + 4 * n)));
    store_f32(rdram, s + 0x20, 1.0f);
    store_f32(rdram, s + 0x1C, load_f32(rdram, s + 0x20));
    store_f32(rdram, s + 0x18, load_f32(rdram, s + 0x20));
    store_f32(rdram, s + 0x04, p.x);
    store_f32(rdram, s + 0x08, p.y);
    store_f32(rdram, s + 0x0C, p.z);
    store_u16(rdram, s + 0x12, yaw);
    store_u32(rdram, s + kModeWord, load_u32(rdram, s + kModeWord) | kModeShaded);
    for (uint32_t i = 0; i < 4; ++i)
        store_u8(rdram, s + 0x4C + i, load_u8(rdram, gs::at(gs::environment_colour) + i));
}

// Part n given the kind's animation entry, then set up.
void dress_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t n, uint32_t kind, uint32_t anim, Point p,
                uint16_t yaw) {
    call(rdram, ctx, ::game::vram::set_part_animation, o, n, kind, anim);
    set_up_part(rdram, ctx, n, p, yaw);
}

// The flag word's column bit and the column shape of the kind's entry.
void set_column(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t kind, uint32_t anim) {
    store_u32(rdram, o + fp::flag_word, load_u32(rdram, o + fp::flag_word) | fp::kInColumn);
    store_u32(rdram, o + fp::column_shape, call(rdram, ctx, ::game::vram::kind_entry_pointer, kind, anim));
}

// A side part of the three-part model: 3 units out along `a`, 3 up, turned to a.
void side_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t n, Point p, uint16_t a) {
    const uint32_t angle = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(a)));
    const float s = camera::sin_of(rdram, ctx, angle), c = camera::cos_of(rdram, ctx, angle);
    dress_part(rdram, ctx, o, n, 205, 1, {p.x + 3.0f * s, p.y + 3.0f, p.z + 3.0f * c}, a & 0x1FFF);
}
}  // namespace

void prop_model_one_part(uint8_t* rdram, vuderu_context* ctx, Site at, uint16_t kind, uint16_t anim,
                         uint32_t scale_slot) {
    const uint32_t o = arg0(ctx);
    if ((load_u16(rdram, o + fp::flags) & fp::kModelHidden) != 0) return;
    if (!make_parts(rdram, ctx, o, 0, 1, "field_prop_model_builders", at.vram))
        return;
    call(rdram, ctx, ::game::vram::set_part_animation, o, 0, kind, anim);
    const uint32_t s = part_state(rdram, 0);
    const Point p = prop_position(rdram, o);
    store_u32(rdram, s + kListWord, kOnePartList);
    store_f32(rdram, s + 0x20, load_f32(rdram, scale_slot));
    store_f32(rdram, s + 0x1C, load_f32(rdram, s + 0x20));
    store_f32(rdram, s + 0x18, load_f32(rdram, s + 0x20));
    store_f32(rdram, s + 0x04, p.x);
    store_f32(rdram, s + 0x08, p.y + 2.0f);
    store_f32(rdram, s + 0x0C, p.z);
    store_u16(rdram, s + 0x12, prop_heading(rdram, o));
}

void prop_flags_set(uint8_t* rdram, vuderu_context* ctx, uint16_t bits) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, o + fp::flags, static_cast<uint16_t>(load_u16(rdram, o + fp::flags) | bits));
}

// Kind 205: a middle part and two side parts a quarter turn either way; active,
// the side parts rise and tilt.
void field_prop_model_three_parts(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "field_prop_model_three_parts";
    const auto [o, p, h] = begin_model(rdram, ctx, 0, 3, kName, vram::field_prop_model_three_parts);
    if (o == 0) return;
    dress_part(rdram, ctx, o, 0, 205, 0, p, h);
    side_part(rdram, ctx, o, 1, p, static_cast<uint16_t>(h + kQuarterTurn));
    side_part(rdram, ctx, o, 2, p, static_cast<uint16_t>(h - kQuarterTurn));
    set_column(rdram, ctx, o, 205, 2);
    if (!entry_active(rdram, o, kName, vram::field_prop_model_three_parts)) return;
    store_u8(rdram, o + fp::activation, fp::kActivatedForm);
    for (uint32_t n = 1; n <= 2; ++n) {
        const uint32_t s = part_state(rdram, n);
        store_f32(rdram, s + 0x08, static_cast<float>(static_cast<double>(p.y + 3.0f) + load_f64(rdram, kSideRaise)));
        store_u16(rdram, s + 0x10, static_cast<uint16_t>(kTilt));
    }
}

// Kind 205: two parts on the prop; active, the second 8 higher and the column
// of entry 6.
void field_prop_model_two_parts(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "field_prop_model_two_parts";
    const auto [o, p, h] = begin_model(rdram, ctx, 0, 2, kName, vram::field_prop_model_two_parts);
    if (o == 0) return;
    dress_part(rdram, ctx, o, 0, 205, 3, p, h);
    dress_part(rdram, ctx, o, 1, 205, 4, p, h);
    set_column(rdram, ctx, o, 205, 5);
    if (!entry_active(rdram, o, kName, vram::field_prop_model_two_parts)) return;
    store_u8(rdram, o + fp::activation, fp::kActivatedForm);
    store_f32(rdram, part_state(rdram, 1) + 0x08, p.y + 8.0f);
    store_u32(rdram, o + fp::column_shape, call(rdram, ctx, ::game::vram::kind_entry_pointer, 205, 6));
}

// Kind 206: four parts from a template of priority 0x80000C00, the third 2 units
// behind the prop with an extra kind entry.
void field_prop_model_four_parts(uint8_t* rdram, vuderu_context* ctx) {
    const auto [o, p, h] = begin_model(rdram, ctx, kPropPartPriority, 4, "field_prop_model_four_parts",
                                vram::field_prop_model_four_parts);
    if (o == 0) return;
    dress_part(rdram, ctx, o, 0, 206, 4, p, h);
    dress_part(rdram, ctx, o, 1, 206, 5, p, h);
    call(rdram, ctx, ::game::vram::set_part_animation, o, 2, 206, 6);
    call(rdram, ctx, ::game::vram::kind_entry_address, o, part_state(rdram, 2) + kEntryWord, 206, 9);
    const uint32_t angle = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h)));
    const double s = camera::sin_of(rdram, ctx, angle), c = camera::cos_of(rdram, ctx, angle);
    set_up_part(rdram, ctx, 2, {static_cast<float>(p.x - 2.0 * s), p.y, static_cast<float>(p.z - 2.0 * c)}, h);
    dress_part(rdram, ctx, o, 3, 206, 7, p, h);
    set_column(rdram, ctx, o, 206, 8);
}

}  // namespace game::field
