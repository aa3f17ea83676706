// The end screen: stops the rumble motors, plays a sound, counts an event,
// fades a white rectangle in over the field, enlarges a black one to the whole
// screen, shows a title of 16 sprites and animates it, fades the white out and
// requests the area change to area 115. One frame counter (+0xB0) serves every
// state; the screen parts are animated through their compact records.
#include "game/collision/startup_records.h"
#include "game/field/screen_parts.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace sr = screen_record;

constexpr uint32_t kEndFlag = 0x90, kFileReady = 0xAA, kFirstPart = 0xAB, kFrames = 0xB0, kFramesLow = 0xB1;
constexpr uint32_t kEventCounter = 0x8017DDA4, kCountGateA = 0x8017DD92, kCountGateB = 0x8017DD93;
constexpr uint32_t kKernelHalf = 0x80089356;
constexpr uint32_t kBlack = 0, kWhite = 1, kSetA = 2, kSetB = 10, kSetSize = 8;

// n as read at the start of the frame; the counter becomes n + 1.
int32_t count(uint8_t* rdram, uint32_t o) {
    const int16_t n = load_s16(rdram, o + kFrames);
    store_u16(rdram, o + kFrames, static_cast<uint16_t>(n + 1));
    return n;
}

void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, ::game::vram::object_set_state, o, state);
}

// The compact record of the object's screen part b + k in the part table (0
// when it was never made).
uint32_t screen_part(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t k, const char* routine, uint32_t vram) {
    return owned_compact(rdram, o, parts, load_u8(rdram, o + kFirstPart) + k, routine, vram);
}

// `step`(record) for parts b + first .. b + first + 7.
template <typename Step>
void each_of_set(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t first, const char* routine, uint32_t vram,
                 Step step) {
    for (uint32_t k = first; k < first + kSetSize; ++k)
        if (const uint32_t rec = screen_part(rdram, o, parts, k, routine, vram); rec != 0) step(rec);
}

void bytes(uint8_t* rdram, uint32_t rec, std::initializer_list<uint32_t> at, uint32_t v) {
    for (uint32_t a : at) store_u8(rdram, rec + a, static_cast<uint8_t>(v));
}

// screen_rect_part_create(o, count, x 0, y 0, w, h, r, g, b, a, 0, second colour 0).
void rectangle(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t count, uint32_t w, uint32_t h, uint32_t c,
               uint32_t a) {
    call_args(rdram, ctx, vram::screen_rect_part_create, {o, count, 0, 0, w, h, c, c, c, a, 0, 0, 0, 0, 0});
}
}  // namespace

// a0 object: the rumble motors stop, sound 15, then the wait.
void end_screen_start_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, o + kFrames, 0);
    for (uint32_t port = 0; port < 4; ++port) call(rdram, ctx, ::game::vram::rumble_motor_stop, port);
    call(rdram, ctx, ::game::vram::sound_play, 15);
    next(rdram, ctx, o, vram::end_screen_wait_state);
}

// 32 frames, then the set-up.
void end_screen_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count(rdram, o) > 30) next(rdram, ctx, o, vram::end_screen_setup_state);
}

// The event counter (not past 0xFFFF, not in a demo or scene 10), the screen
// slot, the black and the white rectangle.
void end_screen_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t events = load_u16(rdram, kEventCounter);
    if (events < 0xFFFF && call(rdram, ctx, ::game::vram::get_demo_mode) != 2 &&
        (load_u8(rdram, kCountGateA) == 0 || load_u8(rdram, kCountGateB) != 0) &&
        load_u16(rdram, gs::at(gs::scene_id)) != 10)
        store_u16(rdram, kEventCounter, static_cast<uint16_t>(events + 1));
    call(rdram, ctx, ::game::vram::open_slot_object, 128);
    store_u8(rdram, o + kEndFlag, 255);
    {
        StackFrame frame(ctx, 8);
        store_u8(rdram, frame.addr(), 0);
        rectangle(rdram, ctx, o, frame.addr(), 1, 1, 0, 255);
        rectangle(rdram, ctx, o, frame.addr(), 320, 256, 255, 0);
    }
    call(rdram, ctx, ::game::vram::object_gather_parts, o);
    store_u16(rdram, o + kFrames, 0);
    next(rdram, ctx, o, vram::end_screen_fade_in_state);
}

// The white rectangle's alpha rises along a quarter sine to 255; files 295 and
// 293 are released on frame 52, file 296 requested from 53, sound 130 on 50.
void end_screen_fade_in_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const int32_t n = load_s16(rdram, o + kFrames);
    if (n == 52) {
        call(rdram, ctx, ::game::vram::release_file_reference, 295);
        call(rdram, ctx, ::game::vram::release_file_reference, 293);
    }
    if (n >= 53 && load_u8(rdram, o + kFileReady) == 0)
        store_u8(rdram, o + kFileReady, static_cast<uint8_t>(call(rdram, ctx, ::game::vram::request_resource_file, o, 296, 0)));
    if (n == 50) call(rdram, ctx, ::game::vram::sound_play, 130);
    const uint32_t white = screen_part(rdram, o, parts, kWhite, "end_screen_fade_in_state", vram::end_screen_fade_in_state);
    // Without its white rectangle the state ends when the alpha would have reached 255.
    if (white != 0 ? load_u8(rdram, white + sr::alpha) == 255 : n > 128) {
        store_u16(rdram, o + kFrames, 0);
        return next(rdram, ctx, o, vram::end_screen_title_state);
    }
    count(rdram, o);
    call(rdram, ctx, ::game::vram::angle_sin, static_cast<uint32_t>(static_cast<int16_t>(16 * n)));
    const float alpha = 255.0f * ctx->f0.fl;
    if (white != 0) store_u8(rdram, white + sr::alpha, static_cast<uint8_t>(mips::trunc_w(alpha)));
}

