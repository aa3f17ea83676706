// The player camera's state routine: one frame of the camera that follows the
// player's actor. Its phases run in order within one routine: the entry with
// its early exits and measurements, then normal mode or action mode, then the
// occlusion passes, the view heading and the commit. Tuning constants are read
// from RDRAM every time they are used.
#include <cmath>

#include "common/log.h"
#include "game/collision/camera.h"
#include "game/collision/player_camera.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"

namespace game {

namespace {
using namespace player_camera;
using camera::atan2_of;
using camera::bits;
using camera::cos_of;
using camera::sin_of;
using gs::at;

constexpr const char* kName = GAME_REPORT_NAME(player_camera_state);
constexpr uint32_t kPartVisible = 0x22, kPartState = 0x2C, kPartCompact = 0x30;
// The eye and look-at as last committed. The commit at the end of a frame writes them, and the
// next frame's easing and occlusion passes start from them.
constexpr uint32_t kPrevEye = 0x90, kPrevLook = 0x9C;  // player camera object, 3 floats each
// Game-state offset. A non-zero byte selects action mode unless the motion word allows the close
// view; the value 1 also clears the reversal count.
constexpr uint32_t kActionByte = 0x230;

// Offsets in the routine's frame on the game stack: what callees write through addresses.
constexpr uint32_t kFrameRoll = 0x00, kFrameYaw = 0x04, kFramePitch = 0x06, kFrameEye = 0x08, kFrameLook = 0x14;
// The look-at at 0x14 takes 12 bytes, which ends the frame at 0x20; a further callee output needs
// a larger frame.
constexpr uint32_t kFrameBytes = 0x20;

// The working values of one frame, filled by the entry and then changed by the mode that runs.
// Angles count 8192 units to a turn, so 0x800 is a quarter turn. Nothing here lasts to the next
// frame; what must last goes to RDRAM.
struct Frame {
    // Addresses in game memory: the object holds the previous eye and look-at, the slot the
    // current ones, while motion is a motion word compared as a whole.
    uint32_t object, table, slot, root, player, motion;
    uint32_t stack;  // the routine's frame on the game stack
    float px, py, pz;
    int16_t heading;
    // The yaw that puts the camera behind the player: the heading mirrored about a quarter turn,
    // so heading 0 wants yaw 0x800.
    int32_t desired;
    // Horizontal distance moved since the saved position, and the height lost since then; drop is
    // negative while the player rises.
    float step, drop;
    float dx, dy, dz, h;
    // The yaw is 0 to 8191 when measured, but normal mode leaves it as a signed 16-bit value, so
    // differences have to go through wrap13.
    int32_t yaw, pitch, yaw_error;
    // Set by action mode when the eye is too far off; it suppresses the occlusion passes but not
    // the close view's probe.
    bool skip;
};

float f(uint8_t* rdram, uint32_t a) { return load_f32(rdram, a); }
double d(uint8_t* rdram, uint32_t a) { return load_f64(rdram, a); }
// Index 0, 1, 2 selects x, y, z. These read the live slot, so a value changes as soon as a phase
// has set it; the prev_ pair stays fixed until the commit.
float eye(uint8_t* rdram, const Frame& fr, int i) { return f(rdram, fr.slot + camera::kEyeX + 4 * i); }
float look(uint8_t* rdram, const Frame& fr, int i) { return f(rdram, fr.slot + camera::kLookX + 4 * i); }
void set_eye(uint8_t* rdram, const Frame& fr, int i, float v) { store_f32(rdram, fr.slot + camera::kEyeX + 4 * i, v); }
void set_look(uint8_t* rdram, const Frame& fr, int i, float v) { store_f32(rdram, fr.slot + camera::kLookX + 4 * i, v); }
float prev_eye(uint8_t* rdram, const Frame& fr, int i) { return f(rdram, fr.object + kPrevEye + 4 * i); }
float prev_look(uint8_t* rdram, const Frame& fr, int i) { return f(rdram, fr.object + kPrevLook + 4 * i); }
uint32_t sext(int32_t v) { return static_cast<uint32_t>(v); }
// Widens a stored s16 to a sign-extended argument word: 0xFFFF becomes 0xFFFFFFFF, not 65535.
uint32_t s16_word(uint8_t* rdram, uint32_t a) { return sext(load_s16(rdram, a)); }
bool motion_in(uint32_t m, std::initializer_list<uint32_t> words) {
    for (uint32_t w : words)
        if (m == w) return true;
    return false;
}

// The position record of marker part `index` of the gathered-part table, or 0
// when the entry lies past the table or names no part with a compact record.
uint32_t marker_state(uint8_t* rdram, uint32_t table, uint32_t index) {
    const uint32_t entry = table + 4 * index;
    // The table has room for 100 entries; the lower bound also rejects a table argument that
    // points elsewhere.
    const bool inside = entry >= kernel::kGatheredParts && entry < kernel::kGatheredParts + 4 * 100;
    const uint32_t part = inside ? load_u32(rdram, entry) : 0;
    const uint32_t state = part != 0 ? load_u32(rdram, part + kPartCompact) : 0;
    if (state == 0) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Game, "%s: marker part %u (table entry 0x%08X) is not there; its position is not written",
                       kName, index, entry);
    }
    return state;
}
// The compact record keeps x, y and z as floats at +4, +8 and +12. A missing marker is skipped,
// and the camera itself goes on.
void place_marker(uint8_t* rdram, const Frame& fr, uint32_t index, float x, float y, float z) {
    const uint32_t state = marker_state(rdram, fr.table, index);
    if (state == 0) return;
    store_f32(rdram, state + 4, x);
    store_f32(rdram, state + 8, y);
    store_f32(rdram, state + 12, z);
}

uint32_t segment_filter1(uint8_t* rdram, vuderu_context* ctx, float x0, float y0, float z0, float x1, float y1,
                         float z1) {
    // The start point's x and y go in f12 and f14, so the first two argument words only hold
    // places and are filled with the current a0 and a1.
    ctx->f12.fl = x0;
    ctx->f14.fl = y0;
    return call_args(rdram, ctx, vram::segment_hit_test_filter1,
                     {arg0(ctx), arg1(ctx), bits(z0), bits(x1), bits(y1), bits(z1)});
}
// The contact of a segment query; it has meaning only after a query that returned non-zero, and
// the callers read it right after that test.
float hit(uint8_t* rdram, int i) { return load_f32(rdram, at(gs::query_contact) + 4 * i); }

