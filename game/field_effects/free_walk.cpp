// Two tools the game's data can place in an area: the free-walk actor (the
// player's root part walked with the stick, with a gravity step and collision,
// sent back to the entry point by shapes of type 6 and 7) and the object nudger
// (a class-2 object chosen with the D-pad, turned and shifted by pad 0's
// buttons, its heading and position printed).
#include "game/collision/camera.h"
#include "game/field_effects/movers.h"
#include "game/records/kernel_records.h"
#include "game/records/pad_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::field_effects {

namespace {
constexpr uint32_t kWalkRunningNumber = 0x801BBCF4, kWalkEntryPoint = 0x801BBD88, kWalkEntryHeading = 0x801BBC20;
constexpr uint32_t kWalkStickMoves = 0x801BBE20, kWalkHeadingOffset = 0x801BBE22, kNudgeClassParent = 0x801BBC40;
constexpr uint32_t kNudgeSelection = 0x801E4A90;
constexpr uint32_t kPadHeld = pad::kPadRecords + 2, kPadPressed = pad::kPadRecords + 4, kWalkStickX = pad::kPadRecords + 6,
                   kWalkStickY = pad::kPadRecords + 8, kWalkStickHeld = pad::kPadRecords + 0xA;
constexpr uint32_t kWalkHitType = 0x801BBF4A, kWalkCorrected = 0x801BBF64, kWalkHitObject = 0x801BBF7C;
constexpr uint32_t kFreeWalkKind = 41;

// The values free_walk_actor_ready writes into parts 0-16: +0x70 (the float
// at `from` of the file's data, or `value` when `from` is 0) and +0x6C.
struct WalkPartValues {
    uint32_t from;
    float value;
    uint16_t bits;
};
constexpr WalkPartValues kWalkPartValues[17] = {
    {0, 50.0f, 16},          {0x801E3B7C, 0, 0x330}, {0x801E3B80, 0, 0x330}, {0x801E3B84, 0, 0x330},
    {0, 9.5f, 0x330},        {0x801E3B88, 0, 0x320}, {0x801E3B24, 0, 0x320}, {0x801E3B28, 0, 0x330},
    {0x801E3B88, 0, 0x320},  {0x801E3B24, 0, 0x320}, {0x801E3B28, 0, 0x330}, {0x801E3B2C, 0, 0x320},
    {0x801E3B30, 0, 0x320},  {0x801E3B34, 0, 0x330}, {0x801E3B2C, 0, 0x320}, {0x801E3B30, 0, 0x320},
    {0x801E3B34, 0, 0x330},
};

using WalkPoint = listed::Vec;

// The segment query from a to b: true on a hit (the query result filled).
bool walk_segment_hits(uint8_t* rdram, vuderu_context* ctx, const WalkPoint& a, const WalkPoint& b) {
    const auto w = [](float f) { return std::bit_cast<uint32_t>(f); };
    ctx->f12.fl = a[0];
    ctx->f14.fl = a[1];
    return call_args(rdram, ctx, ::game::vram::segment_hit_test, {0, 0, w(a[2]), w(b[0]), w(b[1]), w(b[2])}) != 0;
}
void walk_put(uint8_t* rdram, uint32_t p, const WalkPoint& v) { listed::store_vec(rdram, p + 4, v); }
WalkPoint walk_at(uint8_t* rdram, uint32_t p) { return listed::load_vec(rdram, p + 4); }

// The part state record of the gathered entry i, or 0 (reported).
uint32_t walk_part_record(uint8_t* rdram, uint32_t parts, uint32_t i) {
    constexpr uint32_t kAt = vram::free_walk_actor_ready;
    const uint32_t part = load_u32(rdram, parts + 4 * i);
    if (!present_or_skip(part, "free_walk_actor_ready", kAt, "part", 0x34)) return 0;
    const uint32_t record = load_u32(rdram, part + 0x2C);
    return present_or_skip(record, "free_walk_actor_ready", kAt, "part state record", 0xB8) ? record : 0;
}
}  // namespace

