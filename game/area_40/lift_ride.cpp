// The lift ride: twelve states, one after the other, on the lift object. Fixed
// views cut between the platform's rises (part 0, the player carried with it),
// the glow part and the lighting follow, the player is given its actions, and
// the last state asks for the change to area 50.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace lift_ride {
// The counter is one u16 shared by the ride's states, so a state that times itself relies on the
// one before it having reset it. The climb speed is a float, written as the second rise ends and
// then used only by the final rise.
constexpr uint32_t kCounter = 0x3C, kClimbSpeed = 0x94;
constexpr float kGlide = 4294967296.0f;  // the camera code derives the look-at speed
// One fixed view: a float of module data where an `_at` is nonzero.
struct View {
    // The two rows of mode 2, kV2 and kV6, carry kGlide and are asked for every frame until the
    // camera reports the end. The other rows use mode 1 with both speeds 0.
    uint32_t mode;
    float eye_speed;
    uint32_t eye_speed_at;
    float eye[3];
    // A nonzero address overrides the constant, so a 0 height beside one is never used: kV1 reads
    // its eye height from 0x8025C6E4, while kV4 keeps its constant 250.0 and reads only its eye z.
    uint32_t eye_y_at, eye_z_at;
    float look_speed, look[3];
    uint32_t look_y_at;
    float fov;
};
constexpr View kV1{1, 0.0f, 0, {55.0f, 0, 84.0f}, 0x8025C6E4, 0, 0.0f, {-35.0f, 0, -39.0f}, 0x8025C6E8, 55.0f};
constexpr View kV2{2, 0.0f, 0x8025C6EC, {55.0f, 0, 84.0f}, 0x8025C6F0, 0, kGlide, {-35.0f, 0, -39.0f}, 0x8025C6F4, 55.0f};
constexpr View kV3{1, 0.0f, 0, {35.0f, 0, 43.0f}, 0x8025C6F8, 0, 0.0f, {46.0f, 0, 20.0f}, 0x8025C6FC, 33.0f};
constexpr View kV4{1, 0.0f, 0, {235.0f, 250.0f, 0}, 0, 0x8025C700, 0.0f, {0.0f, 0.0f, 0.0f}, 0, 55.0f};
constexpr View kV5{1, 0.0f, 0, {35.0f, 0, 43.0f}, 0x8025C710, 0, 0.0f, {46.0f, 0, 20.0f}, 0x8025C714, 55.0f};
constexpr View kV6{2, 0.25f, 0, {59.0f, 0, 10.0f}, 0x8025C71C, 0, kGlide, {69.0f, 0, -10.0f}, 0x8025C720, 55.0f};
constexpr View kV7{1, 0.0f, 0, {0.0f, 0, 900.0f}, 0x8025C724, 0, 0.0f, {-7.0f, 0, -197.0f}, 0x8025C728, 55.0f};
// The look-at height 0 here is not used by the final rise, which passes the platform's new height
// as look_y every frame.
constexpr View kV8{1, 0.0f, 0, {-153.0f, 0, -206.0f}, 0x8025C744, 0, 0.0f, {0.0f, 0, 0.0f}, 0, 55.0f};
constexpr View kV9{1, 0.0f, 0, {36.0f, -310.0f, -115.0f}, 0, 0, 0.0f, {83.0f, 0, -50.0f}, 0x8025C750, 55.0f};
constexpr View kV10{1, 0.0f, 0, {160.0f, -316.0f, 0.0f}, 0, 0, 0.0f, {69.0f, -342.0f, -2.0f}, 0, 30.0f};
constexpr View kV11{1, 0.0f, 0, {80.0f, -340.0f, 0.0f}, 0, 0, 0.0f, {65.0f, 0, 0.0f}, 0x8025C760, 20.0f};
constexpr View kV12{1, 0.0f, 0, {66.0f, -340.0f, -15.0f}, 0, 0, 0.0f, {65.0f, 0, 0.0f}, 0x8025C764, 20.0f};
constexpr View kV13{1, 0.0f, 0, {66.0f, -340.0f, 15.0f}, 0, 0, 0.0f, {65.0f, 0, 0.0f}, 0x8025C768, 20.0f};
constexpr View kV14{1, 0.0f, 0, {85.0f, -346.0f, 4.0f}, 0, 0, 0.0f, {66.0f, -348.0f, -3.0f}, 0, 55.0f};
constexpr View kV15{1, 0.0f, 0, {32.0f, 0, 1.0f}, 0x8025C76C, 0, 0.0f, {84.0f, -336.0f, 1.0f}, 0, 55.0f};
using Request = area_modules::ActionRow;
constexpr Request kP1{4, 0x1100, 0x04100043, 5.0f, false, 0};
constexpr Request kP2{4, 0x1100, 0x01B80026, 3.0f, false, 0};
constexpr Request kP3{5, 0x1100, 0x0348005E, 6.0f, true, 10};
constexpr Request kP4{5, 0x1000, 0x01B80031, 5.0f, true, 3};
constexpr Request kP5{4, 0x1000, 0x03480025, 4.0f, false, 0};
constexpr Request kP6{5, 0x1100, 0x01B8001B, 2.0f, true, 10};
// The light of the shaft's top (game state +0xF20..+0xF2E, then +0xF32..+0xF35).
constexpr int8_t kTopLight[19] = {30, 30, 30, -106, -106, -1, 116, 125, 87, 0, 50, 50, -50, 125, -70, 0, 0, 0, -71};
constexpr uint16_t kAreaChangeType = 16, kNextArea = 50;
}  // namespace lift_ride
namespace ride = lift_ride;