// On its 34th frame: the 16 title sprites, and the black rectangle the whole screen.
void end_screen_title_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (count(rdram, o) <= 32) return;
    {
        StackFrame frame(ctx, 8);
        store_u8(rdram, frame.addr(), 0);
        for (uint32_t set : {8u, 0u})
            for (uint32_t i = 0; i < kSetSize; ++i)
                call_args(rdram, ctx, vram::screen_sprite_part_create, {o, 32 * (i + 1), 90, 255, 255, 255, set + i, frame.addr()});
    }
    call(rdram, ctx, ::game::vram::object_gather_parts, o);
    if (const uint32_t black = screen_part(rdram, o, parts, kBlack, "end_screen_title_state", vram::end_screen_title_state)) {
        store_u16(rdram, black + sr::width, 320);
        store_u16(rdram, black + sr::height, 256);
    }
    store_u16(rdram, o + kFrames, 240);
    next(rdram, ctx, o, vram::end_screen_fade_a_state);
}

// Set A's colours follow the counter from 240 down to 0 in steps of 4.
void end_screen_fade_a_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t v = load_u8(rdram, o + kFramesLow);
    each_of_set(rdram, o, parts, kSetA, "end_screen_fade_a_state", vram::end_screen_fade_a_state,
                [&](uint32_t rec) { bytes(rdram, rec, {0x0A, 0x09, 0x08, 0x0E, 0x0D, 0x0C}, v); });
    const int16_t c = load_s16(rdram, o + kFrames);
    if (c != 0) return store_u16(rdram, o + kFrames, static_cast<uint16_t>(c - 4));
    store_u16(rdram, o + kFrames, 0);
    next(rdram, ctx, o, vram::end_screen_drop_a_state);
}

namespace {
// One step of set A's move: counting; while n < `frames` and `moves`, the
// halfword at `axis` of its parts + 1; from n = `frames` on, `then` with the
// counter at `start`.
void move_set_a(uint8_t* rdram, vuderu_context* ctx, uint32_t axis, int32_t frames, bool (*moves)(uint8_t*),
                uint16_t start, uint32_t then, const char* routine, uint32_t vram) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const int32_t n = count(rdram, o);
    if (n < frames && moves(rdram))
        each_of_set(rdram, o, parts, kSetA, routine, vram,
                    [&](uint32_t rec) { store_u16(rdram, rec + axis, static_cast<uint16_t>(load_s16(rdram, rec + axis) + 1)); });
    if (n >= frames) {
        store_u16(rdram, o + kFrames, start);
        next(rdram, ctx, o, then);
    }
}
}  // namespace

// Set A moves down by 1 on six frames.
void end_screen_drop_a_state(uint8_t* rdram, vuderu_context* ctx) {
    move_set_a(rdram, ctx, sr::y, 6, [](uint8_t*) { return true; }, 0, vram::end_screen_slide_a_state,
               "end_screen_drop_a_state", vram::end_screen_drop_a_state);
}

// Set A moves right by 1 on those of eight frames whose running count is a multiple of 3.
void end_screen_slide_a_state(uint8_t* rdram, vuderu_context* ctx) {
    move_set_a(rdram, ctx, sr::x, 8, [](uint8_t* r) { return load_u16(r, gs::at(gs::frame_counter)) % 3 == 0; }, 248,
               vram::end_screen_fade_out_state, "end_screen_slide_a_state", vram::end_screen_slide_a_state);
}

// The white rectangle's alpha follows 4 n down to 0 (wrapping from 248: 224
// first); set A's red and set B's second colour follow the counter.
void end_screen_fade_out_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t white = screen_part(rdram, o, parts, kWhite, "end_screen_fade_out_state", vram::end_screen_fade_out_state);
    if (white == 0 || load_u8(rdram, white + sr::alpha) == 0) {
        store_u16(rdram, o + kFrames, 0);
        return next(rdram, ctx, o, vram::end_screen_input_state);
    }
    const int32_t n = load_s16(rdram, o + kFrames);
    store_u8(rdram, white + sr::alpha, static_cast<uint8_t>(4 * n));
    each_of_set(rdram, o, parts, kSetA, "end_screen_fade_out_state", vram::end_screen_fade_out_state,
                [&](uint32_t rec) { store_u8(rdram, rec + 0x08, static_cast<uint8_t>(2 * (255 - n))); });
    each_of_set(rdram, o, parts, kSetB, "end_screen_fade_out_state", vram::end_screen_fade_out_state,
                [&](uint32_t rec) { bytes(rdram, rec, {0x0E, 0x0D, 0x0C}, static_cast<uint32_t>(4 * n)); });
    store_u16(rdram, o + kFrames, static_cast<uint16_t>(n - 1));
}

// After 32 frames: pad 0's auto-repeat, then the exit.
void end_screen_input_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count(rdram, o) <= 30) return;
    call(rdram, ctx, ::game::vram::pad_set_repeat, 0x0C000C00, 10, 3, 0);
    store_u16(rdram, o + kFrames, 0);
    store_u8(rdram, o + kEndFlag, 0);
    next(rdram, ctx, o, vram::end_screen_exit_state);
}

// From the 52nd frame on, every frame: sound 10 and the area change to area
// 115 (refused while the first request is pending).
void end_screen_exit_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count(rdram, o) <= 50) return;
    call(rdram, ctx, ::game::vram::sound_play_twin, 10);
    store_u16(rdram, kKernelHalf, 0);
    call(rdram, ctx, ::game::vram::pads_reset_repeat);
    call_args(rdram, ctx, ::game::vram::func_8012FE50_1028620, {14, 115, 1, 1, 0});
}

}  // namespace game::field
