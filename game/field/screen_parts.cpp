// Screen parts from a parameter record: a sprite, a rectangle and a glyph, each
// made by filling the record on the emulated stack, pointing a part template's
// word +0x0C at it and creating the part with create_part_counted (the part
// kind's set-up reads the record through the template while the part is made);
// and a right-aligned number of up to four glyphs.
#include "game/field/screen_parts.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::field {

namespace {
namespace sr = screen_record;

constexpr uint32_t kFieldTemplate = 0x802176C0, kGlyphTemplate = 0x80181A84;
constexpr uint32_t kSpriteImages = 0x80172578, kGlyphImages = 0x80172570;  // words: the image-set records
constexpr uint32_t kPartListLimit = 1024;                                 // parts an object's list may hold

// The record on the emulated stack, cleared, for one builder's call.
class Record {
public:
    Record(uint8_t* rdram, vuderu_context* ctx) : rdram_(rdram), frame_(ctx, sr::size) {
        for (uint32_t i = 0; i < sr::size; i += 4) store_u32(rdram_, addr() + i, 0);
    }
    uint32_t addr() const { return frame_.addr(); }
    Record& half(uint32_t at, uint32_t v) { return store_u16(rdram_, addr() + at, static_cast<uint16_t>(v)), *this; }
    Record& word(uint32_t at, uint32_t v) { return store_u32(rdram_, addr() + at, v), *this; }
    Record& bytes(uint32_t at, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        const uint32_t v[4] = {a, b, c, d};
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram_, addr() + at + i, static_cast<uint8_t>(v[i]));
        return *this;
    }
    // The image-set record the word at `set` names: its u16 and entry `index` of its table.
    Record& image(uint32_t set, uint32_t index) {
        const uint32_t rec = load_u32(rdram_, set);
        half(sr::image_file, load_u16(rdram_, load_u32(rdram_, rec)));
        return word(sr::image, load_u32(rdram_, load_u32(rdram_, rec + 4) + 4 * index));
    }
    // The part, through `tmpl` pointed at the record, counted in the byte at `count`.
    void create(vuderu_context* ctx, uint32_t owner, uint32_t tmpl, uint32_t count) {
        store_u32(rdram_, tmpl + 0x0C, addr());
        call(rdram_, ctx, ::game::vram::create_part_counted, owner, tmpl, count);
    }

private:
    uint8_t* rdram_;
    StackFrame frame_;
};

// Glyph colours by selector: 1 green, 0 and 3 red, others orange.
void glyph_colour(Record& r, uint32_t selector) {
    if (selector == 1) r.bytes(sr::colour, 0, 255, 48, 255);
    else if (selector == 0 || selector == 3) r.bytes(sr::colour, 255, 48, 0, 255);
    else r.bytes(sr::colour, 255, 144, 0, 255);
}

// a0 owner, a1 glyph, a2 x, a3 y, then the mode bits, the count byte and the selector.
void glyph(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t index, uint32_t x, uint32_t y,
           uint32_t mode, uint32_t count, uint32_t selector) {
    Record r(rdram, ctx);
    r.half(sr::x, x).half(sr::y, y).half(sr::width, 12).half(sr::height, 16);
    glyph_colour(r, selector);
    r.bytes(sr::colour2, 0, 0, 0, 255).half(sr::mode, mode | 0x46).half(sr::extra, 0).image(kGlyphImages, 0);
    r.half(sr::image_width, 128).half(sr::image_height, 16).half(sr::cell_y, 0).half(sr::cell_x, 12 * index);
    r.half(sr::cell_width, 12).half(sr::cell_height, 16);
    r.create(ctx, owner, kGlyphTemplate, count);
}
}  // namespace

uint32_t owned_part(uint8_t* rdram, uint32_t object, uint32_t parts, uint32_t index, const char* routine,
                    uint32_t vram) {
    uint32_t count = 0;
    for (uint32_t p = load_u32(rdram, object + kernel::obj::first_part); p != 0 && count <= index && count < kPartListLimit;
         p = load_u32(rdram, p + kernel::part::owner_next))
        ++count;
    const uint32_t part = count > index ? load_u32(rdram, parts + 4 * index) : 0;
    return present_or_skip(part, routine, vram, "the part table entry of a part the object lacks", kernel::part::size) ? part : 0;
}

uint32_t owned_compact(uint8_t* rdram, uint32_t object, uint32_t parts, uint32_t index, const char* routine,
                       uint32_t vram) {
    const uint32_t part = owned_part(rdram, object, parts, index, routine, vram);
    if (part == 0) return 0;
    const uint32_t c = load_u32(rdram, part + kernel::part::compact);
    return present_or_skip(c, routine, vram, "a screen part's compact record", kernel::part::compact_size) ? c : 0;
}

