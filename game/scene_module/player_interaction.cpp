// The player's interaction state: every frame the stick is read relative to the
// camera, and by the tens digit of the interaction sub-state the walk to the
// target, the climbing steps, the end of the interaction or the wall-move steps
// run; the climbing and wall-move steps of code file 10 receive a direction byte
// worked out from the stick and from probes in front of the player.
#include "game/records/kernel_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/support/missing.h"
#include "game/vram/field_control.h"
#include "game/vram/field_player.h"
#include "game/vram/scene_module.h"

namespace game::scene_module {

namespace {



// Upper bound of the scan in find_spot_near; a row whose area byte is 0xFF ends it earlier.
constexpr uint32_t kSpotRows = 256;
constexpr double kSpotRadius = 30.0;

// Direction bytes for the file-10 steps.
enum ClimbDirection : uint32_t { kDirNone = 0, kDirForward = 1, kDirBack = 2, kDirHold = 3 };

// Working data of one frame, built anew on each run of the state. p, s and c stay zero unless the
// sub-state's tens digit is 1 or 4, so the probe helpers may only be used on those two paths.
struct Interaction {
    PlayerFrame f;
    uint32_t root;
    Point p;
    float s, c;   // sine and cosine of the heading
    float L, F;   // lateral and forward stick
    uint32_t r;   // stick direction relative to the heading
    uint32_t D = kDirNone;
};

// Kind byte belonging to the latest probe. A further probe may replace it, so read it before
// probing again.
uint8_t last_hit_kind(uint8_t* rdram) { return load_u8(rdram, pw::hit_kind); }

bool interaction_probe(Interaction& i, const Point& from, const Point& to) { return fp::segment_blocked(i.f.rdram, i.f.ctx, from, to); }

// Q(K): level with the root at height K, 10 units ahead.
bool probe_ahead(Interaction& i, uint32_t k) {
    // The heights are 8-byte doubles; the climbing code uses indices 0 to 2.
    const double K = load_f64(i.f.rdram, act::heights + 8 * k);
    const float y = static_cast<float>(i.p[1] + K);
    return interaction_probe(i, {i.p[0], y, i.p[2]},
                 {static_cast<float>(i.p[0] + 10.0 * i.s), y, static_cast<float>(i.p[2] + 10.0 * i.c)});
}
// W1 and W2: from 2 units behind at the feet to `ahead` units ahead, 8 up.
bool probe_wall(Interaction& i, double ahead) {
    // Starting 2 units behind the root lets the segment cross a wall that the root already
    // touches.
    const Point from{static_cast<float>(i.p[0] - 2.0 * i.s), i.p[1], static_cast<float>(i.p[2] - 2.0 * i.c)};
    const Point to{static_cast<float>(i.p[0] + ahead * i.s), static_cast<float>(i.p[1] + 8.0),
                   static_cast<float>(i.p[2] + ahead * i.c)};
    return interaction_probe(i, from, to);
}

// The builder receives just the object, so the mask has to be stored first. Without rebuild the
// new mask is stored but the probes stay as they were last built.
void interaction_mask(Interaction& i, uint32_t mask, bool rebuild) {
    store_u32(i.f.rdram, i.f.object + fp::obj::mask, mask);
    if (rebuild) call(i.f.rdram, i.f.ctx, game::field_control::vram::object_build_collision_probes, i.f.object, 0);
}

uint32_t climb_camera_mode(Interaction& i) { return anim_id(i.f) == player_anim::kClimbTop ? 4 : 3; }

// Moves the player towards act::spot and returns the callee's result, which sub-state 12 takes as
// arrival when nonzero. The x and y floats go in f12 and f14, so arg0 and arg1 are handed through
// unchanged; z and the 3.0 travel as raw float bits.
uint32_t ease_to_spot(Interaction& i) {
    uint8_t* rdram = i.f.rdram;
    vuderu_context* ctx = i.f.ctx;
    ctx->f12.fl = load_f32(rdram, act::spot);
    ctx->f14.fl = load_f32(rdram, act::spot + 4);
    return call_args(rdram, ctx, game::field_player::vram::player_approach_point,
                     {arg0(ctx), arg1(ctx), load_u32(rdram, act::spot + 8), f32_bits(3.0f),
                      static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, act::spot_heading)))});
}

// The direction goes out as the fourth argument, so i.D must be settled before this call.
void file10_step(Interaction& i, uint32_t routine) {
    call(i.f.rdram, i.f.ctx, routine, i.f.object, i.f.parts, i.f.header, i.D);
}

