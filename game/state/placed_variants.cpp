// The placed-object variants: the two kinds' one-time set-ups, each a row of
// the variant tables (placed_variant_table.h) run step by step, and the
// per-frame routines they install: the placed actor's animation, the part that
// follows the game state's point tables, the entry chosen by the encounter, the
// alpha pulse, the height ramp, and the near and far distances from the spawn
// record.
#include <bit>
#include <span>

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/records/game_state.h"
#include "game/core/kind_table.h"
#include "game/state/placed_spawn.h"
#include "game/state/placed_variant_table.h"
#include "game/support/mips_math.h"

namespace game {

namespace {
using namespace placed;
using namespace placed_variants;
// Turns a spawn record into a working placed object. variant_setup picks a table row by the top
// byte of a spawn word, and run_variant carries out its steps: a create step makes the part and
// finds its state record, and later steps fill the record, the part or the object. A row that runs
// to its end may install a routine as the object's next state. The routines below read the spawn
// record again when they run, so a byte can matter both at set-up and afterwards. The pulse and
// the ramp keep their progress in the object.
constexpr uint32_t kPointTables[] = {0x801BBD0E, 0x801BBD20, 0x801BBD32};
// Offsets in the spawn record. Their use depends on the variant: 0x12 is an alpha, a condition or
// the start of a halfword that also takes in 0x13.
constexpr uint32_t kEntryWord = 0x14, kEntryByte = 0x11, kParamByte = 0x12, kPercentByte = 0x13;
// Offsets in the object. The home takes 0x78 to 0x89: three position words, then three halfwords
// of which only the middle one, the heading, is filled.
constexpr uint32_t kEntry = 0x74, kHome = 0x78, kPulseCount = 0x5C, kPulseDirection = 0x5E, kCounter = 0x90;
// The marker word and kind go into the state record, while kVisible and kOwnPriority are offsets
// in the part itself.
constexpr uint32_t kMarkerWord = 0x03000210, kMarkerKind = 115, kVisible = 0x22, kOwnPriority = 0x24;
constexpr uint32_t kEnvironmentDistancesReady = 0x110;  // u16: 1 once the zone may watch
constexpr uint32_t kEncounterPhaseShiftKeep = 14;

void set_sizes(uint8_t* rdram, uint32_t rec, float size) {
    for (uint32_t k : {8u, 4u, 0u}) store_f32(rdram, rec + kSizes + k, size);
}
// The part's position from entry `b` of the game state's three point tables.
void position_from_tables(uint8_t* rdram, uint32_t rec, uint32_t b) {
    // The tables hold signed halfwords and lie 18 bytes apart, so entries 0 to 8 stay within their
    // own table. Entry 2 takes x from 0x801BBD12, y from 0x801BBD24 and z from 0x801BBD36.
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, rec + kX + 4 * i, static_cast<float>(load_s16(rdram, kPointTables[i] + 2 * b)));
}

// One variant's row run in order. `parts` is the gathered-part table.
void run_variant(uint8_t* rdram, vuderu_context* ctx, const Variant& row, uint32_t object, uint32_t parts,
                 uint32_t spawn, const char* name, uint32_t at, uint32_t empty) {
    // Both stay 0 until a create step has run, so a row must create its part before any step that
    // writes through part or rec.
    uint32_t part = 0, rec = 0;
    const std::span<const Step> steps(row.steps);
    for (std::size_t i = 0; i < steps.size() && steps[i].op != Op::end; ++i) {
        const Step& s = steps[i];
        const auto byte = [&](uint32_t off) { return load_u8(rdram, spawn + off); };
        switch (s.op) {
            case Op::end: break;
            case Op::create: {
                uint32_t made;
                if (s.a == kSame) {
                    made = call(rdram, ctx, vram::part_create_b, object, kPartTemplate);
                } else {
                    // The shared template is copied to the stack and only its second word
                    // replaced, so the change touches this one part and not later ones made from
                    // the template.
                    StackFrame frame(ctx, 16);
                    const uint32_t tmpl = frame.addr();
                    for (uint32_t k = 0; k < 16; k += 4) store_u32(rdram, tmpl + k, load_u32(rdram, kPartTemplate + k));
                    store_u32(rdram, tmpl + 4, s.a);
                    made = call(rdram, ctx, vram::part_create_b, object, tmpl);
                }
                // The game writes the part's fields unchecked: without a part the
                // set-up is given up for the empty routine.
                if (!present_or_skip(made, name, at, "created part"))
                    return call(rdram, ctx, vram::object_set_state, object, empty), void();
                // The gathered table has to be refilled before its first word is read below, or
                // part would not be the one just created.
                call(rdram, ctx, vram::object_gather_parts, object);
                if (s.b != 0) call(rdram, ctx, vram::place_part_from_spawn_record, object, 0);
                part = load_u32(rdram, parts);
                rec = compact_of(rdram, part, name, at);
                if (rec == 0) return call(rdram, ctx, vram::object_set_state, object, empty), void();
                break;
            }
            case Op::place: call(rdram, ctx, vram::place_part_from_spawn_record, object, 0); break;
            case Op::anim: call(rdram, ctx, vram::set_part_animation_own_kind, object, 0, byte(s.a)); break;
            case Op::anim_entry: call(rdram, ctx, vram::set_part_animation_own_kind, object, 0, s.a); break;
            case Op::list: store_u32(rdram, rec + kList, s.a); break;
            case Op::mode_word: store_u32(rdram, rec + kMode, s.a); break;
            case Op::mode19:
                // The mode is stored before the call because the call is given only the part, and
                // its result then becomes the list word.
                store_u32(rdram, rec + kMode, 19);
                store_u32(rdram, rec + kList, call(rdram, ctx, vram::part_mode_display_list, part));
                break;
            case Op::flags: store_u32(rdram, rec + kMode, load_u32(rdram, rec + kMode) | s.a); break;
            case Op::rgb1:
            case Op::rgb2:
                for (uint32_t k = 0; k < 3; ++k)
                    store_u8(rdram, rec + (s.op == Op::rgb1 ? kColour1 : kColour2) + k, byte(s.a + k));
                break;
            case Op::white1:
                // Only the three colour bytes are set; the fourth, the alpha, keeps its value for
                // an alpha step to fill.
                for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, rec + kColour1 + k, 255);
                break;
            case Op::alpha: store_u8(rdram, rec + kColour1 + 3, byte(kParamByte)); break;
            case Op::env2:
                for (uint32_t k = 0; k < 4; ++k)
                    store_u8(rdram, rec + kColour2 + k, load_u8(rdram, gs::at(gs::environment_colour + k)));
                break;
            case Op::size1:
                store_f32(rdram, rec + kSizes + 8, 1.0f);
                store_u32(rdram, rec + kSizes + 4, load_u32(rdram, rec + kSizes + 8));
                store_u32(rdram, rec + kSizes, load_u32(rdram, rec + kSizes + 8));
                break;
            case Op::size_percent: {
                // A percent of 50 gives the size 0.5, while 0 stands for no percent given and
                // yields full size rather than a part of no size.
                const uint32_t p = byte(kPercentByte);
                set_sizes(rdram, rec, p != 0 ? static_cast<float>(static_cast<double>(p) / 100.0) : 1.0f);
                break;
            }
            case Op::size_at: set_sizes(rdram, rec, load_f32(rdram, s.a)); break;
            case Op::size_u16: set_sizes(rdram, rec, static_cast<float>(load_u16(rdram, spawn + kParamByte))); break;
            case Op::home: {
                // The home is taken from the object's first part, not from rec, so it holds the
                // position as earlier steps left it. Without a record the home is left as it was
                // and the row goes on.
                const uint32_t first = compact_of(rdram, load_u32(rdram, object + 0x24), name, at);
                if (first == 0) break;
                for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, object + kHome + k, load_u32(rdram, first + kX + k));
                store_u16(rdram, object + kHome + 0x0C, 0);
                store_u16(rdram, object + kHome + 0x0E, load_u16(rdram, first + kHeading));
                store_u16(rdram, object + kHome + 0x10, 0);
                break;
            }
            case Op::entry: {
                const uint32_t kind = load_u16(rdram, object + spawned::kind);
                // A nonzero s.b makes s.a the fixed entry number; otherwise the spawn record
                // chooses it. The flag is needed because 0 is itself a usable value of s.a.
                const uint32_t n = s.b != 0 ? s.a : byte(kEntryByte);
                store_u32(rdram, object + kEntry,
                          call(rdram, ctx, vram::resource_resolve, kinds::file_a(rdram, kind), kinds::entry(rdram, kind, n)));
                break;
            }
            case Op::object_or: store_u32(rdram, object + s.a, load_u32(rdram, object + s.a) | s.b); break;
            case Op::object_store: store_u32(rdram, object + s.a, s.b); break;
            case Op::counter_u16: store_u16(rdram, object + kCounter, load_u16(rdram, spawn + kParamByte)); break;
            case Op::spin_s16:
            case Op::spin_s8:
                for (uint32_t k = 0; k < 3; ++k) {
                    // Both forms widen with the sign, so a rate byte of 0xFF is stored as the word
                    // 0xFFFFFFFF, that is -1. The halfwords start at 0x14 and the bytes at 0x16.
                    const int32_t v = s.op == Op::spin_s16 ? load_s16(rdram, spawn + 0x14 + 2 * k)
                                                           : static_cast<int8_t>(load_u8(rdram, spawn + 0x16 + k));
                    store_u32(rdram, object + spin_rates + 4 * k, static_cast<uint32_t>(v));
                }
                break;
            case Op::store_object: store_u32(rdram, s.a, object); break;
            case Op::part_priority: store_u32(rdram, part + kOwnPriority, s.a); break;
            case Op::table_position: position_from_tables(rdram, rec, byte(kEntryByte)); break;
            case Op::marker:
                store_u16(rdram, rec, kMarkerKind);
                store_u32(rdram, rec + 0x28, kMarkerWord);
                break;
            case Op::hide: store_u8(rdram, part + kVisible, 0); break;
            case Op::if_byte12:
                // On a mismatch the next s.b steps are passed over, the loop's own increment
                // moving past this one. At step 3 with s.b 2, the row goes on at step 6. Inserting
                // or removing steps behind a condition means changing its count.
                if (byte(kParamByte) != s.a) i += s.b;
                break;
            case Op::actor:
                // The actor's per-frame routine is handed over here as an argument, not through
                // the row's routine field.
                call_args(rdram, ctx, vram::create_kind_actor_default,
                          {object, load_u16(rdram, spawn + kind_field), 2, 4, vram::placed_actor_animate});
                break;
        }
    }
    // Reached only when the steps ran through; a failed create has already returned with the empty
    // routine installed, which this must not replace.
    if (row.routine != kNoRoutine) call(rdram, ctx, vram::object_set_state, object, row.routine);
}