// a0 owner, a1 x, a2 y, a3 red, arg5 green, arg6 blue, arg7 image, arg8 count
// byte: a 32 x 64 sprite of the sprite set's image.
void screen_sprite_part_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), x = arg1(ctx), y = arg2(ctx), red = arg3(ctx);
    const uint32_t green = stack_arg(rdram, ctx, 4), blue = stack_arg(rdram, ctx, 5),
                   image = stack_arg(rdram, ctx, 6) & 0xFF, count = stack_arg(rdram, ctx, 7);
    Record r(rdram, ctx);
    r.half(sr::x, x).half(sr::y, y).half(sr::width, 32).half(sr::height, 64).bytes(sr::colour, red, green, blue, 255);
    r.bytes(sr::colour2, 255, 255, 255, 255).half(sr::mode, 102).half(sr::extra, 0).image(kSpriteImages, image);
    r.half(sr::image_width, 32).half(sr::image_height, 64).half(sr::cell_y, 0).half(sr::cell_x, 0);
    r.half(sr::cell_width, 32).half(sr::cell_height, 64);
    r.create(ctx, owner, kFieldTemplate, count);
}

// a0 owner, a1 count byte, a2 x, a3 y, arg5 width, arg6 height, arg7-arg10
// colour, arg11 the halfword +0x12, arg12-arg15 second colour: a rectangle.
void screen_rect_part_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), count = arg1(ctx), x = arg2(ctx), y = arg3(ctx);
    uint32_t a[11];
    for (unsigned i = 0; i < 11; ++i) a[i] = stack_arg(rdram, ctx, 4 + i);
    Record r(rdram, ctx);
    r.half(sr::x, x).half(sr::y, y).half(sr::width, a[0]).half(sr::height, a[1]).bytes(sr::colour, a[2], a[3], a[4], a[5]);
    r.half(sr::mode, 11).half(sr::extra, a[6]).bytes(sr::colour3, a[7], a[8], a[9], a[10]);
    r.create(ctx, owner, kFieldTemplate, count);
}

// a0 owner, a1 glyph, a2 x, a3 y, arg5 mode bits, arg6 count byte, arg7
// colour selector: one 12 x 16 glyph of the glyph image.
void screen_glyph_part_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mode = stack_arg(rdram, ctx, 4) & 0xFFFF, count = stack_arg(rdram, ctx, 5),
                   selector = stack_arg(rdram, ctx, 6) & 0xFF;
    glyph(rdram, ctx, arg0(ctx), arg1(ctx) & 0xFF, arg2(ctx), arg3(ctx), mode, count, selector);
}

// a0 owner, a1 value (0-9999), a2 right x, a3 y, arg5 selector: the value's
// digits as glyphs, 12 units apart, ending at x; the owner's +0x90 counts the
// digits asked for, +0xAB its parts.
void screen_number_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    int32_t v = static_cast<int16_t>(arg1(ctx));
    const int32_t x = static_cast<int16_t>(arg2(ctx));
    const uint32_t y = arg3(ctx), selector = stack_arg(rdram, ctx, 4) & 0xFF;
    StackFrame frame(ctx, 8);
    const uint32_t count = frame.addr();
    store_u8(rdram, o + 0x90, 0);
    store_u8(rdram, count, 0);
    const auto digit = [&](int32_t d, int32_t offset) {
        glyph(rdram, ctx, o, static_cast<uint32_t>(d) & 0xFF, static_cast<uint32_t>(x - offset), y, 32, count, selector);
    };
    bool leading = false;
    const auto place = [&](int32_t unit, int32_t offset, bool shown) {
        if (!shown) return;
        const int32_t d = v / unit;
        digit(d, offset);
        v = v - unit * d < 0 ? 0 : v - unit * d;
        store_u8(rdram, o + 0x90, static_cast<uint8_t>(load_u8(rdram, o + 0x90) + 1));
        leading = true;
    };
    place(1000, 36, v >= 1000);
    place(100, 24, v >= 100 || leading);
    place(10, 12, v > 9 || leading);
    digit(v, 0);
    store_u8(rdram, o + 0xAB, static_cast<uint8_t>(call(rdram, ctx, ::game::vram::object_gather_parts, o)));
    store_u8(rdram, o + 0x90, static_cast<uint8_t>(load_u8(rdram, o + 0x90) + 1));
}

}  // namespace game::field
