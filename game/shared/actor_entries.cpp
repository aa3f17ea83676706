// The actor-entry table: field actors registered under a 16-bit id, found by it
// and reached through it; ids from 0x8000 on are persistent and copied into the
// saved actor records, tagged with their place, when the player leaves, and
// registered again when the place is entered. Ids below 0x8000 come from a
// counter. Also the query for the nearest actor a sphere touches.
#include "game/sdk_math/float_sqrt.h"
#include "game/shared/actor_entries.h"
#include "game/shared/field_prop.h"
#include "game/shared/shared_forms.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace actors;
namespace fp = field_prop;

constexpr uint32_t kRdramEnd = 0x80800000;
constexpr uint32_t kWrappedTries = 0x80F6;
constexpr uint32_t kCounterLimit = 0x80F7;

uint32_t entry_at(uint32_t i) { return kEntries + kEntrySize * i; }
uint32_t saved_at(uint32_t i) { return kSaved + kSavedSize * i; }
bool in_use(uint8_t* rdram, uint32_t record) { return (load_u8(rdram, record) & kInUse) != 0; }
uint16_t id_arg(const vuderu_context* ctx) { return static_cast<uint16_t>(arg0(ctx)); }

uint32_t find_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t id) {
    return call(rdram, ctx, vram::find_actor_entry, id);
}
uint32_t actor_of(uint8_t* rdram, uint32_t entry) { return load_u32(rdram, entry + entry::actor); }

// The entry of the id when it is of the second kind (its actor is there, or
// `find_actor_entry` would not have given it), else 0.
uint32_t second_kind_entry(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = find_entry(rdram, ctx, id_arg(ctx));
    if (e == 0 || (load_u8(rdram, e) & kSecondKind) == 0 || actor_of(rdram, e) == 0) return 0;
    return e;
}

// A float truncated toward zero, kept as a halfword.
uint16_t trunc_half(float f) { return static_cast<uint16_t>(mips::trunc_w(f)); }

// f12, f14, a2 position, a3 heading, arg5 id, arg6 kind, arg7 variant.
void register_actor(uint8_t* rdram, vuderu_context* ctx, bool second) {
    const vuderu_fpr f12 = ctx->f12, f14 = ctx->f14;
    const uint32_t z = arg2(ctx), heading = arg3(ctx);
    const uint16_t id = static_cast<uint16_t>(stack_arg(rdram, ctx, 4));
    const uint8_t kind = static_cast<uint8_t>(stack_arg(rdram, ctx, 5));
    const uint16_t variant = static_cast<uint16_t>(stack_arg(rdram, ctx, 6));
    if (kind >= 46 || variant >= (second ? 3 : 4)) return set_v0(ctx, 0);
    if (id >= kPersistent && (find_entry(rdram, ctx, id) != 0 || call(rdram, ctx, vram::find_saved_record, id) != 0))
        return set_v0(ctx, 0);
    const uint32_t e = call(rdram, ctx, vram::find_free_actor_entry);
    if (e == 0) return set_v0(ctx, 0);
    store_u8(rdram, e + entry::flags, second ? kInUse | kSecondKind : kInUse);
    store_u8(rdram, e + entry::byte1, 0);
    const uint16_t given = id >= kPersistent ? id : static_cast<uint16_t>(call(rdram, ctx, vram::allocate_actor_id));
    store_u16(rdram, e + entry::id, given);
    store_u8(rdram, e + entry::kind, kind);
    store_u8(rdram, e + entry::variant, static_cast<uint8_t>(variant));
    ctx->f12 = f12;
    ctx->f14 = f14;
    const uint32_t actor =
        call_args(rdram, ctx, second ? field::vram::field_prop_create_switchable : field::vram::field_prop_create,
                  {arg0(ctx), arg1(ctx), z, static_cast<uint32_t>(static_cast<int16_t>(heading)), e, kind, variant});
    store_u32(rdram, e + entry::actor, actor);
    set_v0(ctx, actor != 0 ? load_u16(rdram, e + entry::id) : 0);
}

