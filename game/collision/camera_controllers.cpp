// Camera controller objects: the switcher that starts a controller by camera
// kind, the set-up every controller shares (view part, registration, the
// pending move request applied at once or through the blend state), the blend
// states that carry a move out, and the request check their main states run.
#include "common/log.h"
#include "game/collision/camera.h"
#include "game/collision/camera_controllers.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kSwitchChild = 0x24C;  // word: the controller the switcher runs
constexpr uint32_t kSlotOwner = 0x250;    // word
constexpr uint32_t kChildTemplates[] = {0x8016372C, 0x80163718};
constexpr uint32_t kGathered = 0x8008DA88;
constexpr uint32_t kKind2Yaw = 0x801BBAE8;  // s16 yaw, then s16 pitch
constexpr uint32_t kFreeCameraStep = vram::free_camera_step, kFreeCameraMeasure = vram::free_camera_measure;
constexpr uint32_t kEditorStep = vram::camera_editor_step, kEditorMeasure = vram::camera_editor_measure;
constexpr uint32_t kKind2Main = vram::player_camera_state;

void set_clips(uint8_t* rdram, uint32_t slot) {
    store_u32(rdram, slot + 0x24, load_u32(rdram, at(gs::near_clip)));
    store_u32(rdram, slot + 0x28, load_u32(rdram, at(gs::far_clip)));
}

// Steps 1, 2, 4, 5 and 6 of a set-up with one part and no steps of its own.
// The game does not test the new part: with the part pool used up, the object
// would register whatever its first part word holds as the camera view part.
// Here the set-up says so and stops, leaving the camera with its present owner;
// the object stays in its set-up state and tries again on its next frame.
void simple_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t part_template, uint32_t main, uint32_t blend) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, vram::part_create, object, part_template) == 0) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Game, "camera set-up (object 0x%08X): no part from template 0x%08X; the camera keeps its owner",
                       object, part_template);
        return;
    }
    call(rdram, ctx, vram::object_gather_parts, object);
    camera::register_controller(rdram, object);
    call(rdram, ctx, vram::camera_apply_slot, 0);
    set_clips(rdram, camera::slot(rdram, "camera controller set-up"));
    camera::enter_after_setup(rdram, ctx, object, main, blend, 0);
}

uint32_t marker(uint8_t* rdram, uint32_t index) { return load_u32(rdram, kGathered + 4 * index); }
void hide_marker(uint8_t* rdram, uint32_t index) { store_u8(rdram, marker(rdram, index) + 0x22, 0); }

// Marker `index` shows the look-at: kind 202's entry, its three scale floats
// from `scale`, its position the camera's look-at.
void show_marker(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t index, uint32_t entry,
                 uint32_t scale) {
    call(rdram, ctx, vram::set_part_animation, object, index, 202, entry);
    const uint32_t state = load_u32(rdram, marker(rdram, index) + 0x30);
    const uint32_t v = load_u32(rdram, scale);
    for (uint32_t f : {0x18u, 0x1Cu, 0x20u}) store_u32(rdram, state + f, v);
    const uint32_t slot = camera::slot(rdram, "camera marker");
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, state + 4 + 4 * i, load_u32(rdram, slot + camera::kLookX + 4 * i));
}

void create_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t object, std::initializer_list<uint32_t> templates) {
    for (uint32_t t : templates) call(rdram, ctx, vram::part_create, object, t);
    call(rdram, ctx, vram::object_gather_parts, object);
    camera::register_controller(rdram, object);
}

// Eye and look-at copies of the kind-2 controller and the camera's angles.
void copy_pose(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    const uint32_t slot = camera::slot(rdram, GAME_REPORT_NAME(func_8010F6E0_1007EB0));
    for (uint32_t i = 0; i < 3; ++i) {
        store_u32(rdram, object + 0x9C + 4 * i, load_u32(rdram, slot + camera::kLookX + 4 * i));
        store_u32(rdram, object + 0x90 + 4 * i, load_u32(rdram, slot + camera::kEyeX + 4 * i));
    }
    call(rdram, ctx, vram::get_camera_angles, kKind2Yaw, kKind2Yaw + 2);
}
}  // namespace

namespace camera {
void register_controller(uint8_t* rdram, uint32_t object) {
    store_u32(rdram, at(gs::camera_object), object);
    store_u32(rdram, at(gs::camera_object_copy), object);
    store_u32(rdram, at(gs::camera_view_part), load_u32(rdram, object + 0x24));
}

void enter_after_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t main, uint32_t blend,
                       uint32_t measure) {
    switch (load_u8(rdram, at(gs::req_mode))) {
        case 1:
            if (measure != 0) call(rdram, ctx, measure, object, kGathered);
            call(rdram, ctx, vram::func_8011A7FC_1012FCC);
            call(rdram, ctx, vram::object_set_state, object, main);
            return;
        case 2:
            call(rdram, ctx, vram::func_8011AA0C_10131DC, object, blend, main);
            return;
        default:
            call(rdram, ctx, vram::object_set_state, object, main);
    }
}

bool request_check(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t main, uint32_t blend,
                   uint32_t measure, uint32_t apply) {
    set_clips(rdram, slot(rdram, "camera controller request check"));
    if (load_u8(rdram, at(gs::req_accepted)) == 0) return true;
    switch (load_u8(rdram, at(gs::req_mode))) {
        case 1:
            call(rdram, ctx, apply, 1);
            if (measure != 0) call(rdram, ctx, measure, object, kGathered);
            call(rdram, ctx, vram::func_8011A7FC_1012FCC);
            return true;
        case 2:
            call(rdram, ctx, vram::func_8011AA0C_10131DC, object, blend, main);
            return false;
        default:
            store_u8(rdram, at(gs::req_accepted), 0);
            store_u8(rdram, at(gs::req_mode), 0);
            return true;
    }
}
}  // namespace camera