// Sub-states 10 and 11 choose a spot, 12 eases the player onto it, and the others climb by the
// kind of surface ahead. The probe at height 0 comes first: if it hits nothing, even 10 to 12 fall
// through to a climb step with the hold direction.
void climbing(Interaction& i, uint8_t sub) {
    uint8_t* rdram = i.f.rdram;
    vuderu_context* ctx = i.f.ctx;
    if (!probe_ahead(i, 0)) {
        interaction_mask(i, 0, false);
        i.D = kDirHold;
    } else if (sub == 10 || sub == 11) {
        const Point n = camera::load_vec(rdram, act::normal);
        // Turns the surface normal into a heading that faces the surface. With the sine part as
        // the first argument, a normal of (0, 0, 1) gives 0x1800; adding 0x1800 and masking leaves
        // 0x1000, half a turn from the normal.
        const uint32_t hd = (fp::atan2_of(rdram, ctx, -n[2], n[0]) + 0x1800) & 0x1FFF;
        store_u16(rdram, act::spot_heading, static_cast<uint16_t>(hd));
        store_f32(rdram, act::spot + 4, i.p[1]);
        ctx->f12.fl = i.p[0];
        ctx->f14.fl = i.p[2];
        // Sub-state 10 searches table 0 and 11 searches table 1. The search writes only x and z of
        // the spot, so its height and heading are stored beforehand.
        call(rdram, ctx, vram::find_spot_near, arg0(ctx), arg1(ctx), static_cast<uint32_t>(sub - 10));
        ease_to_spot(i);
        store_u8(rdram, act::sub_state, 12);
        fp::collision_bits_set(rdram, ctx, 0);
        fp::zero_motion(rdram, i.f.object);
        fp::change_object_flags(rdram, i.f.object, 0, 0x40);
        return;
    } else if (sub == 12) {
        blend(i.f, pw::standing_ref, 10);
        if (ease_to_spot(i) != 0) store_u8(rdram, act::sub_state, 13);
        return;
    } else {
        switch (last_hit_kind(rdram)) {
        case 3:
            // Kind 3 must also be met at height 1. With the stick pushed forward (F above 1.0)
            // height 2 must show it too; otherwise the player holds and the mask is left alone.
            probe_ahead(i, 1);
            if (last_hit_kind(rdram) == 3) {
                bool cleared = false;
                if (i.F <= 1.0f) {
                    cleared = true;
                } else {
                    probe_ahead(i, 2);
                    if (last_hit_kind(rdram) == 3) cleared = true;
                    else i.D = kDirHold;
                }
                if (cleared) {
                    interaction_mask(i, 0, true);
                    fp::camera_mode_set(rdram, ctx, climb_camera_mode(i));
                }
            } else {
                i.D = kDirHold;
            }
            break;
        case 4:
            interaction_mask(i, 0, true);
            fp::camera_mode_set(rdram, ctx, 2);
            break;
        case 10:
            interaction_mask(i, 1, true);
            fp::camera_mode_set(rdram, ctx, climb_camera_mode(i));
            // Backing down is held once something lies within 50 units below the root.
            if (i.F < -1.0f && interaction_probe(i, i.p, {i.p[0], static_cast<float>(i.p[1] - 50.0), i.p[2]})) i.D = kDirHold;
            break;
        default:
            interaction_mask(i, 0, false);
            i.D = kDirHold;
            break;
        }
    }
    // A hold chosen above wins over the stick. Otherwise F needs to pass 1.0 either way: a raw
    // stick_y of 40 gives 2.0 and forward, 15 gives 0.75 and no direction.
    if (i.D != kDirHold) i.D = i.F > 1.0f ? kDirForward : i.F < -1.0f ? kDirBack : kDirNone;
    file10_step(i, player_callee::climb_step);
}

// Looks 6 units ahead and acts on the kind of wall found. When nothing is hit the step still runs,
// with D at its initial kDirNone.
void wall_move(Interaction& i) {
    uint8_t* rdram = i.f.rdram;
    vuderu_context* ctx = i.f.ctx;
    if (!probe_wall(i, 6.0)) {
        file10_step(i, player_callee::wall_move_step);
        return;
    }
    const uint8_t k = last_hit_kind(rdram);
    if (k == 12 || k == 11) {
        interaction_mask(i, 0, true);
        fp::camera_mode_set(rdram, ctx, 14);
    } else if (k == 18) {
        interaction_mask(i, 0, false);
        const uint32_t id = anim_id(i.f);
        // The corner animation holds only if a second, shorter probe of 1 unit meets kind 18 as
        // well; the side animation holds at once.
        if (id == player_anim::kWallCorner && probe_wall(i, 1.0) && last_hit_kind(rdram) == 18) i.D = kDirHold;
        if (id == player_anim::kWallSide) i.D = kDirHold;
    } else {
        call(rdram, ctx, game::field_control::vram::player_collision_reset, i.f.object);
        store_u16(rdram, act::counter, 0);
        store_u8(rdram, act::sub_state, 0);
        // A zero target makes the next frame of the state hand control back to player_main_state,
        // so no state is installed here.
        store_u32(rdram, act::target, 0);
        fp::camera_mode_set(rdram, ctx, 1);
        return;
    }
    // The squared stick length must exceed 1.0, that is more than 20 raw units. The circle of
    // 0x2000 is then cut into quarters centred on the heading: r = 0x300 or 0x1E00 is forward,
    // 0x1000 is back, and the side quarters such as 0x900 give none.
    if (i.D != kDirHold && i.L * i.L + i.F * i.F > 1.0f) {
        const uint32_t r = i.r;
        i.D = r < 0x400 ? kDirForward : r < 0xC00 ? kDirNone : r < 0x1400 ? kDirBack : r < 0x1C00 ? kDirNone : kDirForward;
    }
    file10_step(i, player_callee::wall_move_step);
}

