// Kind data and the encounter camera's paths: a kind's entry record, the
// length, offsets and choice of the current camera path, the camera object's
// first and chaining states, and the move's reach test.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
namespace path {
constexpr uint32_t kind = 0, entry = 2, step = 4, speed = 8;
}
// Encounter camera object fields.
namespace cam {
constexpr uint32_t combatant = 0x2C, kind = 0x30, entry = 0x32, mirrored = 0x4C, speed = 0x50, cue = 0x54,
                   node = 0x58, release_count = 0x5E;
}
constexpr uint32_t kPathFrames = 0x1E;  // u16 of a path's entry record, low 15 bits
constexpr uint32_t kStepBlock = 0x20;
constexpr uint8_t kCueAltEnd = 0x04;    // bit 2 of the cue record's byte +1
}  // namespace

// a0 kind id, a1 entry index: v0 the word at entry n of the kind's entry table.
void kind_entry_record(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = load_u32(rdram, kKindTable + 4 * (arg0(ctx) & 0xFFFF));
    set_v0(ctx, load_u32(rdram, load_u32(rdram, record + 4) + 4 * (arg1(ctx) & 0xFFFF)));
}

// a0 path record: v0 = trunc(frames x speed) - 1 as u16, in single precision.
void camera_path_length(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    const uint32_t entry = call(rdram, ctx, vram::kind_entry_record, load_u16(rdram, r + path::kind), load_u16(rdram, r + path::entry));
    const float frames = static_cast<float>(load_u16(rdram, entry + kPathFrames) & 0x7FFF);
    set_v0(ctx, static_cast<uint16_t>(mips::trunc_w(frames * load_f32(rdram, r + path::speed)) - 1));
}

// a0 step block, a1 path record: the current step's offsets. Where the path's
// steps are read from is not known: the block is written as zeros (the
// camera stays on the anchor).
void camera_path_offsets(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < kStepBlock; i += 4) store_u32(rdram, arg0(ctx) + i, 0);
}

// The camera object's path into the path record, its step counter cleared.
void camera_path_select(uint8_t* rdram, vuderu_context*) {
    const uint32_t o = load_u32(rdram, kCameraObject);
    if (!present_or_skip(o, "camera_path_select", vram::camera_path_select, "the encounter camera object", 0x54)) return;
    store_u16(rdram, kPathRecord + path::kind, load_u16(rdram, o + cam::kind));
    store_u16(rdram, kPathRecord + path::entry, load_u16(rdram, o + cam::entry));
    store_u16(rdram, kPathRecord + path::step, 0);
    store_f32(rdram, kPathRecord + path::speed, load_f32(rdram, o + cam::speed));
}

void encounter_camera_first_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::encounter_camera_anchor, o);
    call(rdram, ctx, gv::object_set_state, o, vram::encounter_camera_run_state);
}

// a0 camera object: a step of the chained path; at its end the next node of
// the chain when its box is clear, else the release (or the cue's other end).
void encounter_camera_chain_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, vram::encounter_camera_path_step, o) == 0) return;
    const uint32_t next = load_u32(rdram, load_u32(rdram, o + cam::node) + 8);
    bool clear = false;
    if (next != 0) {
        const uint32_t c = load_u32(rdram, o + cam::combatant);
        const uint32_t field = (load_u32(rdram, own_side(rdram, c) + side::status) >> side::kMirrorShift) & side::kMirrorMask;
        const uint32_t mirrored = field == 3 ? 1 : 0;
        clear = call(rdram, ctx, vram::reach_box_clear_either_side, c, next,
                     mirrored != load_u8(rdram, o + cam::mirrored) ? 1 : 0) != 0;
    }
    if (clear) {
        store_u32(rdram, o + cam::node, next);
        call(rdram, ctx, gv::object_set_state, o, vram::encounter_camera_wait_state);
        return;
    }
    store_u16(rdram, o + cam::release_count, 0);
    const bool alt = (load_u8(rdram, load_u32(rdram, o + cam::cue) + 1) & kCueAltEnd) != 0;
    call(rdram, ctx, gv::object_set_state, o, alt ? vram::encounter_camera_cue_end_state : vram::encounter_camera_release_state);
}

// a0 combatant: v0 the reach test of its current move's first box pair (the
// mirrored side allowed), 0 when the move has no descriptor. How the other
// pairs and the foe enter the test is not known.
void encounter_move_contact(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const uint32_t row = call(rdram, ctx, vram::move_descriptor_find, load_u8(rdram, own_side(rdram, c) + side::move));
    if (row == 0) return set_v0(ctx, 0);
    set_v0(ctx, call(rdram, ctx, vram::reach_box_clear_either_side, c, load_u32(rdram, row + 8), 1));
}

}  // namespace game::encounter_module
