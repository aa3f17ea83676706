// Code file 21's field request 5 (field_request.h).
#include "game/area_80/field_request.h"

#include "game/records/game_state.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace {
// Posts a walk-then-turn request by filling shared game-state fields. The two points come as
// ModuleFloat values resolved through module_float, while the speed comes as an address and is
// loaded directly.
constexpr uint16_t kWalkThenTurn = 5, kPlayFlags = 4352;
constexpr uint32_t kMotion = 0x0168003E;
}  // namespace

void field_request_5(uint8_t* rdram, vuderu_context* ctx, const FieldRequest& r) {
    namespace am = area_modules;
    call(rdram, ctx, ::game::vram::field_mode_claim, 0);
    store_u16(rdram, gs::at(gs::handoff_request), kWalkThenTurn);
    // Only x and z are written for either point, so the caller has no say in the height.
    store_f32(rdram, gs::at(gs::entry_x), am::module_float(rdram, r.x));
    store_f32(rdram, gs::at(gs::entry_z), am::module_float(rdram, r.z));
    store_f32(rdram, gs::at(gs::seq_face_x), am::module_float(rdram, r.face_x));
    store_f32(rdram, gs::at(gs::seq_face_z), am::module_float(rdram, r.face_z));
    store_u32(rdram, gs::at(gs::seq_motion), kMotion);
    // The offset 0 here and the rate 1.0 below are fixed, so callers vary only the points and the
    // speed.
    store_u16(rdram, gs::at(gs::seq_heading_offset), 0);
    store_u16(rdram, gs::at(gs::seq_play_flags), kPlayFlags);
    store_f32(rdram, gs::at(gs::seq_speed), load_f32(rdram, r.speed_at));
    store_f32(rdram, gs::at(gs::seq_rate), 1.0f);
}

}  // namespace game::area_80
