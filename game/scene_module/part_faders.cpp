// The part faders: the counter fader form and the faders told in steps (swell,
// spread, follow-and-stretch, cooling flash), the empty frame handler, and what
// every part animator shares.
#include "game/scene_module/module_calls.h"
#include "game/scene_module/part_handlers.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/kernel.h"

namespace game::scene_module {

namespace {
namespace gv = ::game::vram;
// Animates an object's first part frame by frame: a handler looks up the part's compact record,
// steps its scale, angles, place or colour there, then its alpha, and destroys the object once the
// fade is done. The state between frames lives in the emulated memory: a 16-bit counter in the
// object and the current values in the record. counter_fader serves several routines through a
// FaderRow, while the four fades after it have their steps written out. A missing part or record
// makes a handler return before it changes anything.
constexpr uint32_t kRecordBytes = 0x50;


// c read, c + 1 stored.
uint32_t count(uint8_t* rdram, uint32_t o) {
    // The caller gets the value from before the step, so the first frame of a counter that starts
    // at 0 sees c = 0.
    const uint32_t c = load_u16(rdram, o + moving::counter);
    store_u16(rdram, o + moving::counter, static_cast<uint16_t>(c + 1));
    return c;
}

// The part on the circle of radius 14 - c about the object's axis, in the y-z plane.
void converge_place(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t rec, uint32_t c) {
    // The subtraction is signed, so the radius passes through 0 at c = 14 and would turn negative
    // after it instead of wrapping to a huge value.
    const float k = static_cast<float>(14 - static_cast<int32_t>(c));
    const int32_t a = load_s16(rdram, o + moving::angle);
    const float cs = angle_cos_of(rdram, ctx, a);
    const float sn = angle_sin_of(rdram, ctx, a);
    // The place is computed afresh from the object's position each frame, so no error builds up
    // and the part also follows a moving object. The x coordinate is not written here.
    store_f32(rdram, rec + compact::pos_y, static_cast<float>(static_cast<double>(pos(rdram, o, 1)) + static_cast<double>(k * cs) * 1.0));
    store_f32(rdram, rec + compact::pos_z, static_cast<float>(static_cast<double>(pos(rdram, o, 2)) + static_cast<double>(k * sn) * 1.0));
}
}  // namespace

// Goes from object to part to record and checks both pointers before use. The name and vram
// address serve the report, so a caller passes its own.
uint32_t part_record(uint8_t* rdram, uint32_t object, uint32_t gathered, uint32_t index, const char* name,
                     uint32_t vram) {
    const uint32_t p = own_part(rdram, object, gathered, index);
    if (!present_or_skip(p, name, vram, index == 0 ? "first part" : "second part", kernel::part::size)) return 0;
    const uint32_t rec = load_u32(rdram, p + kPartRecord);
    return present_or_skip(rec, name, vram, "compact record", kRecordBytes) ? rec : 0;
}

uint8_t alpha_add(uint8_t* rdram, uint32_t rec, int32_t step) {
    // The sum wraps at 8 bits, which is why the fades compare the new byte with a limit as large
    // as their step: from 40 with a step of -32 the byte is 8, below 32, and the object ends
    // before a further step could wrap to 232.
    const uint8_t a = static_cast<uint8_t>(load_u8(rdram, rec + compact::alpha) + step);
    store_u8(rdram, rec + compact::alpha, a);
    return a;
}

void scale_step(uint8_t* rdram, uint32_t rec, uint32_t offset, uint32_t d, double sign) {
    // The offset counts from the record, but d is the full address of a 64-bit constant. The sum
    // is made in double and rounded to float once, at the store.
    store_f32(rdram, rec + offset,
              static_cast<float>(static_cast<double>(load_f32(rdram, rec + offset)) + sign * load_f64(rdram, d)));
}

// The fades call this as their last step, so they do not touch the record after the object is
// destroyed.
void end_object(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    call(rdram, ctx, gv::object_destroy, object);
}

void scene_colour_copy(uint8_t* rdram, uint32_t rec) {
    // Runs on each frame of a row with scene_colour set, so the part keeps up when the scene
    // colours change during the fade.
    for (uint32_t i = 0; i < 3; ++i) {
        store_u8(rdram, rec + compact::colour1 + i, load_u8(rdram, kSceneColour1 + i));
        store_u8(rdram, rec + compact::colour2 + i, load_u8(rdram, kSceneColour2 + i));
    }
}

// With the flash row and a starting alpha of 0, c = 0..3 add 60 each and reach 240, c = 4 holds,
// and from c = 5 each frame takes 32 off. The seventh of these, at c = 11, leaves 16, which is
// below 32, and ends the object.
void counter_fader(uint8_t* rdram, vuderu_context* ctx, Site at, const FaderRow* f) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, f->name, at.vram);
    if (rec == 0) return;
    const uint32_t c = count(rdram, o);
    if (f->scene_colour) scene_colour_copy(rdram, rec);
    if (f->sx_add != 0) scale_step(rdram, rec, compact::scale_x, f->sx_add);
    // Must stay between the two x steps: z takes x after the first step but without the second. In
    // the spin_flash row x therefore ends each frame ahead of z by the second constant.
    if (f->sz_copy) store_u32(rdram, rec + compact::scale_z, load_u32(rdram, rec + compact::scale_x));
    if (f->sx_add2 != 0) scale_step(rdram, rec, compact::scale_x, f->sx_add2);
    if (f->sy_add != 0) scale_step(rdram, rec, compact::scale_y, f->sy_add);
    for (uint32_t i = 0; i < 3; ++i)
        if (f->angle_add[i] != 0) {
            const uint32_t at_angle = rec + compact::angle_x + 2 * i;
            // A turn is 8192 units, so the mask wraps the sum: 8100 + 341 = 8441 is stored as 249.
            store_u16(rdram, at_angle, static_cast<uint16_t>((load_u16(rdram, at_angle) + f->angle_add[i]) & 0x1FFF));
        }
    // In the converge_spark row, an alpha that starts at 0 peaks at 240 and falls by 24 from c =
    // 5, reaching 0 at c = 14, the same frame in which the radius becomes 0.
    if (f->converge) converge_place(rdram, ctx, o, rec, c);
    if (c < 4) {
        alpha_add(rdram, rec, f->in);
    } else if (c > 4) {
        if (alpha_add(rdram, rec, -f->out) < f->limit) end_object(rdram, ctx, o);
    }
}