// ---- Normal mode ---------------------------------------------------------------------
void normal_mode(uint8_t* rdram, vuderu_context* ctx, Frame& fr) {
    const bool close = load_u8(rdram, kCloseView) != 0;
    const float zoom_height = f(rdram, at(gs::camera_extra_height));
    // After a zoom step the eye height closes an eighth of the gap each frame: from 100 toward 108
    // it goes to 101. The flag drops once a step is smaller than the limit.
    if (load_u8(rdram, kRecentre) != 0) {
        const float prev = prev_eye(rdram, fr, 1);
        const float y = static_cast<float>(
            prev + ((static_cast<double>(fr.py) + 25.0 + zoom_height) - prev) * 0.125);
        set_eye(rdram, fr, 1, y);
        if (std::fabs(y - prev) < d(rdram, kRecentreEndNormal)) store_u8(rdram, kRecentre, 0);
    }
    const int32_t turn = wrap13(load_s16(rdram, kPreviousHeading) - fr.heading);
    // A turn of 17 units or more cancels a pending hold request. This has to come before the test
    // below, which would otherwise restart the timer.
    if (std::abs(turn) >= 17) store_u8(rdram, at(gs::camera_handover), 0);
    // Starting at 12, the timer is 11 after this frame's decrement, so the block below is skipped
    // and the camera stands still as long as the request lasts.
    if (load_u8(rdram, kSettle) != 0 || load_u8(rdram, at(gs::camera_handover)) == 2)
        store_u32(rdram, kHoldTimer, 12);
    int32_t timer = static_cast<int32_t>(load_u32(rdram, kHoldTimer));
    if (timer != 0) {
        timer = static_cast<int32_t>(static_cast<uint32_t>(timer) - 1u);
        store_u32(rdram, kHoldTimer, static_cast<uint32_t>(timer));
    }
    if (timer < 11) {
        // The ramp is the square of the frames elapsed out of ten: timer 10 gives 0, 9 gives 0.01,
        // 5 gives 0.25 and 0 gives 1, so motion resumes softly.
        const double q = static_cast<float>(static_cast<int32_t>(10u - static_cast<uint32_t>(timer))) / 10.0;
        const float ramp = static_cast<float>(q * q);

        // The look-at eases toward 15 units above the player.
        float lx = look(rdram, fr, 0), ly = look(rdram, fr, 1), lz = look(rdram, fr, 2);
        // The offset from the aim point to the look-at; subtracting all of it would put the
        // look-at on the aim point.
        const float ox = lx - fr.px, oz = lz - fr.pz;
        const float oy = static_cast<float>(ly - (static_cast<double>(fr.py) + 15.0));
        const float d3 = sqrt_of(rdram, ctx, ox * ox + oy * oy + oz * oz);
        // Inside the dead zone the look-at is left alone, which also keeps the divisions by d3
        // below away from tiny lengths.
        if (d3 > d(rdram, kLookDeadZone)) {
            if (!close) {
                lx = static_cast<float>(lx - ox * 0.0625);
                ly = static_cast<float>(ly - oy * 0.0625);
                lz = static_cast<float>(lz - oz * 0.0625);
            } else {
                // In the close view the look-at tries to cover half the offset in one frame,
                // against a sixteenth otherwise.
                const float hx = static_cast<float>(ox * 0.5), hy = static_cast<float>(oy * 0.5),
                            hz = static_cast<float>(oz * 0.5);
                const float hl = sqrt_of(
                    rdram, ctx, static_cast<float>(static_cast<double>(hx) * hx + static_cast<double>(hy) * hy +
                                                   static_cast<double>(hz) * hz));
                float g = 0.0f, tx = 0.0f, ty = 0.0f, tz = 0.0f;
                // Tests from the aim point out to the look-at. On a hit the goal is the contact
                // drawn one unit back toward the aim point, and g is the look-at's distance to
                // that goal.
                if (segment_filter1(rdram, ctx, lx - ox, ly - oy, lz - oz, lx, ly, lz) != 0) {
                    tx = hit(rdram, 0) - ox / d3;
                    ty = hit(rdram, 1) - oy / d3;
                    tz = hit(rdram, 2) - oz / d3;
                    const float gx = tx - lx, gy = ty - ly, gz = tz - lz;
                    g = sqrt_of(rdram, ctx, gx * gx + gy * gy + gz * gz);
                }
                // With an offset of 10 and a contact 4 from the aim point, the goal is 7 away; the
                // half step of 5 would stop behind the geometry, so the look-at jumps to the goal.
                // With the contact at 9 the goal is 2 away and the half step is enough. Without a
                // hit g is 0 and the half step is taken.
                if (!(hl > g)) {
                    lx = tx, ly = ty, lz = tz;
                } else {
                    lx = static_cast<float>(static_cast<double>(lx) - hx);
                    ly = static_cast<float>(static_cast<double>(ly) - hy);
                    lz = static_cast<float>(static_cast<double>(lz) - hz);
                }
            }
            set_look(rdram, fr, 0, lx);
            set_look(rdram, fr, 1, ly);
            set_look(rdram, fr, 2, lz);
        }

        // The horizontal distance.
        const double d0 = d(rdram, kDistanceTarget);
        const double h = fr.h;
        // Outside a band of half the ramp on either side of the target, an eighth of the gap is
        // closed, 2 units for a gap of 16; inside it the distance becomes 75.
        const float h1 = (h < d0 - ramp * 0.5 || h > d0 + ramp * 0.5) ? static_cast<float>(h - (h - d0) * 0.125)
                                                                       : 75.0f;

        // The yaw and the eye on its circle around the look-at.
        float c, s;
        if (close) {
            // The close view takes the whole error times the ramp, so at full ramp it turns to the
            // desired yaw in a single frame.
            fr.yaw = static_cast<int16_t>(
                mips::trunc_w(static_cast<float>(fr.yaw_error) * ramp + static_cast<float>(fr.yaw)));
            const float r = f(rdram, kCloseDistance);
            c = cos_of(rdram, ctx, sext(fr.yaw));
            set_eye(rdram, fr, 0, lx - r * c);
            s = sin_of(rdram, ctx, sext(fr.yaw));
            set_eye(rdram, fr, 2, lz - r * s);
        } else {
            // Otherwise an eighth of the error, scaled by the ramp and capped at 128 units: at
            // full ramp an error of 800 turns 100, and one of 2000 would turn 250 but is held to
            // 128.
            const double v = std::abs(fr.yaw_error) * 0.125 * ramp;
            if (v > 128.0)
                fr.yaw = static_cast<int16_t>(fr.yaw_error >= 0 ? fr.yaw + 128 : fr.yaw - 128);
            else
                fr.yaw = static_cast<int16_t>(
                    mips::trunc_w(fr.yaw + static_cast<double>(ramp) * (0.125 * fr.yaw_error)));
            c = cos_of(rdram, ctx, sext(fr.yaw));
            set_eye(rdram, fr, 0, lx - h1 * c);
            s = sin_of(rdram, ctx, sext(fr.yaw));
            set_eye(rdram, fr, 2, lz - h1 * s);

            // Pulled in when geometry lies just behind the eye.
            const float fx = static_cast<float>(lx - (h1 + 5.0) * c), fy = eye(rdram, fr, 1),
                        fz = static_cast<float>(lz - (h1 + 5.0) * s);
            // The probe runs 5 units past the eye, so geometry is noticed before the eye reaches
            // it.
            if (segment_filter1(rdram, ctx, lx, ly, lz, fx, fy, fz) != 0) {
                // The horizontal distance from the probe's end back to the contact: below 5 the
                // contact lies behind the eye, from 5 up it lies at the eye or in front of it.
                const float qx = fx - hit(rdram, 0), qz = fz - hit(rdram, 2);
                const float q5 = sqrt_of(rdram, ctx, qx * qx + qz * qz);
                float h2;
                if (q5 < 5.0) {
                    // Blends by depth so the distance does not jump: a contact at the probe's end
                    // gives h1, one almost at the eye gives h + 0.5, and one halfway gives their
                    // mean.
                    h2 = static_cast<float>(((h + 0.5) * q5 + (5.0 - q5) * h1) / 5.0);
                } else {
                    // With geometry in front of the eye, the distance creeps half a unit a frame
                    // toward its own target, and becomes 75 once within half a unit of it.
                    const double d1 = d(rdram, kDistanceBehindObstacle);
                    if (std::fabs(d1 - h) > 0.5)
                        h2 = static_cast<float>(h <= d1 ? h + 0.5 : h - 0.5);
                    else
                        h2 = 75.0f;
                }
                set_eye(rdram, fr, 0, lx - h2 * c);
                set_eye(rdram, fr, 2, lz - h2 * s);
            }
        }

        // The eye height.
        if (close) {
            // The height in the close view depends on how near the previous eye was to the player,
            // measured level, and on the motion word. A motion other than the four tested leaves
            // the height as it is.
            const float ex = prev_eye(rdram, fr, 0) - fr.px, ez = prev_eye(rdram, fr, 2) - fr.pz;
            const float hd = sqrt_of(rdram, ctx, ex * ex + ez * ez);
            const double prev = prev_eye(rdram, fr, 1);
            const double base = static_cast<double>(fr.py) + 25.0;
            const float g1 = f(rdram, kCloseGain1), g2 = f(rdram, kCloseGain2);
            const bool near = hd < 20.0;
            // This motion lowers the eye: 20 below the base from afar, and under 20 units lower
            // still by g1 for each unit nearer. At a distance of 10 that is 20 + 10 * g1 below.
            if (fr.motion == 0x0168004A) {
                const double y =
                    near ? prev + ((base - static_cast<float>((20.0 - hd) * g1 + 20.0)) - prev) * 0.125
                         : prev + ((base - 20.0) - prev) * 0.25;
                set_eye(rdram, fr, 1, static_cast<float>(y));
            } else if (fr.motion == 0x01680048 || fr.motion == 0x01680049) {
                // These two motions hold the eye at the base height and close a quarter of the gap
                // each frame.
                set_eye(rdram, fr, 1, static_cast<float>(prev + (base - prev) * 0.25));
            } else if (fr.motion == 0x0168004B) {
                // The mirror case raises the eye: 10 above the base, plus g2 for each unit nearer
                // than 20. The near branch eases by an eighth, the far one by a quarter.
                const double y =
                    near ? prev + ((static_cast<float>((20.0 - hd) * g2 + 10.0) + base) - prev) * 0.125
                         : prev + ((base + 10.0) - prev) * 0.25;
                set_eye(rdram, fr, 1, static_cast<float>(y));
            }
            call_args(rdram, ctx, vram::label_print,
                      {8, 20, 110, kLabelFormat, sext(mips::trunc_w(g1)), sext(mips::trunc_w(g2))});
        } else {
            const double target = static_cast<double>(fr.py) + 25.0 + zoom_height;
            const float y = eye(rdram, fr, 1);
            // Outside the close view the height moves by the ramp, at most one unit a frame, and
            // lands on the target once within one unit. A ramp of 0 leaves it still.
            const float diff = static_cast<float>(y - target);
            if (diff > 1.0)
                set_eye(rdram, fr, 1, y - ramp);
            else if (diff < -1.0)
                set_eye(rdram, fr, 1, y + ramp);
            else
                set_eye(rdram, fr, 1, static_cast<float>(target));
        }

        // The side value.
        const float sx = look(rdram, fr, 0) - fr.px, sz = look(rdram, fr, 2) - fr.pz;
        // Leaves the look-at's offset from the player where action mode picks it up, so its side
        // value starts from the place normal mode reached.
        store_f32(rdram, kSideX, sx);
        store_f32(rdram, kSideZ, sz);
        // The length has no direction of its own; the sign of the yaw error gives it one, negative
        // for a positive error.
        const float sign = fr.yaw_error > 0 ? -1.0f : 1.0f;
        store_f32(rdram, kSide, sign * sqrt_of(rdram, ctx, sx * sx + sz * sz));
    }
    // Outside the timer block on purpose of order: heading and yaw are recorded during a hold too,
    // or the next turn test would compare with a stale heading.
    store_u8(rdram, at(gs::view_yaw_hold), 0);
    store_u16(rdram, at(gs::view_yaw), static_cast<uint16_t>(fr.yaw));
    store_u16(rdram, kPreviousHeading, static_cast<uint16_t>(fr.heading));
}