// f12, f14, a2 position, a3 heading, arg5 id, arg6 kind, arg7 variant, arg8
// place, arg9 flags, arg10 byte +1.
void add_saved(uint8_t* rdram, vuderu_context* ctx, uint8_t flags_set) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = std::bit_cast<float>(arg2(ctx));
    const uint32_t heading = arg3(ctx);
    const uint16_t id = static_cast<uint16_t>(stack_arg(rdram, ctx, 4));
    const uint32_t kind = stack_arg(rdram, ctx, 5), variant = stack_arg(rdram, ctx, 6),
                   place = stack_arg(rdram, ctx, 7), flags = stack_arg(rdram, ctx, 8), byte1 = stack_arg(rdram, ctx, 9);
    if (id < kPersistent || call(rdram, ctx, vram::find_saved_record, id) != 0) return set_v0(ctx, 0);
    const uint32_t r = call(rdram, ctx, vram::find_free_saved_record);
    if (r == 0) return set_v0(ctx, 0);
    store_u8(rdram, r + saved::flags, static_cast<uint8_t>(flags | flags_set));
    store_u8(rdram, r + saved::byte1, static_cast<uint8_t>(byte1));
    store_u16(rdram, r + saved::x, trunc_half(x));
    store_u16(rdram, r + saved::y, trunc_half(y));
    store_u16(rdram, r + saved::z, trunc_half(z));
    store_u16(rdram, r + saved::heading, static_cast<uint16_t>(heading));
    store_u16(rdram, r + saved::id, id);
    store_u8(rdram, r + saved::kind, static_cast<uint8_t>(kind));
    store_u8(rdram, r + saved::variant, static_cast<uint8_t>(variant));
    store_u16(rdram, r + saved::place, static_cast<uint16_t>(place));
    set_v0(ctx, 1);
}

// True when one of the actor's spheres, turned by its heading and placed at its
// position, touches the query sphere (centre q, radius r).
bool touches(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t list, const float q[3], float r) {
    const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, actor + fp::heading)));
    call(rdram, ctx, vram::angle_cos, h);
    const float c = ctx->f0.fl;
    call(rdram, ctx, vram::angle_sin, h);
    const float s = ctx->f0.fl;
    const float ax = load_f32(rdram, actor + fp::x), ay = load_f32(rdram, actor + fp::y),
                az = load_f32(rdram, actor + fp::z);
    for (uint32_t p = list;; p += 16) {
        // The list ends at a radius of 0.0; one that runs on would leave RDRAM.
        if (p < 0x80000000u || p + 16 > kRdramEnd)
            game_fatal("%s: the sphere list at 0x%08X runs past RDRAM", GAME_REPORT_NAME(find_actor_at_sphere), list);
        const float sr = load_f32(rdram, p + 12);
        if (sr == 0.0f) return false;
        const float sx = load_f32(rdram, p), sy = load_f32(rdram, p + 4), sz = load_f32(rdram, p + 8);
        const float wx = ax + sx * c + sz * s, wy = ay + sy, wz = az + sz * c - sx * s;
        const float dx = wx - q[0], dy = wy - q[1], dz = wz - q[2];
        const float d = sqrt_of(rdram, ctx, dx * dx + dy * dy + dz * dz);
        if (!(d > r + sr)) return true;
    }
}
}  // namespace

// ---- The table --------------------------------------------------------------

void clear_area_records(uint8_t* rdram, vuderu_context*) {
    for (uint32_t i = 0; i < kSavedBytes; i += 4) store_u32(rdram, kSaved + i, 0);
}

void clear_actor_entries(uint8_t* rdram, vuderu_context*) {
    store_u16(rdram, kIdCounter, 1);
    store_u16(rdram, kIdWrapped, 0);
    for (uint32_t i = 0; i < kEntryCount; ++i) {
        const uint32_t e = entry_at(i);
        store_u8(rdram, e + entry::flags, 0);
        store_u8(rdram, e + entry::byte1, 0);
        store_u16(rdram, e + entry::id, 0);
        store_u32(rdram, e + entry::actor, 0);
        store_u8(rdram, e + entry::kind, 0);
        store_u8(rdram, e + entry::variant, 0);
    }
}

void register_field_actor(uint8_t* rdram, vuderu_context* ctx) { register_actor(rdram, ctx, false); }
void register_field_actor_2(uint8_t* rdram, vuderu_context* ctx) { register_actor(rdram, ctx, true); }

// a0 id, a1 passed on to the removal: v0 1 when the id had an entry.
void unregister_field_actor(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t id = id_arg(ctx);
    const uint32_t pass = arg1(ctx) & 0xFFFF;
    const uint32_t e = find_entry(rdram, ctx, id);
    if (e == 0) return set_v0(ctx, 0);
    store_u8(rdram, e + entry::flags, 0);
    const uint32_t actor = actor_of(rdram, e);
    if (actor != 0) call(rdram, ctx, field::vram::field_prop_replace, actor, pass);
    if (id >= kPersistent) {
        const uint32_t r = call(rdram, ctx, vram::find_saved_record, id);
        if (r != 0) store_u8(rdram, r + saved::flags, 0);
    }
    set_v0(ctx, 1);
}

