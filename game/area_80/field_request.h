#pragma once
// Field request 5 as code file 21's event triggers post it for the player's
// state routines: walk to a point at the player's own height, then turn toward
// a second point; the answer halfword becomes 1 once done.
#include <cstdint>

#include "game/area_modules/area_kit.h"
#include "game/support/routine.h"

namespace game::area_80 {

struct FieldRequest {
    area_modules::ModuleFloat x, z;            // the point walked to
    area_modules::ModuleFloat face_x, face_z;  // the point turned toward
    uint32_t speed_at;                         // the module float of the walking speed
};

// field_mode_claim(0), its outcome not looked at (a taken field mode stays as
// it is); then the request halfword 5 and the request record, written all the
// same.
void field_request_5(uint8_t* rdram, vuderu_context* ctx, const FieldRequest& r);

}  // namespace game::area_80
