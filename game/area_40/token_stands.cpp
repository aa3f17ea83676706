// The token stands of areas 40-49 (three copies, rows in token_stands.h):
// the set-up with its tokens, lamps, marker and collision shape, the marks of
// listed objects on the third frame, the idle pulse with the positional voice,
// and the departure that fades the re-shown token and changes the area.
#include "game/area_40/token_stands.h"

#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_40.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40::token_stand {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;

namespace {
// Runs the three stands through one set of routines, each working from a Copy row that holds its
// parts, flags, positions and the addresses of its states. stand_init builds the parts, stores the
// number of clear counted flags at +0x92 and chooses stand_depart when an arrival flag is set,
// otherwise stand_mark, which later gives way to stand_idle. stand_pulse is no state of its own:
// idle and depart call it through the row's address. The counter at +0x3C starts at 0 and times
// whichever of mark and depart is chosen.
constexpr uint32_t kCounter = 0x3C, kWord90 = 0x90, kShown = 0x92;
constexpr uint32_t kExitCode = 0x801BBBF6, kAreaChangeByte = 0x801BBF96, kArea = 0x801BBBF4;
constexpr char kName[] = "token_stand";

bool flag(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::event_flag_test, n) != 0; }
uint32_t part_of(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t i, uint32_t site) {
    return am::module_part(rdram, o, parts, i, kName, site);
}
uint32_t compact_of(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t i, uint32_t site) {
    return am::module_compact(rdram, o, parts, i, kName, site);
}
void show(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t i, uint8_t on, uint32_t site) {
    if (const uint32_t p = part_of(rdram, o, parts, i, site)) store_u8(rdram, p + kernel::part::visible, on);
}
}  // namespace