// ---- Action mode -----------------------------------------------------------------------
// The side push of `amount` along angle a, added to the eye and the accumulator;
// its return takes it off again (its x term grouped (f * cos a) * step).
void side_push(uint8_t* rdram, vuderu_context* ctx, const Frame& fr, int32_t a, float amount, bool returning) {
    // The two groupings of the x term round differently in float arithmetic, so they cannot be
    // merged without changing results.
    const float g = f(rdram, kPushGain);
    const float c = cos_of(rdram, ctx, sext(a));
    const float px = returning ? g * ((amount * c) * fr.step) : g * (fr.step * (amount * c));
    const float pz = g * (fr.step * (amount * sin_of(rdram, ctx, sext(a))));
    if (!returning) {
        set_eye(rdram, fr, 0, eye(rdram, fr, 0) + px);
        set_eye(rdram, fr, 2, eye(rdram, fr, 2) + pz);
        // The accumulator takes the same amount as the eye; this is what lets a later return know
        // how much push is left.
        store_f32(rdram, kPushX, f(rdram, kPushX) + px);
        store_f32(rdram, kPushZ, f(rdram, kPushZ) + pz);
    } else {
        set_eye(rdram, fr, 0, eye(rdram, fr, 0) - px);
        set_eye(rdram, fr, 2, eye(rdram, fr, 2) - pz);
        store_f32(rdram, kPushX, f(rdram, kPushX) - px);
        store_f32(rdram, kPushZ, f(rdram, kPushZ) - pz);
    }
    // The length is worked out anew from the accumulator each time; action mode allows a return
    // only while it is above 1.
    const float ax = f(rdram, kPushX), az = f(rdram, kPushZ);
    store_f32(rdram, kPushLength, sqrt_of(rdram, ctx, ax * ax + az * az));
}