void add_saved_actor_record(uint8_t* rdram, vuderu_context* ctx) { add_saved(rdram, ctx, kInUse); }
void add_saved_actor_record_2(uint8_t* rdram, vuderu_context* ctx) { add_saved(rdram, ctx, kInUse | kSecondKind); }

// v0 the next temporary id: the counter up to 0x80F6, then, once wrapped, the
// next value no entry in use holds; 0 when none was found in 0x80F6 tries.
void allocate_actor_id(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u16(rdram, kIdWrapped) == 0) {
        const uint16_t c = load_u16(rdram, kIdCounter);
        if (c < kCounterLimit) {
            store_u16(rdram, kIdCounter, static_cast<uint16_t>(c + 1));
            return set_v0(ctx, c);
        }
        store_u16(rdram, kIdWrapped, 1);
        store_u16(rdram, kIdCounter, 1);
    }
    for (uint32_t tries = 0; tries < kWrappedTries; ++tries) {
        const uint16_t c = load_u16(rdram, kIdCounter);
        store_u16(rdram, kIdCounter, static_cast<uint16_t>(c + 1));
        bool held = false;
        for (uint32_t i = 0; i < kEntryCount && !held; ++i)
            held = in_use(rdram, entry_at(i)) && load_u16(rdram, entry_at(i) + entry::id) == c;
        if (!held) return set_v0(ctx, c);
    }
    set_v0(ctx, 0);
}

void find_free_saved_record(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < kSavedCount; ++i)
        if (!in_use(rdram, saved_at(i))) return set_v0(ctx, saved_at(i));
    set_v0(ctx, 0);
}

void find_free_actor_entry(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < kEntryCount; ++i)
        if (!in_use(rdram, entry_at(i))) return set_v0(ctx, entry_at(i));
    set_v0(ctx, 0);
}

// a0 id: its saved record in use; 0 for a temporary id.
void find_saved_record(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t id = id_arg(ctx);
    if (id < kPersistent) return set_v0(ctx, 0);
    for (uint32_t i = 0; i < kSavedCount; ++i) {
        const uint32_t r = saved_at(i);
        if (in_use(rdram, r) && load_u16(rdram, r + saved::id) == id) return set_v0(ctx, r);
    }
    set_v0(ctx, 0);
}

// a0 id: the first entry in use with that id whose field actor (a field prop of
// code file 10) is there and not waiting for its type's file.
void find_actor_entry(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t id = id_arg(ctx);
    for (uint32_t i = 0; i < kEntryCount; ++i) {
        const uint32_t e = entry_at(i);
        if (!in_use(rdram, e)) continue;
        const uint32_t actor = actor_of(rdram, e);
        if (actor == 0 || (load_u16(rdram, actor + fp::flags) & fp::kTypeFileLoading) != 0) continue;
        if (load_u16(rdram, e + entry::id) == id) return set_v0(ctx, e);
    }
    set_v0(ctx, 0);
}

// The persistent field actors into saved records tagged with the current place.
void save_field_actors(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t place = static_cast<uint16_t>(call(rdram, ctx, vram::get_map_area_number));
    for (uint32_t i = 0; i < kEntryCount; ++i) {
        const uint32_t e = entry_at(i);
        const uint16_t id = load_u16(rdram, e + entry::id);
        if (!in_use(rdram, e) || id < kPersistent) continue;
        const uint32_t old = call(rdram, ctx, vram::find_saved_record, id);
        if (old != 0) store_u8(rdram, old + saved::flags, 0);
        const uint32_t r = call(rdram, ctx, vram::find_free_saved_record);
        if (r == 0) continue;
        const uint32_t actor = actor_of(rdram, e);
        if (actor == 0) {
            // An entry whose actor was never made has no position to save; the
            // game would read it from address 0.
            game_report("%s: actor id 0x%04X has no field actor; not saved", GAME_REPORT_NAME(save_field_actors), id);
            continue;
        }
        store_u8(rdram, r + saved::flags, load_u8(rdram, e + entry::flags));
        store_u8(rdram, r + saved::byte1, load_u8(rdram, e + entry::byte1));
        store_u16(rdram, r + saved::x, trunc_half(load_f32(rdram, actor + fp::x)));
        store_u16(rdram, r + saved::y, trunc_half(load_f32(rdram, actor + fp::y)));
        store_u16(rdram, r + saved::z, trunc_half(load_f32(rdram, actor + fp::z)));
        store_u16(rdram, r + saved::heading, load_u16(rdram, actor + fp::heading));
        store_u16(rdram, r + saved::place, place);
        store_u16(rdram, r + saved::id, id);
        store_u8(rdram, r + saved::kind, load_u8(rdram, e + entry::kind));
        store_u8(rdram, r + saved::variant, load_u8(rdram, e + entry::variant));
    }
}

