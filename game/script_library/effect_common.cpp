// What the effect objects share: their arguments and fields, their part, the
// camera-facing angles and the effect random numbers' unit value.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/script_library/effect_forms.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game::script_library::fx {

namespace gv = ::game::vram;

// Builds effect objects in emulated memory and supplies the steps that their set-ups and running
// states share. A spawner takes its arguments from the register context before its first call,
// creates an object, then lets a table of field rows copy those arguments in. The part helpers
// lead from an object to its part and on to the part's record, giving 0 when a link is missing, so
// callers must test the result before writing through it. Calls take and return values in the same
// context registers, so results are read out before the next call. Angles are in units of 8192 to
// a full turn.
Args args_of(const vuderu_context* ctx) {
    return Args{{arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx)},
                std::bit_cast<uint32_t>(ctx->f12.fl),
                std::bit_cast<uint32_t>(ctx->f14.fl),
                sp(ctx)};
}

// The float sources are tested first because their numbers, 40 and 41, would otherwise count as
// stack words. Stack arguments are read from memory at each use, not captured with the registers:
// source 6, the seventh argument, is the word at sp + 0x18.
uint32_t Args::word(uint8_t* rdram, uint8_t src) const {
    if (src == kF12) return f12;
    if (src == kF14) return f14;
    if (src < 4) return a[src];
    return load_u32(rdram, sp + 0x10 + 4 * (src - 4u));
}

// Rows are applied in order, so a later row wins where two write the same place.
void store_fields(uint8_t* rdram, uint32_t object, const Args& a, const Field* fields, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const Field& f = fields[i];
        const uint32_t at = f.at < 0x100 ? object + f.at : f.at;
        switch (f.put) {
        // The constant is the row's 8-bit source number, so only 0 to 255 can be written this way.
        case Put::const_word: store_u32(rdram, at, f.src); break;
        case Put::const_half: store_u16(rdram, at, f.src); break;
        case Put::word: store_u32(rdram, at, a.word(rdram, f.src)); break;
        case Put::half: store_u16(rdram, at, static_cast<uint16_t>(a.word(rdram, f.src))); break;
        case Put::byte: store_u8(rdram, at, static_cast<uint8_t>(a.word(rdram, f.src))); break;
        case Put::sixteenths:
            // 1.5 is stored as 24; the byte keeps the low eight bits, so 16.0 becomes 256 and is
            // stored as 0.
            store_u8(rdram, at,
                     static_cast<uint8_t>(mips::trunc_w(std::bit_cast<float>(a.word(rdram, f.src)) * 16.0f)));
            break;
        case Put::mapped_x:
        case Put::mapped_z: {
            const float o = load_f32(rdram, f.put == Put::mapped_x ? kMapOffsetX : kMapOffsetZ);
            const float v = std::bit_cast<float>(a.word(rdram, f.src));
            // Scales the distance from the map offset and leaves the offset itself fixed: with
            // offset 100 and scale 0.5, 110 becomes 105.
            store_f32(rdram, at, (v - o) * load_f32(rdram, kMapScale) + o);
            break;
        }
        }
    }
}

// When creation fails, nothing else happens: no field is stored, no tracked index is used up and
// the camera does not shake.
void spawn_effect(uint8_t* rdram, vuderu_context* ctx, const Spawner& s) {
    const Args a = args_of(ctx);
    const uint32_t o = call(rdram, ctx, gv::object_create_child, load_u32(rdram, kSupportObjectWord), s.tmpl);
    if (o == 0) {
        ctx->r3 = 0;
        set_v0(ctx, 0);
        return;
    }
    store_fields(rdram, o, a, s.fields.data(), s.count);
    if (s.tracked_flags != 0) {
        const uint32_t index = load_u32(rdram, s.tracked_count);
        // The index goes in after the rows, so it replaces whatever they put at +0xB0. With a
        // count of 5, the object's byte and the word at a0 become 5, the flag at +20 becomes 1 and
        // the count becomes 6.
        store_u8(rdram, o + 0xB0, static_cast<uint8_t>(index));
        store_u32(rdram, s.tracked_flags + 4 * index, 1);
        store_u32(rdram, a.a[0], index);
        store_u32(rdram, s.tracked_count, index + 1);
    }
    if (s.shake) call(rdram, ctx, callee::camera_shake_push, 2, 0);
    // Set last, since the calls above leave their own results in v0.
    set_v0(ctx, 1);
}

void destroy_effect(uint8_t* rdram, vuderu_context* ctx, uint32_t object) { call(rdram, ctx, gv::object_destroy, object); }

// 90 degrees gives 2048. Negative angles wrap in the halfword: -90 gives 0xF800, which is 0x1800
// within a turn.
uint16_t degrees_to_units(float degrees) {
    return static_cast<uint16_t>(mips::trunc_w(degrees * kUnitsPerDegreeNum / kDegreesPerQuarter));
}

// Checks the part as far as its record pointer before loading it, then the record for 0x50 bytes,
// the span callers may use.
uint32_t effect_record(uint8_t* rdram, uint32_t part, Site at, const char* routine) {
    if (!present_or_skip(part, routine, at.vram, "the effect part", kPartRecord + 4)) return 0;
    const uint32_t r = load_u32(rdram, part + kPartRecord);
    return present_or_skip(r, routine, at.vram, "the effect part's record", 0x50) ? r : 0;
}

