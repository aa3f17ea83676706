// The two encounter cameras: each frame they look at the smoothed midpoint of
// the player and the opponent and put the eye to one side of the line between
// them, further back as they separate. The encounter camera keeps the eye at
// right angles to that line; the orbit camera turns toward an angle the
// encounter code picks clear of obstacles, pulls the eye in front of geometry
// and turns the look-at so that the player stays in view.
#include "common/log.h"
#include "game/collision/camera.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using gs::at;
using namespace camera;

// While the encounter phase byte holds this value, both cameras return before they store anything,
// so the slot and the smoothing memory stay as the last completed frame left them.
constexpr uint8_t kPhaseStop = 15;
constexpr uint32_t kMarkerWord = 0xF0, kMarkerByte = 0xF5;
// While one of these bytes is 0, the camera goes on using the last position it took for that side,
// which is kept in globals between frames.
constexpr uint32_t kPlayerSide = 0x230, kOpponentSide = 0x231;  // u8: take the current position
constexpr uint32_t kOpponentRecord = 0x448;                     // word: a record whose first word is the opponent
// The encounter code's services (code file 11).
constexpr uint32_t kObjectActionIndex = 0x8022560C;
// Takes the preferred angle, the radius and the look-at height as float bits, a zero, and the
// address where the chosen s16 angle is read back.
constexpr uint32_t kOrbitAngleChoose = 0x80233430;
constexpr uint32_t kActionIndexOfPlayer = 0x80114758;

struct Vec {
    float x, y, z;
};

Vec load_vec(uint8_t* rdram, uint32_t a) { return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)}; }
void store_vec(uint8_t* rdram, uint32_t a, const Vec& v) {
    store_f32(rdram, a, v.x);
    store_f32(rdram, a + 4, v.y);
    store_f32(rdram, a + 8, v.z);
}

// A wrapped angle difference: the low 13 bits read as a signed number.
int32_t wrap(int32_t d) {
    // A full turn is 0x2000, so the result lies in -4096..4095 and gives the shorter way round.
    // For example, 100 - 8100 = -8000 has low bits 192, a turn of +192 across zero. An exact half
    // turn comes out as -4096.
    const int32_t low = d & 0x1FFF;
    return (low & 0x1000) != 0 ? low - 0x2000 : low;
}

void report(const char* routine, const char* what) {
    // One limiter serves every caller, so messages from one camera use up the allowance of the
    // other.
    static cvlog::Limiter limiter(8);
    if (limiter.allow()) cvlog::log(cvlog::Game, "%s: %s; the frame is skipped", routine, what);
}

// Phase check, near and far, and a pending camera move (1 at once, 2 back to
// `stepped`, others dropped). False: nothing more this frame.
bool frame_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t c, uint32_t stepped) {
    // The clip distances are copied as raw words, which keeps their float bits, and this happens
    // even on a frame that a pending move then ends.
    store_u32(rdram, c + 0x24, load_u32(rdram, at(gs::near_clip)));
    store_u32(rdram, c + 0x28, load_u32(rdram, at(gs::far_clip)));
    if (load_u8(rdram, at(gs::req_accepted)) == 0) return true;
    switch (load_u8(rdram, at(gs::req_mode))) {
        case 1:
            // The request bytes are not cleared on this path; the frame carries on with the
            // camera's own placement after the slot has been applied.
            call(rdram, ctx, vram::camera_apply_slot, 1);
            call(rdram, ctx, vram::func_8011A7FC_1012FCC);
            return true;
        case 2:
            // The object is handed to another state here, so the caller must return at once and
            // not place the camera.
            call(rdram, ctx, vram::object_set_state, object, stepped);
            return false;
        default:
            // Clearing both bytes drops the request; left set, it would be met again on the next
            // frame.
            store_u8(rdram, at(gs::req_accepted), 0);
            store_u8(rdram, at(gs::req_mode), 0);
            return true;
    }
}

bool combatants_present(uint8_t* rdram) {
    // This must pass before root_position is called, because that function follows the player's
    // root part without testing it for 0.
    return load_u32(rdram, at(gs::player_root_part)) != 0 && load_u32(rdram, at(kMarkerWord)) != 0 &&
           load_u8(rdram, at(kMarkerByte)) != 0;
}

