// The field script's camera and sound commands: camera requests set once or
// followed every call from eight source words, the script points, the shake,
// and sounds played now, later or at a point.
#include "game/field_objects/field_script.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_objects::script {

namespace {

// Turns script operands into camera and sound calls, along two camera paths. A set command stops
// any follow and sends one request with values read at that moment. A move command instead stores
// the addresses of eight words and turns the follow on, and camera_follow_step then rereads those
// words and sends the request again on each call until it returns 0. Delayed sounds work in a
// similar way: a command stores the sound and a countdown, and delayed_sounds_step counts down and
// plays it. The wait commands poll the same globals that the two step functions update.
constexpr uint32_t kFollowTag = 0x802196FC, kFollowTagNumber = 242;
constexpr uint32_t kLookTimeNone = 0x4F800000;  // 2^32

struct Point {
    float x, y, z;
};
// A camera request's arguments after the owner.
struct Request {
    uint32_t flag;
    uint32_t mode;
    float eye_time;
    Point eye;
    // Kept as raw bits because request passes this field on unconverted, while the float fields go
    // through f32_bits. A value from a float has to be converted by the caller, as camera_hold
    // does.
    uint32_t look_time;  // float bits
    Point look;
    float param_a, fov;
    uint32_t param_b, param_c;
};

// Follows two pointers, from the global to the view part and from its word at 0x2C to the record.
// Nothing is cached, so each read sees the record that is current at that time.
uint32_t camera_record(uint8_t* rdram) { return load_u32(rdram, load_u32(rdram, kCameraViewPart) + 0x2C); }
Point camera_point(uint8_t* rdram, uint32_t field) {
    const uint32_t r = camera_record(rdram) + field;
    return {load_f32(rdram, r), load_f32(rdram, r + 4), load_f32(rdram, r + 8)};
}
float camera_fov_now(uint8_t* rdram) { return load_f32(rdram, camera_record(rdram) + view_fov); }

uint32_t request(uint8_t* rdram, vuderu_context* ctx, uint32_t tag, uint32_t number, uint32_t owner, const Request& q) {
    // The argument list holds words, so floats travel as their bit patterns: 5.0f must arrive as
    // 0x40A00000, and a plain cast would send 5.
    const auto f = [](float v) { return f32_bits(v); };
    return call_args(rdram, ctx, ::game::vram::camera_move_request,
                     {tag, number, owner, q.flag, q.mode, f(q.eye_time), f(q.eye.x), f(q.eye.y), f(q.eye.z), q.look_time,
                      f(q.look.x), f(q.look.y), f(q.look.z), f(q.param_a), f(q.fov), q.param_b, q.param_c});
}

float source(uint8_t* rdram, uint32_t k) {
    // Two loads: the stored address, then the signed word it points to, in thousandths, so 1500
    // gives 1.5 and -250 gives -0.25. Because the word is read at request time, a change to it
    // during a follow reaches the next request.
    return static_cast<float>(load_s32(rdram, load_u32(rdram, camera_follow_src + 4 * k))) / 1000.0f;
}
// The timed move read through the follow's sources, with the three parameters.
uint32_t follow_request(uint8_t* rdram, vuderu_context* ctx, uint32_t tag, uint32_t number, uint32_t owner) {
    // Sources 0 to 2 are the eye, 3 to 5 the look point, 6 the eye time and 7 the fov; callers
    // must fill the array in that order. The halfword parameter is sign-extended, so 0xFFFF is
    // passed as 0xFFFFFFFF.
    return request(rdram, ctx, tag, number, owner,
                   {0, 2, source(rdram, 6), {source(rdram, 0), source(rdram, 1), source(rdram, 2)}, kLookTimeNone,
                    {source(rdram, 3), source(rdram, 4), source(rdram, 5)}, load_f32(rdram, camera_param_a),
                    source(rdram, 7), static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, camera_param_b))),
                    load_u32(rdram, camera_param_c)});
}
// Starts the follow from eight source addresses and makes its first request.
Outcome start_follow(uint8_t* rdram, vuderu_context* ctx, const Command& c, const uint32_t (&src)[8], uint32_t tag,
                     uint32_t number) {
    // All eight addresses must be in place before follow_request below, which reads through each
    // of them.
    for (uint32_t k = 0; k < 8; ++k) store_u32(rdram, camera_follow_src + 4 * k, src[k]);
    store_u8(rdram, camera_follow_on, 1);
    // The result is not kept here. camera_follow_result is written by camera_follow_step, from its
    // own request.
    follow_request(rdram, ctx, tag, number, c.object);
    return Outcome::kYield;
}