namespace {
float data_or(uint8_t* rdram, uint32_t at, float value) { return at != 0 ? load_f32(rdram, at) : value; }

// The view; `look_y` replaces the look-at height where the view follows the
// platform. 0 finished, 1 gliding, 2 refused.
uint32_t view(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const ride::View& v, const float* look_y = nullptr) {
    // The row is rebuilt on each call, so repeating a view lets its glide run on, and a changing
    // look_y makes the camera follow it. look_y wins over both the data address and the constant.
    const am::CameraRow row{0,
                            0,
                            0,
                            v.mode,
                            data_or(rdram, v.eye_speed_at, v.eye_speed),
                            {v.eye[0], data_or(rdram, v.eye_y_at, v.eye[1]), data_or(rdram, v.eye_z_at, v.eye[2])},
                            v.look_speed,
                            {v.look[0], look_y != nullptr ? *look_y : data_or(rdram, v.look_y_at, v.look[1]), v.look[2]},
                            0.0f,
                            v.fov,
                            -1,
                            -1};
    return am::camera_request(rdram, ctx, o, row);
}

void request(uint8_t* rdram, vuderu_context* ctx, const ride::Request& r) {
    am::request_action(rdram, ctx, r);  // a refused request is not repeated
}

// c read, c + 1 stored.
uint16_t count(uint8_t* rdram, uint32_t o) {
    // The value before the increment is returned, so the first call after a reset gives 0 and a
    // test for c == 150 is met on the 151st call.
    const uint16_t c = load_u16(rdram, o + ride::kCounter);
    store_u16(rdram, o + ride::kCounter, static_cast<uint16_t>(c + 1));
    return c;
}
void reset(uint8_t* rdram, uint32_t o) { store_u16(rdram, o + ride::kCounter, 0); }
// Brings parts 1-4 to the platform's height and stores its place as the lift point, which the
// waiting blocks measure their distance to. The rise states call it after moving the platform, so
// the followers do not lag a frame behind.
void sync(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    call(rdram, ctx, vram::lift_parts_update, o, am::kGatheredParts);
}
// Rewrites part of the lighting bytes on each call, and the last values stand once the calls stop.
// The states that use it therefore call lift_environment_reset as they end.
void light(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    call(rdram, ctx, vram::lift_glow_light_update, o, am::kGatheredParts);
}
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, o, state);
}
// The byte belongs to the part record itself, not to its compact record with the position and
// colours, hence module_part here and module_compact elsewhere.
void set_visible(uint8_t* rdram, uint32_t o, uint32_t index, uint8_t visible, const char* routine, uint32_t at) {
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, index, routine, at)) store_u8(rdram, p + 0x22, visible);
}
// Gives part 0's compact record or 0, which callers must test before use. Its floats at +4, +8 and
// +12 are x, y and z.
uint32_t platform(uint8_t* rdram, uint32_t o, const char* routine, uint32_t at) {
    return am::module_compact(rdram, o, am::kGatheredParts, 0, routine, at);
}
void set_player_y(uint8_t* rdram, float y, const char* routine, uint32_t at) {
    if (const uint32_t root = am::player_root_state(rdram, routine, at)) store_f32(rdram, root + 8, y);
}
// The camera turned around its look-at point (field of view 55.0).
void orbit(uint8_t* rdram, vuderu_context* ctx, uint32_t o, float rise, uint32_t step) {
    call_args(rdram, ctx, fcv::camera_orbit_fov, {o, f32_bits(rise), f32_bits(0.0f), step, f32_bits(55.0f)});
}
// The platform's height plus the double at `at`, stored as float.
float rise(uint8_t* rdram, uint32_t c, uint32_t at) {
    // The sum is formed in double and rounded once; the rounded value is both stored and returned,
    // so callers compare exactly what the platform holds.
    const float y = static_cast<float>(load_f32(rdram, c + 8) + load_f64(rdram, at));
    store_f32(rdram, c + 8, y);
    return y;
}
}  // namespace