// a0 the switcher: its two children (the controller and the slot owner).
void camera_switcher_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, at(kSwitchChild), call(rdram, ctx, vram::object_create_child, object, kChildTemplates[0]));
    store_u32(rdram, at(kSlotOwner), call(rdram, ctx, vram::object_create_child, object, kChildTemplates[1]));
    call(rdram, ctx, vram::object_set_state, object, vram::func_8010DD4C_100651C);
}

// An object routine that does nothing.
void object_idle_routine(uint8_t*, vuderu_context*) {}

// Set-up of the kind-0 controller.
void func_8010E680_1006E50(uint8_t* rdram, vuderu_context* ctx) {
    simple_setup(rdram, ctx, 0x8016379C, vram::fixed_camera_state, vram::func_8010E76C_1006F3C);
}

// Set-up of the side camera.
void side_camera_init(uint8_t* rdram, vuderu_context* ctx) {
    simple_setup(rdram, ctx, 0x80163B8C, vram::side_camera_step, vram::func_8011570C_100DEDC);
}

// The start states of the camera objects with one part: the view part from
// `part_template`, then the steady state `main`, through the move-wait state
// `wait` while a stepped move runs.
void camera_object_start(uint8_t* rdram, vuderu_context* ctx, uint32_t part_template, uint32_t main, uint32_t wait) {
    simple_setup(rdram, ctx, part_template, main, wait);
}

// The blend states that only step the move: the main state once it has ended.
void camera_blend_step(uint8_t* rdram, vuderu_context* ctx, uint32_t main) {
    call(rdram, ctx, vram::func_8011AA54_1013224, arg0(ctx), main);
}

// Set-up of the free camera, with its look-at marker.
void free_camera_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    create_parts(rdram, ctx, object, {0x80163820, 0x80163830});
    hide_marker(rdram, 1);
    call(rdram, ctx, vram::camera_apply_slot, 0);
    store_u16(rdram, 0x801637C8, 0);
    show_marker(rdram, ctx, object, 1, 1, 0x80186154);
    set_clips(rdram, camera::slot(rdram, GAME_REPORT_NAME(free_camera_init)));
    camera::enter_after_setup(rdram, ctx, object, kFreeCameraStep, vram::free_camera_blend, kFreeCameraMeasure);
}

// The free camera's move: measured and ended once the camera stops.
void free_camera_blend(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, vram::func_8011A3D4_1012BA4) != 0) return;
    call(rdram, ctx, kFreeCameraMeasure, object, kGathered);
    call(rdram, ctx, vram::func_8011AA88_1013258, object, kFreeCameraStep);
}

// Set-up of the kind-2 controller: its flag bytes, two markers and the copies
// of the camera's pose.
void func_8010F6E0_1007EB0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, 0x8016387C, 1);
    store_u8(rdram, 0x80163880, 0);
    const uint8_t handover = load_u8(rdram, at(gs::camera_handover)) == 1 ? 1 : 0;
    for (uint32_t b : {0x80163870u, 0x80163874u, 0x80163878u}) store_u8(rdram, b, handover);
    if (handover) store_u8(rdram, at(gs::camera_handover), 0);
    store_f32(rdram, 0x80163884, 0.0f);
    create_parts(rdram, ctx, object, {0x801638EC, 0x801638FC, 0x801638FC});
    hide_marker(rdram, 1);
    hide_marker(rdram, 2);
    call(rdram, ctx, vram::camera_apply_slot, 0);
    copy_pose(rdram, ctx, object);
    show_marker(rdram, ctx, object, 1, 1, 0x80187420);
    show_marker(rdram, ctx, object, 2, 2, 0x80187424);
    set_clips(rdram, camera::slot(rdram, GAME_REPORT_NAME(func_8010F6E0_1007EB0)));
    camera::enter_after_setup(rdram, ctx, object, kKind2Main, vram::func_8010FA10_10081E0, 0);
    call(rdram, ctx, vram::object_set_freezable, object);
}

// The kind-2 controller's move, keeping its pose copies every frame.
void func_8010FA10_10081E0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::func_8011AA54_1013224, object, kKind2Main);
    copy_pose(rdram, ctx, object);
}

// Set-up of the camera editor: pad 3 repeats A and B.
void camera_editor_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    create_parts(rdram, ctx, object, {0x80163A70, 0x80163A80});
    hide_marker(rdram, 1);
    call(rdram, ctx, vram::camera_apply_slot, 0);
    store_u16(rdram, 0x80163A18, 0);
    call(rdram, ctx, vram::pad_reset_repeat, 3);
    call(rdram, ctx, vram::pad_set_repeat, 0xC000, 10, 0, 3);
    show_marker(rdram, ctx, object, 1, 1, 0x8018848C);
    set_clips(rdram, camera::slot(rdram, GAME_REPORT_NAME(camera_editor_init)));
    camera::enter_after_setup(rdram, ctx, object, kEditorStep, vram::func_80114980_100D150, kEditorMeasure);
}

// Returns at once.
void func_80113140_100B910(uint8_t*, vuderu_context*) {}

// Reads the player's record and its object's state routine; writes nothing.
void func_801130D0_100B8A0(uint8_t* rdram, vuderu_context*) {
    const uint32_t player = load_u32(rdram, at(gs::player_object));
    if (player == 0) return;
    const uint32_t model = load_u32(rdram, player + 0x5C);
    if (model != 0) (void)load_u32(rdram, model + 0x1C);
}

}  // namespace game
