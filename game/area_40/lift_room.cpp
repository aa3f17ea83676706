// The lift room of areas 40-49: its set-up (the lift point, the shaft's eleven
// blocks, then the ride on flag 317 or the idle lift), the ride's eight parts
// and the player's and camera's start, and the three routines the ride's
// states call every frame: the parts kept together, the glow part's fall
// lighting the player, and the ride's base lighting.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace lift_room {
// The same address as lift_block::kLiftPoint: the room and the ride write the point, and the
// blocks read it to decide when they are knocked. The two constants must stay equal.
constexpr uint32_t kLiftPoint = 0x8025DDA0;
constexpr uint32_t kEnvironment = 0x801BCB10;  // game state +0xF20
constexpr uint32_t kRideFlag = 317;
constexpr float kBlockHeight = 95.0f;
// Each pair is x and z; the height is kBlockHeight for all eleven.
constexpr float kBlocks[11][2] = {{-182.0f, 0.0f}, {-140.0f, 40.0f}, {-102.0f, 80.0f}, {-22.0f, 80.0f},
                                  {-2.0f, 40.0f},   {30.0f, 0.0f},    {55.0f, -40.0f},  {75.0f, -80.0f},
                                  {155.0f, -80.0f}, {195.0f, -40.0f}, {234.0f, 0.0f}};
// The ride's eight parts in creation order.
struct RidePart {
    uint32_t priority;
    uint16_t kind, entry;
    uint32_t flags, display;
    int16_t entry_kind, entry_index;  // the +0x40 entry address, or -1
    uint32_t height_at;               // 0: not placed; else the start height's float
    bool environment;                 // second colour from the game state, else `second`
    uint8_t first[4], second[4];
    bool visible;
};
// A row's index is the part index the ride uses: 0 is the platform, 4 the part that fades, 5 the
// glow and 7 the part that slides in. Moving a row would make those routines act on the wrong
// part.
constexpr RidePart kParts[8] = {
    {0x80000900, 771, 0, 0x400, 0xC017AF90, -1, -1, 0x8025C6BC, true, {}, {}, true},
    {0x80000900, 771, 1, 0x400, 0xC017AF90, -1, -1, 0x8025C6C0, true, {}, {}, true},
    {0x80000900, 771, 3, 0x400, 0xC017AF90, -1, -1, 0x8025C6C4, true, {}, {}, true},
    {0x80000900, 771, 4, 0x4000, 0xC02585E8, 760, 15, 0x8025C6C8, false, {}, {0, 0, 255, 255}, true},
    {0x80000300, 772, 0, 0x4100, 0xC0258688, 760, 18, 0x8025C6CC, false, {255, 255, 255, 154}, {0, 0, 255, 255}, true},
    {0x80000900, 762, 13, 0x400, 0xC017AD28, -1, -1, 0x8025C6D0, true, {}, {}, true},
    {0x80000900, 762, 9, 0x400, 0xC017AD28, -1, -1, 0, true, {}, {}, false},
    {0x80000600, 762, 11, 0x100, 0xC017B5A8, -1, -1, 0, false, {255, 175, 0, 128}, {}, false},
};
constexpr uint8_t kBaseLight[19] = {0, 0, 0, 255, 180, 220, 20, 30, static_cast<uint8_t>(-30), 20, 250, 20, 110, 80,
                                    static_cast<uint8_t>(-70), 0, 0, 0, 185};
}  // namespace lift_room
namespace lr = lift_room;

namespace {
void set_lift_point(uint8_t* rdram, float x, float y, float z) {
    store_f32(rdram, lr::kLiftPoint, x);
    store_f32(rdram, lr::kLiftPoint + 4, y);
    store_f32(rdram, lr::kLiftPoint + 8, z);
}
}  // namespace

void lift_room_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Stored before any block is spawned, so that a block's first distance test does not read an
    // old point.
    set_lift_point(rdram, 0.0f, load_f32(rdram, 0x8025C6B8), 0.0f);
    for (const auto& at : lr::kBlocks) {
        // The spawn routine takes x and y in the float registers and z as float bits in the third
        // argument, so the first row gives a block at (-182, 95, 0). The result is not tested: a
        // block that fails to spawn is left out.
        ctx->f12.fl = at[0];
        ctx->f14.fl = lr::kBlockHeight;
        call(rdram, ctx, vram::spawn_lift_block, 0, 0, f32_bits(at[1]));
    }
    const bool ride = call(rdram, ctx, gv::event_flag_test, lr::kRideFlag) != 0;
    call(rdram, ctx, gv::object_set_state, o, ride ? vram::lift_ride_setup : vram::lift_idle_setup);
}

void lift_idle_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::part_create, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    store_u32(rdram, o + am::obj::flags, 3072);
    store_u32(rdram, o + 0x74, call(rdram, ctx, gv::kind_entry_pointer, 762, 8));
    call(rdram, ctx, gv::object_set_state, o, vram::lift_idle);
}

