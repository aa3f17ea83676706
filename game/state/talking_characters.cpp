// Talking characters: the talk test (the player near, in the cone in front of
// the talker and facing it), and the three talker chains, rows of one form per
// state: wait, approach (the player walked up and turned by the field's
// hand-off), reply and pause (the second message), finish, cooldown and release.
#include <bit>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/object_parts.h"
#include "game/state/placed_forms.h"
#include "game/state/placed_spawn.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game {

namespace {
using namespace placed;
// The reply byte of the spawn record indexes kMessageTable, which holds 4-byte message addresses:
// a byte of 3 reads the word at kMessageTable + 12. Only talkers with table_message use it; the
// others start with kFirstMessage.
constexpr uint32_t kFirstMessage = 0x80217F5C, kSecondMessage = 0x80217FB0, kMessageTable = 0x8017AC24;
// The first two are offsets in the spawn record, while kPauseCounter is an offset in the talker
// object itself.
constexpr uint32_t kReplyByte = 0x12, kRadiusByte = 0x11, kPauseCounter = 0x90;
constexpr uint32_t kWalkAnimation = 0x0168003E, kCloseAnimation = 0x02A80003;
constexpr uint32_t kSoundGreet = 987, kSoundSecond = 988, kSoundHalf = 990, kReplyEntry = 39;
constexpr int16_t kPauseFrames = 64, kPauseHalf = 32;
constexpr const char* kName = "talker";

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
// The 13-bit wrap of an angle difference, then its magnitude (0..4096).
int32_t angle_gap(int32_t d) {
    // Bit 12 acts as the sign, so differences across the end of the turn come out short: 5000
    // becomes 5000 - 8192 = -3192 and returns 3192, while -100 stays -100 and returns 100.
    const int32_t w = (d & 0x1000) ? (d | ~0x1FFF) : (d & 0x1FFF);
    return w < 0 ? -w : w;
}
// The radius is an unsigned byte, and extra is added as an integer before the conversion to float.
float radius_of(uint8_t* rdram, uint32_t spawn, int32_t extra = 0) {
    return static_cast<float>(static_cast<int32_t>(load_u8(rdram, spawn + kRadiusByte)) + extra);
}
// Goes through the routine's address with both floats passed as raw bits, which talker_can_talk
// casts back; a numeric conversion here would hand it wrong distances.
uint32_t can_talk(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t spawn, bool skip_facing, float back) {
    return call(rdram, ctx, vram::talker_can_talk, object, bits(radius_of(rdram, spawn)), skip_facing ? 1 : 0, bits(back));
}
bool player_near(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t spawn, int32_t extra) {
    return call(rdram, ctx, vram::player_within_radius_3d, object, bits(radius_of(rdram, spawn, extra))) != 0;
}
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, vram::object_set_state, object, state);
}
// The closing animation of the hand-off, asked for with step 1.
void closing_animation(uint8_t* rdram) {
    // Reply and finish both ask for step 1 here; cooldown and release later write step 2 to the
    // same field.
    store_u16(rdram, gs::at(gs::handoff_step), 1);
    store_u32(rdram, gs::at(gs::seq_motion), kCloseAnimation);
    store_u16(rdram, gs::at(gs::seq_play_flags), 0x1000);
    store_f32(rdram, gs::at(gs::seq_rate), 3.0f);
}
bool message_idle(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, vram::message_is_idle) != 0; }
void sound(uint8_t* rdram, vuderu_context* ctx, uint32_t id) { call(rdram, ctx, vram::sound_play_twin, id); }
}  // namespace