void lift_ride_intro(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    sync(rdram, ctx, o);
    light(rdram, ctx, o);
    if (c == 3) request(rdram, ctx, ride::kP1);
    if (c < 150) return;
    view(rdram, ctx, o, ride::kV1);
    set_visible(rdram, o, 5, 0, "lift_ride_intro", vram::lift_ride_intro);
    reset(rdram, o);
    request(rdram, ctx, ride::kP2);
    // Has to follow light() above: it puts the base values back over what the glow wrote this
    // frame, and the next state does not call light().
    call(rdram, ctx, vram::lift_environment_reset);
    call(rdram, ctx, gv::sound_play, 405);
    call(rdram, ctx, gv::sound_play, 1733);
    next(rdram, ctx, o, vram::lift_ride_first_glide);
}

void lift_ride_first_glide(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // There is no timer here: the same glide is asked for each frame, and both a running glide (1)
    // and a refused request (2) keep the state waiting.
    if (view(rdram, ctx, o, ride::kV2) == 0) {
        view(rdram, ctx, o, ride::kV3);
        reset(rdram, o);
        if (const uint32_t root = am::player_root_state(rdram, "lift_ride_first_glide", vram::lift_ride_first_glide)) {
            store_f32(rdram, root + 4, 65.0f);
            store_f32(rdram, root + 12, 0.0f);
        }
        call(rdram, ctx, gv::sound_play, 1734);
        next(rdram, ctx, o, vram::lift_ride_wait_low);
    }
    sync(rdram, ctx, o);
}

void lift_ride_wait_low(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    sync(rdram, ctx, o);
    light(rdram, ctx, o);
    if (c == 0) return set_visible(rdram, o, 5, 1, "lift_ride_wait_low", vram::lift_ride_wait_low);
    if (c < 180) return;
    view(rdram, ctx, o, ride::kV4);
    // Platform and player jump to the same height in one frame. sync() has already run, so parts
    // 1-4 and the lift point follow only with the sync() of lift_ride_first_rise.
    if (const uint32_t p = platform(rdram, o, "lift_ride_wait_low", vram::lift_ride_wait_low)) store_f32(rdram, p + 8, -450.0f);
    set_player_y(rdram, -450.0f, "lift_ride_wait_low", vram::lift_ride_wait_low);
    call(rdram, ctx, vram::lift_environment_reset);
    call(rdram, ctx, gv::sound_play, 1733);
    next(rdram, ctx, o, vram::lift_ride_first_rise);
}

void lift_ride_first_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    count(rdram, o);
    const uint32_t p = platform(rdram, o, "lift_ride_first_rise", vram::lift_ride_first_rise);
    // The test also does the move: rise() stores the new height before it is compared, and p is
    // tested first because rise() writes through it. The climb starts at -450.0 and ends at 600.0
    // or above, when the platform is set to a height from module data.
    if (p != 0 && rise(rdram, p, 0x8025C708) >= 600.0f) {
        view(rdram, ctx, o, ride::kV5);
        set_visible(rdram, o, 5, 1, "lift_ride_first_rise", vram::lift_ride_first_rise);
        store_f32(rdram, p + 8, load_f32(rdram, 0x8025C718));
        set_player_y(rdram, load_f32(rdram, p + 8), "lift_ride_first_rise", vram::lift_ride_first_rise);
        reset(rdram, o);
        call(rdram, ctx, gv::sound_play, 1734);
        next(rdram, ctx, o, vram::lift_ride_second_glide);
    } else {
        // Also reached when part 0 is not found; the camera then keeps turning and the state does
        // not end.
        orbit(rdram, ctx, o, 0.0f, 11);
    }
    sync(rdram, ctx, o);
}

