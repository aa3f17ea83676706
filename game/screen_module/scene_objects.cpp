// The screens' model, picture and caption objects: the colour-cycling model,
// the caption model, the sliding models in three variants, the backdrop
// picture's display list and the caption text.
#include <vector>

#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/title_support.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;

// Sets up and animates the models, backdrop and caption text behind the screens. The model start
// states share one path: create the part, gather it, place it from its spawn record, then
// overwrite chosen fields of its state record and install a run state. The run states find that
// record again through the gathered list and change its angles and colours in place. The sliding
// models split into variants that share a single step routine, while the backdrop writes its
// display list once into a heap buffer. The object's float at +0x90 serves as the glow phase.
constexpr uint32_t kModelTemplate = 0x80164F30, kPictureTemplate = 0x80164F40;
constexpr uint32_t kGlow = 0x90;  // object float
namespace st {
inline constexpr uint32_t x = 0x04, angle_x = 0x10, angle_y = 0x12, angle_z = 0x14, scale = 0x18, render = 0x24,
                          list = 0x30, colour1 = 0x48, colour2 = 0x4C;
}

// The state record of gathered entry `index`, or 0 when missing (reported).
uint32_t state_of_entry(uint8_t* rdram, uint32_t index, uint32_t address) {
    // The gathered list does not say whose parts it holds, so it must belong to the calling object
    // at this moment.
    const uint32_t part = load_u32(rdram, kernel::kGatheredParts + 4 * index);
    if (!present_or_skip(part, "screen model", address, "part", kp::size)) return 0;
    const uint32_t s = load_u32(rdram, part + kp::state);
    return present_or_skip(s, "screen model", address, "part state record", 0x50) ? s : 0;
}

// The object's first model part made and gathered, placed from its placement
// record; that part's state record, or 0 (reported) when missing.
uint32_t first_model_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t address, bool with_child) {
    // The order matters: the part has to exist before the gather and be gathered before it can be
    // placed by index 0. Callers write their own positions and angles afterwards, which then
    // replace the spawn record's values.
    const uint32_t part = call(rdram, ctx, gv::part_create, o, kModelTemplate);
    // The child becomes gathered entry 1, the index colour_cycle_model_start uses for it.
    if (with_child) call(rdram, ctx, gv::part_create_child, part, kModelTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    return state_of_entry(rdram, 0, address);
}
void set_scale(uint8_t* rdram, uint32_t s, float v) {
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, s + st::scale + 4 * i, v);
}
void set_place(uint8_t* rdram, uint32_t s, float x, float y, float z) {
    store_f32(rdram, s + st::x, x);
    store_f32(rdram, s + st::x + 4, y);
    store_f32(rdram, s + st::x + 8, z);
}
void or_word(uint8_t* rdram, uint32_t a, uint32_t bits) { store_u32(rdram, a, load_u32(rdram, a) | bits); }

// 40 x s + 180 (or the given factors) for one channel from a sine of a phase.
uint8_t channel(uint8_t* rdram, vuderu_context* ctx, int16_t angle, uint32_t k1, uint32_t k2, double offset,
                float amplitude, float centre) {
    // The angle is scaled by both factors in double precision, shifted by the offset and narrowed
    // to float. Argument and result pass through registers f12 and f0, so the wrapped value has to
    // be moved back to f12 before the sine. With amplitude 40 and centre 180, a sine of 0.5 gives
    // 200, and the byte stays between 140 and 220.
    ctx->f12.fl = static_cast<float>(load_f64(rdram, k2) * (load_f64(rdram, k1) * angle) + offset);
    call(rdram, ctx, gv::float_wrap);
    ctx->f12.fl = ctx->f0.fl;
    call(rdram, ctx, gv::float_sin);
    return static_cast<uint8_t>(mips::trunc_w(amplitude * ctx->f0.fl + centre));
}

// The glow bytes from the phase (object +0x90), and the phase on by 0.5.
uint8_t glow_byte(uint8_t* rdram, uint32_t o) {
    // The byte climbs from 0 to 127 and then drops back to 0; a phase of 150.0 gives 22.
    return static_cast<uint8_t>(mips::trunc_w(load_f32(rdram, o + kGlow)) % 128);
}
void glow_on(uint8_t* rdram, uint32_t o) {
    // The phase itself keeps growing and is reduced when read. At 0.5 per call the byte changes on
    // every second call, and a full climb takes 256 calls.
    store_f32(rdram, o + kGlow, static_cast<float>(static_cast<double>(load_f32(rdram, o + kGlow)) + 0.5));
}