// a0 talker, a1 radius (float bits), a2 low byte nonzero: no facing test,
// a3 back offset (float bits): v0 1 when the player may talk.
void talker_can_talk(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), skip = arg2(ctx) & 0xFF;
    const float back = std::bit_cast<float>(arg3(ctx));
    // The radius test comes first, so a distant player costs no record lookup and no trigonometry.
    if (call(rdram, ctx, vram::player_within_radius_3d, object, arg1(ctx)) == 0) return set_v0(ctx, 0);
    const uint32_t rec = first_compact(rdram, object, "talker_can_talk", vram::talker_can_talk);
    const uint32_t player = rec != 0 ? player_state(rdram, GAME_REPORT_NAME(talker_can_talk)) : 0;
    if (player == 0) return set_v0(ctx, 0);
    const int32_t h = load_s16(rdram, rec + kHeading);
    call(rdram, ctx, vram::angle_sin, static_cast<uint32_t>(h));
    const float s = ctx->f0.fl;
    call(rdram, ctx, vram::angle_cos, static_cast<uint32_t>(h));
    const float c = ctx->f0.fl;
    // The tip of the cone lies `back` units behind the talker along its heading, which widens the
    // cone at close range. With back 50, a player 20 ahead and 20 aside is 45 degrees off from the
    // talker but only about 16 from the tip, and passes.
    const float px = load_f32(rdram, rec + kX) - back * s, pz = load_f32(rdram, rec + kZ) - back * c;
    // The x difference goes first and z second, so the angle is measured from +z, matching the
    // sine on x and cosine on z above.
    ctx->f12.fl = load_f32(rdram, player + kX) - px;
    ctx->f14.fl = load_f32(rdram, player + kZ) - pz;
    const int32_t t = static_cast<int32_t>(call(rdram, ctx, vram::angle_atan2));
    // Up to 512 units pass on either side, 22.5 degrees at 8192 units per turn.
    if (angle_gap(t - h) >= 513) return set_v0(ctx, 0);
    if (skip != 0) return set_v0(ctx, 1);
    // Adding half a turn makes the gap 0 when the two headings are opposite: talker 1000 and
    // player 5096 give 8192, which wraps to 0. Up to 1024 units, 45 degrees, still counts as
    // facing.
    set_v0(ctx, angle_gap(load_s16(rdram, player + kHeading) - h + 4096) < 1025 ? 1 : 0);
}

void talker_wait(uint8_t* rdram, vuderu_context* ctx, const Talker& t) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, kName, t.wait);
    // Any failed test leaves the state unchanged and no hand-off field written.
    if (spawn == 0 || can_talk(rdram, ctx, object, spawn, false, t.wait_offset) != 1) return;
    const uint32_t rec = first_compact(rdram, object, kName, t.wait);
    if (rec == 0) return;
    call(rdram, ctx, vram::field_mode_claim, 0);  // a refused claim does not stop the chain
    store_u16(rdram, gs::at(gs::handoff_request), 5);
    const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, rec + kHeading)));
    call(rdram, ctx, vram::angle_sin, h);
    const float s = ctx->f0.fl;
    call(rdram, ctx, vram::angle_cos, h);
    const float c = ctx->f0.fl;
    const float x = load_f32(rdram, rec + kX), z = load_f32(rdram, rec + kZ);
    // Both branches aim at the point walk_distance ahead of the talker, but they round
    // differently: the first rounds only the finished sum to float, the second rounds the distance
    // beforehand. Merging them could change the low bits of the target.
    if (t.walk_in_double) {
        store_f32(rdram, gs::at(gs::entry_x), static_cast<float>(x + t.walk_distance * s));
        store_f32(rdram, gs::at(gs::entry_z), static_cast<float>(z + t.walk_distance * c));
    } else {
        const float d = static_cast<float>(t.walk_distance);
        store_f32(rdram, gs::at(gs::entry_x), x + d * s);
        store_f32(rdram, gs::at(gs::entry_z), z + d * c);
    }
    // The point to face lies on the opposite side from the walk target for a positive offset, so a
    // player standing at the target looks through the talker.
    store_f32(rdram, gs::at(gs::seq_face_x), x - t.faced_offset * s);
    store_f32(rdram, gs::at(gs::seq_face_z), z - t.faced_offset * c);
    // walk_speed is an address; its word is copied as raw bits, with no conversion.
    store_u32(rdram, gs::at(gs::seq_speed), load_u32(rdram, t.walk_speed));
    store_f32(rdram, gs::at(gs::seq_rate), 1.0f);
    store_u32(rdram, gs::at(gs::seq_motion), kWalkAnimation);
    store_u16(rdram, gs::at(gs::seq_heading_offset), 0);
    store_u16(rdram, gs::at(gs::seq_play_flags), 0x1100);
    next(rdram, ctx, object, t.approach);
}