Point scaled_point(uint8_t* rdram, const Command& c, uint32_t first) {
    return {c.scaled(rdram, first), c.scaled(rdram, first + 1), c.scaled(rdram, first + 2)};
}
// Copies the point's values now, unlike a follow, which keeps the addresses. A later point_set
// does not change a request already made from this.
Point table_point(uint8_t* rdram, uint32_t index) {
    const uint32_t p = script_point(index);
    return {static_cast<float>(load_s32(rdram, p)) / 1000.0f, static_cast<float>(load_s32(rdram, p + 4)) / 1000.0f,
            static_cast<float>(load_s32(rdram, p + 8)) / 1000.0f};
}
// A request that sets the camera once: the follow stops.
void set_once(uint8_t* rdram, vuderu_context* ctx, const Command& c, uint32_t tag, uint32_t number, Point eye,
              Point look, float fov, uint32_t param_c = 0) {
    // With the flag left on, the next camera_follow_step would send the old follow's request on
    // top of this one.
    store_u8(rdram, camera_follow_on, 0);
    request(rdram, ctx, tag, number, c.object, {0, 1, 5.0f, eye, kLookTimeNone, look, 0.0f, fov, 0, param_c});
}

}  // namespace

void clear_camera_globals(uint8_t* rdram) {
    store_u8(rdram, camera_follow_on, 0);
    store_u8(rdram, camera_follow_result, 0);
    store_f32(rdram, camera_param_a, 0.0f);
    store_u16(rdram, camera_param_b, 0);
    // The bound is inclusive and runs by address, so this depends on camera_param_c lying below
    // camera_follow_src, and words between them are cleared too. No follow reads the source words
    // until start_follow has stored all eight.
    for (uint32_t a = camera_param_c; a <= camera_follow_src + 4 * 6; a += 4) store_u32(rdram, a, 0);
    for (uint32_t a : {sound_delay, point_sound_delay, sound_id, point_sound_id}) store_u16(rdram, a, 0);
    for (uint32_t a : {point_sound_pos, point_sound_pos + 4, point_sound_pos + 8, point_sound_distance, point_sound_volume})
        store_f32(rdram, a, 0.0f);
}

void camera_snapshot(uint8_t* rdram) {
    const Point eye = camera_point(rdram, view_eye);
    const float v[3] = {eye.x, eye.y, eye.z};
    // Stores the eye in the thousandths that source divides back, dropping any finer fraction:
    // 2.0625 becomes 2062 and is read back as 2.062. camera_move_look uses these words as its eye
    // sources.
    for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, camera_eye_now + 4 * k, static_cast<uint32_t>(mips::trunc_w(v[k] * 1000.0f)));
}

void camera_follow_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    if (load_u8(rdram, camera_follow_on) == 0) return;
    const uint32_t result = follow_request(rdram, ctx, kFollowTag, kFollowTagNumber, object);
    store_u8(rdram, camera_follow_result, static_cast<uint8_t>(result));
    // A result of 0 ends the follow: no more requests are sent, and the zero byte just stored lets
    // wait_camera continue.
    if (result == 0) store_u8(rdram, camera_follow_on, 0);
}