Vec root_position(uint8_t* rdram) {
    return load_vec(rdram, load_u32(rdram, load_u32(rdram, at(gs::player_root_part)) + 0x2C) + 4);
}

// The opponent's first part position (W[W[+0x448]]), or false (reported) while
// a word on the way is 0.
bool opponent_position(uint8_t* rdram, const char* routine, Vec& out) {
    // Each word is tested before it is followed, and `out` is written only on success, so a caller
    // must not use it after false.
    const uint32_t record = load_u32(rdram, at(kOpponentRecord));
    const uint32_t object = record != 0 ? load_u32(rdram, record) : 0;
    const uint32_t part = object != 0 ? load_u32(rdram, object + 0x24) : 0;
    if (part == 0) {
        report(routine, "the opponent or its first part is not there (game state +0x448)");
        return false;
    }
    out = load_vec(rdram, load_u32(rdram, part + 0x2C) + 4);
    return true;
}

// The class-0 parent's first part: false (counted in `skipped`) while missing.
bool parent_ready(uint8_t* rdram, const char* routine, uint32_t skipped) {
    const uint32_t parent = load_u32(rdram, at(gs::parent_class0));
    if (parent == 0) report(routine, "no class-0 parent (game state +0x40 is 0)");
    if (parent == 0 || load_u32(rdram, parent + 0x24) == 0) {
        // The counter holds the number of skipped frames in a row, since a ready parent sets it
        // back to 0. A parent without a first part is counted but not reported.
        store_u32(rdram, skipped, load_u32(rdram, skipped) + 1);
        return false;
    }
    store_u32(rdram, skipped, 0);
    return true;
}

// The smoothed midpoint: x and z a quarter of the way from the previous
// look-at, y the midpoint raised by 8.
Vec midpoint_look(const Vec& a, const Vec& b, float px, float pz) {
    // With a previous x of 100 and the two at 120 and 160, the midpoint is 140 and the new x is
    // 100 + 40 * 0.25 = 110. The height is not smoothed and follows at once.
    const float sx = a.x + b.x, sy = a.y + b.y, sz = a.z + b.z;
    return {static_cast<float>(px + (sx * 0.5 - px) * 0.25), static_cast<float>(sy * 0.5 + 8.0),
            static_cast<float>(pz + (sz * 0.5 - pz) * 0.25)};
}

float separation(uint8_t* rdram, vuderu_context* ctx, const Vec& a, const Vec& b, uint32_t& line) {
    // Only the ground distance counts; a height difference changes neither the result nor `line`,
    // the direction from a to b.
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float dist = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    line = atan2_of(rdram, ctx, dz, dx);
    return dist;
}

// --- The encounter camera's memory ---
constexpr uint32_t kAzimuth = 0x801BBB40;  // s16
constexpr uint32_t kFocusA = 0x801BBB44, kFocusB = 0x801BBB50;
constexpr uint32_t kTakenPlayer = 0x801BBB5C, kTakenOpponent = 0x801BBB68;
constexpr uint32_t kLastEye = 0x801BBB74, kLastLook = 0x80163C20, kLastPlayer = 0x80163C8C;
constexpr uint32_t kSkipped = 0x80163C9C;
constexpr uint32_t kDebugWord = 0x801636F4;
constexpr uint32_t kLabelFormat = 0x80188DE0;
constexpr uint32_t kDistanceFactor = 0x80188E30, kEyeHeight = 0x80188E38;  // doubles C1, C2
constexpr uint32_t kEncounterPrepare = 0x80116150;
constexpr const char* kEncounterName = GAME_REPORT_NAME(encounter_camera_update);