void talker_approach(uint8_t* rdram, vuderu_context* ctx, const Talker& t) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, kName, t.approach);
    if (spawn == 0) return;
    // The facing test is skipped because the player is still being walked and turned. Leaving the
    // radius or the cone abandons the talk through release, before any message starts.
    if (can_talk(rdram, ctx, object, spawn, true, t.approach_offset) == 0) return next(rdram, ctx, object, t.release);
    if (load_u16(rdram, gs::at(gs::walk_done)) != 1) return;
    if (t.table_message) {
        store_u16(rdram, gs::at(gs::handoff_request), 1);
        call(rdram, ctx, vram::message_start, load_u32(rdram, kMessageTable + 4 * load_u8(rdram, spawn + kReplyByte)));
        return next(rdram, ctx, object, t.finish);
    }
    // A nonzero byte selects the longer path through reply and pause. That path leaves the
    // hand-off request alone here, since talker_reply writes 4 to it; the short path writes 1 at
    // once.
    const bool reply = call(rdram, ctx, vram::side_record_byte, kReplyEntry, 0) != 0;
    if (!reply) store_u16(rdram, gs::at(gs::handoff_request), 1);
    call(rdram, ctx, vram::message_start, kFirstMessage);
    sound(rdram, ctx, kSoundGreet);
    if (reply) store_u8(rdram, gs::at(gs::game_byte_16), load_u8(rdram, spawn + kReplyByte));
    next(rdram, ctx, object, reply ? t.reply : t.finish);
}

void talker_reply(uint8_t* rdram, vuderu_context* ctx, const Talker& t) {
    const uint32_t object = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    closing_animation(rdram);
    store_u16(rdram, gs::at(gs::handoff_request), 4);
    // The counter has to be set before the pause state first reads it.
    store_u16(rdram, object + kPauseCounter, kPauseFrames);
    next(rdram, ctx, object, t.pause);
}

void talker_pause(uint8_t* rdram, vuderu_context* ctx, const Talker& t) {
    const uint32_t object = arg0(ctx);
    // The value is tested before it is lowered: starting from 64, the half sound falls on the run
    // that reads 32, and the second message starts on the 65th run, which reads 0.
    const int16_t c = load_s16(rdram, object + kPauseCounter);
    if (t.sounds && c == kPauseHalf) sound(rdram, ctx, kSoundHalf);
    if (c != 0) return store_u16(rdram, object + kPauseCounter, static_cast<uint16_t>(c - 1));
    store_u16(rdram, object + kPauseCounter, 0xFFFF);
    call(rdram, ctx, vram::message_start, kSecondMessage);
    sound(rdram, ctx, kSoundSecond);
    next(rdram, ctx, object, t.finish);
}

// All three message paths meet here: the table message, the first message without a reply, and the
// second message after the pause.
void talker_finish(uint8_t* rdram, vuderu_context* ctx, const Talker& t) {
    const uint32_t object = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    if (t.sounds) sound(rdram, ctx, kSoundHalf);
    closing_animation(rdram);
    next(rdram, ctx, object, t.cooldown);
}

void talker_cooldown(uint8_t* rdram, vuderu_context* ctx, const Talker& t) {
    const uint32_t object = arg0(ctx);
    if (t.table_message && !message_idle(rdram, ctx)) return;
    // Written on every run that gets this far, even while the player stays close.
    store_u16(rdram, gs::at(gs::handoff_step), 2);
    const uint32_t spawn = spawn_of(rdram, object, kName, t.cooldown);
    // Going back to wait requires the player to be outside the radius plus cooldown_extra;
    // otherwise someone still standing there could start the same talk again.
    if (spawn != 0 && !player_near(rdram, ctx, object, spawn, t.cooldown_extra)) next(rdram, ctx, object, t.wait);
}

void talker_release(uint8_t* rdram, vuderu_context* ctx, const Talker& t) {
    store_u16(rdram, gs::at(gs::handoff_step), 2);
    // Distance plays no part here: the talker waits again as soon as the field mode reads 0.
    if (load_u16(rdram, gs::at(gs::field_mode)) == 0) next(rdram, ctx, arg0(ctx), t.wait);
}

}  // namespace game