void lift_ride_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // All eight parts are created before the single gather, because the loop below finds them by
    // index in the gathered list.
    for (const lr::RidePart& r : lr::kParts) am::template_parts(rdram, ctx, o, r.priority);
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < 8; ++i) {
        const lr::RidePart& r = lr::kParts[i];
        call(rdram, ctx, gv::set_part_animation, o, i, r.kind, r.entry);
        const uint32_t part = am::module_part(rdram, o, am::kGatheredParts, i, "lift_ride_setup", vram::lift_ride_setup);
        const uint32_t c = part != 0 ? load_u32(rdram, part + kernel::part::compact) : 0;
        // 0x50 bytes reach the end of the second colour at +0x4C..+0x4F, the last field written
        // below. A part that fails the check is passed over and the others are still set up.
        if (!in_rdram(c, 0x50)) continue;
        if (r.entry_kind >= 0) call(rdram, ctx, gv::kind_entry_address, o, c + 0x40, r.entry_kind, r.entry_index);
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | r.flags);
        store_u32(rdram, c + 0x30, r.display);
        // Parts 0-5 stand at x = z = 0 with a start height from module data. Part 7 gets a fixed
        // place to the side, from which lift_ride_slide_in moves it to x 0, and part 6 keeps the
        // place it was created with.
        if (r.height_at != 0) {
            store_f32(rdram, c + 4, 0.0f);
            store_f32(rdram, c + 8, load_f32(rdram, r.height_at));
            store_f32(rdram, c + 12, 0.0f);
        } else if (i == 7) {
            store_f32(rdram, c + 4, 162.0f);
            store_f32(rdram, c + 8, -1.0f);
            store_f32(rdram, c + 12, 0.0f);
        }
        // The fourth byte doubles as the mark that a colour is given: a row with {} has 0 there
        // and leaves the part's bytes alone. A colour whose fourth byte is meant to be 0 therefore
        // cannot be set through this table.
        if (r.first[3] != 0)
            for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, r.first[k]);
        if (r.environment)
            am::take_environment_colour(rdram, c);
        else if (r.second[3] != 0)
            for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x4C + k, r.second[k]);
        // Hides parts 6 and 7 for now; lift_ride_second_glide and lift_ride_fade_panel show them
        // later.
        if (!r.visible) store_u8(rdram, part + 0x22, 0);
    }
    // Replaces the height lift_room_setup stored with the ride's own. From the intro's first frame
    // on, lift_parts_update takes the point from part 0 instead.
    set_lift_point(rdram, 0.0f, load_f32(rdram, 0x8025C6D4), 0.0f);
    store_u32(rdram, o + am::obj::flags, 3072);
    store_u32(rdram, o + 0x74, call(rdram, ctx, gv::kind_entry_pointer, 771, 2));
    if (const uint32_t root = am::player_root_state(rdram, "lift_ride_setup", vram::lift_ride_setup)) {
        store_f32(rdram, root + 4, -76.0f);
        store_f32(rdram, root + 8, load_f32(rdram, 0x8025C6D8));
        store_f32(rdram, root + 12, 0.0f);
        store_u16(rdram, root + 0x12, 2048);
    }
    // lift_ride_intro counts from this zero, and lift_parts_update reads the parity of +0x90.
    store_u16(rdram, o + 0x3C, 0);
    store_u16(rdram, o + 0x90, 0);
    store_u8(rdram, o + 0x98, 0);
    call(rdram, ctx, fcv::field_submode_set, 2);
    call(rdram, ctx, fcv::field_mode_set, 1);
    am::camera_request(rdram, ctx, o, {0, 0, 0, 1, 0.0f, {-65.0f, load_f32(rdram, 0x8025C6DC), 15.0f}, 0.0f,
                                        {-76.0f, load_f32(rdram, 0x8025C6E0), 0.0f}, 0.0f, 35.0f, -1, -1});
    call(rdram, ctx, vram::lift_environment_reset);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, gv::sound_play, 404);
    call(rdram, ctx, gv::sound_play, 1734);
    call(rdram, ctx, gv::object_set_state, o, vram::lift_ride_intro);
}