// Turning by `step` toward the half turn, where it stays.
void turn_to_half(uint8_t* rdram, uint32_t s, int16_t step) {
    // The mask makes 0x2000 a full turn, so 0x1000 and 0xF000 both count as the half turn. The
    // test is for equality: the starting angle must be a whole number of steps away, or the model
    // would turn past it.
    const uint16_t a = load_u16(rdram, s + st::angle_y);
    if ((a & 0x1FFF) != 0x1000) store_u16(rdram, s + st::angle_y, static_cast<uint16_t>(a + step));
}

bool glide(uint8_t* rdram, vuderu_context* ctx, uint32_t o, float y, uint32_t speed_word) {
    // The target and speed travel as raw float bits because the call takes words. The result is
    // true while the object still has some way to go.
    return call_args(rdram, ctx, gv::object_move_toward_point,
                     {o, f32_bits(0.0f), f32_bits(y), f32_bits(-20.0f), load_u32(rdram, speed_word)}) != 0;
}

}  // namespace

void colour_cycle_model_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), address = vram::colour_cycle_model_start;
    if (const uint32_t s = first_model_part(rdram, ctx, o, address, true)) {
        set_scale(rdram, s, load_f32(rdram, 0x801CEA84));
        call(rdram, ctx, gv::set_part_animation_own_kind, o, 0, 0);
        set_place(rdram, s, 0.0f, 20.0f, -34.0f);
        // Adds to the angle that the spawn record gave, while the position above replaces it.
        store_u16(rdram, s + st::angle_x, static_cast<uint16_t>(load_u16(rdram, s + st::angle_x) + 0x155));
        or_word(rdram, s + st::render, 0x100);
        store_u32(rdram, s + st::list, 0x8017B558);
        // The run state overwrites the first three bytes of this colour and leaves the alpha of
        // 0xFF alone.
        store_u32(rdram, s + st::colour1, 0x006464FF);
    }
    // The second part is set up outside the check above, so it is handled even when the first has
    // no record.
    call(rdram, ctx, gv::set_part_animation_own_kind, o, 1, 1);
    if (const uint32_t s = state_of_entry(rdram, 1, address)) {
        store_u16(rdram, s + st::angle_x, 0x800);
        store_u16(rdram, s + st::angle_y, 0x1000);
        set_place(rdram, s, 0.0f, 0.0f, 0.0f);
        set_scale(rdram, s, load_f32(rdram, 0x801CEA88));
        store_u32(rdram, s + st::list, 0x8017AE98);
    }
    install(rdram, ctx, o, vram::colour_cycle_model_run);
}

// The first colour from sines of the first part's angles, which then turn.
void colour_cycle_model_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t rec = state_of_entry(rdram, 0, vram::colour_cycle_model_run);
    if (rec == 0) return;
    // The angles are read once, before the sine calls, so colours and turning both work from the
    // same values.
    const int16_t ax = load_s16(rdram, rec + st::angle_x), ay = load_s16(rdram, rec + st::angle_y),
                  az = load_s16(rdram, rec + st::angle_z);
    // Each channel follows its own axis: blue takes y, green x and red z. The offsets of 0, 120
    // and 240 keep them out of step, and red has a lower range of 25 to 75.
    store_u8(rdram, rec + st::colour1 + 2, channel(rdram, ctx, ay, 0x801CEA90, 0x801CEA98, 0.0, 40.0f, 180.0f));
    store_u8(rdram, rec + st::colour1 + 1, channel(rdram, ctx, ax, 0x801CEAA0, 0x801CEAA8, 120.0, 40.0f, 180.0f));
    store_u8(rdram, rec + st::colour1, channel(rdram, ctx, az, 0x801CEAB0, 0x801CEAB8, 240.0, 25.0f, 50.0f));
    // The steps of 2, 1 and 4 give full turns of 4096, 8192 and 2048 calls. Since 0x10000 is a
    // whole number of turns, the 16-bit wrap causes no jump.
    store_u16(rdram, rec + st::angle_y, static_cast<uint16_t>(ay + 2));
    store_u16(rdram, rec + st::angle_x, static_cast<uint16_t>(ax + 1));
    store_u16(rdram, rec + st::angle_z, static_cast<uint16_t>(az + 4));
}

