// Reach boxes: before a move, the box it needs (in the combatant's own frame)
// turned to the heading, mirrored by the side's mirror field and probed with
// segments from the root to its corners and at four of its corners; and the
// move descriptor table's lookup.
#include "game/collision/camera_probes.h"
#include "game/encounter_module/module_records.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
using ProbeVec = game::camera::Vec;
constexpr uint32_t kDescriptors = 0x80388098, kDescriptorSize = 20;
constexpr uint8_t kTableEnd = 0x57, kTurnedCategory = 5;
constexpr float kMargin = 5.0f;

float widened(float v, double by) { return static_cast<float>(static_cast<double>(v) + by); }
bool blocked(uint8_t* rdram, vuderu_context* ctx, const ProbeVec& s, const ProbeVec& t) {
    return game::camera::segment_query(rdram, ctx, gv::segment_hit_test_filter1, s, t) != 0;
}
// The box pair at `pair` tested with mirror request `mirror`.
uint32_t clear_pair(uint8_t* rdram, vuderu_context* ctx, uint32_t c, uint32_t pair, uint32_t mirror) {
    return call(rdram, ctx, vram::reach_box_clear, c, load_u16(rdram, pair), load_u16(rdram, pair + 2), mirror);
}
}  // namespace

// a0 combatant, a1 kind, a2 entry, a3 mirror request: v0 0 when a wall is in
// the box, else 1 unmirrored or 2 mirrored (scenes 10 and 11 have no walls).
void reach_box_clear(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), kind = arg1(ctx) & 0xFFFF, entry = arg2(ctx) & 0xFFFF;
    const bool request = (arg3(ctx) & 0xFF) != 0;
    const uint32_t own = own_side(rdram, c);
    const bool mirrored = ((load_u32(rdram, own + side::status) >> side::kMirrorShift) & side::kMirrorMask) == 3;
    const uint32_t s_flag = (mirrored != request) ? 1 : 0;
    const float k = s_flag != 0 ? -1.0f : 1.0f;
    if (scene_10_or_11(rdram)) return set_v0(ctx, s_flag + 1);
    const uint32_t root = root_state(rdram, c);
    int16_t theta = load_s16(rdram, root + combatant::heading);
    if (load_u8(rdram, own + side::category) == kTurnedCategory) theta = static_cast<int16_t>(theta + 0x1000);
    call(rdram, ctx, gv::angle_sin, static_cast<uint32_t>(static_cast<int32_t>(theta)));
    const float sn = ctx->f0.fl;
    call(rdram, ctx, gv::angle_cos, static_cast<uint32_t>(static_cast<int32_t>(theta)));
    const float cs = ctx->f0.fl;
    const uint32_t box = call(rdram, ctx, vram::kind_entry_record, kind, entry);
    const ProbeVec a = game::camera::load_vec(rdram, box + 4), cc = game::camera::load_vec(rdram, box + 0x10);
    const ProbeVec aw{widened(a[0], kMargin), widened(a[1], kMargin), widened(a[2], kMargin)};
    const ProbeVec cw{widened(cc[0], -kMargin), cc[1], widened(cc[2], -kMargin)};
    const ProbeVec r = game::camera::load_vec(rdram, root + combatant::x);
    const float xs[3] = {r[0], (r[0] + aw[0] * k * cs) + aw[2] * sn, (r[0] + cw[0] * k * cs) + cw[2] * sn};
    const float ys[3] = {r[1], r[1] + aw[1], r[1] + cw[1]};
    const float zs[3] = {r[2], (r[2] - aw[0] * k * sn) + aw[2] * cs, (r[2] - cw[0] * k * sn) + cw[2] * cs};
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int m = 1; m <= 2; ++m)
                if (blocked(rdram, ctx, r, {xs[i], ys[j], zs[m]})) return set_v0(ctx, 0);
    for (int i = 1; i <= 2; ++i)
        for (int m = 1; m <= 2; ++m) {
            const ProbeVec p{xs[i], ys[1], zs[m]};
            if (blocked(rdram, ctx, p, p)) return set_v0(ctx, 0);
        }
    set_v0(ctx, s_flag + 1);
}

// a0 key: v0 the move descriptor row with that key, 0 past the table's end row.
void move_descriptor_find(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t key = static_cast<uint8_t>(arg0(ctx));
    for (uint32_t row = kDescriptors;; row += kDescriptorSize) {
        const uint8_t k = load_u8(rdram, row);
        if (k == kTableEnd) return set_v0(ctx, 0);
        if (k == key) return set_v0(ctx, row);
    }
}

// a0 combatant, a1 box pair or 0, a2 mirror request: v0 of the pair's test, 0 without a pair.
void reach_box_clear_at(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), pair = arg1(ctx), mirror = arg2(ctx) & 0xFF;
    set_v0(ctx, pair == 0 ? 0 : clear_pair(rdram, ctx, c, pair, mirror));
}

// a0 combatant, a1 box pair or 0, a2 allow-mirror: the unmirrored side's
// result, else the mirrored side's when allowed.
void reach_box_clear_either_side(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), pair = arg1(ctx), allow = arg2(ctx) & 0xFF;
    if (pair == 0) return set_v0(ctx, 0);
    const uint32_t first = clear_pair(rdram, ctx, c, pair, 0) & 0xFF;
    if (first != 0) return set_v0(ctx, first);
    set_v0(ctx, allow != 0 ? clear_pair(rdram, ctx, c, pair, 1) & 0xFF : 0);
}

}  // namespace game::encounter_module