// Grows for c = 0..7, then shrinks and fades by 6, ending below 6.
void swell_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, "swell_frame", vram::swell_frame);
    if (rec == 0) return;
    const uint32_t c = count(rdram, o);
    const bool grow = c < 8;
    scale_step(rdram, rec, compact::scale_x, grow ? 0x80389D48 : 0x80389D50, grow ? 1.0 : -1.0);
    // Copying the stepped x scale keeps the three scales equal, whatever y and z held before.
    store_u32(rdram, rec + compact::scale_z, load_u32(rdram, rec + compact::scale_x));
    store_u32(rdram, rec + compact::scale_y, load_u32(rdram, rec + compact::scale_x));
    // While growing, the short circuit skips alpha_add, so alpha stays as it was through c = 7.
    // From 255, the 42nd fading step leaves 3 and ends the object.
    if (!grow && alpha_add(rdram, rec, -6) < 6) end_object(rdram, ctx, o);
}

// Widens in x and z by one constant each, fades by 16, ends below 16.
void spread_fade_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, "spread_fade_frame", vram::spread_fade_frame);
    if (rec == 0) return;
    scale_step(rdram, rec, compact::scale_x, 0x80389DB8);
    scale_step(rdram, rec, compact::scale_z, 0x80389DB8);
    // No counter is used here, so alpha alone sets the length: from 255, the 15th frame leaves 15
    // and ends the object.
    if (alpha_add(rdram, rec, -16) < 16) end_object(rdram, ctx, o);
}

// Follows the object, stretches in z, fades by 6, ends below 6.
void follow_stretch_fade_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec =
        part_record(rdram, o, arg1(ctx), 0, "follow_stretch_fade_frame", vram::follow_stretch_fade_frame);
    if (rec == 0) return;
    // Copies the three floats as raw words, so the part sits exactly on the object.
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, rec + compact::pos_x + 4 * i, load_u32(rdram, o + moving::pos_x + 4 * i));
    scale_step(rdram, rec, compact::scale_z, 0x80389B78);
    if (alpha_add(rdram, rec, -6) < 6) end_object(rdram, ctx, o);
}

// Grows, fades by 16 down to 0 (saturating), cools its colour 1 over c = 0..7;
// ends when asked through the flags word or at alpha 0.
void cooling_flash_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, "cooling_flash_frame", vram::cooling_flash_frame);
    if (rec == 0) return;
    const uint32_t c = count(rdram, o);
    for (uint32_t i = 0; i < 3; ++i) scale_step(rdram, rec, compact::scale_x + 4 * i, 0x80389D00);
    const uint8_t a = load_u8(rdram, rec + compact::alpha);
    // Stops at 0 instead of wrapping, so the end test below can compare with 0.
    store_u8(rdram, rec + compact::alpha, a < 16 ? 0 : static_cast<uint8_t>(a - 16));
    auto byte = [&](uint32_t field, double v) { store_u8(rdram, rec + field, static_cast<uint8_t>(mips::round_w(v))); };
    if (c <= 3) {
        // k runs 4, 3, 2, 1 in this half and again in the next, never 0. Red is left alone here;
        // in the second half blue keeps the value from c = 3, and after c = 7 the colour no longer
        // changes.
        const double k = 4 - static_cast<int32_t>(c);
        byte(compact::colour1 + 1, load_f64(rdram, 0x80389D10) + load_f64(rdram, 0x80389D08) * k);
        byte(compact::colour1 + 2, load_f64(rdram, 0x80389D18) * k);
    } else if (c <= 7) {
        const double k = 8 - static_cast<int32_t>(c);
        byte(compact::colour1 + 0, load_f64(rdram, 0x80389D20) * k);
        byte(compact::colour1 + 1, load_f64(rdram, 0x80389D28) * k);
    }
    // Tested after the alpha step, so the object ends in the same frame in which alpha reaches 0.
    if ((load_u32(rdram, o + moving::flags) & moving::kEndFlag) != 0 || load_u8(rdram, rec + compact::alpha) == 0)
        end_object(rdram, ctx, o);
}

// Returns at once; like every routine that takes two arguments it does not use,
// it leaves them in the caller's argument slots.
void moving_frame_nop(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, sp(ctx), arg0(ctx));
    store_u32(rdram, sp(ctx) + 4, arg1(ctx));
}

}  // namespace game::scene_module
