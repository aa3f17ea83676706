// The pair cameras: at an encounter's start they look at the point between the
// player and the opponent, put the eye on a circle about it whose radius grows
// with their distance, and turn the yaw at most 48 units a frame toward an
// angle off the line between them; at the end of the swing the follow-up state
// takes the camera. One set-up form and one swing form, the two controllers
// being rows (kPairCamera, kPairCameraB in collision_forms.h).
#include "common/log.h"
#include "game/collision/camera.h"
#include "game/collision/camera_probes.h"
#include "game/collision/camera_controllers.h"
#include "game/collision/collision_forms.h"
#include "game/collision/player_camera.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "game/support/routine.h"

namespace game {

namespace {
using gs::at;
using namespace camera;

// Game-state offsets, read through at(); figures_live needs both to be non-zero before a live
// position is followed.
constexpr uint32_t kMarkerWord = 0xF0, kMarkerByte = 0xF5;
constexpr uint32_t kOpponentRecord = 0x448;
constexpr uint32_t kRefreshFirst = 0x230, kRefreshSecond = 0x231, kSwingDone = 0x299;
// Phases 0 to 3 keep the swing going; from 4 on the follow-up state takes over even if the yaw has
// not arrived.
constexpr uint8_t kLastSwingPhase = 3;
// Angles count 8192 units to a turn, so 48 is about 2.1 degrees; a half turn of 4096 units toward
// a still target takes 86 frames.
constexpr int32_t kTurn = 48;
// The record: s16 yaw, framed first and second, stored first and second positions.
constexpr uint32_t kFramedFirst = 0x04, kFramedSecond = 0x10, kStoredFirst = 0x1C, kStoredSecond = 0x28;


// The limiter is static, so all callers share one allowance; at_vram, the row's swing routine,
// tells which controller spoke.
void report(uint32_t at_vram, const char* what) {
    static cvlog::Limiter limiter(8);
    if (limiter.allow()) cvlog::log(cvlog::Game, "pair camera (0x%08X): %s", at_vram, what);
}

// Must hold before player_position is called, which follows the root part without a check of its
// own.
bool figures_live(uint8_t* rdram) {
    return load_u32(rdram, at(gs::player_root_part)) != 0 && load_u32(rdram, at(kMarkerWord)) != 0 &&
           load_u8(rdram, at(kMarkerByte)) != 0;
}
// Gives the address of the x float inside the part's position record, not a copy, so callers copy
// the three words out at once.
uint32_t player_position(uint8_t* rdram) {
    return load_u32(rdram, load_u32(rdram, at(gs::player_root_part)) + 0x2C) + 4;
}
// The opponent's first part position (W[W[+0x448]]), or 0 (reported) while a word on the way is 0.
uint32_t opponent_position(uint8_t* rdram, uint32_t at_vram) {
    // Record, object and part are each tested before the next load follows them, so a gap ends in
    // the report and a 0.
    const uint32_t record = load_u32(rdram, at(kOpponentRecord));
    const uint32_t object = record != 0 ? load_u32(rdram, record) : 0;
    const uint32_t part = object != 0 ? load_u32(rdram, object + 0x24) : 0;
    if (part != 0) return load_u32(rdram, part + 0x2C) + 4;
    report(at_vram, "the opponent or its first part is not there (game state +0x448)");
    return 0;
}
void copy_vec(uint8_t* rdram, uint32_t to, uint32_t from) {
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, to + 4 * i, load_u32(rdram, from + 4 * i));
}
}  // namespace

void pair_camera_setup(uint8_t* rdram, vuderu_context* ctx, const PairCamera& row) {
    const uint32_t object = arg0(ctx);
    // Without a view part the set-up stops before the controller is registered or a record word is
    // written.
    if (call(rdram, ctx, vram::part_create, object, row.part_template) == 0) {
        report(row.swing, "no view part from its template; the camera keeps its owner");
        return;
    }
    register_controller(rdram, object);
    const uint32_t first = row.record + kStoredFirst, second = row.record + kStoredSecond;
    // Zero stands for absent figures as well as a missing opponent, so both positions come from
    // one source: both live, or both from the entry.
    const uint32_t opponent = figures_live(rdram) ? opponent_position(rdram, row.swing) : 0;
    if (opponent != 0) {
        copy_vec(rdram, first, player_position(rdram));
        copy_vec(rdram, second, opponent);
    } else {
        StackFrame frame(ctx, 8);  // the heading, not used further
        call(rdram, ctx, vram::get_entry_position, first, first + 4, first + 8, frame.addr());
        call(rdram, ctx, vram::get_entry_position_behind, second, second + 4, second + 8, frame.addr());
    }
    const uint8_t phase = load_u8(rdram, at(gs::encounter_phase));
    const uint32_t c = slot(rdram, "pair camera set-up");
    // A gated row frames the two points only in phase 0; an ungated one does so in every phase.
    if (!row.phase_gated || phase == 0) {
        const Vec p = load_vec(rdram, first), q = load_vec(rdram, second);
        // The first two floats travel in f12 and f14; their bits also head the argument list so
        // that the later arguments keep their places.
        ctx->f12.fl = p[0];
        ctx->f14.fl = p[1];
        call_args(rdram, ctx, vram::camera_frame_two_points,
                  {bits(p[0]), bits(p[1]), bits(p[2]), bits(q[0]), bits(q[1]), bits(q[2]), c + kEyeX, c + kEyeY, c + kEyeZ,
                   c + kLookX, c + kLookY, c + kLookZ, row.record});
    } else {
        call(rdram, ctx, vram::camera_set_from_slot, 0);
    }
    copy_vec(rdram, row.look_copy, c + kLookX);
    call(rdram, ctx, vram::func_8011A7FC_1012FCC);
    // The swing step raises this byte on arrival, so it has to be down before the swing starts.
    store_u8(rdram, at(kSwingDone), 0);
    store_u32(rdram, c + 0x24, load_u32(rdram, at(gs::near_clip)));
    store_u32(rdram, c + 0x28, load_u32(rdram, at(gs::far_clip)));
    // Outside phase 0 the swing is skipped, even for an ungated row that has just framed the pair.
    call(rdram, ctx, vram::object_set_state, object, phase == 0 ? row.swing : row.follow_up);
}

