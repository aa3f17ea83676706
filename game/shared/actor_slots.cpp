// The actor slots of kind actors (twenty 224-byte records at 0x801BD980 with an
// in-use byte each at 0x801BEB00), the kind-actor rows, the creation and
// first-frame set-up of kind actors, the self-actor makers and the part vectors.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/shared_callees.h"
#include "game/shared/shared_forms.h"
#include "game/state/actor_parts.h"
#include "game/state/main_callees.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kSlotRecords = 0x801BD980;
constexpr uint32_t kSlotInUse = 0x801BEB00;
constexpr uint32_t kSlotBytes = 224;
constexpr uint32_t kSlots = 20;
constexpr uint8_t kNone = 255;

// Kind-actor rows: 32 bytes, ended by the key 0xFFFF.
constexpr uint32_t kRows = 0x8017D460;
constexpr uint32_t kRowBytes = 32;
constexpr uint32_t kRowKey = 0x04, kRowFace = 0x14, kRowVector = 0x18;
constexpr uint32_t kEndKey = 0xFFFF;

constexpr uint32_t kPartZeroVector = 0x8017D08C;    // three words
constexpr uint32_t kPartFlagWords = 0x8017DBC0;     // u16 per part
constexpr uint32_t kVectorParts21_23 = 0x8017DC20;  // three words
constexpr uint32_t kVectorPart18 = 0x8017DC2C;      // three words
constexpr uint32_t kChildTemplate = 0x8017BDF4, kChildTemplateHigh = 0x8017BE08;
constexpr uint32_t kEncounterChildTemplate = 0x801E1460;
constexpr uint32_t kPlayerPad = 0x801BBC8C, kOtherPad = 0x801BBCAC, kController1Pad = 0x80089474;
constexpr uint32_t kDefaultNextState = 0x8013BCD8;

// Slot record fields.
constexpr uint32_t kModel = 0x04, kPartCount = 0x0C, kKind16 = 0x0E, kModeBits = 0x18, kSide = 0x74;
constexpr uint32_t kFaceMode = 0x9D, kFaceTimer = 0x9E, kMouthTimer = 0xA0;

uint32_t row_address(uint32_t row) { return kRows + kRowBytes * row; }

bool scene_in(uint32_t scene, std::initializer_list<uint32_t> scenes) {
    for (uint32_t s : scenes)
        if (s == scene) return true;
    return false;
}

uint32_t scene(uint8_t* rdram) { return load_u16(rdram, gs::at(gs::scene_id)); }

// A word that should name a record but is 0 maps outside RDRAM: reported, and
// the caller skips what it would have written there.
bool present(uint32_t word, const char* routine, const char* what) {
    if (word == 0) game_report("%s: no %s", routine, what);
    return word != 0;
}

// The kind's row vector or a constant one, written to parts by mask.
void parts_vector(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, const uint32_t v[3], uint32_t mask) {
    call_args(rdram, ctx, vram::set_parts_vector, {parts, v[0], v[1], v[2], mask});
}

void load_vector(uint8_t* rdram, uint32_t at, uint32_t v[3]) {
    for (uint32_t k = 0; k < 3; ++k) v[k] = load_u32(rdram, at + 4 * k);
}

// The row vector of an object's kind (row word +0x18).
uint32_t row_vector_address(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    const uint32_t row = call(rdram, ctx, vram::kind_actor_row_index, load_u16(rdram, object + 0x36)) & 0xFF;
    return load_u32(rdram, row_address(row) + kRowVector);
}
}  // namespace

void clear_actor_slots(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::block_zero, kSlotInUse, kSlots); }

// v0 the first free slot, or 255; the slot is not marked.
void find_free_actor_slot(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < kSlots; ++i)
        if (load_u8(rdram, kSlotInUse + i) == 0) return set_v0(ctx, i);
    set_v0(ctx, kNone);
}

// a0 kind (low 12 bits): v0 its row, or 255. The game counts rows in 8 bits and
// stops only at the key 0xFFFF; a table without one would be searched for
// ever, so the search ends after 256 rows, reported.
void kind_actor_row_index(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t key = arg0(ctx) & 0xFFF;
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t k = load_u16(rdram, row_address(i) + kRowKey);
        if (k == kEndKey) return set_v0(ctx, kNone);
        if (k == key) return set_v0(ctx, i);
    }
    game_report("%s: no end key 0xFFFF in 256 kind-actor rows", GAME_REPORT_NAME(kind_actor_row_index));
    set_v0(ctx, kNone);
}