template <std::size_t N>
void variant_setup(uint8_t* rdram, vuderu_context* ctx, const std::array<Variant, N>& table, const char* name,
                   uint32_t at, uint32_t empty) {
    // Without a spawn record the object's state is left unchanged. With one, the top byte is the
    // row, so 0x03000000 picks row 3, and a number beyond the table installs the empty routine
    // instead of reading past it.
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t spawn = spawn_of(rdram, object, name, at);
    if (spawn == 0) return;
    const uint32_t v = load_u32(rdram, spawn + spawn_word) >> 24;
    if (v >= N) return call(rdram, ctx, vram::object_set_state, object, empty), void();
    run_variant(rdram, ctx, table[v], object, parts, spawn, name, at, empty);
}

// (t + 1) / (n + 1) in double, as a float: the pulse's and the ramp's share.
float fraction(int32_t t, uint32_t n) {
    // Adding one to both sides keeps the divisor at 1 or more even when n is 0, and gives the
    // first step a share above zero. With n 9, t 0 gives 0.1 and t 9 gives 1.0.
    return static_cast<float>((static_cast<double>(t) + 1.0) / (static_cast<double>(n) + 1.0));
}
}  // namespace

// Marks the object freezable before the row runs, so this holds even if the set-up is then given
// up. The second kind has no such call and falls back to another idle routine.
void func_80133B00_102C2D0(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::object_set_freezable, arg0(ctx));
    variant_setup(rdram, ctx, kFirstKind, "func_80133B00_102C2D0", vram::func_80133B00_102C2D0, vram::idle_state_routine);
}