// The saved records of the current place registered again; the records stay.
void restore_field_actors(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t place = static_cast<uint16_t>(call(rdram, ctx, vram::get_map_area_number));
    for (uint32_t i = 0; i < kSavedCount; ++i) {
        const uint32_t r = saved_at(i);
        const uint16_t id = load_u16(rdram, r + saved::id);
        if (!in_use(rdram, r) || load_u16(rdram, r + saved::place) != place || id == 0) continue;
        const uint8_t flags = load_u8(rdram, r + saved::flags);
        store_u8(rdram, r + saved::flags, 0);
        ctx->f12.fl = static_cast<float>(load_s16(rdram, r + saved::x));
        ctx->f14.fl = static_cast<float>(load_s16(rdram, r + saved::y));
        const uint32_t z = f32_bits(static_cast<float>(load_s16(rdram, r + saved::z)));
        const uint32_t got = call_args(
            rdram, ctx, (flags & kSecondKind) != 0 ? vram::register_field_actor_2 : vram::register_field_actor,
            {arg0(ctx), arg1(ctx), z, static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, r + saved::heading))),
             id, load_u8(rdram, r + saved::kind), load_u8(rdram, r + saved::variant)});
        store_u8(rdram, r + saved::flags, flags);
        if ((got & 0xFFFF) == 0) continue;
        call(rdram, ctx, vram::actor_entry_set_flags, got & 0xFFFF, flags);
        call(rdram, ctx, vram::actor_entry_set_byte1, got & 0xFFFF, load_u8(rdram, r + saved::byte1));
    }
}

// Entries of temporary ids are let go; their field actors stay.
void clear_temporary_actor_entries(uint8_t* rdram, vuderu_context*) {
    for (uint32_t i = 0; i < kEntryCount; ++i) {
        const uint32_t e = entry_at(i);
        const uint16_t id = load_u16(rdram, e + entry::id);
        if (in_use(rdram, e) && id >= 1 && id < kPersistent) store_u8(rdram, e + entry::flags, 0);
    }
}

void unregister_marked_actors(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < kEntryCount; ++i) {
        const uint32_t e = entry_at(i);
        if ((load_u8(rdram, e) & (kInUse | kMarked)) == (kInUse | kMarked))
            call(rdram, ctx, vram::unregister_field_actor, load_u16(rdram, e + entry::id), 0);
    }
}

// f12, f14, a2 query centre, a3 radius (bits): v0 the id of the nearest field
// actor one of whose spheres the query sphere touches, or 0.
void find_actor_at_sphere(uint8_t* rdram, vuderu_context* ctx) {
    const float q[3] = {ctx->f12.fl, ctx->f14.fl, std::bit_cast<float>(arg2(ctx))};
    const float r = std::bit_cast<float>(arg3(ctx));
    float best = load_f32(rdram, kBestDistance);
    uint32_t result = 0;
    for (uint32_t i = 0; i < kEntryCount; ++i) {
        const uint32_t e = entry_at(i);
        const uint32_t actor = actor_of(rdram, e);
        if (!in_use(rdram, e) || actor == 0) continue;
        const uint32_t list = (load_u8(rdram, e) & kSecondKind) != 0
                                  ? load_u32(rdram, kVariantSpheres + 4 * load_u8(rdram, e + entry::variant))
                                  : load_u32(rdram, kKindSpheres + 4 * load_u8(rdram, e + entry::kind));
        if (list == 0 || load_f32(rdram, list + 12) == 0.0f) continue;
        if (!touches(rdram, ctx, actor, list, q, r)) continue;
        const float dx = load_f32(rdram, actor + fp::x) - q[0], dy = load_f32(rdram, actor + fp::y) - q[1],
                    dz = load_f32(rdram, actor + fp::z) - q[2];
        const float d = sqrt_of(rdram, ctx, dx * dx + dy * dy + dz * dz);
        if (best > d) {
            best = d;
            result = load_u16(rdram, e + entry::id);
        }
    }
    set_v0(ctx, result);
}