uint32_t gathered_record(uint8_t* rdram, uint32_t table, Site at, const char* routine) {
    return effect_record(rdram, load_u32(rdram, table), at, routine);
}

uint32_t create_effect_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t tmpl, Site at,
                            const char* routine, uint32_t* part_out) {
    const uint32_t part = call(rdram, ctx, gv::part_create, object, tmpl);
    // Written before the check, so the caller gets the part even when the function returns 0
    // because the record is missing.
    if (part_out != nullptr) *part_out = part;
    if (!present_or_skip(part, routine, at.vram, "the part part_create made", kPartRecord + 4)) return 0;
    // Gathered again after the creation so that the object's gathered parts take in the new one.
    call(rdram, ctx, gv::object_gather_parts, object);
    return effect_record(rdram, part, at, routine);
}

void show_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t record, uint32_t kind, uint32_t entry) {
    call(rdram, ctx, gv::kind_entry_address, object, record + rec::texture, kind, entry);
}

// Derives both angles from the difference between two points in the camera's state record, not
// from the effect's own position, so every effect faced in the same frame state gets the same
// angles. If the camera or its record is missing, the old angles stay.
void face_camera(uint8_t* rdram, vuderu_context* ctx, uint32_t record, Site at, const char* routine) {
    const uint32_t camera = load_u32(rdram, kCameraPartWord);
    if (!present_or_skip(camera, routine, at.vram, "the camera part", 0x30)) return;
    const uint32_t view = load_u32(rdram, camera + 0x2C);
    if (!present_or_skip(view, routine, at.vram, "the camera's state record", 0x48)) return;
    const float dx = load_f32(rdram, view + 0x3C) - load_f32(rdram, view + 0x30);
    const float dy = load_f32(rdram, view + 0x40) - load_f32(rdram, view + 0x34);
    const float dz = load_f32(rdram, view + 0x44) - load_f32(rdram, view + 0x38);
    ctx->f12.fl = dx;
    ctx->f14.fl = dz;
    const uint32_t yaw = call(rdram, ctx, gv::angle_atan2);
    // Adds half a turn so the effect looks back against the camera's direction, then wraps: 0x1800
    // becomes 0x2800 and is stored as 0x0800.
    store_u16(rdram, record + rec::angle_y, static_cast<uint16_t>((yaw + 0x1000) & 0x1FFF));
    // The horizontal length serves as the second atan2 argument, so pitch is measured from the
    // horizontal plane whatever the yaw.
    ctx->f12.fl = dx * dx + dz * dz;
    call(rdram, ctx, gv::float_sqrt);
    const float h = ctx->f0.fl;
    ctx->f12.fl = dy;
    ctx->f14.fl = h;
    const uint32_t pitch = call(rdram, ctx, gv::angle_atan2);
    store_u16(rdram, record + rec::angle_x, static_cast<uint16_t>(pitch & 0x1FFF));
}

void set_colour(uint8_t* rdram, uint32_t at, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    store_u8(rdram, at, r);
    store_u8(rdram, at + 1, g);
    store_u8(rdram, at + 2, b);
    store_u8(rdram, at + 3, a);
}

void set_scale(uint8_t* rdram, uint32_t record, float x, float y, float z) {
    store_f32(rdram, record + rec::scale_x, x);
    store_f32(rdram, record + rec::scale_y, y);
    store_f32(rdram, record + rec::scale_z, z);
}

void copy_floats(uint8_t* rdram, uint32_t to, uint32_t from, unsigned count) {
    // Moves raw words, so the float bits arrive unchanged; copying upwards, an overlapping target
    // is right only when it lies below the source.
    for (unsigned i = 0; i < count; ++i) store_u32(rdram, to + 4 * i, load_u32(rdram, from + 4 * i));
}

float random_unit(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::effect_random_unit);
    return ctx->f0.fl;
}

bool model_description(uint8_t* rdram, uint32_t object, uint32_t& words, uint32_t& count, Site at,
                       const char* routine) {
    if (!present_or_skip(object, routine, at.vram, "the model's object", 0x60)) return false;
    const uint32_t model = load_u32(rdram, object + 0x5C);
    if (!present_or_skip(model, routine, at.vram, "the model description", 0x10)) return false;
    words = load_u32(rdram, model + 0x04);
    count = load_u16(rdram, model + 0x0C);
    // The walk over the parts starts at index 1, so with a count of 0 or 1 no word is read and the
    // pointer needs no check. A count of 3 needs 12 bytes present.
    return count <= 1 || present_or_skip(words, routine, at.vram, "the model's part words", 4 * count);
}

}  // namespace game::script_library::fx

namespace game::script_library {

// f0 = the top byte of the next effect random state over 255: 0.0 to 1.0 in 256 steps.
void effect_random_unit(uint8_t* rdram, vuderu_context* ctx) {
    // Both ends can occur: a top byte of 0x80 gives 128/255, about 0.502, and 0xFF gives exactly
    // 1.0, so a caller scaling this to an index can reach the upper limit itself.
    const uint32_t x = call(rdram, ctx, vram::effect_random_next);
    set_f0(ctx, static_cast<float>(x >> 24) / 255.0f);
}

}  // namespace game::script_library
