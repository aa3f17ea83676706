// The scenery set-up of code files 21 and 22: the tinted and the own-display
// build of one part, each written once for every row.
#include "game/area_modules/scenery_setup.h"

#include "game/area_modules/area_kit.h"
#include "game/core/kind_table.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_modules {
namespace gv = ::game::vram;

namespace {
constexpr uint32_t kSceneryTintedList = 0x8017AF38, kSceneryOwnListBit = 0x40000000;
constexpr uint32_t kSceneryRender = 0x24, kSceneryList = 0x30, kSceneryColour1 = 0x48, kSceneryColour2 = 0x4C, kSceneryScale = 0x18;
constexpr uint32_t kSceneryTintedPriority = 0x80000C00;
constexpr uint32_t kSceneryFrames = 0x90, kSceneryCountdown = 0x92, kScenerySpeed = 0x9C;
constexpr uint32_t kSceneryShape = 0x74, kSceneryShapeAt = 0x78, kSceneryShapeAngles = 0x84, kSceneryCarriesShape = 0x800;
constexpr uint16_t kSceneryFloorKind = 1282, kSceneryLookKind = 1280;

// Writes the bytes at +0x48 to +0x4B and +0x4C to +0x4F one by one. A kKeep entry leaves its byte
// as it stands, so a row can change a single channel.
void scenery_colours(uint8_t* rdram, uint32_t c, const Scenery& row) {
    for (uint32_t i = 0; i < 4; ++i) {
        if (row.c1[i] != kKeep) store_u8(rdram, c + kSceneryColour1 + i, static_cast<uint8_t>(row.c1[i]));
        if (row.c2[i] != kKeep) store_u8(rdram, c + kSceneryColour2 + i, static_cast<uint8_t>(row.c2[i]));
    }
}

// Picks part 0's animation from the row and the object's placement record. A pulse row uses the
// table alone; other rows start from a fixed entry or the record's byte +0x13, which a variant may
// then override.
void scenery_animate(uint8_t* rdram, vuderu_context* ctx, uint32_t o, SceneryAnimation a) {
    // Read before any choice is made, so the object needs a placement record even when its row
    // names a fixed entry.
    const uint32_t byte13 = load_u8(rdram, load_u32(rdram, o + obj::placement) + 0x13);
    if (a.pulse) {
        static constexpr uint16_t kPulse[4][2] = {{1287, 3}, {1287, 4}, {1288, 2}, {1288, 6}};
        // The byte indexes the table: 2 gives kind 1288, entry 2. From 4 upwards no animation is
        // set, which keeps the index in range.
        if (byte13 < 4) call(rdram, ctx, gv::set_part_animation, o, 0, kPulse[byte13][0], kPulse[byte13][1]);
        return;
    }
    uint32_t entry = a.entry == kEntryByte13 ? byte13 : static_cast<uint32_t>(a.entry);
    // Comes second so that it wins: a nonzero byte +0x10 replaces the entry chosen above,
    // including one taken from byte +0x13.
    if (a.entry_if_variant != kKeep && load_u8(rdram, load_u32(rdram, o + obj::placement) + 0x10) != 0)
        entry = static_cast<uint32_t>(a.entry_if_variant);
    // Kind 0 in a row stands for the object's own kind, which has a separate routine without a
    // kind argument.
    if (a.kind == 0)
        call(rdram, ctx, gv::set_part_animation_own_kind, o, 0, entry);
    else
        call(rdram, ctx, gv::set_part_animation, o, 0, a.kind, entry);
    if (a.model) call_args(rdram, ctx, gv::set_model_animation_ex, {o, a.kind, 0, f32_bits(1.0f), 1, 0});
}

void entry_pointer(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t kind, uint32_t entry) {
    call_args(rdram, ctx, gv::set_part_entry_pointer, {o, kind, entry, 0, 0});
}

void part0_priority(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t value, const char* name, uint32_t vram) {
    if (const uint32_t p = module_part(rdram, o, kGatheredParts, 0, name, vram))
        call(rdram, ctx, gv::part_set_priority, p, value);
}

// Applies the row's one extra after the build. `c` may be 0, so cases that write the compact
// record test it, while writes to the object itself go ahead regardless.
void scenery_extra(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Scenery& row, uint32_t c) {
    switch (row.extra) {
    case SceneryExtra::none:
        break;
    case SceneryExtra::scroll:
        // Here extra_at is the address of a float; for park_below the same field holds a plain
        // count.
        store_f32(rdram, o + kScenerySpeed, load_f32(rdram, row.extra_at));
        break;
    case SceneryExtra::collision:
        store_u32(rdram, o + obj::flags, load_u32(rdram, o + obj::flags) | kSceneryCarriesShape);
        // Entry 4 of kind 1282 is resolved against that kind's file, and the answer is kept in the
        // object. The shape's position and angles are then cleared so no old values remain.
        store_u32(rdram, o + kSceneryShape,
                  call(rdram, ctx, gv::resource_resolve, kinds::file_a(rdram, kSceneryFloorKind), kinds::entry(rdram, kSceneryFloorKind, 4)));
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, o + kSceneryShapeAt + 4 * i, 0.0f);
        for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, o + kSceneryShapeAngles + 2 * i, 0);
        break;
    case SceneryExtra::placement_position:
        if (c != 0) {
            const uint32_t rec = load_u32(rdram, o + obj::placement);
            // Three signed halfwords from +6 hold tenths of a unit: 0xFF9C is -100 and gives
            // -10.0. Without the cast to int16_t it would read as 65436 and give 6543.6.
            for (uint32_t i = 0; i < 3; ++i)
                store_f32(rdram, c + compact::x + 4 * i,
                          static_cast<float>(static_cast<int16_t>(load_u16(rdram, rec + 6 + 2 * i))) / 10.0f);
        }
        break;
    case SceneryExtra::park_below:
        if (c != 0) {
            store_f32(rdram, c + compact::x, 0.0f);
            // Puts the part at y -1000 while the object itself stays alive, with its countdown
            // loaded from the low 16 bits of extra_at.
            store_f32(rdram, c + compact::x + 4, -1000.0f);
            store_f32(rdram, c + compact::x + 8, 0.0f);
        }
        store_u16(rdram, o + kSceneryCountdown, static_cast<uint16_t>(row.extra_at));
        break;
    }
}
}  // namespace