void saved_records_address(uint8_t*, vuderu_context* ctx) { set_v0(ctx, kSaved); }
void saved_records_size(uint8_t*, vuderu_context* ctx) { set_v0(ctx, kSavedBytes); }

// ---- Access by id -------------------------------------------------------------

// a0 id, a1 value: the entry's byte set; v0 1, or 0 when the id has no entry.
void actor_entry_byte_set(uint8_t* rdram, vuderu_context* ctx, uint32_t offset) {
    const uint8_t v = static_cast<uint8_t>(arg1(ctx));
    const uint32_t e = find_entry(rdram, ctx, id_arg(ctx));
    if (e == 0) return set_v0(ctx, 0);
    store_u8(rdram, e + offset, v);
    set_v0(ctx, 1);
}

// a0 id: the entry's byte, or 0xFF00 when the id has no entry.
void actor_entry_byte_get(uint8_t* rdram, vuderu_context* ctx, uint32_t offset) {
    const uint32_t e = find_entry(rdram, ctx, id_arg(ctx));
    set_v0(ctx, e != 0 ? load_u8(rdram, e + offset) : 0xFF00);
}

// a0 id: v0 1 when the entry's flags hold all of the bits, else 0.
void actor_entry_flags_test(uint8_t* rdram, vuderu_context* ctx, uint32_t bits) {
    const uint32_t e = find_entry(rdram, ctx, id_arg(ctx));
    set_v0(ctx, e != 0 && (load_u8(rdram, e) & bits) == bits ? 1 : 0);
}

void actor_entry_set_flag4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = find_entry(rdram, ctx, id_arg(ctx));
    if (e == 0) return set_v0(ctx, 0);
    store_u8(rdram, e, static_cast<uint8_t>(load_u8(rdram, e) | kMarked));
    set_v0(ctx, 1);
}

// a0 id, a1..a3 position (bits), arg5 heading: the field actor placed.
void actor_entry_set_pose(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t x = arg1(ctx), y = arg2(ctx), z = arg3(ctx), heading = stack_arg(rdram, ctx, 4);
    const uint32_t e = find_entry(rdram, ctx, id_arg(ctx));
    const uint32_t actor = e != 0 ? actor_of(rdram, e) : 0;
    if (actor == 0) return set_v0(ctx, 0);
    store_u32(rdram, actor + fp::x, x);
    store_u32(rdram, actor + fp::y, y);
    store_u32(rdram, actor + fp::z, z);
    store_u16(rdram, actor + fp::heading, static_cast<uint16_t>(heading));
    set_v0(ctx, 1);
}

// a0 id, a1 a 14-byte record: the field actor's position and heading.
void actor_entry_get_pose(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg1(ctx);
    const uint32_t e = find_entry(rdram, ctx, id_arg(ctx));
    const uint32_t actor = e != 0 ? actor_of(rdram, e) : 0;
    if (actor == 0) return set_v0(ctx, 0);
    for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, out + 4 * k, load_u32(rdram, actor + fp::x + 4 * k));
    store_u16(rdram, out + 0xC, load_u16(rdram, actor + fp::heading));
    set_v0(ctx, 1);
}

void actor_entry_flag1(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = find_entry(rdram, ctx, id_arg(ctx));
    set_v0(ctx, e != 0 ? (load_u8(rdram, e) >> 1) & 1 : 0);
}

void actor_entry_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = second_kind_entry(rdram, ctx);
    set_v0(ctx, e != 0 ? call(rdram, ctx, field::vram::field_prop_activate, actor_of(rdram, e)) : 0);
}

void actor_entry_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = second_kind_entry(rdram, ctx);
    set_v0(ctx, e != 0 ? call(rdram, ctx, field::vram::field_prop_deactivate, actor_of(rdram, e)) : 0);
}

void actor_entry_byte9(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = second_kind_entry(rdram, ctx);
    set_v0(ctx, e != 0 ? load_u8(rdram, e + entry::variant) : 0xFF00);
}

// The field actor's flag 8 (the prop's falling bit) set (second kind only); v0
// is always 0.
void actor_entry_set_object_flag8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = second_kind_entry(rdram, ctx);
    if (e != 0) {
        const uint32_t actor = actor_of(rdram, e);
        store_u16(rdram, actor + fp::flags, static_cast<uint16_t>(load_u16(rdram, actor + fp::flags) | fp::kFalling));
    }
    set_v0(ctx, 0);
}

}  // namespace game