// Every frame of the ride: parts 1-4 at part 0's height, the lift point and
// the shape at part 0, part 3's entry by the parity of +0x90, part 4's colour.
void lift_parts_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // All five records are looked up before anything is written, so one missing part leaves the
    // whole group as it was rather than half moved.
    uint32_t c[5];
    for (uint32_t i = 0; i < 5; ++i) {
        c[i] = am::module_compact(rdram, o, am::kGatheredParts, i, "lift_parts_update", vram::lift_parts_update);
        if (c[i] == 0) return;
    }
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + 0x78 + 4 * i, load_u32(rdram, c[0] + 4 + 4 * i));
    for (uint32_t at : {0x84u, 0x86u, 0x88u}) store_u16(rdram, o + at, 0);
    set_lift_point(rdram, load_f32(rdram, c[0] + 4), load_f32(rdram, c[0] + 8), load_f32(rdram, c[0] + 12));
    // Only the height is copied, as raw bits; x and z stay as the set-up placed them.
    for (uint32_t i = 1; i < 5; ++i) store_u32(rdram, c[i] + 8, load_u32(rdram, c[0] + 8));
    // 90 is even, so the remainder keeps the parity of the value: 91 leaves 1 and picks entry 14,
    // 90 leaves 0 and picks entry 15, the one the set-up gave part 3.
    const bool odd = (load_u16(rdram, o + 0x90) % 90) % 2 != 0;
    call(rdram, ctx, gv::kind_entry_address, o, c[3] + 0x40, 760, odd ? 14 : 15);
    // The first two bytes of the second colour start at 0 and step together; the cast wraps 255 to
    // 0, so the cycle repeats every 256 calls.
    store_u8(rdram, c[4] + 0x4C, static_cast<uint8_t>(load_u8(rdram, c[4] + 0x4C) + 1));
    store_u8(rdram, c[4] + 0x4D, static_cast<uint8_t>(load_u8(rdram, c[4] + 0x4D) + 1));
}

// Every frame of most ride states: the glow part falls (restarting below its
// lowest height) and lights the player by their height apart (f = 1 level, 0
// from 200 apart), the second light pointing from the player to it.
void lift_glow_light_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t g = am::module_compact(rdram, o, am::kGatheredParts, 5, "lift_glow_light_update", vram::lift_glow_light_update);
    const uint32_t root = am::player_root_state(rdram, "lift_glow_light_update", vram::lift_glow_light_update);
    // Leaves before any write, so without the glow part or the player the lighting keeps its last
    // values.
    if (g == 0 || root == 0) return;
    float y = static_cast<float>(load_f32(rdram, g + 8) - load_f64(rdram, 0x8025C788));
    if (y < load_f64(rdram, 0x8025C790)) y = load_f32(rdram, 0x8025C798);
    store_f32(rdram, g + 8, y);
    const float px = load_f32(rdram, root + 4), py = load_f32(rdram, root + 8);
    // The height difference goes in the first float argument and the x difference in the second; z
    // plays no part in the direction.
    ctx->f12.fl = y - py;
    ctx->f14.fl = load_f32(rdram, g + 4) - px;
    const uint32_t a = call(rdram, ctx, gv::angle_atan2);
    const float s = am::float_result(rdram, ctx, gv::angle_sin, a);
    store_u8(rdram, gs::at(0xF2C), 110);
    // A sine of -1 to 1 becomes -80 to 80, and the cast keeps a negative value's low byte: -80 is
    // stored as 176.
    store_u8(rdram, gs::at(0xF2D), static_cast<uint8_t>(mips::trunc_w(s * 80.0)));
    store_u8(rdram, gs::at(0xF2E), static_cast<uint8_t>(-70));
    const float apart = py - y;
    // With 50 between them f is 0.75, which stores 15, 191 and 15 for the second light and 48 in
    // each of the first three bytes.
    double f = 1.0 - (apart < 0.0f ? -apart : apart) / 200.0;
    // Needed beyond 200 apart: at 300 f would be -0.5, and f * 20 = -10 would be stored as the
    // bright value 246.
    if (f < 0.0) f = 0.0;
    if (f > 1.0) f = 1.0;
    store_u8(rdram, gs::at(0xF29), static_cast<uint8_t>(mips::trunc_w(f * 20.0)));
    store_u8(rdram, gs::at(0xF2A), static_cast<uint8_t>(mips::trunc_w(f * 255.0)));
    store_u8(rdram, gs::at(0xF2B), static_cast<uint8_t>(mips::trunc_w(f * 20.0)));
    for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, gs::at(0xF20 + k), static_cast<uint8_t>(mips::trunc_w(f * 64.0)));
}

// Writes back all the bytes lift_glow_light_update changes, as well as those lift_ride_second_rise
// sets for the shaft's top, and both clip distances. It needs no object, so any state can call it
// without arguments.
void lift_environment_reset(uint8_t* rdram, vuderu_context*) {
    for (uint32_t k = 0; k < 15; ++k) store_u8(rdram, lr::kEnvironment + k, lr::kBaseLight[k]);
    for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, gs::at(0xF32 + k), lr::kBaseLight[15 + k]);
    store_f32(rdram, gs::at(gs::near_clip), 5.0f);
    store_f32(rdram, gs::at(gs::far_clip), load_f32(rdram, 0x8025C79C));
}

}  // namespace game::area_40
