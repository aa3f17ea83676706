// The actor model build: one part parameter block, part template and list entry
// per bone in the model workspace, the part tree created from the list, then the
// parts' colours, per-bone values, the root scale and the collision box bytes;
// the part enable table that hides single bones before a build.
#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/state.h"
#include "game/records/game_state.h"
#include "game/core/kind_table.h"
#include "game/state/model_workspace.h"
#include "game/state/state_forms.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"

namespace game {

namespace {
namespace ws = model_workspace;

constexpr uint32_t kNoDisplayData = 0x8017BC50;  // the display data of a bone without its own
constexpr uint32_t kTrackBytes = 0x8017BC58;     // u8 per bone
constexpr uint32_t kParentLinks = 0x8017BC7C;    // u16 per bone
constexpr uint32_t kRootScale = 0x8018DFBC;      // f32
constexpr uint32_t kBoxAddend = 0x8018DFC0;      // f64
constexpr uint32_t kAlternativeKind = 40;        // bone 6 of kinds 41-44 draws from its entries in file B

// Actor slot record fields.
constexpr uint32_t kSlotBoneList = 0x04, kSlotBoneCount = 0x0C, kSlotKind = 0x0E, kSlotSkeleton = 0x10, kSlotBoneFloats = 0x14;
constexpr uint32_t kSlotDisplayMode = 0x18, kSlotVector = 0x1C, kSlotCleared = 0x28, kSlotBone1Height = 0x34, kSlotSide = 0x74;
constexpr uint32_t kSlotHeight = 0x50, kSlotHalfWidth = 0x68, kSlotHalfDepth = 0x6C;

// Part parameter block fields.
constexpr uint32_t kBlockOffset = 0x00, kBlockAngles = 0x0C, kBlockMode = 0x14, kBlockFile = 0x18, kBlockDisplay = 0x1C, kBlockFileB = 0x20;
constexpr uint32_t kBlockScales = 0x30, kBlockTrack = 0x3C, kBlockMirrorTrack = 0x3D;

void store_floats(uint8_t* rdram, uint32_t at, float a, float b, float c) {
    store_f32(rdram, at, a);
    store_f32(rdram, at + 4, b);
    store_f32(rdram, at + 8, c);
}
void copy_words(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t words) {
    for (uint32_t k = 0; k < words; ++k) store_u32(rdram, to + 4 * k, load_u32(rdram, from + 4 * k));
}

uint32_t display_mode(uint8_t* rdram, vuderu_context* ctx) {
    switch (load_u16(rdram, gs::at(gs::scene_id))) {
    case 2: return 0x3000;
    case 5: case 10: case 11: case 15: return 0x1000;
    default: return call(rdram, ctx, vram::get_encounter_flag) == 1 ? 0x1000 : 0;
    }
}

// Bone i >= 1's block: tracks, the sampled angles and scales, its display data
// and mode, its offset from the parent.
void bone_block(uint8_t* rdram, vuderu_context* ctx, uint32_t b, uint32_t i, uint32_t kind, uint32_t list,
                uint32_t skeleton) {
    const uint32_t file_a = kinds::file_a(rdram, kind), file_b = kinds::file_b(rdram, kind);
    store_u8(rdram, b + kBlockTrack, static_cast<uint8_t>(i - 1));
    store_u8(rdram, b + kBlockMirrorTrack, static_cast<uint8_t>(load_u8(rdram, kTrackBytes + i) - 1));
    {
        StackFrame frame(ctx, 0x18);
        const uint32_t out = frame.addr();
        call_args(rdram, ctx, vram::anim_sample_track,
                  {load_u32(rdram, b + 0x24), load_u32(rdram, b + 0x28), load_u32(rdram, b + 0x2C), i - 1, out});
        for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, b + kBlockAngles + 2 * k, load_u16(rdram, out + 2 * k));
        copy_words(rdram, b + kBlockScales, out + 8, 3);
    }
    const int32_t w = static_cast<int32_t>(load_u32(rdram, list + 4 * i));
    if (w < 0) {
        store_u32(rdram, b + kBlockDisplay, kNoDisplayData);
        store_u16(rdram, b + kBlockFile, 0);
        store_u16(rdram, b + kBlockFileB, 0);
        store_u32(rdram, b + kBlockMode, 0x00050008);
    } else {
        const uint32_t index = static_cast<uint32_t>(w);
        if (i == 6 && kind >= 41 && kind <= 44) {
            store_u16(rdram, b + kBlockFile, file_b);
            store_u32(rdram, b + kBlockDisplay, kinds::entry(rdram, kAlternativeKind, index));
        } else {
            store_u16(rdram, b + kBlockFile, file_a);
            store_u32(rdram, b + kBlockDisplay, kinds::entry(rdram, kind, index));
        }
        store_u16(rdram, b + kBlockFileB, file_b);
        store_u32(rdram, b + kBlockMode, load_u8(rdram, ws::kEnable + i) != 0 ? 0x00040013 : 0x00040015);
    }
    copy_words(rdram, b + kBlockOffset, call(rdram, ctx, vram::resource_resolve, file_a, skeleton + 12 * (i - 1)), 3);
}

// One box byte: K + value in double, truncated to an unsigned word (a negative
// result is 0xFFFFFFFF), its low byte.
uint8_t box_byte(double k, float value) {
    return static_cast<uint8_t>(mips::trunc_uw_negative_max(k + static_cast<double>(value)));
}
}  // namespace