void lift_ride_second_glide(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    count(rdram, o);
    sync(rdram, ctx, o);
    light(rdram, ctx, o);
    // Parts and light are already updated, so returning early loses nothing. The lines below run
    // once, on the frame the glide finishes.
    if (view(rdram, ctx, o, ride::kV6) != 0) return;
    view(rdram, ctx, o, ride::kV7);
    set_visible(rdram, o, 6, 1, "lift_ride_second_glide", vram::lift_ride_second_glide);
    set_visible(rdram, o, 5, 0, "lift_ride_second_glide", vram::lift_ride_second_glide);
    if (const uint32_t p = platform(rdram, o, "lift_ride_second_glide", vram::lift_ride_second_glide)) {
        store_f32(rdram, p + 8, load_f32(rdram, 0x8025C72C));
        set_player_y(rdram, load_f32(rdram, p + 8), "lift_ride_second_glide", vram::lift_ride_second_glide);
    }
    call(rdram, ctx, vram::lift_environment_reset);
    reset(rdram, o);
    call(rdram, ctx, gv::sound_play, 1733);
    next(rdram, ctx, o, vram::lift_ride_second_rise);
}

void lift_ride_second_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t p = platform(rdram, o, "lift_ride_second_rise", vram::lift_ride_second_rise);
    // Without part 0 the whole frame is skipped, sync() included, and the lookup is tried again on
    // the next one.
    if (p == 0) return;
    if (rise(rdram, p, 0x8025C730) >= load_f32(rdram, 0x8025C738)) {
        // Must be stored before lift_ride_final_rise first runs, as that state reads the speed
        // without giving it a start value.
        store_f32(rdram, o + ride::kClimbSpeed, load_f32(rdram, 0x8025C73C));
        // Entries 0-14 go to +0xF20..+0xF2E and 15-18 to +0xF32..+0xF35; the three bytes between
        // keep their values. The cast keeps the bits of negative entries, so -106 is stored as
        // 150.
        for (uint32_t k = 0; k < 15; ++k) store_u8(rdram, gs::at(0xF20 + k), static_cast<uint8_t>(ride::kTopLight[k]));
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, gs::at(0xF32 + k), static_cast<uint8_t>(ride::kTopLight[15 + k]));
        store_f32(rdram, gs::at(gs::near_clip), 5.0f);
        store_f32(rdram, gs::at(gs::far_clip), load_f32(rdram, 0x8025C740));
        next(rdram, ctx, o, vram::lift_ride_final_rise);
    }
    set_player_y(rdram, load_f32(rdram, p + 8), "lift_ride_second_rise", vram::lift_ride_second_rise);
    sync(rdram, ctx, o);
}

void lift_ride_final_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t p = platform(rdram, o, "lift_ride_final_rise", vram::lift_ride_final_rise);
    if (p == 0) return;
    const float speed = load_f32(rdram, o + ride::kClimbSpeed);
    float y = load_f32(rdram, p + 8) + speed;
    store_f32(rdram, p + 8, y);
    // Asked for before the clamp below, so on the last frame the camera can look at a height
    // slightly above -360.0.
    view(rdram, ctx, o, ride::kV8, &y);
    // This frame has already moved by the old speed; the lowered one counts from the next. Once
    // the speed is 0.5 or less, no more is taken off.
    if (static_cast<double>(speed) > 0.5)
        store_f32(rdram, o + ride::kClimbSpeed, static_cast<float>(speed - load_f64(rdram, 0x8025C748)));
    // A step can overshoot, so the end height is set exactly: a sum of -359.7 is replaced by
    // -360.0. The player's height below is read back from the part and so gets the clamped value.
    if (y >= -360.0f) {
        store_f32(rdram, p + 8, -360.0f);
        reset(rdram, o);
        next(rdram, ctx, o, vram::lift_ride_arrive);
    }
    set_player_y(rdram, load_f32(rdram, p + 8), "lift_ride_final_rise", vram::lift_ride_final_rise);
    sync(rdram, ctx, o);
}

void lift_ride_arrive(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count(rdram, o) >= 30) {
        call(rdram, ctx, gv::sound_play, 407);
        next(rdram, ctx, o, vram::lift_ride_fade_panel);
    }
    sync(rdram, ctx, o);
}