// a0 object: the next running number in +0x35, then the kind-41 actor of the
// player side with `free_walk_actor_ready` to run once its model is ready.
void free_walk_actor_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint16_t number = load_u16(rdram, kWalkRunningNumber);
    store_u8(rdram, object + 0x35, static_cast<uint8_t>(number));
    store_u16(rdram, kWalkRunningNumber, number + 1);
    call_args(rdram, ctx, ::game::vram::create_kind_actor_default, {object, kFreeWalkKind, 0, 0, vram::free_walk_actor_ready});
}

// a0 object, a1 part table: the parts' +0x70 and +0x6C, bit 1 of +0x6C on every
// part of the model, then the player placed next frame.
void free_walk_actor_ready(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    for (uint32_t i = 0; i < 17; ++i) {
        const uint32_t record = walk_part_record(rdram, parts, i);
        if (record == 0) continue;
        const WalkPartValues& v = kWalkPartValues[i];
        store_f32(rdram, record + 0x70, v.from != 0 ? load_f32(rdram, v.from) : v.value);
        store_u16(rdram, record + 0x6C, v.bits);
    }
    const uint32_t slot = load_u32(rdram, object + 0x5C);
    const uint32_t count = present_or_skip(slot, "free_walk_actor_ready", vram::free_walk_actor_ready, "actor slot record", 0xE0)
                               ? load_u16(rdram, slot + 0x0C)
                               : 0;
    for (uint32_t i = 0; i < count; ++i)
        if (const uint32_t record = walk_part_record(rdram, parts, i); record != 0)
            store_u16(rdram, record + 0x6C, load_u16(rdram, record + 0x6C) | 2);
    call(rdram, ctx, ::game::vram::object_set_state, object, vram::free_walk_place_player);
}

// a0 object: the nudger's selection cleared, the player's root part on the entry point and heading.
void free_walk_place_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, kNudgeSelection, 0);
    if (const uint32_t p = player_state(rdram, "free_walk_place_player"); p != 0) {
        walk_put(rdram, p, listed::load_vec(rdram, kWalkEntryPoint));
        store_u16(rdram, p + 0x12, load_u16(rdram, kWalkEntryHeading));
    }
    call(rdram, ctx, ::game::vram::object_set_state, object, vram::free_walk_move_player);
}

// a0 object, every frame: the player's root part out of any shape, one gravity
// step, one step along the stick, the collision of the step.
void free_walk_move_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = player_state(rdram, "free_walk_move_player");
    if (p == 0) return;
    WalkPoint pos = walk_at(rdram, p);
    ctx->f12.fl = pos[0];
    ctx->f14.fl = pos[1];
    if (call(rdram, ctx, ::game::vram::point_hit_test, 0, 0, std::bit_cast<uint32_t>(pos[2])) != 0)
        walk_put(rdram, p, listed::load_vec(rdram, kWalkCorrected));
    pos = walk_at(rdram, p);
    const WalkPoint fallen{pos[0], static_cast<float>(pos[1] - 2.0), pos[2]};
    walk_put(rdram, p, fallen);
    if (walk_segment_hits(rdram, ctx, pos, fallen)) walk_put(rdram, p, listed::load_vec(rdram, kWalkCorrected));
    const WalkPoint start = walk_at(rdram, p);
    store_u8(rdram, kWalkStickMoves, 0);
    if ((load_u16(rdram, kWalkStickHeld) & 0x0F00) != 0) {
        store_u8(rdram, kWalkStickMoves, 1);
        const uint32_t a = camera::atan2_of(rdram, ctx, static_cast<float>(load_s16(rdram, kWalkStickY)),
                                            -static_cast<float>(load_s16(rdram, kWalkStickX)));
        const uint32_t h = (a - 0x800 + load_u16(rdram, kWalkHeadingOffset)) & 0x1FFF;
        store_u16(rdram, p + 0x12, static_cast<uint16_t>((0x800 - h) & 0x1FFF));
        const double c = camera::cos_of(rdram, ctx, h), s = camera::sin_of(rdram, ctx, h);
        store_f32(rdram, p + 4, static_cast<float>(load_f32(rdram, p + 4) + 2.0 * c));
        store_f32(rdram, p + 0xC, static_cast<float>(load_f32(rdram, p + 0xC) + 2.0 * s));
    }
    if (!walk_segment_hits(rdram, ctx, start, walk_at(rdram, p))) return;
    walk_put(rdram, p, listed::load_vec(rdram, kWalkCorrected));
    const uint8_t type = load_u8(rdram, kWalkHitType);
    if (type != 6 && type != 7) return;
    if (const uint32_t hit = load_u32(rdram, kWalkHitObject);
        present_or_skip(hit, "free_walk_move_player", vram::free_walk_move_player, "hit object", 0xB4))
        store_u8(rdram, hit + 0x90, type);
    walk_put(rdram, p, listed::load_vec(rdram, kWalkEntryPoint));
    store_u16(rdram, p + 0x12, load_u16(rdram, kWalkEntryHeading));
}