// a0 object: frees its actor slot (byte +0x60): the in-use byte cleared and the
// record zeroed; v0 0, or 1 with nothing changed for a slot of 20 or more.
void release_actor_slot(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t i = load_u8(rdram, arg0(ctx) + 0x60);
    if (i >= kSlots) return set_v0(ctx, 1);
    store_u8(rdram, kSlotInUse + i, 0);
    call(rdram, ctx, vram::block_zero, kSlotRecords + kSlotBytes * i, kSlotBytes);
    set_v0(ctx, 0);
}

// a0 caller, a1 kind (16 bits), a2 mode, a3 side, arg5 next state (0 = the
// default), arg6 model parameter: v0 the actor, or 0.
void create_kind_actor(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t caller = arg0(ctx), kind = arg1(ctx) & 0xFFFF, mode = arg2(ctx) & 0xFF, side = arg3(ctx) & 0xFF;
    const uint32_t next = stack_arg(rdram, ctx, 4), parameter = stack_arg(rdram, ctx, 5) & 0xFFFF;
    const uint32_t slot = call(rdram, ctx, vram::find_free_actor_slot) & 0xFF;
    const uint32_t row = call(rdram, ctx, vram::kind_actor_row_index, kind) & 0xFF;
    if (slot == kNone || row == kNone) return set_v0(ctx, 0);
    // A caller word of 0 maps outside RDRAM: refused before any write.
    if (caller == 0) {
        game_report("%s: no caller object", GAME_REPORT_NAME(create_kind_actor));
        return set_v0(ctx, 0);
    }
    uint32_t actor = caller;
    if ((mode & 0xF) == 0 || (mode & 0xF) == 2) {
        call(rdram, ctx, vram::object_set_state, caller, vram::kind_actor_setup);
    } else {
        actor = call(rdram, ctx, vram::object_create_child, caller,
                     (mode & 0x80) != 0 ? kChildTemplateHigh : kChildTemplate);
        if (actor == 0) return set_v0(ctx, 0);
    }
    store_u16(rdram, actor + 0x36, kind & 0xFFF);
    store_u8(rdram, kSlotInUse + slot, 1);

    const uint32_t rec = kSlotRecords + kSlotBytes * slot, r = row_address(row);
    store_u32(rdram, rec + kModel, load_u32(rdram, r + 0x00));
    store_u32(rdram, rec + 0x10, load_u32(rdram, r + 0x08));
    store_u32(rdram, rec + 0x14, load_u32(rdram, r + 0x0C));
    store_u16(rdram, rec + kKind16, kind);
    store_u16(rdram, rec + kPartCount, load_u8(rdram, r + 0x10));
    store_u8(rdram, rec + 0x75, load_u16(rdram, r + 0x06) & 0xFF);
    store_u16(rdram, rec + 0x1A, load_u16(rdram, r + 0x1C));
    for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, rec + 0x1C + 4 * k, load_u32(rdram, kPartZeroVector + 4 * k));
    store_u8(rdram, rec + 0x9C, 0);
    store_u8(rdram, rec + kFaceMode, 0);
    store_u16(rdram, rec + kFaceTimer, 1);
    store_u16(rdram, rec + kMouthTimer, 1);
    store_u8(rdram, rec + kSide, side);

    store_u32(rdram, actor + 0x5C, rec);
    store_u8(rdram, actor + 0x60, slot);
    store_u8(rdram, actor + 0x63, 0);
    store_u8(rdram, actor + 0x61, mode);

    const auto or_word = [&](uint32_t at, uint32_t bits) { store_u32(rdram, at, load_u32(rdram, at) | bits); };
    if (side != 0) {
        const uint32_t s = scene(rdram);
        if (scene_in(s, {5, 10, 11, 15}) || (s == 4 && call(rdram, ctx, vram::get_encounter_flag) != 0))
            or_word(actor + 0x2C, 0x3E0);
    }
    if (side == 0 || side == 2) {
        store_u32(rdram, gs::at(gs::player_object), actor);
        store_u32(rdram, gs::at(gs::player_slot_record), rec);
        store_u32(rdram, actor + 0x68, kPlayerPad);
        if (side == 0) {
            or_word(actor + 0x2C, 0x3E0);
        } else {
            or_word(caller + 0x2C, 0x3E0);  // the caller's flags, not the actor's
            or_word(actor + 0x54, 0x1E1);
        }
    } else if (side == 1 || side == 3) {
        store_u32(rdram, gs::at(gs::other_object), actor);
        store_u32(rdram, gs::at(gs::other_slot_record), rec);
        store_u32(rdram, actor + 0x68, kOtherPad);
        or_word(actor + 0x54, 0x1E1);
    } else {
        store_u32(rdram, actor + 0x68, kController1Pad);
        or_word(actor + 0x54, 0x1E1);
    }
    store_u8(rdram, actor + 0x4C, 10);
    store_u8(rdram, actor + 0x4D, 18);
    store_u8(rdram, actor + 0x4E, 10);
    store_u32(rdram, actor + 0x64, next != 0 ? next : kDefaultNextState);
    store_u16(rdram, actor + 0x70, parameter);
    set_v0(ctx, actor);
}

