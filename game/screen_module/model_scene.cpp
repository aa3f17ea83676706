// The model scene: a turning model under scripted camera shots chosen by the
// scene's phase, a caption that slowly appears, and the kind-80 actor whose
// animation steps and jump drive the phase; A, Z or START goes to the last
// shot and then asks the main loop for the video-mode change.
#include "game/screen_module/model_scene.h"

#include "game/kernel/frame_loop.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;

// Two objects work together here through the byte `scene_phase`. The scene routine starts it at 0
// and reads it on each run to choose the camera shot, caption and turning; the actor's steps raise
// it to 1 and 2 as their conditions hold. From 2 the scene routine goes on alone: to 3 when the
// second shot's request returns 0, and to 4 when the caption is full. A button press jumps
// straight to 4. From phase 3 the actor's step installs its own release, and the scene ends by
// storing a resolution request for the main loop.
constexpr uint32_t kModelTemplate = 0x80164F40, kModelKind = 232, kModelPriority = 0x80000C00;
constexpr uint32_t kActorKind = 80, kStartPose = 0x801CE688, kModelHeader = 0x5C;
constexpr uint32_t kTurn = 0x20, kLastShotFrames = 150;
constexpr uint32_t kKeep = 0x4F800000;  // 2^32: the camera keeps that value
namespace st {  // the model part's state record
inline constexpr uint32_t y = 0x08, yaw = 0x12, scale = 0x18;
}

// The arguments of one camera request. Times and coordinates are stored as float bit patterns,
// because the call takes plain words.
struct Shot {
    uint32_t tag, line, mode;
    uint32_t eye_time, eye[3], look_time, look[3];
    uint32_t look_z_word;  // not 0: the look-at z is the float stored there
};
// Keeps the bits instead of converting the value: 10.0 becomes 0x41200000, not 10.
constexpr uint32_t f(float v) { return std::bit_cast<uint32_t>(v); }
constexpr Shot kLastShot{0x801CFB44, 193, 2, f(0.0f), {f(15.0f), f(226.0f), f(860.0f)},
                         f(0.0f), {f(12.0f), f(160.0f), 0}, 0x801CFCDC};
constexpr Shot kSecondShot{0x801CFC10, 226, 2, f(10.0f), {f(15.0f), f(226.0f), f(860.0f)},
                           kKeep, {f(12.0f), f(160.0f), 0}, 0x801CFCE0};
constexpr Shot kFirstShot{0x801CFBD4, 220, 1, f(10.0f), {f(0.0f), f(120.0f), f(50.0f)},
                          f(10.0f), {f(0.0f), f(95.0f), f(-200.0f)}, 0};
constexpr Shot kFarShot{0x801CFC80, 238, 1, f(10.0f), {f(15.0f), f(226.0f), f(860.0f)},
                        f(10.0f), {f(12.0f), f(160.0f), 0}, 0x801CFCE4};

uint32_t camera(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const Shot& s) {
    // The word is read at each request and passed on as raw bits, so it must hold a float.
    const uint32_t look_z = s.look_z_word != 0 ? load_u32(rdram, s.look_z_word) : s.look[2];
    const uint32_t minus_one = 0xFFFFFFFF;
    return call_args(rdram, ctx, gv::camera_move_request,
                     {s.tag, s.line, owner, 0, s.mode, s.eye_time, s.eye[0], s.eye[1], s.eye[2], s.look_time, s.look[0],
                      s.look[1], look_z, f(0.0f), f(35.0f), minus_one, minus_one});
}

uint8_t phase(uint8_t* rdram) { return load_u8(rdram, scene_phase); }

// The actor's model header, or 0 (reported once for the routine).
uint32_t model_header(uint8_t* rdram, uint32_t actor, const char* routine, uint32_t address) {
    const uint32_t h = load_u32(rdram, actor + kModelHeader);
    // 0x7A bytes are asked for because the last field used is the halfword at 0x78.
    return present_or_skip(h, routine, address, "model header", 0x7A) ? h : 0;
}

void set_pose(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t pose) {
    call(rdram, ctx, gv::set_parts_vector_18, table, load_u32(rdram, pose), load_u32(rdram, pose + 4),
         load_u32(rdram, pose + 8));
}

}  // namespace

void model_scene_start(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "model_scene_start";
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::part_create, o, kModelTemplate);
    // Gathering must follow the creation: the calls below address the part by index 0, and its
    // pointer is then read from the gathered list.
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    call(rdram, ctx, gv::set_part_animation, o, 0, kModelKind, 0);
    const uint32_t part = load_u32(rdram, kernel::kGatheredParts);
    if (present_or_skip(part, kName, vram::model_scene_start, "model part", kp::size)) {
        call(rdram, ctx, gv::part_set_priority, part, kModelPriority);
        const uint32_t s = load_u32(rdram, part + kp::state);
        if (present_or_skip(s, kName, vram::model_scene_start, "model state record", kp::state_size))
            for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, s + st::scale + 4 * i, 1.0f);
    }
    // The caption, frame count and phase start from 0 here, before the run routine first reads
    // them.
    store_u8(rdram, caption_value, 0);
    store_u16(rdram, last_shot_frames, 0);
    store_u8(rdram, scene_phase, 0);
    install(rdram, ctx, o, vram::model_scene_run);
}