// --- The orbit camera's memory ---
constexpr uint32_t kOrbitAngle = 0x801BBAF0;  // s16
constexpr uint32_t kOrbitPitch = 0x801BBAF2, kOrbitYaw = 0x801BBB30;
constexpr uint32_t kPointA = 0x801BBAF4, kPointB = 0x801BBB00;
constexpr uint32_t kRefreshedPlayer = 0x801BBB0C, kRefreshedFocus = 0x801BBB18;
constexpr uint32_t kOrbitEye = 0x801BBB24, kOrbitLastLook = 0x80163980;
constexpr uint32_t kFocusOffView = 0x8016398C;  // s16
constexpr uint32_t kSavedPlayer = 0x801639F4;
constexpr uint32_t kFastTurn = 0x80163A00;      // u8
constexpr uint32_t kOrbitSkipped = 0x80163A04;
constexpr uint32_t kOrbitScale = 0x80188038, kOrbitHeight = 0x80188040;  // doubles K4, K5
constexpr uint32_t kOrbitStepped = 0x801133D0;
constexpr const char* kOrbitName = GAME_REPORT_NAME(encounter_orbit_camera_state);
}  // namespace

// a0 the camera object, once a frame of an encounter.
void encounter_camera_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u8(rdram, at(gs::encounter_phase)) == kPhaseStop) return;
    const uint32_t c = slot(rdram, kEncounterName);
    if (!frame_start(rdram, ctx, object, c, kEncounterPrepare)) return;
    if (!combatants_present(rdram)) return;
    // Read once, so both opponent lookups below follow the same choice for the whole frame.
    const bool opponent_now = load_u8(rdram, at(kOpponentSide)) != 0;
    Vec b;
    if (opponent_now) {
        if (!opponent_position(rdram, kEncounterName, b)) return;
        // Stored ahead of the parent check, so the opponent's position is refreshed even on a
        // frame that a missing parent then skips. The player's is taken only after that check.
        store_vec(rdram, kTakenOpponent, b);
        store_vec(rdram, kFocusB, b);
    }
    if (!parent_ready(rdram, kEncounterName, kSkipped)) return;
    if (load_u8(rdram, at(kPlayerSide)) != 0) store_vec(rdram, kTakenPlayer, root_position(rdram));
    const Vec a = load_vec(rdram, kTakenPlayer);
    store_vec(rdram, kFocusA, a);
    if (opponent_now) {
        if (!opponent_position(rdram, kEncounterName, b)) return;
    } else {
        b = load_vec(rdram, kTakenOpponent);
    }
    store_vec(rdram, kFocusB, b);
    uint32_t line = 0;
    const float dist = separation(rdram, ctx, a, b, line);
    if (load_u32(rdram, kDebugWord) != 0) {
        call(rdram, ctx, vram::encounter_phase_stub);
        // The word is loaded again, so a change made during the first call decides whether the
        // second one runs.
        if (load_u32(rdram, kDebugWord) != 0) call(rdram, ctx, kActionIndexOfPlayer);
    }
    // The previous look-at is the one saved at the end of the last completed frame, so after
    // skipped frames the smoothing resumes from there.
    const Vec look = midpoint_look(a, b, load_f32(rdram, kLastLook), load_f32(rdram, kLastLook + 8));
    store_vec(rdram, c + kLookX, look);
    // The label gets whole units and one decimal as separate integers: a distance of 37.46 gives
    // 374 tenths, shown as 37 and 4.
    const int32_t tenths = mips::trunc_w(static_cast<double>(dist) * 10.0);
    call_args(rdram, ctx, vram::label_print,
              {8, 20, 110, kLabelFormat, static_cast<uint32_t>(mips::trunc_w(dist)), static_cast<uint32_t>(tenths % 10)});
    // Beyond 20 the loaded factor is multiplied by 1 + (dist - 20) / 40, so a distance of 60
    // doubles it. The radius is continuous at 20 only if that factor equals the fixed near value
    // of 55.
    const float r = dist <= 20.0f ? 55.0f
                                  : static_cast<float>(load_f64(rdram, kDistanceFactor) *
                                                       ((static_cast<double>(dist) - 20.0) / 20.0 * 0.5 + 1.0));
    const int32_t prev = load_s16(rdram, kAzimuth);
    // Adding 0x1800 is the same as subtracting a quarter turn (0x800): a line at 1000 gives a
    // target of 7144.
    const int32_t target = static_cast<int32_t>((line + 0x1800) & 0x1FFF);
    // Moves a sixteenth of the remaining angle each frame. From 8000 to a target of 160 the
    // wrapped difference is 352, so the step is 22 and the result 8022. The division truncates
    // toward zero, so a difference under 16 no longer moves the camera.
    const int32_t turned = (prev + wrap(target - prev) / 16) & 0x1FFF;
    const float cx = cos_of(rdram, ctx, static_cast<uint32_t>(turned));
    const float sz = sin_of(rdram, ctx, static_cast<uint32_t>(turned));
    // The angle points from the eye to the look-at, hence the subtraction, and the same angle can
    // serve as the view yaw. The eye's height starts from the plain average of both heights,
    // without the 8 added to the look-at.
    const Vec eye{look.x - r * cx,
                  static_cast<float>(load_f64(rdram, kEyeHeight) + static_cast<double>(a.y + b.y) * 0.5),
                  look.z - r * sz};
    store_vec(rdram, c + kEyeX, eye);
    store_u16(rdram, at(gs::view_yaw), static_cast<uint16_t>(turned));
    store_u16(rdram, kAzimuth, static_cast<uint16_t>(turned));
    store_vec(rdram, kLastLook, look);
    store_vec(rdram, kLastEye, eye);
    store_vec(rdram, kLastPlayer, root_position(rdram));
}