void stand_init(uint8_t* rdram, vuderu_context* ctx, const Copy* copy) {
    const uint32_t o = arg0(ctx);
    // The row has no address for the set-up itself, so lookups made here carry the mark routine's.
    const uint32_t site = copy->mark;
    {
        StackFrame frame(ctx, 0x10);
        const uint32_t t = frame.addr();
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, t + i, load_u32(rdram, am::kPartTemplate + i));
        // Part 0, the marker, is created with the template's own priority, before the loop starts
        // to overwrite that word.
        call(rdram, ctx, gv::part_create, o, t);
        for (uint32_t i = 0; i < copy->parts; ++i) {
            store_u32(rdram, t + 4, copy->part[i].priority);
            call(rdram, ctx, gv::part_create, o, t);
        }
    }
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < copy->parts; ++i) {
        const StandPart& s = copy->part[i];
        // The marker takes index 0, so row i describes part i + 1.
        const uint32_t n = i + 1;
        call(rdram, ctx, gv::set_part_animation, o, n, s.kind, s.entry);
        // A lamp with a flag takes entry 1 when the flag is set and 0 when it is clear; other rows
        // use their fixed entry.
        const uint32_t entry = s.lamp_flag != 0 ? (flag(rdram, ctx, s.lamp_flag) ? 1u : 0u) : s.asset_entry;
        call_args(rdram, ctx, gv::set_part_entry_pointer, {o, s.asset_kind, entry, n, 0});
        const uint32_t c = compact_of(rdram, o, am::kGatheredParts, n, site);
        if (c == 0) continue;
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | s.render);
        store_u32(rdram, c + 0x30, s.list);
        if (s.placed) {
            store_f32(rdram, c + am::compact::x, s.x);
            store_f32(rdram, c + am::compact::y, s.y);
            store_f32(rdram, c + am::compact::z, 0.0f);
            // A zero heading is not written, so the part keeps the one it already has.
            if (s.heading != 0) store_u16(rdram, c + am::compact::heading, s.heading);
        }
        if (s.coloured)
            for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, s.colour[k]);
        if (s.environment) {
            am::take_environment_colour(rdram, c);
        } else {
            constexpr uint8_t kBlue[4] = {0, 0, 255, 255};
            for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x4C + k, kBlue[k]);
        }
    }
    for (uint32_t i = 0; i < copy->switches; ++i) {
        const SwitchDevice& d = copy->switch_device[i];
        ctx->f12.fl = d.x_at != 0 ? load_f32(rdram, d.x_at) : d.x;
        ctx->f14.fl = d.y;
        // x and y travel in f12 and f14, so the first two words are fillers and z follows as raw
        // float bits.
        call_args(rdram, ctx, vram::spawn_switch_device, {0, 0, f32_bits(d.z), d.heading, d.kind, d.entry, d.flag});
    }
    const uint32_t tokens = copy->tokens;
    uint32_t n = 0;
    // What counts is how many flags are clear, not which: the tokens left showing are the last n
    // of the row.
    for (uint32_t i = 0; i < tokens; ++i) n += flag(rdram, ctx, copy->counted[i]) ? 0 : 1;
    store_u8(rdram, o + kShown, static_cast<uint8_t>(n));
    store_u16(rdram, o + kCounter, 0);
    store_u16(rdram, o + kWord90, 0);
    if (n == 0) {
        for (uint32_t p = 2; p <= tokens + 1; ++p) show(rdram, o, am::kGatheredParts, p, 0, site);
    } else {
        // Tokens are parts 2 to tokens + 1, after the board. With four tokens and n = 2, parts 2
        // and 3 are hidden and 4 and 5 stay.
        for (uint32_t p = 2; p <= tokens + 1 - n; ++p) show(rdram, o, am::kGatheredParts, p, 0, site);
        store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) | 0x800);
        store_u32(rdram, o + 0x74, call(rdram, ctx, gv::kind_entry_pointer, 0x306, 5));
        // Lands on the first token still shown: in copy A, n = 2 gives -404 + 10 * 2 = -384, the x
        // of part 4.
        const float x = static_cast<float>(copy->x0 + copy->x_step * static_cast<int32_t>(n));
        store_u16(rdram, o + 0x84, 0);
        store_u16(rdram, o + 0x86, copy->angle);
        store_u16(rdram, o + 0x88, 0);
        store_f32(rdram, o + 0x78, x);
        store_f32(rdram, o + 0x7C, copy->height);
        store_f32(rdram, o + 0x80, 0.0f);
        // The marker takes the same position and angles as the object's own fields, so the two
        // coincide.
        if (const uint32_t c = compact_of(rdram, o, am::kGatheredParts, 0, site)) {
            for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, c + am::compact::x + k, load_u32(rdram, o + 0x78 + k));
            for (uint32_t k = 0; k < 6; k += 2) store_u16(rdram, c + 0x10 + k, load_u16(rdram, o + 0x84 + k));
        }
    }
    for (uint32_t i = 0; i < tokens; ++i) {
        if (!flag(rdram, ctx, copy->arrival[i])) continue;
        // This is the token just before the first one shown: part 3 in the example with four
        // tokens and n = 2. stand_depart works out the same index again from the byte at +0x92.
        show(rdram, o, am::kGatheredParts, tokens + 1 - n, 1, site);
        call(rdram, ctx, gv::object_set_state, o, copy->depart);
        // Leaving here keeps the departure state from being replaced by the mark state below.
        return;
    }
    call(rdram, ctx, gv::object_set_state, o, copy->mark);
}

void stand_mark(uint8_t* rdram, vuderu_context* ctx, const Copy* copy) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + kCounter);
    store_u16(rdram, o + kCounter, static_cast<uint16_t>(c + 1));
    // c is the count before the increment, so the calls that see 0 and 1 leave and the third goes
    // on.
    if (c < 2) return;
    for (uint32_t i = 0; i < copy->tokens; ++i) {
        const Mark& m = copy->marks[i];
        if (!flag(rdram, ctx, m.flag)) continue;
        const uint32_t listed = call(rdram, ctx, gv::get_listed_object, m.index);
        // A listed object that is absent loses its mark, but the remaining rows are still handled.
        if (!present_or_skip(listed, "stand_mark", copy->mark, "the listed object to mark", 0x92)) continue;
        store_u8(rdram, listed + 0x91, static_cast<uint8_t>(load_u8(rdram, listed + 0x91) | 0x40));
    }
    call(rdram, ctx, gv::object_set_state, o, copy->idle);
}