void func_801359C0_102E190(uint8_t* rdram, vuderu_context* ctx) {
    variant_setup(rdram, ctx, kSecondKind, "func_801359C0_102E190", vram::func_801359C0_102E190,
                  vram::idle_state_routine_2);
}

void placed_actor_animate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    // The animation runs before the checks, so a missing part or record stops only the copying
    // below. The word at 0x5C is an argument here, though the pulse and the ramp keep a halfword
    // count at that offset.
    call(rdram, ctx, vram::model_animate, parts, load_u32(rdram, object + 0x5C));
    const uint32_t part = load_u32(rdram, object + 0x24);
    const uint32_t record = load_u32(rdram, object + spawned::spawn_record);
    if (!present_or_skip(part, "placed_actor_animate", vram::placed_actor_animate, "part") ||
        !present_or_skip(record, "placed_actor_animate", vram::placed_actor_animate, "record", kSpawnBytes))
        return;
    const uint32_t full = load_u32(rdram, part + 0x2C);
    if (!present_or_skip(full, "placed_actor_animate", vram::placed_actor_animate, "state record", 0xB8)) return;
    store_u16(rdram, full + 0x10, load_u16(rdram, record + 0x14));
    store_u16(rdram, full + 0x14, load_u16(rdram, record + 0x16));
}