void create_kind_actor_default(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call_args(rdram, ctx, vram::create_kind_actor,
                          {arg0(ctx), arg1(ctx) & 0xFFFF, arg2(ctx) & 0xFF, arg3(ctx) & 0xFF,
                           stack_arg(rdram, ctx, 4), 0x1000}));
}

// a0 object, a1 gathered-part index: the part placed from the parent's
// placement record (object +0x0C, its word +0x38): tenths of units, a heading.
void place_part_from_parent_record(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = GAME_REPORT_NAME(place_part_from_parent_record);
    const uint32_t parent = load_u32(rdram, arg0(ctx) + 0x0C);
    if (!present(parent, kName, "parent object")) return;
    const uint32_t record = load_u32(rdram, parent + 0x38);
    const uint32_t part = load_u32(rdram, kernel::kGatheredParts + 4 * arg1(ctx));
    if (!present(record, kName, "placement record") || !present(part, kName, "part")) return;
    const uint32_t state = load_u32(rdram, part + 0x2C);
    for (uint32_t k = 0; k < 3; ++k) {
        const double tenths = static_cast<double>(static_cast<int16_t>(load_u16(rdram, record + 6 + 2 * k)));
        store_f32(rdram, state + 0x04 + 4 * k, static_cast<float>(tenths / 10.0));
    }
    store_u16(rdram, state + 0x12, load_u16(rdram, record + 0x0C));
}