void action_mode(uint8_t* rdram, vuderu_context* ctx, Frame& fr) {
    const double stepd = fr.step;
    const float zoom_height = f(rdram, at(gs::camera_extra_height));
    // The eye's height above the player including the zoom: 15, 25 or 40 for zoom offsets of -10,
    // 0 and 15.
    const double base = static_cast<double>(zoom_height) + 25.0;
    const double target = static_cast<double>(fr.py) + 25.0 + zoom_height;
    const float e = eye(rdram, fr, 1);
    const float diff = static_cast<float>(e - target);
    const double prev_ly = prev_look(rdram, fr, 1), prev_ey = prev_eye(rdram, fr, 1);
    // The goal height of the look-at, 15 units above the player.
    const double above = static_cast<double>(fr.py) + 15.0;
    const bool climbing_word = motion_in(fr.motion, {0x0168003E, 0x0168003F, 0x01680040});

    // Motion rules and the look-at height.
    if (load_u8(rdram, at(gs::camera_handover)) == 2 && climbing_word) store_u8(rdram, at(gs::camera_handover), 0);
    // Climbing starts only on a jump in height of 2 or more since the last commit; smaller changes
    // follow the ordinary easing.
    if (climbing_word && std::fabs(fr.py - f(rdram, kSavedY)) >= 2.0) store_u8(rdram, kClimb, 1);
    bool rose = false;
    if (load_u8(rdram, kClimb) != 0) {
        // During a climb the look-at rises by at most half a unit a frame: a gap of 4 would
        // ordinarily give 2 but gives 0.5. Once half the gap is 0.5 or less, or the player is
        // lower, the climb ends.
        if ((above - prev_ly) / 2.0 > 0.5) {
            set_look(rdram, fr, 1, static_cast<float>(prev_ly + 0.5));
            rose = true;
        } else {
            store_u8(rdram, kClimb, 0);
        }
    }
    if (!rose) {
        // The ordinary case closes half the gap, also on the frame in which a climb ends.
        set_look(rdram, fr, 1, static_cast<float>(prev_ly + (above - prev_ly) / 2.0));
        store_u8(rdram, kLookSettling, 0);
    }

    // The eye height.
    if (motion_in(fr.motion, {0x01680011, 0x01680025, 0x01680026})) {
        // For these three motions the eye height eases by an eighth a frame, with no limit tied to
        // the player's movement.
        set_eye(rdram, fr, 1, static_cast<float>(prev_ey + (target - prev_ey) * 0.125));
        store_u8(rdram, kEyeSettling, 0);
    } else {
        const float k = static_cast<float>(base - 17.0);
        const double gain = d(rdram, load_u8(rdram, kSettle) != 0 ? kEyeGainSettling : kEyeGain);
        // The height step grows with the player's movement, so a player at rest does not make the
        // eye drift. The factor k is 8 at zoom offset 0 and -2 at -10, which is why the size is
        // taken.
        const float maxstep = static_cast<float>(std::fabs(static_cast<double>(fr.step * k) * gain));
        bool done = false;
        if (load_u8(rdram, kEyeSettling) != 0) {
            const double saved_target = static_cast<double>(f(rdram, kSavedY)) + 25.0 + zoom_height;
            // A negative product means the target passed the eye since the last commit: an eye at
            // 50 with the target going from 48 to 51 snaps to 51 instead of swinging about it.
            if ((e - saved_target) * diff < 0.0) {
                set_eye(rdram, fr, 1, static_cast<float>(target));
                store_u8(rdram, kEyeSettling, 0);
                done = true;
            } else if (std::fabs(diff) > std::fabs(base - 15.0)) {
                store_u8(rdram, kEyeSettling, 0);
                done = true;
            }
        }
        if (!done) {
            // A zoom step still in progress takes precedence over the movement-bound step and uses
            // action mode's own end limit.
            if (load_u8(rdram, kRecentre) != 0) {
                const float y = static_cast<float>(prev_ey + (target - prev_ey) * 0.125);
                set_eye(rdram, fr, 1, y);
                if (std::fabs(y - static_cast<float>(prev_ey)) < d(rdram, kRecentreEndAction)) {
                    store_u8(rdram, kEyeSettling, 0);
                    store_u8(rdram, kRecentre, 0);
                }
            } else if (std::fabs(diff) > maxstep) {
                // Moves by the limited step toward the target; the branch below lands exactly once
                // the rest fits in one step.
                set_eye(rdram, fr, 1, diff >= 0.0f ? e - maxstep : e + maxstep);
            } else {
                set_eye(rdram, fr, 1, static_cast<float>(target));
                store_u8(rdram, kEyeSettling, 0);
            }
        }
    }

    // The look-at height steps toward 15 units above the player.
    const float ystep = static_cast<float>(d(rdram, kLookHeightGain) * stepd);
    const float ly = look(rdram, fr, 1);
    const float yd = static_cast<float>(ly - above);
    if (yd > ystep) {
        set_look(rdram, fr, 1, ly - ystep);
    } else if (yd < -ystep) {
        set_look(rdram, fr, 1, ly + ystep);
    } else {
        set_look(rdram, fr, 1, static_cast<float>(above));
        store_u8(rdram, kLookSettling, 0);
    }
    // Settling ends only when eye and look-at have both arrived, since the flag also selects the
    // eye's gain and makes normal mode hold.
    if (load_u8(rdram, kEyeSettling) == 0 && load_u8(rdram, kLookSettling) == 0) store_u8(rdram, kSettle, 0);

    // The lateral offset and marker part 2.
    place_marker(rdram, fr, 2, look(rdram, fr, 0), look(rdram, fr, 1), look(rdram, fr, 2));
    // The cosine of an angle shifted by a quarter turn is 0 when the yaw is right and largest a
    // quarter turn off, so the offset fades out as the camera comes round: at desired - yaw =
    // 0x800 it is -18 * h / divisor.
    const float w = static_cast<float>(
        18.0 * (fr.h / d(rdram, kSideDivisor)) *
        cos_of(rdram, ctx, sext(static_cast<int16_t>(fr.desired - fr.yaw + 0x800))));
    {
        // The callee writes its two results through addresses, so they need room on the game
        // stack; the block gives it back before the next step.
        StackFrame out(ctx, 8);
        call_args(rdram, ctx, vram::rotate_point_2d_inverse,
                  {sext(static_cast<int16_t>(0x800 - fr.yaw)), bits(w), bits(0.0f), out.addr(0), out.addr(4)});
        const uint32_t m2 = marker_state(rdram, fr.table, 2);
        if (m2 != 0) {
            // Only x and z are replaced; the marker keeps the look-at's height placed above.
            store_f32(rdram, m2 + 4, fr.px + f(rdram, out.addr(0)));
            store_f32(rdram, m2 + 12, fr.pz + f(rdram, out.addr(4)));
        }
    }
    const float side = f(rdram, kSide);
    const float delta = w - side;
    const int32_t dir = delta >= 0.0f ? 1 : -1;
    // Counts the frames in which the side value kept its direction; a change of direction starts
    // again at 0.
    int32_t count = 0;
    if (dir == static_cast<int32_t>(load_u32(rdram, kSideDirection)))
        count = static_cast<int32_t>(load_u32(rdram, kSideRun) + 1u);
    else
        store_u32(rdram, kSideDirection, sext(dir));
    store_u32(rdram, kSideRun, sext(count));
    float s;
    // The 0x8000 bit gives a fixed step whatever the movement. Otherwise the rate builds up with
    // the run: a count of 0 gives no step, 5 gives half the gain, and from 20 on the separate full
    // rate applies.
    if (load_u16(rdram, at(gs::pad_copy) + 2) & 0x8000)
        s = static_cast<float>(dir * d(rdram, kSideStepHeld));
    else if (count > 19)
        s = static_cast<float>(dir) * static_cast<float>(d(rdram, kSideStep) * stepd);
    else
        s = static_cast<float>(dir) * static_cast<float>(d(rdram, kLookHeightGain) * stepd * (count / 10.0));
    const float half = static_cast<float>(delta * 0.5);
    // Takes the smaller of the step and half the gap, so the side value approaches its goal
    // without passing it.
    const float new_side = std::fabs(half) > std::fabs(s) ? side + s : side + half;
    store_f32(rdram, kSide, new_side);

    // The look-at's x and z trail the player; the distance.
    const int32_t a = static_cast<int16_t>(fr.yaw - 0x800);
    const float side_x = new_side * cos_of(rdram, ctx, sext(a));
    store_f32(rdram, kSideX, side_x);
    const float side_z = new_side * sin_of(rdram, ctx, sext(a));
    store_f32(rdram, kSideZ, side_z);
    const float plx = prev_look(rdram, fr, 0), plz = prev_look(rdram, fr, 2);
    // The look-at closes a quarter of the gap to the player plus the side offset, starting from
    // the committed position.
    const float lx = static_cast<float>(plx + static_cast<double>((fr.px + side_x) - plx) * 0.25);
    const float lz = static_cast<float>(plz + static_cast<double>((fr.pz + side_z) - plz) * 0.25);
    set_look(rdram, fr, 0, lx);
    set_look(rdram, fr, 2, lz);
    // The look-at has moved, so distance, yaw and error are measured again; the steps below and
    // the later phases use these values.
    float dx = lx - eye(rdram, fr, 0), dz = lz - eye(rdram, fr, 2);
    fr.h = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    fr.yaw = static_cast<int32_t>(atan2_of(rdram, ctx, dz, dx) & 0x1FFF);
    fr.yaw_error = wrap13(fr.desired - fr.yaw);
    if (fr.h > d(rdram, kSkipDistance)) fr.skip = true;
    if (fr.h > d(rdram, kClampStart)) {
        // Beyond the clamp distance a quarter of the excess over the clamp target is removed: 40
        // units too far brings the eye 10 nearer along the same line.
        const float h2 = static_cast<float>(fr.h - (fr.h - d(rdram, kClampTarget)) * 0.25);
        dx *= h2 / fr.h;
        dz *= h2 / fr.h;
        fr.h = sqrt_of(rdram, ctx, dx * dx + dz * dz);
        set_eye(rdram, fr, 0, lx - dx);
        set_eye(rdram, fr, 2, lz - dz);
    }
    const int32_t error = std::abs(fr.yaw_error);
    // When the player hardly moves and the yaw is over a quarter turn off, the eye backs out
    // toward radius r by a quarter of the way. The radius shrinks by 40 per unit of movement: 20
    // less at a step of 0.5.
    if (stepd < 1.0 && error >= 0x801) {
        const double r = d(rdram, kSwingBase) + stepd * -40.0;
        if (fr.h < r) {
            const double ex = eye(rdram, fr, 0), ez = eye(rdram, fr, 2);
            set_eye(rdram, fr, 0, static_cast<float>(ex - (ex - (lx - r * (static_cast<double>(dx) / fr.h))) * 0.25));
            set_eye(rdram, fr, 2, static_cast<float>(ez - (ez - (lz - r * (static_cast<double>(dz) / fr.h))) * 0.25));
        }
    }

    // The side push while the yaw lies more than a quarter turn off, and its return.
    if (load_u8(rdram, at(gs::view_yaw_hold)) == 0 && fr.h < d(rdram, kPushReset)) {
        store_f32(rdram, kPushX, 0.0f);
        store_f32(rdram, kPushZ, 0.0f);
        store_f32(rdram, kPushLength, 0.0f);
    }
    if (fr.h < d(rdram, kPushLimit) && error >= 0x801) {
        // The push goes a quarter turn to the side of the desired yaw, on the side the error's
        // sign selects.
        const int32_t angle = static_cast<int16_t>(fr.yaw_error > 0 ? fr.desired + 0x800 : fr.desired - 0x800);
        // Strength runs from 0 at a quarter turn to 1 at a half turn: an error of 0xC00 gives 0.5.
        side_push(rdram, ctx, fr, angle, static_cast<float>(error - 0x800) / 2048.0f, false);
        // The heading hold lasts longer the slower the player moves: a step of 4 gives 6 frames.
        // The test keeps small steps out of the division.
        if (!(std::fabs(fr.step) < d(rdram, kPushHold)))
            store_u8(rdram, at(gs::view_yaw_hold), static_cast<uint8_t>(mips::trunc_w(24.0 / fr.step)));
    }
    // Push needs an error of 0x801 or more and return one of 0x7FF or less, so a frame never does
    // both. The return grows stronger as the error shrinks: 0x400 gives 0.5.
    if (load_u8(rdram, at(gs::view_yaw_hold)) != 0 && f(rdram, kPushLength) > 1.0 && error >= 0x11 &&
        error <= 0x7FF) {
        const int32_t angle = static_cast<int16_t>(fr.yaw_error >= 0x11 ? fr.desired + 0x800 : fr.desired - 0x800);
        side_push(rdram, ctx, fr, angle, static_cast<float>(0x800 - error) / 2048.0f, true);
    }
    // The first normal frame after action mode counts this down to 9 and so starts at a ramp of
    // 0.01, reaching 1 ten frames after the switch.
    store_u32(rdram, kHoldTimer, 10);
}