void placed_part_follow_table(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "placed_part_follow_table", vram::placed_part_follow_table);
    const uint32_t rec = spawn != 0 ? first_compact(rdram, object, "placed_part_follow_table", vram::placed_part_follow_table) : 0;
    // The entry number stays that of the spawn record, but the tables are read anew on each run,
    // so the part moves when their values change.
    if (rec != 0) position_from_tables(rdram, rec, load_u8(rdram, spawn + kEntryByte));
}

void placed_part_entry_by_encounter(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "placed_part_entry_by_encounter", vram::placed_part_entry_by_encounter);
    if (spawn == 0) return;
    const bool outside = call(rdram, ctx, vram::get_encounter_flag) != 1;
    // The second byte of the word is the entry outside an encounter and in phase 14, the third
    // byte in the encounter's other phases. With 0x00050700 these are entries 5 and 7.
    const bool keep = outside || (call(rdram, ctx, vram::get_encounter_flag) == 1 &&
                                  load_u8(rdram, gs::at(gs::encounter_phase)) == kEncounterPhaseShiftKeep);
    const uint32_t entry = (load_u32(rdram, spawn + kEntryWord) >> (keep ? 16 : 8)) & 0xFF;
    // The kind is passed less one, unlike in the entry step of run_variant; both write the same
    // object word, so this routine replaces what the set-up stored.
    store_u32(rdram, object + kEntry,
              call(rdram, ctx, vram::kind_entry_pointer, load_u16(rdram, object + spawned::kind) - 1u, entry));
}