void part_enable_store(uint8_t* rdram, vuderu_context* ctx, uint8_t value) {
    store_u8(rdram, ws::kEnable + (arg0(ctx) & 0xFF), value);
}

void part_enable_table_clear(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::block_zero, ws::kEnable, ws::kBones);
}

void part_enable_table_set_all(uint8_t* rdram, vuderu_context* ctx) {
    (void)ctx;
    for (uint32_t i = 0; i < ws::kBones; ++i) store_u8(rdram, ws::kEnable + i, 1);
}

// a0 list, a1 first part template, a2 count: entry 0 holds the count, entry i
// the bone's parent link; every entry its template.
void part_template_list_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t list = arg0(ctx), templates = arg1(ctx), n = arg2(ctx) & 0xFFFF;
    for (uint32_t i = 0; i < n; ++i) {
        store_u16(rdram, list + 8 * i, i == 0 ? static_cast<uint16_t>(n) : load_u16(rdram, kParentLinks + 2 * i));
        store_u32(rdram, list + 8 * i + 4, templates + 16 * i);
    }
}

// a0 object, a1 actor slot record, a2 second vector or 0, a3 layer mask:
// v0 0 once built, 1 when the part tree cannot be created.
void actor_model_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), rec = arg1(ctx), second = arg2(ctx), layers = arg3(ctx) & 0xFFFF;
    const uint32_t n = load_u16(rdram, rec + kSlotBoneCount), kind = load_u16(rdram, rec + kSlotKind) & 0xFFF;
    // The workspace holds 32 bones; a count outside 1..32 is outside the format.
    if (n < 1 || n > ws::kBones) {
        game_report("%s: bone count %u outside 1..32", GAME_REPORT_NAME(actor_model_build), n);
        return set_v0(ctx, 1);
    }
    const uint32_t file_a = kinds::file_a(rdram, kind);
    const uint32_t skeleton = kinds::entry(rdram, kind, load_u32(rdram, rec + kSlotSkeleton));
    const uint32_t list = load_u32(rdram, rec + kSlotBoneList);
    call(rdram, ctx, vram::block_zero, rec + kSlotCleared, 12);
    store_u32(rdram, rec, object);
    store_u16(rdram, rec + kSlotDisplayMode, static_cast<uint16_t>(display_mode(rdram, ctx)));

    const uint32_t side = load_u8(rdram, rec + kSlotSide);
    if (side <= 3) {
        const bool player = side == 0 || side == 2;
        store_u32(rdram, gs::at(player ? gs::player_object : gs::other_object), object);
        store_u32(rdram, gs::at(player ? gs::player_root_part : gs::other_root_part), load_u32(rdram, object + 0x24));
        store_u32(rdram, gs::at(player ? gs::player_slot_record : gs::other_slot_record), rec);
    }

    call(rdram, ctx, vram::part_records_set_vector, n, rec + kSlotVector, second);
    call(rdram, ctx, vram::part_template_list_build, ws::kList, ws::kTemplates, n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t b = ws::block(i), t = ws::part_template(i);
        if (i == 0) {
            store_u32(rdram, object + 0x5C, rec);
            store_floats(rdram, b + kBlockOffset, 1.0f, 1.0f, 1.0f);
            for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, b + kBlockAngles + 2 * k, 0);
            store_u32(rdram, b + kBlockMode, 0x00010008);
            store_u16(rdram, b + kBlockFile, 0);
            store_u32(rdram, b + kBlockDisplay, kNoDisplayData);
            store_floats(rdram, b + kBlockScales, 1.0f, 1.0f, 1.0f);
            store_u8(rdram, b + kBlockTrack, 255);
        } else {
            bone_block(rdram, ctx, b, i, kind, list, skeleton);
        }
        store_u32(rdram, t, 0);
        store_u32(rdram, t + 4, 0x80000900);
        store_u16(rdram, t + 8, static_cast<uint16_t>(layers));
        store_u16(rdram, t + 0xA, 6);
        store_u32(rdram, t + 0xC, b);
    }
    store_u32(rdram, rec + kSlotBone1Height, load_u32(rdram, ws::block(1) + 4));

    if (call(rdram, ctx, vram::model_build_parts, object, ws::kList) != 0) return set_v0(ctx, 1);
    call(rdram, ctx, vram::object_gather_parts, object);
    // A one-bone model marks the gathered table's stale entry 1 as the game
    // does; an entry of 0 there is reported and skipped.
    const auto state_of = [&](uint32_t i) {
        const uint32_t part = load_u32(rdram, kernel::kGatheredParts + 4 * i);
        if (part == 0) game_report("%s: no gathered part %u", GAME_REPORT_NAME(actor_model_build), i);
        return part != 0 ? load_u32(rdram, part + 0x2C) : 0;
    };
    if (const uint32_t s1 = state_of(1); s1 != 0) store_u32(rdram, s1 + 0x30, load_u32(rdram, s1 + 0x30) | 0x40000000);

    const uint32_t floats_entry = load_u32(rdram, rec + kSlotBoneFloats);
    const uint32_t floats =
        floats_entry == 0xFFFF ? 0 : call(rdram, ctx, vram::resource_resolve, file_a, kinds::entry(rdram, kind, floats_entry));
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t s = state_of(i);
        if (s == 0) continue;
        store_f32(rdram, s + 0x70, floats != 0 ? load_f32(rdram, floats + 4 * i) : 0.0f);
        if (static_cast<int32_t>(load_u32(rdram, list + 4 * i)) >= 0) {
            for (uint32_t k = 0; k < 4; ++k) {
                store_u8(rdram, s + 0x48 + k, 255);
                store_u8(rdram, s + 0x4C + k, load_u8(rdram, gs::at(0xF32 + k)));
            }
        }
    }
    const float scale = load_f32(rdram, kRootScale);
    if (const uint32_t s0 = state_of(0); s0 != 0) store_floats(rdram, s0 + 0x18, scale, scale, scale);

    call(rdram, ctx, vram::model_measure_points, rec, call(rdram, ctx, vram::resource_resolve, file_a, skeleton));
    const double k = load_f64(rdram, kBoxAddend);
    store_u8(rdram, object + 0x4C, box_byte(k, load_f32(rdram, rec + kSlotHalfWidth)));
    store_u8(rdram, object + 0x4D, box_byte(k, load_f32(rdram, rec + kSlotHeight)));
    store_u8(rdram, object + 0x4E, load_f32(rdram, rec + kSlotHalfDepth) > load_f32(rdram, rec + kSlotHalfWidth)
                                       ? box_byte(k, load_f32(rdram, rec + kSlotHalfDepth))
                                       : load_u8(rdram, object + 0x4C));
    set_v0(ctx, 0);
}

// The same with the layer mask 0x1000.
void actor_model_build_default(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, vram::actor_model_build, arg0(ctx), arg1(ctx), arg2(ctx), 0x1000));
}

}  // namespace game