// Object routine: the kind actor's first frame (model, placement, face, sides,
// part flags, next state, vectors).
void kind_actor_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t parameter = load_u16(rdram, object + 0x70);
    const uint32_t rec = load_u32(rdram, object + 0x5C);
    const uint32_t row = row_address(call(rdram, ctx, vram::kind_actor_row_index, load_u16(rdram, object + 0x36)) & 0xFF);

    call(rdram, ctx, vram::part_enable_table_clear);
    const uint32_t marks = load_u8(rdram, row + 0x11);
    if (marks == 1) {
        call(rdram, ctx, vram::part_mark_flag_set, 6);
    } else if (marks == 2) {
        call(rdram, ctx, vram::part_mark_flag_set, 19);
        call(rdram, ctx, vram::part_mark_flag_set, 6);
    }
    if (call(rdram, ctx, vram::actor_model_build, object, rec, load_u32(rdram, row + kRowVector),
             parameter) != 0) {
        call(rdram, ctx, vram::object_destroy, object);  // the slot stays taken
        return;
    }

    const uint32_t side = load_u8(rdram, rec + kSide);
    // The model build leaves the parts gathered; a model without a root part
    // is reported and its position and heading are not written.
    const uint32_t root_part = load_u32(rdram, parts);
    const uint32_t root = present(root_part, GAME_REPORT_NAME(kind_actor_setup), "root part")
                              ? load_u32(rdram, root_part + 0x2C) : 0;
    const auto place_root = [&](uint32_t position, uint16_t heading) {
        if (root == 0) return;
        for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, root + 0x04 + 4 * k, load_u32(rdram, position + 4 * k));
        store_u16(rdram, root + 0x12, heading);
    };
    if (side == 0) {
        place_root(gs::at(gs::entry_x), load_u16(rdram, gs::at(gs::entry_heading)));
        store_u8(rdram, gs::at(gs::support_switch), 1);
    } else if (side == 1 && scene(rdram) == 10) {
        const float heading = load_f32(rdram, gs::at(gs::area_point) + 12);
        place_root(gs::at(gs::area_point), static_cast<uint16_t>(mips::trunc_w(heading)));
    } else {
        const uint32_t placement = load_u8(rdram, object + 0x61) & 0xF;
        if (placement == 2) call(rdram, ctx, vram::place_part_from_spawn_record, object, 0);
        if (placement == 3) call(rdram, ctx, vram::place_part_from_parent_record, object, 0);
        if (side == 2) store_u8(rdram, gs::at(gs::support_switch), 1);
    }

    const uint32_t face = load_u32(rdram, row + kRowFace);
    if (face != 0) {
        call(rdram, ctx, vram::set_root_part_entry_pointer, object, load_u16(rdram, face + 0), load_u16(rdram, face + 4));
        store_u16(rdram, rec + kFaceTimer, 1);
    }
    const uint32_t kind16 = load_u16(rdram, rec + kKind16);
    if (kind16 == 285) {
        call(rdram, ctx, vram::set_root_part_entry_pointer, object, load_u16(rdram, 0x8017D244),
             load_u16(rdram, 0x8017D248));
        store_u16(rdram, rec + kMouthTimer, 1);
    } else if (kind16 == 321 || kind16 == 322) {
        call(rdram, ctx, vram::set_root_part_entry_pointer2, object, load_u16(rdram, 0x8017D1D4),
             load_u16(rdram, 0x8017D1D8));
        store_u16(rdram, rec + kMouthTimer, 1);
    }

    if (side == 0 || side == 2) {
        store_u8(rdram, gs::at(gs::side_action), 1);
        store_u32(rdram, gs::at(gs::player_root_part), load_u32(rdram, load_u32(rdram, gs::at(gs::player_object)) + 0x24));
    } else if (side == 1 || side == 3) {
        store_u8(rdram, gs::at(gs::side_action) + 1, 1);
        store_u32(rdram, gs::at(gs::other_root_part), load_u32(rdram, load_u32(rdram, gs::at(gs::other_object)) + 0x24));
        call(rdram, ctx, vram::object_build_probe_points, object, 0);
    }

    // The part count is counted in 8 bits; a count past the gathered-part
    // table stops at its end, reported.
    const uint32_t count = actor_parts::bounded_count(load_u16(rdram, rec + kPartCount) & 0xFF, parts, "kind_actor_setup");
    const uint32_t side_bit = (side == 0 || side == 2) ? 2 : 4;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t part = load_u32(rdram, parts + 4 * i);
        if (part == 0) continue;  // reported above for the root; a missing part has no flags
        store_u16(rdram, load_u32(rdram, part + 0x2C) + 0x6C, load_u16(rdram, kPartFlagWords + 2 * i) | side_bit);
    }

    store_u16(rdram, object + 0x70, 0);
    store_u8(rdram, object + 0x63, 1);
    call(rdram, ctx, vram::object_set_state, object, load_u32(rdram, object + 0x64));
    store_u32(rdram, object + 0x64, 0);
    if (scene_in(scene(rdram), {4, 5, 10, 11, 15}))
        store_u32(rdram, object + 0x64, call(rdram, ctx, vram::object_create_child, object, kEncounterChildTemplate));

    call(rdram, ctx, vram::kind_actor_vector_part18, object, parts, 0);
    call(rdram, ctx, vram::kind_actor_vector_parts21_23, object, parts, 1);
}

