// The encounter camera object: made for a combatant, anchored at its root and
// heading, it flies the camera along a kind's path one step a frame (on the
// other side for a mirrored combatant), then holds the camera where it is and
// ends; chained paths wait for the combatant's cue frame between them.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kCameraTemplate = 0x80387C50, kStepCount = 4;
// Camera object fields.
constexpr uint32_t kCombatant = 0x2C, kKind = 0x30, kEntry = 0x32, kAnchor = 0x34, kHeading = 0x40, kHold = 0x42,
                   kSin = 0x44, kCos = 0x48, kMirrored = 0x4C, kSpeed = 0x50, kCue = 0x54, kNode = 0x58,
                   kReleaseWait = 0x5C, kReleaseCount = 0x5E, kEye = 0x60, kHoldSpeed = 0x78;
constexpr float kHeldSpeed = 35.0f;
// The request's tags (the camera ignores them).
constexpr uint32_t kStepTag = 0x8038B520, kStepLine = 402, kHoldTag = 0x8038B59C, kHoldLine = 508;
constexpr uint32_t kViewEye = 0x30, kViewLook = 0x3C;

// The camera view part's state record, 0 (reported once) when there is none.
uint32_t view_state(uint32_t routine_at, uint8_t* rdram) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    if (!present_or_skip(view, "encounter camera", routine_at, "the camera view part", 0x30)) return 0;
    return load_u32(rdram, view + combatant::part_state);
}
uint32_t one() { return f32_bits(1.0f); }
}  // namespace

// a0 combatant, a1 path kind, a2 entry, a3 speed (float bits): the camera
// object, unless one is running; the word holds it (0 when none was made).
void encounter_camera_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), kind = arg1(ctx), entry = arg2(ctx), speed = arg3(ctx);
    if (load_u32(rdram, kCameraObject) != 0) return;
    const uint32_t o = call(rdram, ctx, gv::object_create_child, c, kCameraTemplate);
    store_u32(rdram, kCameraObject, o);
    if (o == 0) return;
    store_u32(rdram, o + kCombatant, c);
    store_u16(rdram, o + kKind, static_cast<uint16_t>(kind));
    store_u16(rdram, o + kEntry, static_cast<uint16_t>(entry));
    const uint32_t field = (load_u32(rdram, own_side(rdram, c) + side::status) >> side::kMirrorShift) & side::kMirrorMask;
    store_u8(rdram, o + kMirrored, field == 3 ? 1 : 0);
    store_u32(rdram, o + kSpeed, speed);
    store_u16(rdram, o + kHold, 0);
    store_u16(rdram, o + kReleaseWait, 0);
    store_u16(rdram, o + kReleaseCount, 0);
    if (const uint32_t v = view_state(vram::encounter_camera_create, rdram); v != 0)
        for (uint32_t i = 0; i < 0x18; i += 4) store_u32(rdram, o + kEye + i, load_u32(rdram, v + kViewEye + i));
    store_f32(rdram, o + kHoldSpeed, kHeldSpeed);
}

// a0 passed on: the object's anchor from its combatant's root and heading, and its path chosen.
void encounter_camera_anchor(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx);
    const uint32_t o = load_u32(rdram, kCameraObject);
    const uint32_t root = root_state(rdram, load_u32(rdram, o + kCombatant));
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, o + kAnchor + i, load_u32(rdram, root + combatant::x + i));
    const int16_t heading = load_s16(rdram, root + combatant::heading);
    store_u16(rdram, o + kHeading, static_cast<uint16_t>(heading));
    call(rdram, ctx, gv::angle_sin, static_cast<uint32_t>(static_cast<int32_t>(heading)));
    store_f32(rdram, o + kSin, ctx->f0.fl);
    call(rdram, ctx, gv::angle_cos, static_cast<uint32_t>(static_cast<int32_t>(heading)));
    store_f32(rdram, o + kCos, ctx->f0.fl);
    call(rdram, ctx, vram::camera_path_select, a);
}