void pair_camera_swing_step(uint8_t* rdram, vuderu_context* ctx, const PairCamera& row) {
    const uint32_t object = arg0(ctx);
    if (!figures_live(rdram)) return;
    const uint32_t first = row.record + kStoredFirst, second = row.record + kStoredSecond;
    // While a refresh byte is 0 the stored position stays, and the camera goes on framing the spot
    // last taken.
    if (load_u8(rdram, at(kRefreshFirst)) != 0) copy_vec(rdram, first, player_position(rdram));
    copy_vec(rdram, row.record + kFramedFirst, first);
    if (load_u8(rdram, at(kRefreshSecond)) != 0) {
        const uint32_t opponent = opponent_position(rdram, row.swing);
        // Ends the frame before the look-at, eye and yaw are touched; the state is kept.
        if (opponent == 0) return;
        copy_vec(rdram, second, opponent);
    }
    copy_vec(rdram, row.record + kFramedSecond, second);
    const Vec p = load_vec(rdram, first), q = load_vec(rdram, second);
    const float dx = q[0] - p[0], dz = q[2] - p[2];
    const float dist = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    const int32_t bearing = static_cast<int32_t>(atan2_of(rdram, ctx, dz, dx));
    const uint32_t c = slot(rdram, "pair camera swing");
    // The look-at is the midpoint, raised by 8: heights 10 and 20 give 23.
    const Vec look{static_cast<float>(static_cast<double>(p[0] + q[0]) * 0.5),
                   static_cast<float>(static_cast<double>(p[1] + q[1]) * 0.5 + 8.0),
                   static_cast<float>(static_cast<double>(p[2] + q[2]) * 0.5)};
    store_vec(rdram, c + kLookX, look);
    store_vec(rdram, row.look_copy, look);
    // The look-at is already written here, but the eye and the stored yaw stay as the last frame
    // left them.
    if (load_u8(rdram, at(gs::encounter_phase)) > kLastSwingPhase) {
        call(rdram, ctx, vram::object_set_state, object, row.follow_up);
        return;
    }
    const int32_t target = (bearing + row.target_offset) & 0x1FFF;
    const int32_t w = load_s16(rdram, row.record);
    // The stored yaw is not masked, so the difference is wrapped to take the short way round: from
    // 20 to 8100 it is -112, the yaw becomes -28, then -76, and then lands on 8100.
    const int32_t d = wrap13(target - w);
    int32_t yaw = target;
    if (d < -kTurn) {
        yaw = w - kTurn;
    } else if (d > kTurn) {
        yaw = w + kTurn;
    } else {
        store_u8(rdram, at(kSwingDone), 1);
        // The angle of the second figure off the view line, measured from the slot's eye before
        // this frame's eye replaces it.
        if (row.bearing_out != 0) {
            const Vec e = load_vec(rdram, c + kEyeX);
            const int32_t to_q = static_cast<int32_t>(atan2_of(rdram, ctx, q[2] - e[2], q[0] - e[0]));
            const int32_t view = static_cast<int32_t>(atan2_of(rdram, ctx, look[2] - e[2], look[0] - e[0]));
            store_u16(rdram, row.bearing_out, static_cast<uint16_t>(wrap13(to_q - view)));
        }
        call(rdram, ctx, vram::object_set_state, object, row.follow_up);
    }
    // Past 20 units the radius grows in a straight line: at a distance of 40 it is the base times
    // (1 + growth).
    const float r = dist <= 20.0f ? 55.0f
                                  : static_cast<float>(load_f64(rdram, row.radius_base) *
                                                       (1.0 + row.growth * (static_cast<double>(dist) - 20.0) / 20.0));
    // The eye sits on the far side of the look-at from the yaw, so the view runs along the yaw.
    Vec eye{look[0] - r * cos_of(rdram, ctx, static_cast<uint32_t>(yaw)),
            static_cast<float>(load_f64(rdram, row.height_base) + static_cast<double>(p[1] + q[1]) * 0.5),
            look[2] - r * sin_of(rdram, ctx, static_cast<uint32_t>(yaw))};
    const uint32_t hit = segment_query(rdram, ctx, row.hit_test, look, eye);
    // The rows differ in which result counts as a hit; on a hit only x and z move to the contact,
    // and the height stays.
    if (row.hit_is_one ? hit == 1 : hit != 0) {
        const Vec contact = query_contact(rdram);
        eye[0] = contact[0];
        eye[2] = contact[2];
    }
    store_vec(rdram, c + kEyeX, eye);
    store_u16(rdram, row.record, static_cast<uint16_t>(yaw));
}

}  // namespace game