// Gives back what the interaction changed: the flags, the saved collision mask with rebuilt
// probes, and the counters, before the main state takes over.
void end_interaction(Interaction& i) {
    uint8_t* rdram = i.f.rdram;
    store_u16(rdram, i.f.header + fp::model::sub_state, 0);
    change_state_flags(rdram, 0, psb::kInteraction);
    fp::zero_motion(rdram, i.f.object);
    fp::change_object_flags(rdram, i.f.object, 0x80, 0);
    interaction_mask(i, load_u32(rdram, pw::saved_mask), true);
    store_u16(rdram, act::counter, 0);
    store_u8(rdram, act::sub_state, 0);
    install(i.f, player_callee::player_main_state);
}

}  // namespace

// Takes x and z in f12 and f14 and the table choice in the low byte of the third argument. The
// first row of the current area that is near enough wins, not the nearest one; v0 tells whether
// act::spot was written.
void find_spot_near(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, z = ctx->f14.fl;
    const uint32_t table = (arg2(ctx) & 0xFF) == 0 ? act::spot_table_0 : act::spot_table_1;
    const uint16_t area = load_u16(rdram, pw::area);
    for (uint32_t i = 0; i < kSpotRows; ++i) {
        const uint32_t row = table + 12 * i;
        const uint8_t row_area = load_u8(rdram, row);
        // The end mark is tested before the area, so the scan cannot run on into what follows the
        // table.
        if (row_area == 0xFF) break;
        if (row_area != area) continue;
        const float rx = load_f32(rdram, row + 4), rz = load_f32(rdram, row + 8);
        const float dx = x - rx, dz = z - rz;
        // The limit is strict: dx = 18 and dz = 24 give exactly 30 and are refused.
        if (static_cast<double>(sqrt_of(rdram, ctx, dx * dx + dz * dz)) < kSpotRadius) {
            store_f32(rdram, act::spot, rx);
            store_f32(rdram, act::spot + 8, rz);
            set_v0(ctx, 1);
            return;
        }
    }
    set_v0(ctx, 0);
}

void func_8037BE10_1305420(uint8_t* rdram, vuderu_context* ctx) {
    Interaction i{player_frame(rdram, ctx, "func_8037BE10_1305420", vram::func_8037BE10_1305420), 0, {}, 0, 0, 0, 0, 0};
    if (i.f.header == 0) return;
    i.root = player_root(rdram, "func_8037BE10_1305420", vram::func_8037BE10_1305420);
    const uint32_t pad = load_u32(rdram, i.f.object + fp::obj::pad);
    if (i.root == 0 || !present_or_skip(pad, "func_8037BE10_1305420", vram::func_8037BE10_1305420, "pad record", 0x0A))
        return;
    // Dividing by 20 makes 1.0 the dead zone the steps compare with. The lateral axis is negated:
    // stick_x 40 becomes -2.0.
    i.L = static_cast<float>(-load_s16(rdram, pad + fp::pad::stick_x) / 20.0);
    i.F = static_cast<float>(load_s16(rdram, pad + fp::pad::stick_y) / 20.0);
    const uint32_t a = fp::atan2_of(rdram, ctx, i.L, i.F);
    const uint32_t h = static_cast<uint32_t>(load_s16(rdram, i.root + fp::root::heading));
    // 0x2800 is a full turn plus a quarter turn. Unsigned wrap-around is harmless, because the
    // mask keeps the low 13 bits and a turn is 0x2000.
    const uint32_t view = (0x2800u - static_cast<uint32_t>(load_s16(rdram, act::camera_heading))) & 0x1FFF;
    i.r = (view + a - h) & 0x1FFF;
    store_u8(rdram, pw::state_byte, 0);

    // Tested before the sub-state is read, so clearing the target ends the interaction whatever
    // step it was in.
    if (load_u32(rdram, act::target) == 0) {
        store_u8(rdram, act::sub_state, 0);
        store_u16(rdram, i.f.header + fp::model::sub_state, 0);
        change_state_flags(rdram, 0, psb::kInteraction);
        install(i.f, player_callee::player_main_state);
        return;
    }
    const uint8_t sub = load_u8(rdram, act::sub_state);
    if (sub >= 50) return;
    switch (sub / 10) {
    case 0:
        call(rdram, ctx, vram::walk_to_target_sequence, i.f.object, i.f.parts, i.f.header, 0);
        return;
    case 3:
        end_interaction(i);
        return;
    case 1:
    case 4:
        i.p = fp::root_point(rdram, i.root);
        i.s = fp::sin_of(rdram, ctx, h);
        i.c = fp::cos_of(rdram, ctx, h);
        if (sub / 10 == 1) climbing(i, sub);
        else wall_move(i);
        return;
    default:
        return;
    }
}

}  // namespace game::scene_module
