// How far along a segment the box of a box index record is reached.
#include "game/collision/collision_mesh.h"
#include "game/vram/collision.h"

namespace game {

// a0 hit query block whose cursor is a box record: f0 = the squared distance from
// the start to where the segment enters the box; 0.0 when the start is inside,
// -1.0 when the segment does not reach it. Every face is tested from the side the
// segment comes from, without division until the distance.
void segment_box_entry_distance(uint8_t* rdram, vuderu_context* ctx) {
    using namespace collision;
    const uint32_t blk = arg0(ctx), box = load_u32(rdram, blk + block::cursor);
    const Vec3 sv = load_vec(rdram, blk + block::start), ev = load_vec(rdram, blk + block::end);
    const float s[3] = {sv.x, sv.y, sv.z}, e[3] = {ev.x, ev.y, ev.z};
    float lo[3], hi[3];
    for (uint32_t a = 0; a < 3; ++a) {
        lo[a] = static_cast<float>(load_s16(rdram, box + 0x08 + 2 * a));
        hi[a] = static_cast<float>(load_s16(rdram, box + 0x0E + 2 * a));
    }
    if (lo[0] <= s[0] && s[0] <= hi[0] && lo[1] <= s[1] && s[1] <= hi[1] && lo[2] <= s[2] && s[2] <= hi[2]) {
        set_f0(ctx, 0.0f);
        return;
    }
    const float d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
    const float dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    float best = kFar;
    for (uint32_t a = 0; a < 3; ++a) {
        const uint32_t u = (a + 1) % 3, v = (a + 2) % 3;
        for (const float bound : {lo[a], hi[a]}) {
            for (const float k : {1.0f, -1.0f}) {
                const float den = k * d[a];  // normal . d
                if (!(den < 0.0f)) continue;
                if (!((s[a] <= bound && bound <= e[a]) || (e[a] <= bound && bound <= s[a]))) continue;
                // The plane k x - k bound = 0: the segment meets it at t = num / den.
                const float num = -(k * s[a]) - (-(k * bound));
                const float pu = s[u] * den + d[u] * num, pv = s[v] * den + d[v] * num;
                // den < 0: a point inside [lo, hi] scales to [hi den, lo den].
                if (!(hi[u] * den <= pu && pu <= lo[u] * den && hi[v] * den <= pv && pv <= lo[v] * den)) continue;
                const float t = num / den;
                const float dist2 = dd * t * t;
                if (dist2 < best) best = dist2;
            }
        }
    }
    set_f0(ctx, best == kFar ? -1.0f : fpu(best));
}

}  // namespace game