void placed_part_alpha_pulse(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "placed_part_alpha_pulse", vram::placed_part_alpha_pulse);
    const uint32_t rec = spawn != 0 ? compact_of(rdram, load_u32(rdram, parts), "placed_part_alpha_pulse", vram::placed_part_alpha_pulse) : 0;
    if (rec == 0) return;
    int32_t t = load_s16(rdram, object + kPulseCount);
    const uint32_t n = load_u8(rdram, spawn + 0x14), from = load_u8(rdram, spawn + 0x12), to = load_u8(rdram, spawn + 0x13);
    // The difference is cast to signed before the conversion, so a pulse whose second value is the
    // lower one works too. From 100 to 200 with n 9, count 0 gives 110 and count 9 gives 200; the
    // starting value itself is not reached.
    const float a = static_cast<float>(static_cast<int32_t>(to - from)) * fraction(t, n) + static_cast<float>(from);
    store_u8(rdram, rec + kColour1 + 3, static_cast<uint8_t>(mips::trunc_w(a)));
    uint16_t d = load_u16(rdram, object + kPulseDirection);
    if (d != 0) {
        // The count runs between 0 and n and turns at both ends, 0 in the direction field meaning
        // up. With n 0 the count stays 0, its share is 1 and the alpha rests at the second value.
        if (--t <= 0) d = 0, t = 0;
    } else if (++t >= static_cast<int32_t>(n)) {
        d = 1, t = static_cast<int32_t>(n);
    }
    store_u16(rdram, object + kPulseCount, static_cast<uint16_t>(t));
    store_u16(rdram, object + kPulseDirection, d);
}

void placed_part_height_ramp(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "placed_part_height_ramp", vram::placed_part_height_ramp);
    const uint32_t rec = spawn != 0 ? compact_of(rdram, load_u32(rdram, parts), "placed_part_height_ramp", vram::placed_part_height_ramp) : 0;
    if (rec == 0) return;
    const int32_t t = load_s16(rdram, object + kPulseCount);
    const float target = static_cast<float>(load_u8(rdram, spawn + 0x1B));
    const uint32_t n = load_u8(rdram, spawn + 0x19);
    const float f = fraction(t, n);
    // The spawn height is stored in tenths, so 100 means 10.0, while the target byte is in whole
    // units.
    const float y0 = static_cast<float>(static_cast<double>(static_cast<float>(load_s16(rdram, spawn + position + 2))) / 10.0);
    store_f32(rdram, rec + kY, (target - y0) * f + y0);
    // The count restarts on reaching n, so the height jumps back instead of turning. With n 4, a
    // start of 10 and a target of 50, the heights are 18, 26, 34 and 42, then 18 again.
    store_u16(rdram, object + kPulseCount, static_cast<uint16_t>(t + 1 >= static_cast<int32_t>(n) ? 0 : t + 1));
}

void environment_distances_from_spawn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    // While the low bit of the result is set, the clip distances are restored and nothing is taken
    // from the spawn record.
    if (call(rdram, ctx, vram::listed_engaged_active) & 1) return clip_restore(rdram);
    const uint32_t spawn = spawn_of(rdram, object, "environment_distances_from_spawn", vram::environment_distances_from_spawn);
    if (spawn == 0) return;
    // The words are converted as unsigned integers (0xFFFFFFFF gives 4294967296.0).
    const auto unsigned_float = [](uint32_t w) {
        // The signed conversion comes out 2^32 too low for words with the top bit set, which the
        // addition makes good: 0x80000000 becomes -2147483648.0 and then 2147483648.0.
        const float f = static_cast<float>(static_cast<int32_t>(w));
        return static_cast<int32_t>(w) < 0 ? f + 4294967296.0f : f;
    };
    store_u8(rdram, gs::at(gs::environment_colour + 3), load_u8(rdram, spawn + kEntryByte));
    store_f32(rdram, gs::at(gs::near_clip), unsigned_float(load_u32(rdram, spawn + 0x14)));
    store_f32(rdram, gs::at(gs::far_clip), unsigned_float(load_u32(rdram, spawn + 0x18)));
    // Until the ready halfword is 1 this routine stays installed and writes the same values again
    // on each run; afterwards the zone watch takes over.
    if (load_u16(rdram, gs::at(kEnvironmentDistancesReady)) == 1)
        call(rdram, ctx, vram::object_set_state, object, vram::fog_zone_watch);
}

}  // namespace game