void caption_model_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t s = first_model_part(rdram, ctx, o, vram::caption_model_start, false);
    if (s != 0) set_scale(rdram, s, load_f32(rdram, 0x801CEAC0));
    call(rdram, ctx, gv::set_part_animation_own_kind, o, 0, 2);
    // Installed before the record check, so the caption text is still printed when the model has
    // no record.
    install(rdram, ctx, o, vram::caption_model_run);
    if (s == 0) return;
    set_place(rdram, s, 0.0f, 15.0f, -40.0f);
    store_u16(rdram, s + st::angle_x, 0x800);
    or_word(rdram, s + st::render, 0x4000);
    store_u32(rdram, s + st::list, 0x8017BA00);
}

void caption_model_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    print_line(rdram, ctx, 0, 128, 120, 0x801CE930);
    // The phase moves on before the byte is read, and it does so even if the record is missing.
    glow_on(rdram, o);
    if (const uint32_t s = state_of_entry(rdram, 0, vram::caption_model_run))
        store_u8(rdram, s + st::colour2, glow_byte(rdram, o));
}

void sliding_model_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t s = first_model_part(rdram, ctx, o, vram::sliding_model_start, false);
    // Set before the record check, so the object carries this bit in each of the variants.
    or_word(rdram, o + kernel::obj::user, 0x20);
    if (s == 0) return;
    set_scale(rdram, s, load_f32(rdram, 0x801CEAC4));
    const uint32_t record = load_u32(rdram, o + 0x38);
    if (!present_or_skip(record, "sliding_model_start", vram::sliding_model_start, "placement record", 0x14)) return;
    // The word at +0x10 of the placement record picks the variant: 0 starts above, 1 starts below
    // as its mirror image, and 2 stands still.
    switch (load_u32(rdram, record + 0x10)) {
        case 0:
            store_u32(rdram, s + st::list, 0xC017B1F8);
            or_word(rdram, s + st::render, 0x5000);
            install(rdram, ctx, o, vram::sliding_model_run_0);
            set_place(rdram, s, 0.0f, 13.0f, -37.0f);
            // With +16 per call, this angle takes 128 calls to reach 0x1000.
            store_u16(rdram, s + st::angle_y, 0x0800);
            return;
        case 1:
            install(rdram, ctx, o, vram::sliding_model_run_1);
            set_place(rdram, s, 0.0f, -13.0f, -37.0f);
            // The mirrored start: 0xF800 with -16 per call also takes 128 calls and stops at
            // 0xF000, which is the same half turn.
            store_u16(rdram, s + st::angle_y, 0xF800);
            return;
        case 2:
            // Replaces the scale set above. This variant starts at the half turn and goes straight
            // to its idle state.
            set_scale(rdram, s, load_f32(rdram, 0x801CEAC8));
            store_u32(rdram, s + st::list, 0xC017B0A8);
            install(rdram, ctx, o, vram::sliding_model_idle);
            set_place(rdram, s, 10.0f, -30.0f, 470.0f);
            store_u16(rdram, s + st::angle_y, 0x1000);
            return;
        default: return;
    }
}

// One body for both moving variants. The gliding flag tells whether the object still travels;
// without it the turn and the glow go on, but the object is not moved and no new state is
// installed.
void sliding_model_step(uint8_t* rdram, vuderu_context* ctx, uint32_t variant, bool gliding) {
    const uint32_t o = arg0(ctx);
    const uint32_t s = state_of_entry(rdram, 0, variant == 0 ? vram::sliding_model_run_0 : vram::sliding_model_run_1);
    if (s == 0) return;
    turn_to_half(rdram, s, variant == 0 ? 16 : -16);
    if (variant == 0) {
        // Read before the phase moves on, unlike in caption_model_run, so the first byte shown is
        // that of the starting phase.
        const uint8_t v = glow_byte(rdram, o);
        store_u8(rdram, s + st::colour2, v);
        store_u8(rdram, s + st::colour2 + 2, v);
        // The second and fourth bytes are cleared on gliding calls; later calls write just the
        // glow bytes and leave these two as they are.
        if (gliding) {
            store_u8(rdram, s + st::colour2 + 1, 0);
            store_u8(rdram, s + st::colour2 + 3, 0);
        }
        glow_on(rdram, o);
    }
    if (!gliding) return;
    // When the glide reports that it has arrived, at y 3 or -3 by variant, the hold state takes
    // over.
    if (!glide(rdram, ctx, o, variant == 0 ? 3.0f : -3.0f, variant == 0 ? 0x801CEACC : 0x801CEAD0))
        install(rdram, ctx, o, variant == 0 ? vram::sliding_model_hold_0 : vram::sliding_model_hold_1);
}