// a0 owner of the request: the camera at the current step's offsets turned by
// the anchor's heading; v0 1 once the path has ended or a hold is asked.
void encounter_camera_path_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    const uint32_t o = load_u32(rdram, kCameraObject);
    const float px = load_f32(rdram, o + kAnchor), py = load_f32(rdram, o + kAnchor + 4), pz = load_f32(rdram, o + kAnchor + 8);
    const float s = load_f32(rdram, o + kSin), c = load_f32(rdram, o + kCos);
    const bool mirrored = load_u8(rdram, o + kMirrored) != 0;
    const uint32_t n = call(rdram, ctx, vram::camera_path_length, kPathRecord) & 0xFFFF;
    StackFrame frame(ctx, 0x20);
    const uint32_t block = frame.addr(0);
    call(rdram, ctx, vram::camera_path_offsets, block, kPathRecord);
    uint32_t at[2][3];
    for (uint32_t k = 0; k < 2; ++k) {
        float ex = load_f32(rdram, block + 0xC * k);
        const float ey = load_f32(rdram, block + 0xC * k + 4), ez = load_f32(rdram, block + 0xC * k + 8);
        if (mirrored) ex = -ex;
        at[k][0] = f32_bits((px + ex * c) + ez * s);
        at[k][1] = f32_bits(py + ey);
        at[k][2] = f32_bits((pz - ex * s) + ez * c);
    }
    const uint32_t f = load_u32(rdram, block + 0x18), half = sext16(load_u16(rdram, block + 0x1C));
    call_args(rdram, ctx, gv::camera_move_request,
              {kStepTag, kStepLine, owner, 0, 1, one(), at[0][0], at[0][1], at[0][2], one(), at[1][0], at[1][1], at[1][2],
               one(), f, 1, half});
    const uint32_t step = (load_u16(rdram, kPathRecord + kStepCount) + 1) & 0xFFFF;
    store_u16(rdram, kPathRecord + kStepCount, static_cast<uint16_t>(step));
    set_v0(ctx, step < n ? (load_s16(rdram, o + kHold) != 0 ? 1 : 0) : 1);
}

// a0 camera object: a path step; the release once the path has ended.
void encounter_camera_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, vram::encounter_camera_path_step, o) == 1)
        call(rdram, ctx, gv::object_set_state, o, vram::encounter_camera_release_state);
}

// a0 camera object: after its wait (none on a hold) the camera held where it is.
void encounter_camera_release_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_s16(rdram, o + kHold) == 0) {
        const uint16_t count = static_cast<uint16_t>(load_u16(rdram, o + kReleaseCount) + 1);
        store_u16(rdram, o + kReleaseCount, count);
        if (count < load_u16(rdram, o + kReleaseWait)) return;
    }
    if (const uint32_t v = view_state(vram::encounter_camera_release_state, rdram); v != 0) {
        const auto w = [&](uint32_t at) { return load_u32(rdram, v + at); };
        call_args(rdram, ctx, gv::camera_move_request,
                  {kHoldTag, kHoldLine, o, scene_10_or_11(rdram) ? 8u : 3u, 1, one(), w(kViewEye), w(kViewEye + 4),
                   w(kViewEye + 8), one(), w(kViewLook), w(kViewLook + 4), w(kViewLook + 8), one(), f32_bits(kHeldSpeed), 1, 0});
    }
    call(rdram, ctx, gv::object_set_state, o, vram::encounter_camera_end_state);
}

void encounter_camera_end_state(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::encounter_camera_forget);
    call(rdram, ctx, gv::object_destroy, arg0(ctx));
}

// a0 camera object: between chained paths, the next path once the combatant's
// animation has reached the cue frame.
void encounter_camera_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t actor = load_u32(rdram, load_u32(rdram, o + kCombatant) + combatant::actor);
    const uint32_t cue = load_u32(rdram, o + kCue), node = load_u32(rdram, o + kNode);
    const uint32_t f = call(rdram, ctx, gv::scale_frame_count, load_u16(rdram, cue + 2)) & 0xFFFF;
    if (load_u16(rdram, actor + 0x20) < f) return;
    store_u16(rdram, o + kKind, load_u16(rdram, node));
    store_u16(rdram, o + kEntry, load_u16(rdram, node + 2));
    call(rdram, ctx, vram::camera_path_select, o);
    call(rdram, ctx, gv::object_set_state, o, vram::encounter_camera_chain_state);
}

void encounter_camera_forget(uint8_t* rdram, vuderu_context*) { store_u32(rdram, kCameraObject, 0); }

// a0 kind id: v0:v1 the ROM address of the kind's first file as 64 bits.
void kind_file_rom_address(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t header = load_u32(rdram, kKindTable + 4 * (arg0(ctx) & 0xFFFF));
    const uint32_t file = load_u16(rdram, load_u32(rdram, header));
    const uint32_t start = call(rdram, ctx, gv::file_rom_start, file);
    set_v0(ctx, 0);
    ctx->r3 = sext(start);
}

}  // namespace game::encounter_module