void delayed_sounds_step(uint8_t* rdram, vuderu_context* ctx) {
    // Zero means nothing is pending. A delay of 3 is stored as 2, then 1, then 0, and the sound
    // plays on the third call, the one that finds 1.
    if (const uint16_t d = load_u16(rdram, sound_delay); d != 0) {
        store_u16(rdram, sound_delay, static_cast<uint16_t>(d - 1));
        if (d == 1) call(rdram, ctx, ::game::vram::sound_play_twin, load_u16(rdram, sound_id));
    }
    if (const uint16_t d = load_u16(rdram, point_sound_delay); d != 0) {
        store_u16(rdram, point_sound_delay, static_cast<uint16_t>(d - 1));
        if (d == 1) {
            // The x and y values go in float registers, so the first two words of the list below
            // only hold their places. The z, volume and distance are loaded as words to pass their
            // float bits unchanged.
            ctx->f12.fl = load_f32(rdram, point_sound_pos);
            ctx->f14.fl = load_f32(rdram, point_sound_pos + 4);
            call_args(rdram, ctx, ::game::vram::play_sound_at_position,
                      {0, 0, load_u32(rdram, point_sound_pos + 8), load_u16(rdram, point_sound_id),
                       load_u32(rdram, point_sound_volume), load_u32(rdram, point_sound_distance)});
        }
    }
}