// ---- Occlusion passes, view heading and commit ---------------------------------------------
void occlusion_pass(uint8_t* rdram, vuderu_context* ctx, const Frame& fr, float x, float y, float z) {
    // Both routines get the point x, y, z to start from and the previous angles; only the second
    // is also given this frame's yaw and pitch.
    const uint32_t prev_yaw = s16_word(rdram, kPreviousYaw), prev_pitch = s16_word(rdram, kPreviousPitch);
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    if (load_u8(rdram, kPassSelect) != 0)
        call_args(rdram, ctx, vram::camera_clearance_push, {arg0(ctx), arg1(ctx), bits(z), prev_yaw, prev_pitch});
    else
        call_args(rdram, ctx, vram::camera_eye_clearance,
                  {arg0(ctx), arg1(ctx), bits(z), sext(fr.yaw), sext(fr.pitch), prev_yaw, prev_pitch});
}

void close_view_probe(uint8_t* rdram, vuderu_context* ctx, const Frame& fr) {
    const uint32_t e = fr.stack + kFrameEye, l = fr.stack + kFrameLook;
    // The correction works through addresses, so it gets copies in the routine's frame; the slot
    // keeps its values until the result is blended in below.
    for (uint32_t i = 0; i < 3; ++i) {
        store_u32(rdram, e + 4 * i, load_u32(rdram, fr.slot + camera::kEyeX + 4 * i));
        store_u32(rdram, l + 4 * i, load_u32(rdram, fr.slot + camera::kLookX + 4 * i));
    }
    call_args(rdram, ctx, vram::camera_eye_collision_correct, {sext(fr.yaw), sext(fr.pitch), e, e + 4, e + 8, l, l + 4, l + 8});
    float ex = f(rdram, e), ey = f(rdram, e + 4), ez = f(rdram, e + 8);
    const float cp = cos_of(rdram, ctx, sext(fr.pitch)), cy = cos_of(rdram, ctx, sext(fr.yaw));
    const float sp = sin_of(rdram, ctx, sext(fr.pitch)), sy = sin_of(rdram, ctx, sext(fr.yaw));
    // A point 6.5 units ahead of the eye along its yaw and pitch, to find geometry between the eye
    // and what it looks at.
    const float qx = static_cast<float>(ex + 6.5 * (static_cast<double>(cp) * cy));
    const float qy = static_cast<float>(ey + 6.5 * sp);
    const float qz = static_cast<float>(ez + 6.5 * (static_cast<double>(cp) * sy));
    if (segment_filter1(rdram, ctx, ex, ey, ez, qx, qy, qz) != 0) {
        // Shifts the eye by the contact less the probe's end, which draws it back along the view
        // until that end rests on the contact.
        ex += hit(rdram, 0) - qx;
        ey += hit(rdram, 1) - qy;
        ez += hit(rdram, 2) - qz;
    }
    const double pex = prev_eye(rdram, fr, 0), pez = prev_eye(rdram, fr, 2);
    // x and z go half way from the committed eye to the corrected one, which softens the
    // correction; the height is taken over at once.
    set_eye(rdram, fr, 0, static_cast<float>(pex + (ex - pex) * 0.5));
    set_eye(rdram, fr, 1, ey);
    set_eye(rdram, fr, 2, static_cast<float>(pez + (ez - pez) * 0.5));
    ctx->f12.fl = eye(rdram, fr, 0);
    ctx->f14.fl = eye(rdram, fr, 1);
    call_args(rdram, ctx, vram::camera_probe_label,
              {arg0(ctx), arg1(ctx), bits(eye(rdram, fr, 2)), bits(look(rdram, fr, 0)), bits(look(rdram, fr, 1)),
               bits(look(rdram, fr, 2))});

    // The player hides when the eye comes too close.
    const float vx = eye(rdram, fr, 0) - fr.px, vz = eye(rdram, fr, 2) - fr.pz;
    const double vy = eye(rdram, fr, 1) - (static_cast<double>(fr.py) + 15.0);
    const float dist = sqrt_of(rdram, ctx, static_cast<float>(static_cast<double>(vx * vx) + vy * vy + vz * vz));
    // A distance that meets neither test leaves the byte as it was, so the player does not flicker
    // while the eye hovers near the limit.
    if (dist < d(rdram, kHideDistance))
        store_u8(rdram, fr.root + kPartVisible, 0);
    else if (dist > 12.0)
        store_u8(rdram, fr.root + kPartVisible, 1);
}

