// The sub-screens' shared steps: pictures, gathered parts, the pad and the
// leave through the main segment's wait.
#include "game/scene_module/screen_pieces.h"

#include <vector>

#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::scene_module {

namespace gv = ::game::vram;

// Makes pictures for one owner object and reads back the parts that result. The constructor zeroes
// a counter byte on the emulated stack, and each add passes its address on, so pieces made through
// one Pieces share a count while a new Pieces starts again from 0. Gathering refills a table in
// game memory that last and gathered then read, so its entries belong to whichever object was
// gathered most recently. The free functions work on part or menu addresses and need no Pieces.
Pieces::Pieces(uint8_t* rdram, vuderu_context* ctx, uint32_t owner)
    : rdram_(rdram), ctx_(ctx), owner_(owner), frame_(ctx, 8) {
    store_u8(rdram, frame_.addr(), 0);
}

// The casts keep the bits of a negative position: x = -8 is passed as 0xFFFFFFF8.
uint32_t Pieces::add(const Piece& p) {
    return call_args(rdram_, ctx_, gv::create_kind_part,
                     {owner_, frame_.addr(), p.flags, static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y), p.width,
                      p.height, p.source_x, p.source_y, p.alpha, p.kind, p.entry});
}

// The colours go to the owner's last part, so they must be set before another part is added. The
// result is still that of the creation call.
uint32_t Pieces::add(const Piece& p, uint32_t color1, uint32_t color2) {
    const uint32_t v = add(p);
    call(rdram_, ctx_, gv::set_last_part_colors, owner_, color1, color2);
    return v;
}

uint32_t Pieces::gather() { return call(rdram_, ctx_, gv::object_gather_parts, owner_); }

uint32_t Pieces::last() {
    // With no parts, n - 1 would wrap to 0xFFFFFFFF, hence the test for 0 before the table is
    // read.
    const uint32_t n = gather();
    return n == 0 ? 0 : gathered(rdram_, n - 1);
}

// The index must be below the count the latest gather returned; it is not checked here.
uint32_t gathered(uint8_t* rdram, uint32_t i) { return load_u32(rdram, kernel::kGatheredParts + 4 * i); }

// Zero steps give the part back unchecked. For a list A, B, end, two steps from A return 0, and so
// does any larger number.
uint32_t part_after(uint8_t* rdram, uint32_t part, uint32_t steps) {
    for (; steps != 0 && part != 0; --steps) {
        if (!in_rdram(part, 0x34)) return 0;
        part = load_u32(rdram, part + kPartNext);
    }
    return part;
}

void set_visible(uint8_t* rdram, uint32_t part, bool shown, const char* routine, uint32_t at) {
    if (present_or_skip(part, routine, at, "part", 0x34)) store_u8(rdram, part + kPartVisible, shown ? 1 : 0);
}

uint16_t pad_directions(uint8_t* rdram, uint32_t object) {
    return load_u16(rdram, load_u32(rdram, object + menu::pad) + pad::directions);
}
uint16_t pad_pressed(uint8_t* rdram, uint32_t object) {
    return load_u16(rdram, load_u32(rdram, object + menu::pad) + pad::pressed);
}

void pulse(uint8_t* rdram, vuderu_context* ctx, uint32_t part, int32_t step, uint32_t c1a, uint32_t c1b,
           uint32_t c2a, uint32_t c2b) {
    call_args(rdram, ctx, gv::pulse_part_colors, {part, static_cast<uint32_t>(step), 0, c1a, c1b, c2a, c2b});
}

void print(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, int32_t x, int32_t y, uint32_t format,
           std::initializer_list<uint32_t> args) {
    // The four fixed words come first and the format's arguments follow in order, so the list's
    // length varies with the call.
    std::vector<uint32_t> words{slot, static_cast<uint32_t>(x), static_cast<uint32_t>(y), format};
    words.insert(words.end(), args.begin(), args.end());
    call_args(rdram, ctx, gv::text_print, std::span<const uint32_t>(words));
}

void close_pause_menu(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t index) {
    call(rdram, ctx, gv::clear_texts_and_parts, object);
    // The finishing routine is passed on as an address and is not called here.
    call(rdram, ctx, gv::panel_close, object, gv::panel_finish, index, 1);
}

}  // namespace game::scene_module