// Creates a part from a stack copy of the 16-byte template with the word at +4 replaced, so the
// shared template keeps its own value for other callers.
void template_part_b(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t priority) {
    StackFrame t(ctx, 16);
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, t.addr(i), load_u32(rdram, kPartTemplate + i));
    store_u32(rdram, t.addr(4), priority);
    call(rdram, ctx, gv::part_create_b, o, t.addr(0));
}

bool scenery_files_ready(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    return call(rdram, ctx, gv::request_kind_resources, o, gv::kind_release_routine) != 0;
}

uint32_t scenery_compact(uint8_t* rdram, uint32_t o, const char* name, uint32_t vram) {
    return module_compact(rdram, o, kGatheredParts, 0, name, vram);
}

void scale_one(uint8_t* rdram, uint32_t c) {
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, c + kSceneryScale + 4 * i, 1.0f);
}

// Creates and gathers the part before placing it or looking it up, since both work by part index.
// The priority goes to the part, then the list, render word and environment colour to its compact
// record.
void tinted_build_start(uint8_t* rdram, vuderu_context* ctx, uint32_t o, bool placed, const char* name, uint32_t vram) {
    call(rdram, ctx, gv::part_create_b, o, kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    if (placed) call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    part0_priority(rdram, ctx, o, kSceneryTintedPriority, name, vram);
    if (const uint32_t c = scenery_compact(rdram, o, name, vram)) {
        store_u32(rdram, c + kSceneryList, kSceneryTintedList);
        // Stored whole, so earlier render bits are lost; the own-display path in scenery_setup ORs
        // its bits in instead.
        store_u32(rdram, c + kSceneryRender, 0x400);
        take_environment_colour(rdram, c);
    }
}

// Waits for the flag and files, builds one part by the tinted or own-display path, then applies
// frames, extra and next state. The early returns come before any part is created, so the state
// can be run again without building twice.
void scenery_setup(uint8_t* rdram, vuderu_context* ctx, Site at, Scenery row) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "scenery_setup";
    if (row.wait_flag != 0 && call(rdram, ctx, gv::event_flag_test, row.wait_flag) == 0) return;
    // With files 2 the object is made freezable before the file wait, and again on each run that
    // still waits. For other values it happens once, after the wait.
    if (row.files == 2 && row.freezable) call(rdram, ctx, gv::object_set_freezable, o);
    if (row.files != 0 && !scenery_files_ready(rdram, ctx, o)) return;
    if (row.files != 2 && row.freezable) call(rdram, ctx, gv::object_set_freezable, o);
    uint32_t c = 0;
    if (!row.own_display) {
        // The animation step is passed as a callable because tinted_build runs it as part of its
        // own sequence.
        tinted_build(rdram, ctx, o, row.placed, [&] { scenery_animate(rdram, ctx, o, row.animation); }, kName, at.vram);
        // Looked up again because the extra step below needs the record; it is 0 if the part is
        // absent.
        c = scenery_compact(rdram, o, kName, at.vram);
    } else {
        // Priority 0 puts 0x80000000 into the template copy at creation. Any other priority uses
        // the plain template and is set by a call once the part is built.
        if (row.priority == 0)
            template_part_b(rdram, ctx, o, 0x80000000);
        else
            call(rdram, ctx, gv::part_create_b, o, kPartTemplate);
        call(rdram, ctx, gv::object_gather_parts, o);
        scenery_animate(rdram, ctx, o, row.animation);
        // Only the own-display path points the part at this entry; a tinted scroll row gets just
        // its speed from scenery_extra.
        if (row.extra == SceneryExtra::scroll) entry_pointer(rdram, ctx, o, kSceneryLookKind, 4);
        c = scenery_compact(rdram, o, kName, at.vram);
        if (c != 0) {
            store_u32(rdram, c + kSceneryRender, load_u32(rdram, c + kSceneryRender) | row.render);
            store_u32(rdram, c + kSceneryList, row.display | kSceneryOwnListBit);
            scenery_colours(rdram, c, row);
            if (row.scale) scale_one(rdram, c);
        }
        if (row.priority != 0) part0_priority(rdram, ctx, o, row.priority, kName, at.vram);
    }
    if (row.frames != 0) store_u16(rdram, o + kSceneryFrames, row.frames);
    scenery_extra(rdram, ctx, o, row, c);
    // With flag 0 the test is skipped and row.next is taken. The flag is read after the build, so
    // it selects only the following state and not how the part looks.
    const bool set = row.flag != 0 && call(rdram, ctx, gv::event_flag_test, row.flag) != 0;
    call(rdram, ctx, gv::object_set_state, o, set ? row.next_if_flag : row.next);
}

}  // namespace game::area_modules
