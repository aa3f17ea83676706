// The queries over the collision objects of the area: the segment query that
// fills the collision query result (nearest hit, then a check of the slide), the
// point query that follows moving objects, the any-hit query, and the marked
// object's pair of digits.
#include "game/collision/collision_mesh.h"
#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/state.h"

namespace game {
namespace {

using namespace collision;

// The collision query result block of the game state record.
namespace result {
inline constexpr uint32_t first = gs::at(gs::query_result);            // +0x35A..+0x38F
inline constexpr uint32_t bytes = 0x36;
inline constexpr uint32_t type = gs::at(gs::query_type);                // u8
inline constexpr uint32_t variant = gs::at(gs::query_variant);          // u8
inline constexpr uint32_t normal = gs::at(gs::query_normal);            // f32 x 3
inline constexpr uint32_t correction = gs::at(gs::query_correction);    // f32 x 3
inline constexpr uint32_t resolved = gs::at(gs::query_resolved);        // f32 x 3
inline constexpr uint32_t contact = gs::at(gs::query_contact);          // f32 x 3
inline constexpr uint32_t object = gs::at(gs::query_object);            // u32
}  // namespace result

void clear_result(uint8_t* rdram) {
    for (uint32_t i = 0; i < result::bytes; ++i) store_u8(rdram, result::first + i, 0);
}

void store_type(uint8_t* rdram, uint8_t type) {
    store_u8(rdram, result::type, type & 0x3F);
    store_u8(rdram, result::variant, type >> 6);
}

// An object's placement: its pose and, when it is turned, its frame.
struct Placement {
    Pose pose;
    Frame frame;
    bool turned;
    Vec3 local(Vec3 w) const { return turned ? frame.local(w - pose.position) : w - pose.position; }
    Vec3 world(Vec3 l) const { return pose.position + (turned ? frame.world(l) : l); }
    Vec3 direction(Vec3 n) const { return turned ? frame.world(n) : n; }
};

[[gnu::always_inline]] inline Placement place(uint8_t* rdram, vuderu_context* ctx, uint32_t o, AngleRoutines& angles) {
    Placement p;
    p.pose = read_pose(rdram, o);
    p.turned = p.pose.turned();
    if (p.turned) p.frame = make_frame(rdram, ctx, p.pose, angles);
    return p;
}

[[gnu::always_inline]] inline void fill_block(uint8_t* rdram, uint32_t blk, uint32_t mesh, Vec3 s, Vec3 e) {
    if (block_in_rdram(blk)) [[likely]] {
        vuderu::store_u32(rdram, blk + block::cursor, mesh);
        vuderu::store_f32(rdram, blk + block::start, fpu(s.x));
        vuderu::store_f32(rdram, blk + block::start + 4, fpu(s.y));
        vuderu::store_f32(rdram, blk + block::start + 8, fpu(s.z));
        vuderu::store_f32(rdram, blk + block::end, fpu(e.x));
        vuderu::store_f32(rdram, blk + block::end + 4, fpu(e.y));
        vuderu::store_f32(rdram, blk + block::end + 8, fpu(e.z));
        return;
    }
    store_u32(rdram, blk + block::cursor, mesh);
    store_vec(rdram, blk + block::start, s);
    store_vec(rdram, blk + block::end, e);
}

bool nearest(uint8_t* rdram, vuderu_context* ctx, uint32_t blk) {
    return call(rdram, ctx, vram::shape_list_nearest_hit, blk) != 0;
}

// The same for a query over every collision object: the walk is looked up at
// the first object.
struct NearestWalk {
    vuderu_func* walk = nullptr;
    bool operator()(uint8_t* rdram, vuderu_context* ctx, uint32_t blk) {
        if (walk == nullptr) walk = get_function(static_cast<int32_t>(vram::shape_list_nearest_hit));
        ctx->r4 = sext(blk);
        walk(rdram, ctx);
        return v0(ctx) != 0;
    }
};

Vec3 point_of(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t blk, uint32_t out) {
    call(rdram, ctx, routine, blk, out, out + 4, out + 8);
    return load_vec(rdram, out);
}

Vec3 f32_vec(uint32_t x, uint32_t y, uint32_t z) {
    return {std::bit_cast<float>(x), std::bit_cast<float>(y), std::bit_cast<float>(z)};
}

}  // namespace

// f12, f14, a2 start; a3 and two stack words end (world): the nearest surface the
// segment crosses, with the type filter installed; v0 = 1 and the result block
// filled on a hit, else 0 and the block cleared.
void segment_hit_test_core(uint8_t* rdram, vuderu_context* ctx) {
    const Vec3 s{ctx->f12.fl, ctx->f14.fl, std::bit_cast<float>(arg2(ctx))};
    const Vec3 e = f32_vec(arg3(ctx), stack_arg(rdram, ctx, 4), stack_arg(rdram, ctx, 5));
    clear_result(rdram);
    StackFrame frame(ctx, block::size + 0x18);
    const uint32_t blk = frame.addr(0), out = frame.addr(block::size);
    bool any = false;
    float best = kFar;
    Vec3 contact{}, normal{};
    uint8_t type = 0;
    AngleRoutines angles;
    NearestWalk nearest;
    for_each_collision_object(rdram, [&](uint32_t o) {
        const Placement p = place(rdram, ctx, o, angles);
        fill_block(rdram, blk, load_u32(rdram, o + object::mesh), p.local(s), p.local(e));
        if (!nearest(rdram, ctx, blk)) return;
        any = true;
        const float dist2 = load_f32(rdram, blk + block::best);
        if (!(dist2 < best)) return;
        best = dist2;
        store_vec(rdram, result::resolved, p.world(point_of(rdram, ctx, vram::hit_slide_point, blk, out)));
        contact = p.world(point_of(rdram, ctx, vram::query_hit_point, blk, out + 12));
        normal = p.direction(load_vec(rdram, blk + block::normal));
        type = load_u8(rdram, blk + block::type);
        store_u32(rdram, result::object, o);
    });
    if (!any) {
        set_v0(ctx, 0);
        return;
    }
    // The slide from the start to the resolved position must itself be clear.
    for_each_collision_object(rdram, [&](uint32_t o) {
        const Placement p = place(rdram, ctx, o, angles);
        fill_block(rdram, blk, load_u32(rdram, o + object::mesh), p.local(s),
                   p.local(load_vec(rdram, result::resolved)));
        if (nearest(rdram, ctx, blk)) store_vec(rdram, result::resolved, contact);
    });
    store_vec(rdram, result::correction, load_vec(rdram, result::resolved) - e);
    store_vec(rdram, result::normal, normal);
    store_type(rdram, type);
    store_vec(rdram, result::contact, contact);
    set_v0(ctx, 1);
}

// f12, f14, a2 a point (world): whether a collision object that moved since the
// last point query swept over it; the last object that did fills the result.
// Every object's previous pose becomes its current one.
void point_hit_test_core(uint8_t* rdram, vuderu_context* ctx) {
    const Vec3 q{ctx->f12.fl, ctx->f14.fl, std::bit_cast<float>(arg2(ctx))};
    clear_result(rdram);
    StackFrame frame(ctx, 2 * block::size + 0x18);
    const uint32_t blk1 = frame.addr(0), blk2 = frame.addr(block::size), out = frame.addr(2 * block::size);
    uint32_t hit = 0;
    for_each_collision_object(rdram, [&](uint32_t o) {
        const Pose now = read_pose(rdram, o);
        const Pose before{load_vec(rdram, o + object::prev_position), load_s16(rdram, o + object::prev_angles),
                          load_s16(rdram, o + object::prev_angles + 2), load_s16(rdram, o + object::prev_angles + 4)};
        const Vec3 p = now.position, p0 = before.position;
        const bool near = std::fabs(q.x - p0.x) < 50.0f && std::fabs(q.y - p0.y) < 50.0f && std::fabs(q.z - p0.z) < 50.0f;
        const float moved = (p0.x - p.x) + (p0.y - p.y) + (p0.z - p.z) + static_cast<float>(before.ax - now.ax) +
                            static_cast<float>(before.ay - now.ay) + static_cast<float>(before.az - now.az);
        if (near && moved != 0.0f) {
            const Frame f = make_frame(rdram, ctx, now), f0 = make_frame(rdram, ctx, before);
            // The point carried along with the object's motion.
            const Vec3 c = p + f.world(f0.local(q - p0));
            const uint32_t mesh = load_u32(rdram, o + object::mesh);
            const Vec3 start = f.local(c - p);
            fill_block(rdram, blk1, mesh, start, f.local(q - p));
            if (nearest(rdram, ctx, blk1)) {
                hit = 1;
                store_type(rdram, load_u8(rdram, blk1 + block::type));
                Vec3 l = point_of(rdram, ctx, vram::hit_slide_point, blk1, out);
                Vec3 n = load_vec(rdram, blk1 + block::normal);
                fill_block(rdram, blk2, mesh, start, l);
                if (nearest(rdram, ctx, blk2)) {
                    store_type(rdram, load_u8(rdram, blk2 + block::type));
                    n = load_vec(rdram, blk2 + block::normal);
                    l = point_of(rdram, ctx, vram::query_hit_point, blk1, out);
                }
                const Vec3 resolved = p + f.world(l);
                store_vec(rdram, result::resolved, resolved);
                store_vec(rdram, result::correction, resolved - q);
                store_vec(rdram, result::contact, p + f.world(point_of(rdram, ctx, vram::query_hit_point, blk1, out + 12)));
                store_vec(rdram, result::normal, f.world(n));
                store_u32(rdram, result::object, o);
            }
        }
        store_vec(rdram, o + object::prev_position, p);
        store_u16(rdram, o + object::prev_angles, static_cast<uint16_t>(now.ax));
        store_u16(rdram, o + object::prev_angles + 2, static_cast<uint16_t>(now.ay));
        store_u16(rdram, o + object::prev_angles + 4, static_cast<uint16_t>(now.az));
    });
    set_v0(ctx, hit);
}

// a0 mode (& 0x11), a1..a3 start, three stack words end (world): 1 at the first
// collision object whose mesh the segment crosses, 0 otherwise; no result block.
void segment_any_hit_core(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx) & 0x11;
    const Vec3 s = f32_vec(arg1(ctx), arg2(ctx), arg3(ctx));
    const Vec3 e = f32_vec(stack_arg(rdram, ctx, 4), stack_arg(rdram, ctx, 5), stack_arg(rdram, ctx, 6));
    StackFrame frame(ctx, 2 * block::size);
    const uint32_t forward = frame.addr(0), reversed = frame.addr(block::size);
    const uint32_t parent = load_u32(rdram, kClass2Parent);
    AngleRoutines angles;
    for (uint32_t o = load_u32(rdram, parent + object::first_child); o != 0; o = load_u32(rdram, o + object::next)) {
        warm_next_mesh(rdram, o);
        if (!is_collision_object(rdram, o)) continue;
        const Placement p = place(rdram, ctx, o, angles);
        const uint32_t mesh = load_u32(rdram, o + object::mesh);
        const Vec3 ls = p.local(s), le = p.local(e);
        fill_block(rdram, forward, mesh, ls, le);
        fill_block(rdram, reversed, mesh, le, ls);
        uint32_t found = 0;
        if (m == 0x01)
            found = call(rdram, ctx, vram::shape_list_any_hit, forward);
        else if (m == 0x10)
            found = call(rdram, ctx, vram::shape_list_any_hit, reversed);
        else if (m == 0x11)
            found = call(rdram, ctx, vram::mesh_any_crossing_two_sided, forward);
        if (found != 0) {
            set_v0(ctx, 1);
            return;
        }
    }
    set_v0(ctx, 0);
}