void occlusion_and_commit(uint8_t* rdram, vuderu_context* ctx, Frame& fr) {
    const bool close = load_u8(rdram, kCloseView) != 0;
    const bool second = load_u8(rdram, kSecondPass) != 0, snapshot = load_u8(rdram, kEyeSnapshot) != 0;

    // The first camera pass.
    if (!close) {
        // The first pass runs when it is the only one, or when the snapshot flag asks for both;
        // otherwise the second pass below does the work alone.
        if ((!second || snapshot) && !fr.skip)
            occlusion_pass(rdram, ctx, fr, prev_eye(rdram, fr, 0), prev_eye(rdram, fr, 1), prev_eye(rdram, fr, 2));
    } else {
        close_view_probe(rdram, ctx, fr);
    }

    // The second camera pass.
    if (second && !close) {
        float p[3] = {prev_eye(rdram, fr, 0), prev_eye(rdram, fr, 1), prev_eye(rdram, fr, 2)};
        // With the snapshot the second pass starts from the eye the first pass left, and the
        // previous angles are read again to match it; without it, from the committed eye.
        if (snapshot) {
            for (int i = 0; i < 3; ++i) p[i] = eye(rdram, fr, i);
            call(rdram, ctx, vram::get_camera_angles, kPreviousYaw, kPreviousPitch);
        }
        // These three motions go without the step that keeps the player visible; it takes this
        // frame's movement and drop in f12 and f14.
        if (!motion_in(fr.motion, {0x01680049, 0x0168004A, 0x0168004B})) {
            ctx->f12.fl = fr.step;
            ctx->f14.fl = fr.drop;
            call(rdram, ctx, vram::camera_keep_player_visible);
        }
        if (!fr.skip) occlusion_pass(rdram, ctx, fr, p[0], p[1], p[2]);
    }

    // Quick back-and-forth reversals of the eye's movement ask for a hold.
    const int32_t m = static_cast<int32_t>(atan2_of(rdram, ctx, eye(rdram, fr, 2) - prev_eye(rdram, fr, 2),
                                                    eye(rdram, fr, 0) - prev_eye(rdram, fr, 0)));
    const int32_t r = wrap13(m - load_s16(rdram, kMoveDirection));
    // The eye's movement turned by more than a quarter turn since the last frame, which counts as
    // a reversal.
    if (std::abs(r) >= 0x801) {
        store_u32(rdram, kReversals, load_u32(rdram, kReversals) + 1);
        // Shifts from the top down so that no interval is overwritten before it is copied; entry 0
        // then counts the frames since this reversal.
        for (uint32_t i = 5; i > 0; --i) store_u32(rdram, kIntervals + 4 * i, load_u32(rdram, kIntervals + 4 * (i - 1)));
        store_u32(rdram, kIntervals, 0);
        if (load_u8(rdram, at(kActionByte)) == 1) store_u32(rdram, kReversals, 0);
    }
    // Six reversals have five intervals between them. Reversals 8 frames apart sum to 40, under
    // 50, and set the handover to 2, which normal mode turns into a hold.
    if (static_cast<int32_t>(load_u32(rdram, kReversals)) >= 6) {
        uint32_t sum = 0;  // the 32-bit sum wraps as the game's does
        for (uint32_t i = 1; i <= 5; ++i) sum += load_u32(rdram, kIntervals + 4 * i);
        if (static_cast<int32_t>(sum) < 50) store_u8(rdram, at(gs::camera_handover), 2);
        // Back to five, so the very next reversal tests the latest five intervals again.
        store_u32(rdram, kReversals, load_u32(rdram, kReversals) - 1);
    }
    store_u32(rdram, kIntervals, load_u32(rdram, kIntervals) + 1);
    store_u16(rdram, kMoveDirection, static_cast<uint16_t>(m));
    store_u16(rdram, kMoveDirectionCopy, static_cast<uint16_t>(m));

    // The view heading follows the yaw with a lag.
    const uint32_t sx = s16_word(rdram, at(gs::player_pad) + 6), sy = s16_word(rdram, at(gs::player_pad) + 8);
    // The length of the stick's deflection: 30 on both axes gives about 42 and passes the limit of
    // 40.
    const float stick = sqrt_of(rdram, ctx, static_cast<float>(static_cast<int32_t>(sx * sx + sy * sy)));
    const uint32_t heading = at(gs::view_yaw), hold = at(gs::view_yaw_hold);
    // With the stick near rest or the player hardly moving, the heading takes the yaw at once and
    // pending holds and delays are dropped.
    if (stick < 40.0 || fr.step < d(rdram, kHeadingLagMove)) {
        store_u8(rdram, hold, 0);
        store_u16(rdram, heading, static_cast<uint16_t>(fr.yaw));
        store_u32(rdram, kHeadingDelay, 0);
    } else if (load_u8(rdram, hold) != 0) {
        // During a hold the heading stays frozen while the count runs down; action mode's side
        // push starts it.
        store_u8(rdram, hold, static_cast<uint8_t>(load_u8(rdram, hold) - 1));
        store_u32(rdram, kHeadingDelay, 0);
    } else {
        if (load_u16(rdram, kPad0Pressed) & 0x0010) store_u32(rdram, kDelaySwitch, load_u32(rdram, kDelaySwitch) ^ 1);
        const int32_t current = load_s16(rdram, heading);
        const int32_t dh = wrap13(fr.yaw - current);
        // With the switch on, the heading waits ten frames before it begins to follow.
        if (static_cast<int32_t>(load_u32(rdram, kHeadingDelay)) < 10 && load_u32(rdram, kDelaySwitch) != 0) {
            store_u32(rdram, kHeadingDelay, load_u32(rdram, kHeadingDelay) + 1);
        } else {
            // The heading turns at most 16 units per unit of movement: a step of 5 allows 80 units
            // a frame. Once the rest is within that limit it takes the yaw itself.
            const int32_t lim = static_cast<int16_t>(mips::trunc_w(fr.step * 16.0));
            if (dh > lim)
                store_u16(rdram, heading, static_cast<uint16_t>(current + lim));
            else if (dh < -lim)
                store_u16(rdram, heading, static_cast<uint16_t>(current - lim));
            else
                store_u16(rdram, heading, static_cast<uint16_t>(fr.yaw));
        }
    }

    // The commit.
    place_marker(rdram, fr, 1, look(rdram, fr, 0), look(rdram, fr, 1), look(rdram, fr, 2));
    // Committed only after the occlusion passes, so the next frame eases from what was really
    // shown.
    for (uint32_t i = 0; i < 3; ++i) {
        store_u32(rdram, fr.object + kPrevLook + 4 * i, load_u32(rdram, fr.slot + camera::kLookX + 4 * i));
        store_u32(rdram, fr.object + kPrevEye + 4 * i, load_u32(rdram, fr.slot + camera::kEyeX + 4 * i));
    }
    // The angles of the finished camera, kept for the next frame's occlusion passes.
    call(rdram, ctx, vram::get_camera_angles, kPreviousYaw, kPreviousPitch);
    // The next frame takes step and drop from this position, so it must not be written before all
    // phases have used the old one.
    store_f32(rdram, kSavedX, fr.px);
    store_f32(rdram, kSavedY, fr.py);
    store_f32(rdram, kSavedZ, fr.pz);
    // Read again into the routine's frame, where the roll has been since the entry, to supply the
    // call that receives the addresses of the slot's up vector.
    call(rdram, ctx, vram::get_camera_angles, fr.stack + kFrameYaw, fr.stack + kFramePitch);
    call_args(rdram, ctx, vram::func_8011A148_1012918,
              {s16_word(rdram, fr.stack + kFrameYaw), s16_word(rdram, fr.stack + kFramePitch),
               s16_word(rdram, fr.stack + kFrameRoll), fr.slot + camera::kUpX, fr.slot + camera::kUpY,
               fr.slot + camera::kUpZ});
}

