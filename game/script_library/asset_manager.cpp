// The scene asset manager (actor 5): its entry and wait states, its ten file
// records and two display-list buffers, their release and reset.
#include "game/records/kernel_records.h"
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

namespace game::script_library {

namespace {

// Both display lists emptied (an end command each); the write pointer left
// after the second.
void reset_lists(uint8_t* rdram) {
    for (uint32_t list : {assets::kList1, assets::kList2}) {
        store_u32(rdram, assets::kWritePointer, list);
        store_u32(rdram, list, assets::kEndDl);
        store_u32(rdram, list + 4, 0);
    }
    store_u32(rdram, assets::kWritePointer, assets::kList2 + 8);
}

}  // namespace

// Entry state: ready word, manager words and count 0; actor 5's record, the
// file records and both display lists reset; then the wait state.
void scene_assets_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    for (uint32_t word : {assets::kReady, assets::kManagerObject, assets::kManagerParts, assets::kCount})
        store_u32(rdram, word, 0);
    call(rdram, ctx, vram::actor_record_init, 5u);
    call(rdram, ctx, vram::scene_asset_records_reset);
    reset_lists(rdram);
    call(rdram, ctx, ::game::vram::object_set_state, object, vram::scene_assets_wait_state);
}

// Ready word 1 every frame; once the director runs, the run state.
void scene_assets_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, assets::kReady, 1);
    if (call(rdram, ctx, vram::event_scene_running) != 0)
        call(rdram, ctx, ::game::vram::object_set_state, object, vram::scene_assets_run_state);
}

// Both display lists reset as the start state leaves them, the counted file
// records released, the records reset; v0 = 1.
void scene_assets_release_all(uint8_t* rdram, vuderu_context* ctx) {
    reset_lists(rdram);
    const uint32_t count = load_u32(rdram, assets::kCount);
    for (uint32_t i = 0; i < count; ++i)
        call(rdram, ctx, vram::release_file_record, assets::kFiles + file_record::kSize * i);
    store_u32(rdram, assets::kCount, 0);
    call(rdram, ctx, vram::scene_asset_records_reset);
    set_v0(ctx, 1);
}

// Count 0; file_records_init(10, the ten records).
void scene_asset_records_reset(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, assets::kCount, 0);
    call(rdram, ctx, vram::file_records_init, assets::kRecords, assets::kFiles);
}

}  // namespace game::script_library