Outcome camera_set_extra(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    set_once(rdram, ctx, c, 0x80219FB4, 733, scaled_point(rdram, c, 1), scaled_point(rdram, c, 4), c.scaled(rdram, 7),
             static_cast<uint32_t>(c.word(rdram, 8)));
    return Outcome::kYield;
}
Outcome camera_set(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    set_once(rdram, ctx, c, 0x80219ED8, 703, scaled_point(rdram, c, 1), scaled_point(rdram, c, 4), c.scaled(rdram, 7));
    return Outcome::kYield;
}
Outcome camera_set_nowait(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    set_once(rdram, ctx, c, 0x80219F44, 717, scaled_point(rdram, c, 1), scaled_point(rdram, c, 4), c.scaled(rdram, 7));
    return Outcome::kContinue;
}
Outcome camera_look(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    // Only the look point and fov come from operands; the eye is the camera's present one, so the
    // view turns in place.
    set_once(rdram, ctx, c, 0x8021A0A8, 775, camera_point(rdram, view_eye), scaled_point(rdram, c, 1),
             c.scaled(rdram, 4));
    return Outcome::kYield;
}
Outcome camera_set_points(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    set_once(rdram, ctx, c, 0x8021A1B0, 827, table_point(rdram, static_cast<uint32_t>(c.word(rdram, 1))),
             table_point(rdram, static_cast<uint32_t>(c.word(rdram, 2))), c.scaled(rdram, 3));
    return Outcome::kContinue;
}
Outcome camera_reset(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    store_u8(rdram, camera_follow_on, 0);
    // Built here rather than through set_once because the flag is 2 and the time 10. Eye and look
    // are the present ones, so the fov of 35 is the only view value that can differ.
    request(rdram, ctx, 0x8021A284, 869, c.object,
            {2, 1, 10.0f, camera_point(rdram, view_eye), kLookTimeNone, camera_point(rdram, view_look), 0.0f, 35.0f, 0, 0});
    return Outcome::kYield;
}
Outcome camera_hold(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    // Asks for the view the camera already has, with both times 0. The follow flag is left as it
    // is.
    request(rdram, ctx, 0x80219E6C, 687, c.object,
            {0, 2, 0.0f, camera_point(rdram, view_eye), f32_bits(0.0f), camera_point(rdram, view_look), 0.0f,
             camera_fov_now(rdram), 0, load_u32(rdram, camera_param_c)});
    return Outcome::kYield;
}
Outcome camera_move(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    // Passes the addresses of the operand cells, not their values, so the follow keeps reading the
    // script's own cells.
    const uint32_t src[8] = {c.cell(1), c.cell(2), c.cell(3), c.cell(4), c.cell(5), c.cell(6), c.cell(7), c.cell(8)};
    return start_follow(rdram, ctx, c, src, 0x8021A030, 760);
}
Outcome camera_move_look(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    const uint32_t src[8] = {camera_eye_now, camera_eye_now + 4, camera_eye_now + 8, c.cell(1), c.cell(2), c.cell(3),
                             c.cell(4), c.cell(5)};
    return start_follow(rdram, ctx, c, src, 0x8021A11C, 799);
}
Outcome camera_move_points(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    const uint32_t eye = script_point(static_cast<uint32_t>(c.word(rdram, 1)));
    const uint32_t look = script_point(static_cast<uint32_t>(c.word(rdram, 2)));
    const uint32_t src[8] = {eye, eye + 4, eye + 8, look, look + 4, look + 8, c.cell(3), c.cell(4)};
    return start_follow(rdram, ctx, c, src, 0x8021A21C, 858);
}
Outcome camera_params(uint8_t* rdram, vuderu_context*, Command& c) {
    // Only stores values: a running follow picks up all three at its next request, camera_hold
    // uses this one alone, and the set commands ignore them.
    store_u32(rdram, camera_param_c, static_cast<uint32_t>(c.word(rdram, 1)));
    store_f32(rdram, camera_param_a, c.scaled(rdram, 2));
    store_u16(rdram, camera_param_b, c.half(rdram, 3));
    return Outcome::kContinue;
}
Outcome point_set(uint8_t* rdram, vuderu_context*, Command& c) {
    const uint32_t p = script_point(static_cast<uint32_t>(c.word(rdram, 4)));
    // Coordinates are stored as raw thousandths; table_point and source do the division when they
    // read them.
    for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, p + 4 * k, static_cast<uint32_t>(c.word(rdram, 1 + k)));
    return Outcome::kContinue;
}
Outcome shake_start(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    ctx->f12.fl = c.scaled(rdram, 1);
    call_args(rdram, ctx, ::game::vram::camera_quake_request,
              {0, static_cast<uint32_t>(c.word(rdram, 2)), static_cast<uint32_t>(c.word(rdram, 3)),
               f32_bits(c.scaled(rdram, 4)), f32_bits(c.scaled(rdram, 5))});
    return Outcome::kYield;
}
Outcome shake_stop(uint8_t* rdram, vuderu_context*, Command&) {
    store_u32(rdram, kShakeActive, 0);
    return Outcome::kYield;
}
Outcome wait_camera(uint8_t* rdram, vuderu_context*, Command&) {
    return load_u8(rdram, camera_follow_result) != 0 ? Outcome::kWait : Outcome::kContinue;
}
Outcome sound_grouped(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    call(rdram, ctx, ::game::vram::sound_play_grouped, c.half(rdram, 1));
    return Outcome::kContinue;
}
Outcome sound(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    // A zero delay has to play at once, since delayed_sounds_step takes 0 as nothing pending.
    // There is one delayed slot, so a second delayed sound replaces one still counting.
    if (c.word(rdram, 2) == 0) {
        call(rdram, ctx, ::game::vram::sound_play_twin, c.half(rdram, 1));
    } else {
        store_u16(rdram, sound_id, c.half(rdram, 1));
        store_u16(rdram, sound_delay, c.half(rdram, 2));
    }
    return Outcome::kContinue;
}
// A delay of 0 stores the sound and never plays it, as the game does.
Outcome sound_at_point(uint8_t* rdram, vuderu_context*, Command& c) {
    store_u16(rdram, point_sound_id, c.half(rdram, 1));
    store_u16(rdram, point_sound_delay, c.half(rdram, 2));
    // The position is fixed here, when the command runs, so moving the script point during the
    // delay does not move the sound.
    const Point p = table_point(rdram, static_cast<uint32_t>(c.word(rdram, 3)));
    store_f32(rdram, point_sound_pos, p.x);
    store_f32(rdram, point_sound_pos + 4, p.y);
    store_f32(rdram, point_sound_pos + 8, p.z);
    store_f32(rdram, point_sound_volume, c.scaled(rdram, 4));
    store_f32(rdram, point_sound_distance, c.scaled(rdram, 5));
    return Outcome::kContinue;
}
Outcome wait_sounds(uint8_t* rdram, vuderu_context*, Command&) {
    // Waits for both countdowns, while wait_point_sound below looks at the point sound's alone.
    return load_u16(rdram, sound_delay) != 0 || load_u16(rdram, point_sound_delay) != 0 ? Outcome::kWait
                                                                                          : Outcome::kContinue;
}
Outcome wait_point_sound(uint8_t* rdram, vuderu_context*, Command&) {
    return load_u16(rdram, point_sound_delay) != 0 ? Outcome::kWait : Outcome::kContinue;
}

}  // namespace game::field_objects::script