// Every frame: the selection moved by the D-pad's newly pressed right and left,
// then the selected class-2 object turned and shifted by the held buttons and
// its heading and position printed. A selection past the end of the list
// selects nothing: nothing is moved or printed.
void object_nudge_debug(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t pressed = load_u16(rdram, kPadPressed);
    uint8_t selection = load_u8(rdram, kNudgeSelection);
    if ((pressed & 0x0800) != 0) ++selection;
    if ((pressed & 0x0400) != 0) --selection;
    if (selection == 0) selection = 1;
    store_u8(rdram, kNudgeSelection, selection);
    const uint32_t parent = load_u32(rdram, kNudgeClassParent);
    if (parent == 0) return;
    uint32_t object = load_u32(rdram, parent + 0x08);
    for (uint32_t n = 0; n < selection && object != 0; ++n) {
        if (!present_or_skip(object, "object_nudge_debug", vram::object_nudge_debug, "listed child", 0xB4)) return;
        object = load_u32(rdram, object);
    }
    if (object == 0 || !present_or_skip(object, "object_nudge_debug", vram::object_nudge_debug, "object", 0xB4)) return;
    const uint32_t record = mover::first_record(rdram, object, "object_nudge_debug", vram::object_nudge_debug);
    if (record == 0) return;
    const uint16_t held = load_u16(rdram, kPadHeld);
    uint16_t h = load_u16(rdram, record + 0x12);
    if ((held & 0x0100) != 0) ++h;
    if ((held & 0x0200) != 0) --h;
    store_u16(rdram, record + 0x12, h);
    // Button, sign of the sine on x, sign of the cosine on z.
    constexpr struct {
        uint16_t button;
        int8_t x, z;
    } kMoves[4] = {{0x0001, 1, -1}, {0x0002, -1, 1}, {0x0008, 1, 1}, {0x0004, -1, -1}};
    for (const auto& m : kMoves) {
        if ((held & m.button) == 0) continue;
        const double s = camera::sin_of(rdram, ctx, h), c = camera::cos_of(rdram, ctx, h);
        store_f32(rdram, record + 4, static_cast<float>(load_f32(rdram, record + 4) + m.x * s));
        store_f32(rdram, record + 0xC, static_cast<float>(load_f32(rdram, record + 0xC) + m.z * c));
    }
    const int32_t values[3] = {static_cast<int16_t>(h), mips::trunc_w(load_f32(rdram, record + 4)),
                               mips::trunc_w(load_f32(rdram, record + 0xC))};
    constexpr uint32_t kFormats[3] = {0x801E3B00, 0x801E3B0C, 0x801E3B18};
    for (uint32_t i = 0; i < 3; ++i)
        call_args(rdram, ctx, ::game::vram::text_print,
                  {20 + i, 100, 100 + 8 * i, kFormats[i], static_cast<uint32_t>(values[i])});
}

}  // namespace game::field_effects