// a0 the camera object, once a frame of an encounter.
void encounter_orbit_camera_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u8(rdram, at(gs::encounter_phase)) == kPhaseStop) return;
    const uint32_t c = slot(rdram, kOrbitName);
    if (!frame_start(rdram, ctx, object, c, kOrbitStepped)) return;
    if (!combatants_present(rdram)) return;
    if (load_u8(rdram, at(kOpponentSide)) != 0) {
        Vec focus;
        if (!opponent_position(rdram, kOrbitName, focus)) return;
        store_vec(rdram, kRefreshedFocus, focus);
        store_vec(rdram, kPointB, focus);
    }
    if (!parent_ready(rdram, kOrbitName, kOrbitSkipped)) return;
    if (load_u8(rdram, at(kPlayerSide)) != 0) store_vec(rdram, kRefreshedPlayer, root_position(rdram));
    // Both positions are read back from memory, so a side not refreshed this frame supplies its
    // last stored one.
    const Vec a = load_vec(rdram, kRefreshedPlayer), b = load_vec(rdram, kRefreshedFocus);
    store_vec(rdram, kPointA, a);
    store_vec(rdram, kPointB, b);
    uint32_t line = 0;
    const float dist = separation(rdram, ctx, a, b, line);
    if (load_u8(rdram, kDebugSwitches[1]) != 0) {
        call(rdram, ctx, vram::encounter_phase_stub);
        call(rdram, ctx, kActionIndexOfPlayer);
    }
    Vec look = midpoint_look(a, b, load_f32(rdram, kOrbitLastLook), load_f32(rdram, kOrbitLastLook + 8));
    store_vec(rdram, c + kLookX, look);
    // The same shape as the encounter camera's radius but growing half as fast: a distance of 60
    // multiplies the loaded scale by 1.5.
    const float r = dist <= 20.0f ? 55.0f
                                  : static_cast<float>(load_f64(rdram, kOrbitScale) *
                                                       (1.0 + 0.25 * (static_cast<double>(dist) - 20.0) / 20.0));
    // A sixteenth of a turn (512) back from the line between the two; a line at 100 wraps to 7780.
    const uint32_t preferred = (line - 0x200) & 0x1FFF;
    int32_t chosen;
    {
        // The chosen angle comes back through guest stack memory, so it has to be read inside this
        // block while the frame still exists.
        StackFrame frame(ctx, 8);
        call_args(rdram, ctx, kOrbitAngleChoose, {preferred, bits(r), bits(look.y), 0, frame.addr()});
        chosen = load_s16(rdram, frame.addr());
    }
    const int32_t prev = load_s16(rdram, kOrbitAngle);
    const int32_t d = wrap(chosen - prev);
    bool fast = false;
    if (load_u8(rdram, kFastTurn) != 0) {
        const uint32_t player = load_u32(rdram, at(gs::player_object));
        if (player == 0)
            report(kOrbitName, "no player object (game state +0xDC is 0) for the fast turn");
        else
            fast = call(rdram, ctx, kObjectActionIndex, load_u32(rdram, player + 0x5C)) == 1;
    }
    // The fast turn covers an eighth of the remaining angle instead of a sixteenth: for a
    // difference of 160, 20 units rather than 10.
    const int32_t theta = (prev + d / (fast ? 8 : 16)) & 0x1FFF;
    Vec eye{look.x - r * cos_of(rdram, ctx, static_cast<uint32_t>(theta)),
            static_cast<float>(static_cast<double>(a.y + b.y) * 0.5 + load_f64(rdram, kOrbitHeight)), 0.0f};
    eye.z = look.z - r * sin_of(rdram, ctx, static_cast<uint32_t>(theta));
    // The first two floats travel in f12 and f14. The first two words of the list only hold their
    // places, so that look.z lands in the third argument.
    ctx->f12.fl = look.x;
    ctx->f14.fl = look.y;
    if (call_args(rdram, ctx, vram::segment_hit_test_filter1, {arg0(ctx), arg1(ctx), bits(look.z), bits(eye.x), bits(eye.y), bits(eye.z)}) !=
        0) {
        // Only x and z move to the contact point; the eye keeps its computed height.
        eye.x = load_f32(rdram, kQueryContact);
        eye.z = load_f32(rdram, kQueryContact + 8);
    }
    store_vec(rdram, c + kEyeX, eye);
    store_u16(rdram, kOrbitAngle, static_cast<uint16_t>(theta));
    // Saved before the correction below, so turning the look-at toward the player does not feed
    // into the next frame's smoothing.
    store_vec(rdram, kOrbitLastLook, look);
    const int32_t to_a = static_cast<int32_t>(atan2_of(rdram, ctx, a.z - eye.z, a.x - eye.x));
    // How far the player lies off the orbit angle, seen from the final eye, which may have been
    // pulled in.
    const int32_t e = wrap(to_a - theta);
    if (e > 0x180 || e < -0x180) {
        // Turns just enough to leave the player 0x180 (about 17 degrees) off the view's centre.
        // With theta 1000 and the player at 1500, the offset is 500 and the new direction 1116.
        const int32_t turn = static_cast<int16_t>(e > 0x180 ? to_a - 0x180 : to_a + 0x180);
        look.x = eye.x + r * cos_of(rdram, ctx, static_cast<uint32_t>(turn));
        look.z = eye.z + r * sin_of(rdram, ctx, static_cast<uint32_t>(turn));
        // The slot already holds the unturned look-at, so x and z are overwritten; its height
        // stays.
        store_f32(rdram, c + kLookX, look.x);
        store_f32(rdram, c + kLookZ, look.z);
    }
    const int32_t to_b = static_cast<int32_t>(atan2_of(rdram, ctx, b.z - eye.z, b.x - eye.x));
    const int32_t view = static_cast<int32_t>(atan2_of(rdram, ctx, look.z - eye.z, look.x - eye.x));
    // The opponent's signed offset from the final view direction, so it is measured after any turn
    // of the look-at.
    store_u16(rdram, kFocusOffView, static_cast<uint16_t>(wrap(to_b - view)));
    store_u16(rdram, at(gs::view_yaw), static_cast<uint16_t>(theta));
    store_vec(rdram, kOrbitEye, eye);
    call(rdram, ctx, vram::get_camera_angles, kOrbitYaw, kOrbitPitch);
    store_vec(rdram, kSavedPlayer, root_position(rdram));
}

// Reads the player side's current actor's action index; nothing else changes.
void current_actor_action_index(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t player = load_u32(rdram, at(gs::player_object));
    // Without a player the result is 0; otherwise v0 is whatever the called routine leaves there.
    if (player == 0) return set_v0(ctx, 0);
    call(rdram, ctx, kObjectActionIndex, load_u32(rdram, player + 0x5C));
}

}  // namespace game
