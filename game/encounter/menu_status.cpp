// What the command menu shows, as one status code for the encounter and the
// encounter module, and the three questions about the deciding side it uses.
#include "game/encounter/encounter_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"

namespace game::encounter {

namespace {

// Command menu object fields.
constexpr uint32_t kSlide = 0xA2, kCursor = 0xA5, kChoiceCode = 0xAA, kDecidingSide = 0x98;

// The menu's screens, by their state routines.
namespace screen {
constexpr uint32_t first = 0x80237250, command = 0x8023748C, category = 0x802378DC, list = 0x80237B7C,
                   slide_back = 0x80237EC8, second_list = 0x802380EC, reaction = 0x80238E60,
                   reaction_setup = 0x80238928, side_a = 0x802397A8, side_choice = 0x802398FC,
                   direction_setup = 0x80239048, side_choice_setup = 0x802393F8;
}

uint32_t deciding_status(uint8_t* rdram, uint32_t menu) {
    return load_u32(rdram, load_u32(rdram, menu + kDecidingSide) + side::status);
}

bool stance(uint32_t status) { return ((status >> side::kStanceShift) & 3) != 0; }

uint32_t pick(uint8_t c, std::initializer_list<uint32_t> codes) {
    return c < codes.size() ? codes.begin()[c] : 0;
}

}  // namespace

// a0 menu: 1 when the deciding side is in a stance.
void own_stance_set(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, stance(deciding_status(rdram, arg0(ctx))) ? 1 : 0); }

// a0 menu: 1 when bit 31 of the deciding side's state word is set.
void command_side_state_bit31(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, load_u32(rdram, arg0(ctx) + kDecidingSide) + side::state) >> 31);
}

// a0 menu: 1 when the other side is in a stance.
void command_foe_in_stance(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t other = other_side(load_u32(rdram, arg0(ctx) + kDecidingSide));
    set_v0(ctx, stance(load_u32(rdram, other + side::status)) ? 1 : 0);
}

void encounter_menu_status(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t menu = load_u32(rdram, kMenuWordB8);
    if (menu == 0) return set_v0(ctx, 0);
    const uint32_t s = load_u32(rdram, menu + kernel::obj::state);
    const uint8_t c = load_u8(rdram, menu + kCursor);
    const auto ask = [&](uint32_t routine) { return call(rdram, ctx, routine, menu) != 0; };
    uint32_t code = 0;
    if (s == screen::first) {
        code = 1;
    } else if (load_u8(rdram, kSlideBack) == 1) {
        code = 8;
    } else if (s == screen::reaction || s == screen::reaction_setup) {
        if (load_u8(rdram, menu + kSlide) == 0) code = 10;
        else if (ask(vram::own_stance_set) && c == 1) code = 13;
        else if (ask(vram::own_stance_set) && c == 0) code = 11;
        else if (!ask(vram::command_side_state_bit31)) code = pick(c, {12, 13, 11});
        else code = pick(c, {15, 16, 14});
    } else if (s == screen::command) {
        code = pick(c, {6, 7});
    } else if (s == screen::category) {
        if (ask(vram::command_side_state_bit31)) code = 4;
        else if (ask(vram::command_foe_in_stance) && c != 2) code = pick(c, {3, 4});
        else code = pick(c, {2, 3, 5});  // row 2 is 5 whatever the other side's stance
    } else if (s == screen::list) {
        code = load_u8(rdram, menu + kChoiceCode);
    } else if (s == screen::slide_back) {
        code = pick(c, {8, 9});
    } else if (s == screen::second_list) {
        code = 9;
    } else if (s == screen::side_a || s == screen::side_choice || s == screen::direction_setup ||
               s == screen::side_choice_setup) {
        code = 11;
    }
    set_v0(ctx, code);
}

}  // namespace game::encounter