// Object routine: face mode 2, then the idle state, or code file 11's
// encounter actor for slots whose mode bits select it.
void kind_actor_next_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), rec = load_u32(rdram, object + 0x5C);
    store_u8(rdram, rec + kFaceMode, 2);
    uint32_t next = vram::stick_model_routine;
    if ((load_u16(rdram, rec + kModeBits) & 0x3000) == 0x1000) {
        if (object == load_u32(rdram, gs::at(gs::player_object))) {
            store_u8(rdram, object + 0x3F, 0);
            store_u8(rdram, object + 0x4F, 1);
            store_u32(rdram, gs::at(gs::player_mask_copy), 0xE7F);
            store_u32(rdram, object + 0x54, 0xE7F);
        }
        next = callee::encounter_actor_start;
    }
    call(rdram, ctx, vram::object_set_state, object, next);
}

void kind_actor_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::release_actor_slot, object);
    call(rdram, ctx, vram::object_destroy, object);
}

// a0 a 12-byte record, a1 object: the record filled with the kind's row
// vector; v0 a0.
void kind_actor_vector(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    const uint32_t from = row_vector_address(rdram, ctx, arg1(ctx));
    for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, out + 4 * k, load_u32(rdram, from + 4 * k));
    set_v0(ctx, out);
}

void make_self_actor(uint8_t* rdram, vuderu_context* ctx, SelfActor how) {
    const uint32_t object = arg0(ctx);
    if (how.flags != SelfActor::kept) store_u32(rdram, object + 0x2C, how.flags);
    if (how.full_box) {
        store_u8(rdram, object + 0x4C, 10);
        store_u8(rdram, object + 0x4E, 10);
    }
    store_u8(rdram, object + 0x4D, 18);
    if (how.marks) {
        store_u8(rdram, object + 0x3E, 5);
        store_u8(rdram, object + 0x4F, 1);
    }
    if (how.or_mask != 0) store_u32(rdram, object + 0x54, load_u32(rdram, object + 0x54) | how.or_mask);
    uint32_t side = how.side;
    if (side == SelfActor::kOpponentByScene) side = (scene(rdram) & ~1u) == 10 ? 1 : 3;
    call_args(rdram, ctx, vram::create_kind_actor_default, {object, load_u16(rdram, object + 0x36), 2, side, how.next});
}

// Object routine: the player actor handed to code file 11 with its collision
// probes built.
void player_actor_collision_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, object + 0x3F, 0);
    store_u8(rdram, object + 0x4F, 1);
    store_u32(rdram, gs::at(gs::player_mask_copy), 0xE7F);
    store_u32(rdram, object + 0x54, 0xE7F);
    store_u32(rdram, object + 0x2C, load_u32(rdram, object + 0x2C) | 0x3E0);
    call(rdram, ctx, shared_callee::object_build_collision_probes, object, 0);
    call(rdram, ctx, vram::object_set_state, object, callee::encounter_actor_start);
}

// a0 object, a1 gathered-part table, a2 flag: parts 21-23 take a vector, for
// models of 24 parts or more: the constant one (its x replaced for kinds 240
// and 249-251) when a2 is set, else the kind's.
void kind_actor_vector_parts21_23(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t rec = load_u32(rdram, object + 0x5C);
    if (load_u16(rdram, rec + kPartCount) < 24) return;
    uint32_t v[3];
    if ((arg2(ctx) & 0xFF) != 0) {
        load_vector(rdram, kVectorParts21_23, v);
        const uint32_t kind = load_u16(rdram, object + 0x36);
        if (kind == 249 || kind == 250 || kind == 251 || kind == 240) v[0] = 0x019100B3;
    } else {
        load_vector(rdram, row_vector_address(rdram, ctx, object), v);
    }
    parts_vector(rdram, ctx, parts, v, 0xE00000);
}

// The same for part 18: models of 20 parts or more whose model description's
// word +0x4C is not negative, every kind but 87.
void kind_actor_vector_part18(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t rec = load_u32(rdram, object + 0x5C);
    if (load_u16(rdram, rec + kPartCount) < 20) return;
    if (static_cast<int32_t>(load_u32(rdram, load_u32(rdram, rec + kModel) + 0x4C)) < 0) return;
    if ((load_u16(rdram, object + 0x36) & 0xFFF) == 87) return;
    uint32_t v[3];
    load_vector(rdram, (arg2(ctx) & 0xFF) != 0 ? kVectorPart18 : row_vector_address(rdram, ctx, object), v);
    parts_vector(rdram, ctx, parts, v, 0x40000);
}

}  // namespace game