void stand_idle(uint8_t* rdram, vuderu_context* ctx, const Copy* copy) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, copy->pulse, o, parts);
    ctx->f12.fl = 0.0f;
    ctx->f14.fl = copy->voice_y;
    call(rdram, ctx, vram::positional_voice_update, 0, 0, f32_bits(0.0f));
}

void stand_pulse(uint8_t* rdram, vuderu_context* ctx, const Copy* copy) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    for (uint32_t i = 0; i < copy->pulse_parts; ++i)
        if (const uint32_t c = compact_of(rdram, o, parts, i + 1, copy->pulse))
            store_u8(rdram, c + 0x4C, static_cast<uint8_t>(load_u8(rdram, c + 0x4C) + copy->pulse_steps[i]));
    for (uint32_t i = 0; i < 2; ++i) {
        if (copy->pulse_flags[i] == 0) continue;
        // The sense is the reverse of the set-up's lamps: a set flag selects entry 0. Parts 4 and
        // 5 of copies B and C start with entry 1, which matches a clear flag.
        const uint32_t e = flag(rdram, ctx, copy->pulse_flags[i]) ? 0 : 1;
        call_args(rdram, ctx, gv::set_part_entry_pointer, {o, 0x2F8, e, 4 + i, 0});
    }
}

void stand_depart(uint8_t* rdram, vuderu_context* ctx, const Copy* copy) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint16_t c = load_u16(rdram, o + kCounter);
    store_u16(rdram, o + kCounter, static_cast<uint16_t>(c + 1));
    call(rdram, ctx, copy->pulse, o, parts);
    const Departure& d = copy->departure;
    // The first call switches the field's mode and asks for the camera; the fade starts at count
    // 45 and the area change comes at 150.
    if (c == 0) {
        call(rdram, ctx, fcv::field_submode_set, 2);
        call(rdram, ctx, fcv::field_mode_set, 1);
        const float ex = d.eye_x_at != 0 ? load_f32(rdram, d.eye_x_at) : d.eye[0];
        const float lx = d.look_x_at != 0 ? load_f32(rdram, d.look_x_at) : d.look[0];
        am::camera_request(rdram, ctx, o, {d.text, d.number, 0, 1, 0.0f, {ex, d.eye[1], d.eye[2]}, 0.0f, {lx, d.look[1], d.look[2]},
                                           0.0f, 35.0f, -1, -1});
    }
    if (c < 45) return;
    if (c == 45) call(rdram, ctx, gv::sound_play, 335);
    const uint32_t n = load_u8(rdram, o + kShown);
    if (const uint32_t t = compact_of(rdram, o, parts, copy->tokens + 1 - n, copy->depart)) {
        const uint8_t a = load_u8(rdram, t + 0x4B);
        // Takes the token's fourth colour byte from 230 down by 4 a call. After 57 calls it is 2
        // and stays there, as the test stops it before it could wrap round to a high value.
        if (a > 4) store_u8(rdram, t + 0x4B, static_cast<uint8_t>(a - 4));
    }
    // Testing for equality keeps the calls after count 150 from asking for the change again.
    if (c != 150) return;
    uint16_t code = 0;
    for (uint32_t i = 0; i < copy->tokens; ++i)
        if (flag(rdram, ctx, copy->arrival[i])) {
            code = copy->exit_codes[i];
            // The first set flag in row order decides the code, so in copy A flag 298 alone gives
            // 4; with none set the code stays 0.
            break;
        }
    store_u16(rdram, kExitCode, code);
    call(rdram, ctx, gv::sound_play, 1628);
    store_u8(rdram, kAreaChangeByte, 0);
    store_u16(rdram, kArea, d.area);
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {30, d.area, 1, 1, 1});
}

}  // namespace game::area_40::token_stand