void lift_ride_fade_panel(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 4, "lift_ride_fade_panel", vram::lift_ride_fade_panel)) {
        // The fourth byte of part 4's first colour, which the set-up makes 154. It is 152 after
        // one call and 0 after 77, which ends the fade.
        const uint8_t alpha = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) - 2);
        store_u8(rdram, c + 0x4B, alpha);
        // The state has to end here, since taking 2 from 0 or 1 would wrap the byte to 254 or 255.
        if (alpha < 2) {
            set_visible(rdram, o, 4, 0, "lift_ride_fade_panel", vram::lift_ride_fade_panel);
            reset(rdram, o);
            // Replaces the whole flags word: the set-up's 3072 is 2048 + 1024, so the 1024 bit is
            // dropped.
            store_u32(rdram, o + am::obj::flags, 2048);
            set_visible(rdram, o, 7, 1, "lift_ride_fade_panel", vram::lift_ride_fade_panel);
            next(rdram, ctx, o, vram::lift_ride_slide_in);
        }
    }
    sync(rdram, ctx, o);
}

void lift_ride_slide_in(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    if (c == 30) view(rdram, ctx, o, ride::kV9);
    if (c >= 60) {
        // Part 7 starts at x 162.0 and is moved on each frame from c = 60 to 195, 136 steps in
        // all, so the step in module data must be about 1.2 or more for it to reach 0 in time.
        if (const uint32_t s = am::module_compact(rdram, o, am::kGatheredParts, 7, "lift_ride_slide_in", vram::lift_ride_slide_in)) {
            const float x = static_cast<float>(load_f32(rdram, s + 4) - load_f64(rdram, 0x8025C758));
            store_f32(rdram, s + 4, x <= 0.0f ? 0.0f : x);
        }
        if (c == 120) {
            request(rdram, ctx, ride::kP3);
        } else if (c == 150) {
            view(rdram, ctx, o, ride::kV10);
        } else if (c == 195) {
            view(rdram, ctx, o, ride::kV11);
            reset(rdram, o);
            next(rdram, ctx, o, vram::lift_ride_walk_out);
        }
    }
    sync(rdram, ctx, o);
}

void lift_ride_walk_out(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The platform has stopped at -360.0 and the parts were brought level with it earlier, so this
    // state runs on the counter alone, without sync().
    switch (count(rdram, o)) {
    case 51: view(rdram, ctx, o, ride::kV12); break;
    case 102: view(rdram, ctx, o, ride::kV13); break;
    case 153: view(rdram, ctx, o, ride::kV14); break;
    case 180: request(rdram, ctx, ride::kP4); break;
    case 218: request(rdram, ctx, ride::kP5); break;
    case 278: {
        request(rdram, ctx, ride::kP6);
        const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
        // The range of 0x48 bytes just covers the float at +0x44. If the check fails, the player
        // is left alone but the ride still goes on.
        if (in_rdram(player, 0x48)) {
            store_u32(rdram, player + 0x2C, load_u32(rdram, player + 0x2C) & ~0x40u);
            store_f32(rdram, player + 0x44, 0.0f);
        }
        reset(rdram, o);
        next(rdram, ctx, o, vram::lift_ride_exit);
        break;
    }
    default: break;
    }
}

// The last state: the camera's cut and rise, then the change to area 50
// (asked once; the module is replaced when it takes place).
void lift_ride_exit(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    if (c < 30) return;
    // The cut is made once; from c = 31 on the camera moves from there, with a rise of 0.12
    // (0x3DF5C28F as a float) and a step of 0.
    if (c == 30)
        view(rdram, ctx, o, ride::kV15);
    else
        orbit(rdram, ctx, o, std::bit_cast<float>(0x3DF5C28Fu), 0);
    if (c == 165) call(rdram, ctx, gv::sound_play, 10);
    // The state is not left here, so the equality keeps the request from being repeated while the
    // counter runs on. Area and entry go both into the game state and into the call, so the two
    // must agree.
    if (c == 180) {
        store_u16(rdram, gs::at(gs::area_number), ride::kNextArea);
        store_u16(rdram, gs::at(gs::entry_number), 1);
        store_u8(rdram, gs::at(0x3A6), 1);
        store_u8(rdram, gs::at(0x3A7), 1);
        call_args(rdram, ctx, gv::func_8012FE50_1028620, {ride::kAreaChangeType, ride::kNextArea, 1, 1, 2});
    }
}

}  // namespace game::area_40
