// Actor 0's reset (the camera's start) and the resource arrays' routines.
#include "game/event_support/support_forms.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/event_support.h"
#include "game/vram/script_library.h"

namespace game::event_support {

namespace lv = script_library::vram;

// a0 requester: the camera's starting move requested from it (its result unused); v0 = 1.
void support_camera_reset_hook(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t none = 0xFFFFFFFF;
    call_args(rdram, ctx, ::game::vram::camera_move_request,
              {camera::kRequestWord, 366, arg0(ctx), 0, 1, f32_bits(0.0f), f32_bits(0.0f), f32_bits(0.0f),
               f32_bits(0.0f), f32_bits(0.0f), f32_bits(0.0f), f32_bits(0.0f), f32_bits(-4.0f), f32_bits(0.0f),
               f32_bits(35.0f), none, none});
    set_v0(ctx, 1);
}

// Actor 0's reset: ready flag and shake options 0, the camera request, the
// actor's record, an empty shake stack, near 10 and far 2000, the loaded field
// of view, ready flag 1.
void support_init(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kActor0.ready, 0);
    store_u32(rdram, shake::kScaleOption, 0);
    store_u32(rdram, shake::kAuxWord, 0);
    call(rdram, ctx, vram::support_camera_reset_hook, load_u32(rdram, kActor0.first), load_u32(rdram, kActor0.second));
    call(rdram, ctx, lv::actor_record_init, 0u);
    store_u32(rdram, shake::kDepth, 0);
    for (uint32_t i = 0; i < shake::kEntries * shake::kEntrySize; i += 4) store_u32(rdram, shake::kStack + i, 0);
    store_f32(rdram, camera_slot::kNear, 10.0f);
    store_f32(rdram, camera_slot::kFar, 2000.0f);
    ctx->f12.fl = load_f32(rdram, camera::kInitialFovy);
    call(rdram, ctx, vram::camera_set_fovy);
    store_u32(rdram, kActor0.ready, 1);
}

// Actor 2's own cast_resource_record marked empty.
void support_actor2_record_reset(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, lv::cast_resource_records_init, 1u, resources::kActor2Record);
}

// Actor 2's record released and marked empty; v0 = 1.
void support_actor2_release(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, lv::release_kind_files, resources::kActor2Record);
    call(rdram, ctx, vram::support_actor2_record_reset);
    set_v0(ctx, 1);
}

namespace {

// Records 0 .. count - 1 (the count re-read after each) given to `release`, then
// the count 0. A count that reaches past RDRAM stops at its end with a report.
void release_counted(uint8_t* rdram, vuderu_context* ctx, uint32_t count, uint32_t first, uint32_t size,
                     uint32_t release) {
    if (load_u32(rdram, count) == 0) return;
    for (int32_t i = 0; i < load_s32(rdram, count); ++i) {
        const uint32_t record = first + size * static_cast<uint32_t>(i);
        if (!in_rdram(record, size)) {
            game_report("%s: record %d at 0x%08X lies past RDRAM; the rest "
                        "of the count is not released",
                        GAME_REPORT_NAME(support_resources_release_all), i, record);
            break;
        }
        call(rdram, ctx, release, record);
    }
    store_u32(rdram, count, 0);
}

}  // namespace

// The counted records of both arrays released in ascending order, then the
// arrays registered empty again; v0 = 1.
void support_resources_release_all(uint8_t* rdram, vuderu_context* ctx) {
    release_counted(rdram, ctx, resources::kCastCount, resources::kCast, resources::kCastSize, lv::release_kind_files);
    release_counted(rdram, ctx, resources::kFileCount, resources::kFiles, resources::kFileSize, lv::release_file_record);
    call(rdram, ctx, vram::support_resources_register);
    set_v0(ctx, 1);
}

}  // namespace game::event_support