// The marked collision object (its mesh starts with a marker record) into
// 0x801BBAD0, and v0 = (tens + 1) << 8 | (units + 1) of the map area number; 0
// when there is no marked object or the area number is above 99.
void marked_object_digit_pair(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kMarkedObject, 0);
    uint32_t pair = 0;
    for_each_collision_object(rdram, [&](uint32_t o) {
        const uint32_t mesh = load_u32(rdram, o + object::mesh);
        if (!mesh_record_ok(mesh, "marked_object_digit_pair", vram::marked_object_digit_pair) ||
            load_u8(rdram, mesh) != kMarker)
            return;
        store_u32(rdram, kMarkedObject, o);
        const int32_t a = static_cast<int32_t>(call(rdram, ctx, vram::get_map_area_number));
        const int32_t b = static_cast<int32_t>(call(rdram, ctx, vram::get_map_area_number));
        pair = static_cast<uint32_t>((mips::div_s32(a, 10).lo << 8) + mips::div_s32(b, 10).hi + 0x101) & 0xFFFF;
        if (load_u16(rdram, gs::at(gs::area_number)) > 99) pair = 0;
    });
    set_v0(ctx, pair);
}

// S and E as the segment entries: 1 when the nearest object the segment hits is
// the marked object, else 0.
void segment_hits_marked_object(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a0 = arg0(ctx), a1 = arg1(ctx), a2 = arg2(ctx), a3 = arg3(ctx);
    const uint32_t s4 = stack_arg(rdram, ctx, 4), s5 = stack_arg(rdram, ctx, 5);
    const float f12 = ctx->f12.fl, f14 = ctx->f14.fl;
    call(rdram, ctx, vram::marked_object_digit_pair);
    store_u32(rdram, kTypeFilter, vram::collision_filter_accept_all);
    ctx->f12.fl = f12;
    ctx->f14.fl = f14;
    const uint32_t hit = call_args(rdram, ctx, vram::segment_hit_test_core, {a0, a1, a2, a3, s4, s5});
    set_v0(ctx, load_u32(rdram, result::object) == load_u32(rdram, kMarkedObject) ? hit : 0);
}

}  // namespace game