// The backdrop: a display-list part on layer 0x80 drawing 15 tiles of 64 x 32.
void backdrop_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::open_slot_object, 0x80);
    if (call(rdram, ctx, gv::part_create, o, kPictureTemplate) == 0) return;
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t part = load_u32(rdram, kernel::kGatheredParts);
    if (!present_or_skip(part, "backdrop_start", vram::backdrop_start, "picture part", kp::size)) return;
    store_u16(rdram, part + kp::layers, 0x80);
    const uint32_t buffer = call(rdram, ctx, gv::heap_alloc_clear, 4096);
    // Installed before the buffer is checked, so a failed allocation still ends in the idle state,
    // without a picture.
    install(rdram, ctx, o, vram::backdrop_idle);
    if (!present_or_skip(buffer, "backdrop_start", vram::backdrop_start, "display-list buffer", 4096)) return;
    const uint32_t c = load_u32(rdram, part + kp::compact);
    if (present_or_skip(c, "backdrop_start", vram::backdrop_start, "compact record", 0x2C)) {
        // The record gets the buffer's address before the list is written; the list is complete by
        // the time this routine returns.
        store_u32(rdram, c + 0x28, buffer);
        store_u16(rdram, c, 0);
    }
    store_u32(rdram, part + kp::priority, 0x80000600);
    // The list is gathered in a vector as pairs of words, so its length need not be counted by
    // hand. Of these opening words, one depends on the resolution.
    std::vector<uint32_t> w = {0xE7000000, 0, 0xE3000A01, 0, 0xE3000C00, 0x00080000, 0xD9F1FBFF, 0, 0xED000000,
                               call(rdram, ctx, gv::is_high_resolution) != 0 ? 0x009FC77Cu : 0x004FC3BCu,
                               0xE200001C, 0x0F0A4000, 0xFCFFFFFF, 0xFFFCF67B, 0xD7000002, 0xFFFFFFFF, 0xE3000F00, 0,
                               0xE2001E01, 0, 0xF9000000, 1, 0xE3001201, 0x00002000, 0xE3001001, 0, 0xE3000C00, 0};
    for (uint32_t col = 0; col < 5; ++col)
        for (uint32_t row = 0; row < 3; ++row) {
            // The grid covers 320 x 96 pixels from y = 56. Column 2 of row 1 spans x 128 to 192
            // and y 88 to 120.
            const uint32_t x0 = 64 * col, x1 = x0 + 64, y0 = 56 + 32 * row, y1 = y0 + 32;
            // The table holds five words per row, so column 2 of row 1 is at 8 + 20 = 28 bytes.
            // The resolved address goes into the list as it is and is not looked up again here.
            const uint32_t texels = call(rdram, ctx, gv::resource_resolve, 121, load_u32(rdram, 0x801CC858 + 4 * col + 20 * row));
            // The rectangle words hold the lower right corner first and then the upper left, in
            // quarter pixels with x shifted 12 bits further. For column 2 of row 1 the first of
            // them is 0xE43001E0.
            const uint32_t tile[] = {0xFD100000, texels, 0xF5100000, 0x0709C260, 0xE6000000, 0, 0xF3000000, 0x077FF080,
                                     0xE7000000, 0, 0xF5102000, 0x0009C260, 0xF2000000, 0x000FC07C,
                                     0xE4000000 | x1 << 14 | y1 << 2, x0 << 14 | y0 << 2, 0xE1000000, 0,
                                     0xF1000000, 0x04000400};
            w.insert(w.end(), std::begin(tile), std::end(tile));
        }
    w.insert(w.end(), {0xD7000000, 0x80008000, 0xDF000000, 0});
    // With 28 opening words, 20 for each of the 15 tiles and 4 at the end, the list is 332 words
    // or 1328 bytes, well inside the 4096 allocated. More tiles or commands must keep within that
    // size.
    for (uint32_t i = 0; i < w.size(); ++i) store_u32(rdram, buffer + 4 * i, w[i]);
}

void caption_text_start(uint8_t* rdram, vuderu_context* ctx) {
    install(rdram, ctx, arg0(ctx), vram::caption_text_draw);
}

void caption_text_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_f32(rdram, o + kGlow, 150.0f);
    const uint32_t formats[] = {0x801CE978, 0x801CE994, 0x801CE9B0, 0x801CE9CC};
    // Uses slots 1 to 4, at heights 80 to 110, and leaves slot 0 to caption_model_run.
    for (uint32_t i = 0; i < 4; ++i) print_line(rdram, ctx, i + 1, title::kCentred, 80 + 10 * i, formats[i]);
    // The four lines are printed once before the object goes idle, whereas caption_model_run
    // prints its line on each call.
    install(rdram, ctx, o, vram::caption_text_idle);
}

}  // namespace game::screen_module