// The field is a game-state offset, printed as it is; both callers return right after, with the
// camera left as it stands.
void report_missing(const char* what, uint32_t field) {
    static cvlog::Limiter limiter(4);
    if (limiter.allow())
        cvlog::log(cvlog::Game, "%s: the %s word (game state +0x%X) is 0; the camera waits", kName, what, field);
}

}  // namespace

// a0 the player camera object, a1 the gathered-part table: one frame of the camera.
void player_camera_state(uint8_t* rdram, vuderu_context* ctx) {
    Frame fr{};
    fr.object = arg0(ctx);
    fr.table = arg1(ctx);
    // Must live to the end of the routine, since fr.stack points into it and the commit still
    // reads the roll there.
    StackFrame stack(ctx, kFrameBytes);
    fr.stack = stack.addr(0);
    fr.skip = false;

    // Entry and early exits.
    fr.player = load_u32(rdram, at(gs::player_object));
    if (fr.player == 0) return report_missing("player", gs::player_object);
    fr.motion = load_u32(rdram, load_u32(rdram, fr.player + 0x5C) + 0x1C);
    if (load_u32(rdram, kDebugWord) != 0) call(rdram, ctx, vram::func_801130D0_100B8A0);
    fr.slot = camera::slot(rdram, kName);
    store_u32(rdram, fr.slot + 0x24, load_u32(rdram, at(gs::near_clip)));
    store_u32(rdram, fr.slot + 0x28, load_u32(rdram, at(gs::far_clip)));
    if (load_u8(rdram, at(gs::req_accepted)) != 0) {
        // Mode 1 applies slot 1 and goes on with the frame, mode 2 passes the object on and ends
        // it, and any other mode is dropped by clearing the request.
        const uint8_t kind = load_u8(rdram, at(gs::req_mode));
        if (kind == 1) {
            call(rdram, ctx, vram::camera_apply_slot, 1);
            call(rdram, ctx, vram::func_8011A7FC_1012FCC);
        } else if (kind == 2) {
            call(rdram, ctx, vram::func_8011AA0C_10131DC, fr.object, vram::func_8010FA10_10081E0,
                 vram::player_camera_state);
            return;
        } else {
            store_u8(rdram, at(gs::req_accepted), 0);
            store_u8(rdram, at(gs::req_mode), 0);
        }
    }
    const uint32_t class0 = load_u32(rdram, at(gs::parent_class0));
    // While either word is 0 the camera stands still; the frames are counted only with the debug
    // word set.
    if (load_u32(rdram, class0 + 0x24) == 0 || load_u8(rdram, at(gs::support_switch)) == 0) {
        if (load_u32(rdram, kDebugWord) != 0) store_u32(rdram, kInactiveFrames, load_u32(rdram, kInactiveFrames) + 1);
        return;
    }
    store_u32(rdram, kInactiveFrames, 0);
    fr.root = load_u32(rdram, at(gs::player_root_part));
    if (fr.root == 0) return report_missing("player root part", gs::player_root_part);
    const uint32_t state = load_u32(rdram, fr.root + kPartState);
    fr.px = f(rdram, state + 4);
    fr.py = f(rdram, state + 8);
    fr.pz = f(rdram, state + 12);
    fr.heading = load_s16(rdram, state + 0x12);
    // On the first frame a large height difference means the saved position does not fit yet. It
    // is replaced and the frame ends with the flag still up, so the camera starts once two frames
    // agree.
    if (load_u8(rdram, kFirstFrame) != 0 && std::fabs(fr.py - f(rdram, kSavedY)) > d(rdram, kFirstFrameLimit)) {
        store_f32(rdram, kSavedX, fr.px);
        store_f32(rdram, kSavedY, fr.py);
        store_f32(rdram, kSavedZ, fr.pz);
        store_u32(rdram, fr.object + kPrevLook + 4, load_u32(rdram, fr.slot + camera::kLookY));
        store_u16(rdram, kPreviousHeading, static_cast<uint16_t>(fr.heading));
        return;
    }
    store_u8(rdram, kFirstFrame, 0);

    // Measurements.
    fr.desired = (0x800 - fr.heading) & 0x1FFF;
    // Measured against the position the last commit saved, which is why the first-frame check has
    // to come before this.
    const float mx = fr.px - f(rdram, kSavedX), mz = fr.pz - f(rdram, kSavedZ);
    fr.step = sqrt_of(rdram, ctx, mx * mx + mz * mz);
    fr.drop = f(rdram, kSavedY) - fr.py;
    fr.dx = look(rdram, fr, 0) - eye(rdram, fr, 0);
    fr.dy = look(rdram, fr, 1) - eye(rdram, fr, 1);
    fr.dz = look(rdram, fr, 2) - eye(rdram, fr, 2);
    fr.h = sqrt_of(rdram, ctx, fr.dx * fr.dx + fr.dz * fr.dz);
    fr.yaw = static_cast<int32_t>(atan2_of(rdram, ctx, fr.dz, fr.dx) & 0x1FFF);
    fr.pitch = wrap13(static_cast<int32_t>(atan2_of(rdram, ctx, fr.dy, fr.h)));
    // Wrapped to the short way round: a desired yaw of 0x100 and a yaw of 0x1F00 give 0x200 with
    // no bias, not nearly a full turn.
    fr.yaw_error = wrap13(fr.desired - fr.yaw - load_s16(rdram, kYawBias));
    call(rdram, ctx, vram::func_8011A0F0_10128C0, fr.stack + kFrameRoll);

    // The zoom step (C-up) and its height offset.
    if (load_u16(rdram, at(gs::player_pad) + 4) & 0x0008) {
        const uint8_t c = load_u8(rdram, kZoom), p = load_u8(rdram, kZoomPrevious);
        // Carries on in the direction of the last change, and from either end goes back to 1: the
        // steps run 0, 1, 2, 1, 0, 1. The unsigned comparison catches -1 as well as 3.
        int32_t n = static_cast<int8_t>(2 * c - p);
        if (static_cast<uint32_t>(n) > 2) n = 1;
        store_u8(rdram, kZoomPrevious, c);
        store_u8(rdram, kZoom, static_cast<uint8_t>(n));
        // Makes the eye height ease to the new offset instead of jumping.
        store_u8(rdram, kRecentre, 1);
    }
    const uint8_t zoom = load_u8(rdram, kZoom);
    store_f32(rdram, at(gs::camera_extra_height), zoom == 0 ? -10.0f : zoom == 2 ? 15.0f : 0.0f);

    // The close view while R is held.
    const bool close_word = close_view_word(fr.motion);
    if (load_u16(rdram, at(gs::player_pad) + 2) & 0x0010) {
        // Entered only from a motion that allows it, but once on it lasts until the button is
        // released, whatever the motion becomes.
        if (close_word && load_u8(rdram, kCloseView) == 0) {
            // The bias added here is taken off again on release, so the two must stay equal and
            // opposite.
            store_u16(rdram, kYawBias, static_cast<uint16_t>(wrap13(static_cast<int16_t>(load_s16(rdram, kYawBias) + 0x40))));
            store_u8(rdram, kCloseView, load_u8(rdram, kCloseView) ^ 1);
            store_f32(rdram, kCloseDistance, 37.5f);
            // Ends action mode's settling and a pending hold, which would otherwise stop the close
            // view from following at once.
            store_u8(rdram, kEyeSettling, 0);
            store_u8(rdram, kLookSettling, 0);
            store_u8(rdram, kSettle, 0);
            store_u8(rdram, at(gs::camera_handover), 0);
        }
    } else if (load_u8(rdram, kCloseView) != 0) {
        store_u16(rdram, kYawBias, static_cast<uint16_t>(wrap13(static_cast<int16_t>(load_s16(rdram, kYawBias) - 0x40))));
        store_u8(rdram, kCloseView, load_u8(rdram, kCloseView) ^ 1);
        store_f32(rdram, kCloseDistance, 75.0f);
        // The close view's probe may have hidden the player, and nothing else in this routine
        // would show the part again.
        store_u8(rdram, fr.root + kPartVisible, 1);
    }

    // The mode.
    if (load_u8(rdram, at(kActionByte)) != 0 && !close_word) {
        // In action mode a player who has barely moved leaves eye and look-at to the occlusion
        // passes alone; the commit still runs.
        const double wake = d(rdram, kWakeMovement);
        if (fr.step > wake || std::fabs(fr.drop) > wake) action_mode(rdram, ctx, fr);
    } else {
        normal_mode(rdram, ctx, fr);
    }
    // Runs after either mode, and also when neither ran, using the yaw and distance as they stand
    // in fr.
    occlusion_and_commit(rdram, ctx, fr);
}

}  // namespace game