void model_scene_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The mask is A (0x8000), Z (0x2000) and START (0x1000). A first press moves to the last shot,
    // while a press already in phase 4 ends the scene at once.
    if ((load_u16(rdram, 0x80089478) & 0xB000) != 0) {
        if (phase(rdram) == 4) return store_u16(rdram, frame::kResolutionRequest, 1);
        store_u8(rdram, scene_phase, 4);
        camera(rdram, ctx, o, kLastShot);
        // Passes 255 where the slow caption passes its growing value, so this text starts at the
        // full value.
        call_args(rdram, ctx, gv::text_print, {15, 2000, 180, 0x801CFB80, 255, 4, 1});
    }
    if (phase(rdram) == 4) {
        const uint16_t before = load_u16(rdram, last_shot_frames);
        store_u16(rdram, last_shot_frames, static_cast<uint16_t>(before + 1));
        // The old count is tested: calls with 0 to 150 go on, and the 152nd call in phase 4, which
        // finds 151, ends the scene.
        if (before > kLastShotFrames) return store_u16(rdram, frame::kResolutionRequest, 1);
    }
    // Asked again on each run until the request returns 0. The phase 3 block below then runs in
    // the same call.
    if (phase(rdram) == 2 && camera(rdram, ctx, o, kSecondShot) == 0) store_u8(rdram, scene_phase, 3);
    if (phase(rdram) == 1) camera(rdram, ctx, o, kFirstShot);
    if (phase(rdram) == 3) {
        const uint8_t c = load_u8(rdram, caption_value);
        // 255 is never incremented, so the byte cannot wrap to 0. The caption is still printed at
        // 255 in the call that moves to phase 4.
        if (c == 255) store_u8(rdram, scene_phase, 4);
        else store_u8(rdram, caption_value, static_cast<uint8_t>(c + 1));
        call_args(rdram, ctx, gv::text_print, {15, 2000, 180, 0x801CFC4C, load_u8(rdram, caption_value), 4, 1});
    }
    // The far shot and the turning belong to phases 3 and 4 only.
    if (phase(rdram) < 3) return;
    camera(rdram, ctx, o, kFarShot);
    const uint32_t part = load_u32(rdram, o + kernel::obj::first_part);
    if (!present_or_skip(part, "model_scene_run", vram::model_scene_run, "model part", kp::size)) return;
    const uint32_t s = load_u32(rdram, part + kp::state);
    if (!present_or_skip(s, "model_scene_run", vram::model_scene_run, "model state record", 0x14)) return;
    // The mask wraps the angle at 0x2000: 0x1FF0 + 0x20 gives 0x10. A full turn takes 256 runs.
    store_u16(rdram, s + st::yaw, static_cast<uint16_t>((load_u16(rdram, s + st::yaw) + kTurn) & 0x1FFF));
}

// a0 the parent: the kind-80 actor, whose set-up installs `scene_actor_start`.
void scene_actor_create(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call_args(rdram, ctx, gv::create_kind_actor_default, {arg0(ctx), kActorKind, 2, 3, vram::scene_actor_start}));
}

void scene_actor_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    const uint32_t h = model_header(rdram, o, "scene_actor_start", vram::scene_actor_start);
    // Without a header no next state is installed.
    if (h == 0) return;
    store_u16(rdram, h + 0x78, 1);
    set_pose(rdram, ctx, table, kStartPose);
    call(rdram, ctx, gv::model_animate, table, h);
    install(rdram, ctx, o, vram::scene_actor_step_1);
}

// One actor state: the animation stepped; from phase 3 the actor's end
// installed; when the state's condition holds (a non-zero step result, or for
// the jump the rise speed spent) its pose, extra step and next state.
void scene_actor_step(uint8_t* rdram, vuderu_context* ctx, Site at, const ActorStep& step) {
    constexpr const char* kName = "scene_actor_step";
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    const uint32_t h = model_header(rdram, o, kName, at.vram);
    if (h == 0) return;
    const uint32_t result = call(rdram, ctx, gv::model_animate, table, h) & 0xFFFF;
    if (phase(rdram) >= 3) install(rdram, ctx, o, gv::release_kind_actor);
    bool holds = result != 0;
    // For the jump, the speed alone decides; the animation's result is ignored.
    if (step.extra == ActorStep::kRising) {
        const uint32_t part = load_u32(rdram, o + kernel::obj::first_part);
        const uint32_t s = present_or_skip(part, kName, at.vram, "actor part", kp::size)
                               ? load_u32(rdram, part + kp::state) : 0;
        const float speed = load_f32(rdram, rise_speed);
        // The height changes by the speed as it was before this call's reduction, so a jump
        // started at 3.0 first rises by the full 3.0.
        if (s != 0 && present_or_skip(s, kName, at.vram, "actor state record", 0x0C))
            store_f32(rdram, s + st::y, load_f32(rdram, s + st::y) + speed);
        // Done even when the state record is absent, so the speed still runs down and the state
        // can end.
        const float next = static_cast<float>(static_cast<double>(speed) - load_f64(rdram, kRiseFall));
        store_f32(rdram, rise_speed, next);
        holds = next <= 0.0f;
    }
    if (!holds) return;
    set_pose(rdram, ctx, table, step.pose);
    // Must happen in a state before the rising one, which only lowers the speed.
    if (step.extra == ActorStep::kRiseSpeed) store_f32(rdram, rise_speed, 3.0f);
    if (step.extra == ActorStep::kFirstShot) store_u8(rdram, scene_phase, 1);
    if (step.extra == ActorStep::kSecondShot) store_u8(rdram, scene_phase, 2);
    // With `next` at 0 this state stays installed, and the pose is set again whenever the
    // condition holds.
    if (step.next != 0) install(rdram, ctx, o, step.next);
}

}  // namespace game::screen_module
