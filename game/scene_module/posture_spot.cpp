// The posture spot: a watcher object waits until the player takes a posture
// animation within 5 units of the spot near (37, Y0, 308), sets bit 0x4000 of
// the player-state halfword and ends itself; `player_main_state` then installs
// the camera state, which moves the camera to a fixed view, puts the player at
// (33, Y1, 308) facing heading 30 in the posture and runs the posture routine
// of code file 10 there every frame.
#include "game/records/kernel_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/support/missing.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"

namespace game::scene_module {

namespace {



// Control passes along a chain of player states. The camera state stays installed until its camera
// request answers 0, then installs the placing state; that one does its work in a single call and
// installs the hold state, which installs nothing itself and so repeats. The watcher stands
// outside the chain: it runs on an object of its own and its only link to the player's states is
// the kPostureSpot bit.
constexpr uint32_t kWatchedY = 0x803898E4, kSpotEye = 0x803898E8, kSpotLook = 0x803898F4, kPlaceY = 0x80389900;
constexpr float kWatchedX = 37.0f, kWatchedZ = 308.0f, kPlaceX = 33.0f, kPlaceZ = 308.0f;
constexpr uint16_t kPlaceHeading = 30;
constexpr uint32_t kNearPlane = 0x24;  // f32 of the camera view record

// A missing view record skips just this write, so the calling state still carries on.
void hold_near_plane(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t view = camera_view_record(rdram, routine, vram);
    if (view != 0) store_f32(rdram, view + kNearPlane, 1.0f);
}

}  // namespace

// Each early return leaves the watcher alive and the bit untouched, so the whole test is made
// again on the next call.
void posture_spot_watch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    // The 0x70 bytes checked here also cover the model header word at +0x5C read below.
    if (player == 0 || !in_rdram(player, 0x70) || load_u32(rdram, player + 0x24) == 0) return;
    if (load_u8(rdram, gs::at(gs::camera_active)) == 0) return;
    const uint32_t header = load_u32(rdram, player + fp::obj::model_header);
    if (!present_or_skip(header, "posture_spot_watch", vram::posture_spot_watch, "player's model header", 0x20)) return;
    const uint32_t id = load_u32(rdram, header + fp::model::anim_id);
    if (id != player_anim::kPostureStep && id != player_anim::kPostureRest) return;
    const uint32_t root = player_root(rdram, "posture_spot_watch", vram::posture_spot_watch);
    if (root == 0) return;
    const Point p = fp::root_point(rdram, root);
    const float dx = p[0] - kWatchedX, dy = p[1] - load_f32(rdram, kWatchedY), dz = p[2] - kWatchedZ;
    // The limit is strict: at (40, Y0, 304) the offsets 3, 0 and -4 give exactly 5.0 and the
    // watcher goes on waiting. Written as a negated test, it also returns on a NaN distance.
    if (!(static_cast<double>(sqrt_of(rdram, ctx, dx * dx + dy * dy + dz * dz)) < 5.0)) return;
    change_state_flags(rdram, psb::kPostureSpot, 0);
    // Read before the next call, which gets the same context and may overwrite the argument
    // register.
    const uint32_t self = arg0(ctx);
    fp::camera_mode_set(rdram, ctx, 0);
    call(rdram, ctx, game::vram::object_destroy, self);
}

// The frame is built by hand with header 0, because no step here touches the animation. While the
// answer is nonzero the state stays installed and asks again; the sound and the display flag clear
// therefore happen once, on the call that gets 0.
void posture_spot_camera_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    const uint32_t answer = camera_request(rdram, ctx, 0x80389854, 540, f.object, 0, 1.0f,
                                           camera::load_vec(rdram, kSpotEye), camera::load_vec(rdram, kSpotLook));
    if (answer != 0) return;
    call(rdram, ctx, game::vram::sound_play, 8);
    call(rdram, ctx, game::field::vram::field_display_flag_clear);
    install(f, vram::posture_spot_place_state);
}

// Both records are fetched before the first write, so if either is missing nothing is changed and
// the state tries again.
void posture_spot_place_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "posture_spot_place_state", vram::posture_spot_place_state);
    const uint32_t root = player_root(rdram, "posture_spot_place_state", vram::posture_spot_place_state);
    if (f.header == 0 || root == 0) return;
    fp::change_object_flags(rdram, f.object, 0xE0, 0);
    camera::store_vec(rdram, root + fp::root::x, {kPlaceX, load_f32(rdram, kPlaceY), kPlaceZ});
    // Motion left from before would otherwise remain on the object after it is put on the spot.
    store_f32(rdram, f.object + fp::obj::motion_z, 0.0f);
    store_f32(rdram, f.object + fp::obj::motion_y, 0.0f);
    store_f32(rdram, f.object + fp::obj::motion_x, 0.0f);
    fp::start_animation(rdram, ctx, f.parts, f.header, player_anim::kPostureStep, 0, 0, 1.0f);
    // The second argument holds the bits to clear, so kLowPosture goes off here; the watcher
    // passes its bit first, to set it.
    change_state_flags(rdram, 0, psb::kLowPosture);
    store_u16(rdram, root + fp::root::heading, kPlaceHeading);
    store_u32(rdram, f.object + fp::obj::mask, 0x181);
    // Built after position, heading and mask are stored, so the call finds the new values.
    call(rdram, ctx, game::field_control::vram::object_build_collision_probes, f.object, 0);
    animate(f);
    hold_near_plane(rdram, "posture_spot_place_state", vram::posture_spot_place_state);
    install(f, vram::posture_spot_hold_state);
}

// The view record is written before the player's records are checked, so the camera keeps its
// value even when they are missing.
void posture_spot_hold_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "posture_spot_hold_state", vram::posture_spot_hold_state);
    const uint32_t root = player_root(rdram, "posture_spot_hold_state", vram::posture_spot_hold_state);
    hold_near_plane(rdram, "posture_spot_hold_state", vram::posture_spot_hold_state);
    if (f.header == 0 || root == 0) return;
    // Stored again ahead of the posture routine, so a turn made during the last frame does not add
    // up.
    store_u16(rdram, root + fp::root::heading, kPlaceHeading);
    const uint16_t s = static_cast<uint16_t>(animate(f));
    fp::call_handler(rdram, ctx, player_callee::player_posture_state, {f.object, f.parts, f.header, s}, 1);
}

}  // namespace game::scene_module
