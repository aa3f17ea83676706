// The scene asset manager's run state and the release and reset of its file
// records and display lists.
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/script_library/library_vram.h"

namespace game::script_library {

// Both display lists reset as the start state leaves them, the counted file
// records released, the records reset; v0 = 1.
void scene_assets_release_all(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, assets::kWritePointer, assets::kList1);
    store_u32(rdram, assets::kList1, assets::kEndDl);
    store_u32(rdram, assets::kList1 + 4, 0);
    store_u32(rdram, assets::kWritePointer, assets::kList2);
    store_u32(rdram, assets::kList2, assets::kEndDl);
    store_u32(rdram, assets::kList2 + 4, 0);
    store_u32(rdram, assets::kWritePointer, assets::kList2 + 8);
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
